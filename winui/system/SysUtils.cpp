#include "winui/system/SysUtils.h"

#include <windows.h>

std::string SystemDirectory() {
    char buffer[1024];
    const UINT length = GetSystemDirectoryA(buffer, sizeof(buffer));
    return length < sizeof(buffer) ? std::string(buffer, length) : std::string();
}
