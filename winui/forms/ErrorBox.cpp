/*
 * Sends an exception that no handler caught to the application's own error display when an
 * application exists, otherwise to a stop-icon message box with no owner window.
 */
#include "winui/forms/ErrorBox.h"

#include "base/Exceptions.h"
#include "winui/forms/Application.h"
#include "winui/forms/TextFit.h"

void ShowExceptionBox(const std::exception& error) {
    if (Application)
        Application->ShowException(error);
    else
        ShowErrorBox(nullptr, "", error);
}

void ShowErrorBox(HWND owner, const std::string& caption, const std::exception& error) {
    MessageBoxA(owner, FitSystemMessageBoxText(ErrorBoxText(ErrorMessage(error))).c_str(), caption.c_str(),
                MB_OK | MB_ICONSTOP);
}
