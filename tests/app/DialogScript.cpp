/*
 * Drives modal windows from a thread timer. A TDialogScript holds a queue of steps, each a
 * callable that returns true when it is done. Every tick runs the front step until it succeeds,
 * fails the test when a step stalls or when a window waits with no step left, and escapes by
 * closing the open windows. The step builders look for message boxes among the thread's visible,
 * enabled windows and answer them by posting a button command.
 */
#include "tests/app/DialogScript.h"

#include "tests/support/DialogAnswerer.h"

#include <gtest/gtest.h>

namespace {

// This is the one script that Tick serves. Each constructor replaces it and the destructor clears
// it, so scripts must not overlap.
TDialogScript* CurrentScript = nullptr;
// At 30 ms a tick, a stuck step fails after 600 ticks, about 18 seconds, and the patience of 20
// ticks is about 0.6 seconds.
constexpr UINT TickMilliseconds = 30;
// A step that waits this long is stuck: the script fails and closes what is open.
constexpr int MaxTicksPerStep = 600;
// Ticks a window may stay open after the last step before it counts as unexpected.
constexpr int UnexpectedWindowPatience = 20;
constexpr int MessageBoxTextId = 0xFFFF;
constexpr int MessageBoxIconId = 0x440;

std::string WindowText(HWND window) {
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

bool IsMessageBox(HWND window) {
    char className[32] = {};
    GetClassNameA(window, className, sizeof className);
    return std::string(className) == "#32770";
}

// The default, a single NUL character, can never equal text from WindowText, which ends at the
// first NUL, so by default every message box matches.
HWND FindMessageBox(const std::string& except = std::string(1, '\0')) {
    for (HWND window : ThreadWindows())
        if (IsMessageBox(window) && WindowText(GetDlgItem(window, MessageBoxTextId)) != except)
            return window;
    return nullptr;
}

} // namespace

// Windows that are hidden or disabled, such as an owner behind a modal box, are left out of the
// searches and of Escape.
static BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    if (IsWindowVisible(window) && IsWindowEnabled(window))
        reinterpret_cast<std::deque<HWND>*>(list)->push_back(window);
    return TRUE;
}

std::deque<HWND> ThreadWindows() {
    std::deque<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

void Press(HWND button) {
    PostMessageA(button, BM_CLICK, 0, 0);
}

TDialogScript::TDialogScript(std::deque<TStep> steps) : FSteps(std::move(steps)) {
    CurrentScript = this;
    // A timer with no window calls Tick on this thread's message loop, which includes any modal
    // loop.
    FTimer = SetTimer(nullptr, 0, TickMilliseconds, Tick);
}

TDialogScript::~TDialogScript() {
    KillTimer(nullptr, FTimer);
    CurrentScript = nullptr;
    EXPECT_TRUE(Finished()) << FSteps.size() << " steps of the dialog script did not run";
}

// FRunning stops re-entry: a step that pumps messages would otherwise let a nested tick run a step
// again.
void CALLBACK TDialogScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (CurrentScript && !CurrentScript->FRunning)
        CurrentScript->RunStep();
}

void TDialogScript::RunStep() {
    if (FSteps.empty()) {
        FailOnUnexpectedWindow();
        return;
    }
    FRunning = true;
    const bool done = FSteps.front()();
    FRunning = false;
    if (done) {
        FSteps.pop_front();
        FTicks = 0;
    } else if (++FTicks > MaxTicksPerStep) {
        ADD_FAILURE() << "a step of the dialog script waited in vain, " << FSteps.size() << " steps left";
        Escape();
    }
}

void TDialogScript::FailOnUnexpectedWindow() {
    // A window that opens after the last step would wait for an answer forever: it fails the
    // test that runs, naming the window, and is closed. The patience lets the last step's own
    // window go away first.
    const HWND dialog = FindWaitingDialog();
    if (!dialog) {
        FTicks = 0;
        return;
    }
    if (++FTicks <= UnexpectedWindowPatience)
        return;
    const TSeenDialog seen = DescribeDialog(dialog);
    ADD_FAILURE() << "a window that no step of the dialog script expects: \"" << seen.Caption << "\", \""
                  << seen.Text << "\"";
    FTicks = 0;
    Escape();
}

void TDialogScript::Escape() {
    FSteps.clear();
    for (HWND window : ThreadWindows())
        PostMessageA(window, IsMessageBox(window) ? WM_COMMAND : WM_CLOSE, IsMessageBox(window) ? IDOK : 0,
                     0);
}

namespace {

bool AnswerBox(HWND box, TMessageBoxSeen& seen, int button) {
    if (!box)
        return false;
    seen.caption = WindowText(box);
    seen.text = WindowText(GetDlgItem(box, MessageBoxTextId));
    const HWND icon = GetDlgItem(box, MessageBoxIconId);
    seen.hasIcon = icon && SendMessageA(icon, STM_GETICON, 0, 0) != 0;
    // Posted so the step returns before the box closes and the modal loop goes on.
    PostMessageA(box, WM_COMMAND, static_cast<WPARAM>(button), 0);
    return true;
}

} // namespace

TDialogScript::TStep AnswerMessageBox(TMessageBoxSeen& seen, int button) {
    // Captures seen by reference, so seen must outlive the script.
    return [&seen, button] { return AnswerBox(FindMessageBox(), seen, button); };
}

TDialogScript::TStep AnswerNextMessageBox(TMessageBoxSeen& seen, const TMessageBoxSeen& previous, int ticks) {
    return [&seen, &previous, left = ticks]() mutable {
        // Answers a box whose text differs from the previous one, or gives up as done once ticks
        // run out.
        return AnswerBox(FindMessageBox(previous.text), seen, IDOK) || --left <= 0;
    };
}

TDialogScript::TStep MessageBoxGone() {
    return [] { return FindMessageBox() == nullptr; };
}

TDialogScript::TStep Pause(int ticks) {
    return [left = ticks]() mutable { return --left <= 0; };
}
