// The application object: COM for the user-interface thread, the title, the forms it owns,
// the message loop and the default error box.
#pragma once

#include "winui/forms/Form.h"

#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class TApplication {
  public:
    TApplication();
    // Destroys the forms, newest first, then ends COM when Initialize started it.
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // CoInitialize(NULL): the single-threaded apartment; S_OK and S_FALSE both count as started.
    void Initialize();
    bool ComInitialized() const { return FComInitialized; }

    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& title) { FTitle = title; }
    // The program's main icon (resource "MAINICON"), or the system's application icon.
    HICON Icon() const;

    // Creates a form owned by the application; the first one becomes the main window.
    template <class T, class... Args> void CreateForm(T*& reference, Args&&... args) {
        auto form = std::make_unique<T>(std::forward<Args>(args)...);
        reference = form.get();
        AddForm(std::move(form));
    }
    TForm* MainForm() const { return FForms.empty() ? nullptr : FForms.front().get(); }

    // Shows the main window and dispatches messages until the application is told to end.
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Dispatches every message waiting in the queue.
    void ProcessMessages();
    // One message: dialog keys (Tab, Enter, Esc) for the layer's forms, then the window.
    static void ProcessMessage(MSG& message);

    // The default error box (see ShowErrorBox) with the title as caption.
    void ShowException(const std::exception& error) const;

  private:
    void AddForm(std::unique_ptr<TForm> form) { FForms.push_back(std::move(form)); }

    bool FComInitialized = false;
    bool FTerminated = false;
    std::string FTitle;
    std::vector<std::unique_ptr<TForm>> FForms;
};

// The one application object while it exists.
extern TApplication* Application;

// The text of the default error box: a full stop is added when the message is not empty and
// its last character sorts after ".".
std::string ErrorBoxText(const std::string& message);

// Runs each step in turn; a step that raises is shown in the default error box and the
// following steps still run.
void RunSteps(std::initializer_list<std::function<void()>> steps);
