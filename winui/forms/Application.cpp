/*
 * The application keeps the one global Application pointer, brings up COM for the user-interface
 * thread and owns the forms. Its message loop, Run or ProcessMessages, passes every message
 * through ProcessMessage, so dialog keys behave alike in both. RunSteps and ErrorBoxText are
 * helpers for the default error box.
 */
#include "winui/forms/Application.h"

#include "winui/forms/ErrorBox.h"

#include <objbase.h>

TApplication* Application = nullptr;

TApplication::TApplication() {
    Application = this;
}

TApplication::~TApplication() {
    // Forms are removed one by one from the back, and all of them are gone before CoUninitialize.
    while (!FForms.empty())
        FForms.pop_back();
    if (FComInitialized)
        CoUninitialize();
    // The global is cleared only while it still points at this object.
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize() {
    const HRESULT result = CoInitialize(nullptr);
    // S_FALSE means COM was already started on this thread but still needs its own CoUninitialize;
    // any other result leaves the flag false.
    FComInitialized = result == S_OK || result == S_FALSE;
}

HICON TApplication::Icon() const {
    const HICON icon = LoadIconA(GetModuleHandleA(nullptr), "MAINICON");
    return icon ? icon : LoadIcon(nullptr, IDI_APPLICATION);
}

void TApplication::Run() {
    if (TForm* main = MainForm())
        main->Show();
    MSG message;
    // GetMessageA returns 0 for WM_QUIT and -1 on failure, and both end the loop.
    while (!FTerminated && GetMessageA(&message, nullptr, 0, 0) > 0)
        ProcessMessage(message);
}

void TApplication::Terminate() {
    FTerminated = true;
    PostQuitMessage(0);
}

void TApplication::ProcessMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // A WM_QUIT taken from the queue here sets FTerminated, so Run's loop stops as well.
            FTerminated = true;
            break;
        }
        ProcessMessage(message);
    }
}

void TApplication::ProcessMessage(MSG& message) {
    const HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    // Only messages whose root window belongs to one of our forms go through IsDialogMessageA. A
    // message it handles is neither translated nor dispatched.
    if (root && dynamic_cast<TForm*>(TControl::FromHandle(root)) && IsDialogMessageA(root, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

void TApplication::ShowException(const std::exception& error) const {
    ShowErrorBox(GetActiveWindow(), FTitle, error);
}

std::string ErrorBoxText(const std::string& message) {
    // The last character is compared as an unsigned byte. "File not found" gains a full stop,
    // while "Stop!" ('!' sorts before '.') and "Done." stay as they are.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.'))
        return message + ".";
    return message;
}

void RunSteps(std::initializer_list<std::function<void()>> steps) {
    for (const auto& step : steps) {
        try {
            step();
        } catch (const std::exception& error) {
            ShowExceptionBox(error);
        }
    }
}
