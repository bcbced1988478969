// Drives the modal windows that a test's code opens, the way a user would: a thread timer runs
// the script's steps one after another while a modal loop (a form's or a message box's) waits,
// so the real modal path is taken. Each step is tried on every tick until it returns true.
//
// A window that no step expects fails the running test at once, naming the window's caption
// and text, and is closed, so that a failing test never hangs in a modal loop: a window still
// open after the last step, and a step that waits in vain.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

// What a test saw of a dialog when a step answered it.
struct TSeenDialog {
    std::string WindowClass; // "#32770" for the system's message boxes
    std::string Caption;
    std::string Text;                 // the message text
    std::vector<std::string> Buttons; // captions of the push buttons, in window order
    std::string DefaultButton;        // caption of the default button ("" when there is none)
    LPCSTR Icon = nullptr;            // IDI_HAND, IDI_QUESTION, ... or nullptr for none of them
    bool HasIcon = false;             // some icon is shown
};

class TDialogScript {
  public:
    using TStep = std::function<bool()>;
    explicit TDialogScript(std::deque<TStep> steps);
    ~TDialogScript();
    TDialogScript(const TDialogScript&) = delete;
    TDialogScript& operator=(const TDialogScript&) = delete;

    bool Finished() const { return FSteps.empty(); }
    // The dialogs the steps answered and the unexpected ones, in the order they were seen.
    const std::vector<TSeenDialog>& Seen() const { return FSeen; }
    // Windows that no step expected; each failed the test and was closed.
    int Unexpected() const { return FUnexpected; }

    // Records a dialog as seen by the script that runs; what it saw is returned.
    static TSeenDialog Record(HWND dialog);

  private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void RunStep();
    void FailOnUnexpectedWindow();
    void Escape();

    std::deque<TStep> FSteps;
    std::vector<TSeenDialog> FSeen;
    int FUnexpected = 0;
    UINT_PTR FTimer = 0;
    int FTicks = 0;
    bool FRunning = false;
};

// ---- what a step does to a dialog ----

using TDialogAction = std::function<void(HWND dialog)>;

// Presses the push button with exactly this caption ("OK", "&Yes"); "Esc" presses Escape.
TDialogAction PressButton(const std::string& caption);
// Sends a key (VK_ESCAPE, VK_RETURN) to the control that has the focus, with the modifier
// (VK_SHIFT, VK_CONTROL) held: the dialog manager reads it from the thread's keyboard state,
// which every press sets anew, so that a key pressed without one releases it.
TDialogAction PressKey(WPARAM key, BYTE modifier = 0);
// Presses a button window as a click does (posted, so that the modal loop processes it).
void Press(HWND button);

// ---- steps ----

// Runs the action once, on the next tick.
TDialogScript::TStep Do(std::function<void()> action);
// One Do step per action: one action a tick, as a user acts one step after another.
std::deque<TDialogScript::TStep> Actions(const std::vector<std::function<void()>>& actions);
// Waits for a dialog that waits for input (a message box or a modal form), records it and
// applies the action to it.
TDialogScript::TStep Answer(TDialogAction action);
// One Answer step per action, in turn.
std::deque<TDialogScript::TStep> Answers(const std::vector<TDialogAction>& actions);
// Waits for a message box or message form with this caption, records it and presses the button
// with the given caption ("Esc" for the Escape key).
TDialogScript::TStep AnswerBox(const std::string& caption, const std::string& button);
// Waits for a message box, records it in seen, then presses the button with the given id.
TDialogScript::TStep AnswerMessageBox(TSeenDialog& seen, int button = IDOK);
// Answers a message box whose text is not the one of previous (which may still be closing); gives
// up, leaving seen untouched, after the given number of ticks.
TDialogScript::TStep AnswerNextMessageBox(TSeenDialog& seen, const TSeenDialog& previous, int ticks);
// Waits until no message box of this thread is shown.
TDialogScript::TStep MessageBoxGone();
// Lets the given number of ticks pass (a window that just appeared gets painted meanwhile).
TDialogScript::TStep Pause(int ticks);
// Waits for an enabled form of class T, then runs action on it.
template <class T> TDialogScript::TStep OnForm(std::function<void(T&)> action);

// ---- finding windows ----

// The dialog of this thread that waits for input: a visible, enabled message box or modal form.
HWND FindWaitingDialog();
TSeenDialog DescribeDialog(HWND dialog);
// A push button of the dialog by its caption, or nullptr.
HWND FindButton(HWND dialog, const std::string& caption);
// The window's text (a dialog's caption, a control's text).
std::string WindowText(HWND window);

// The text without its line breaks: what a box shows of a text, wherever it broke the lines.
std::string WithoutLineBreaks(const std::string& text);

// Whether the window lies wholly inside the screen's work area.
bool InsideWorkArea(HWND window);
// Whether the child window lies wholly inside its parent's client area, unclipped.
bool InsideClientArea(HWND child);

// Every visible, enabled top-level window of this thread.
std::deque<HWND> ThreadWindows();
// The enabled, visible top-level window of this thread built by a form of class T, or nullptr.
template <class T> T* ActiveFormOf();

#include "winui/forms/Control.h"

template <class T> T* ActiveFormOf() {
    for (HWND window : ThreadWindows())
        if (T* form = dynamic_cast<T*>(TControl::FromHandle(window)))
            return form;
    return nullptr;
}

template <class T> TDialogScript::TStep OnForm(std::function<void(T&)> action) {
    return [action] {
        T* form = ActiveFormOf<T>();
        if (!form)
            return false;
        action(*form);
        return true;
    };
}
