#include "winui/forms/ErrorBox.h"

#include "winui/forms/Application.h"

#include <windows.h>

void ShowExceptionBox(const std::exception& error) {
    if (Application)
        Application->ShowException(error);
    else
        MessageBoxA(nullptr, ErrorBoxText(error.what()).c_str(), "", MB_OK | MB_ICONSTOP);
}
