/*
 * Wraps two Win32 queries as std::string and returns an empty text where a query fails.
 */
#include "winui/system/SysUtils.h"

#include "base/TextUtils.h"

#include <windows.h>

std::string SystemDirectory() {
    char buffer[1024];
    const UINT length = GetSystemDirectoryA(buffer, sizeof(buffer));
    // A result at or over the buffer size is the size needed, and 0 means failure. Both give an
    // empty text.
    return length < sizeof(buffer) ? std::string(buffer, length) : std::string();
}

std::string SystemErrorMessage(DWORD code) {
    char* buffer = nullptr;
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    std::string text = length ? TrimControl(std::string(buffer, length)) : std::string();
    // FormatMessageA allocated the buffer, so it is freed with LocalFree.
    if (buffer)
        LocalFree(buffer);
    return text;
}
