#include "winui/forms/ErrorBox.h"

#include "winui/forms/Application.h"
#include "winui/forms/TextFit.h"

#include <windows.h>

void ShowExceptionBox(const std::exception& error) {
    if (Application)
        Application->ShowException(error);
    else
        MessageBoxA(nullptr, FitSystemMessageBoxText(ErrorBoxText(error.what())).c_str(), "",
                    MB_OK | MB_ICONSTOP);
}
