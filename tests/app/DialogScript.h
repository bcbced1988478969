// Drives modal windows from a thread timer: the steps run one after another while a modal loop
// (a form's or a message box's) waits, so the real modal path is taken. Each step is tried on
// every tick until it returns true.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <string>

class TDialogScript {
  public:
    using TStep = std::function<bool()>;
    explicit TDialogScript(std::deque<TStep> steps);
    ~TDialogScript();
    TDialogScript(const TDialogScript&) = delete;
    TDialogScript& operator=(const TDialogScript&) = delete;

    bool Finished() const { return FSteps.empty(); }

  private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void RunStep();
    void FailOnUnexpectedWindow();
    void Escape();

    std::deque<TStep> FSteps;
    UINT_PTR FTimer = 0;
    int FTicks = 0;
    bool FRunning = false;
};

// A message box of this thread: its caption and text.
struct TMessageBoxSeen {
    std::string caption;
    std::string text;
    bool hasIcon = false;
};

// Waits for a message box, records it, then presses the button with the given id.
TDialogScript::TStep AnswerMessageBox(TMessageBoxSeen& seen, int button = IDOK);
// Lets the given number of ticks pass (a window that just appeared gets painted meanwhile).
TDialogScript::TStep Pause(int ticks);
// Answers a message box whose text is not the one of previous (which may still be closing); gives
// up, leaving seen untouched, after the given number of ticks.
TDialogScript::TStep AnswerNextMessageBox(TMessageBoxSeen& seen, const TMessageBoxSeen& previous, int ticks);
// Waits until no message box of this thread is shown.
TDialogScript::TStep MessageBoxGone();

// The enabled, visible top-level window of this thread built by a form of class T, or nullptr.
template <class T> T* ActiveFormOf();

// Waits for an enabled form of class T, then runs action on it.
template <class T> TDialogScript::TStep OnForm(std::function<void(T&)> action) {
    return [action] {
        T* form = ActiveFormOf<T>();
        if (!form)
            return false;
        action(*form);
        return true;
    };
}

// Every visible, enabled top-level window of this thread.
std::deque<HWND> ThreadWindows();
// Presses a button window as a click does (posted, so that the modal loop processes it).
void Press(HWND button);

#include "winui/forms/Control.h"

template <class T> T* ActiveFormOf() {
    for (HWND window : ThreadWindows())
        if (T* form = dynamic_cast<T*>(TControl::FromHandle(window)))
            return form;
    return nullptr;
}
