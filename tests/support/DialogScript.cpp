/*
 * Implements the dialog script. The constructor starts a thread timer, and Tick finds the running
 * script through a thread-local pointer and runs its front step, dropping the step once it returns
 * true. Steps find the thread's visible, enabled top-level windows and record them as TSeenDialog:
 * caption, push buttons, default button, message text and icon. They answer by posting clicks,
 * keys or WM_COMMAND, so the modal loop that waits handles the answer. A dialog still waiting
 * after the last step, or a step that never succeeds, fails the test and is cancelled.
 */
#include "tests/support/DialogScript.h"

#include "tests/support/Pixels.h"
#include "winui/controls/Image.h"
#include "winui/controls/Label.h"
#include "winui/controls/MessageForm.h"
#include "winui/forms/Form.h"

#include <gtest/gtest.h>

namespace {

// The timer callback gets no pointer of its own, so Tick reaches the script through this; the
// newest script of the thread takes it over, and a destructor clears it only while it still points
// at that script.
thread_local TDialogScript* CurrentScript = nullptr;
// At 30 ms a tick, a step may wait 600 × 30 ms = 18 s, and a window may stay open after the last
// step for 20 × 30 ms = 600 ms.
constexpr UINT TickMilliseconds = 30;
// A step that waits this long is stuck: the script fails and closes what is open.
constexpr int MaxTicksPerStep = 600;
// Ticks a window may stay open after the last step before it counts as unexpected.
constexpr int UnexpectedWindowPatience = 20;
// Control ids looked up inside a message box: the static that holds its message, and its icon
// control.
constexpr int MessageBoxTextId = 0xFFFF;
constexpr int MessageBoxIconId = 0x440;

std::string ClassOf(HWND window) {
    char name[256] = "";
    GetClassNameA(window, name, sizeof(name));
    return name;
}

bool IsMessageBox(HWND window) {
    return ClassOf(window) == "#32770";
}

TForm* FormOf(HWND window) {
    return dynamic_cast<TForm*>(TControl::FromHandle(window));
}

// A message box, or a message form of the program's own, that waits for input.
bool IsBox(HWND window) {
    // Unlike IsWaitingDialog, a message form counts here whether or not it is shown modally.
    return IsMessageBox(window) || dynamic_cast<TMessageForm*>(TControl::FromHandle(window));
}

// A window that a modal loop waits on: a message box or a form shown modally.
bool IsWaitingDialog(HWND window) {
    const TForm* form = FormOf(window);
    return IsMessageBox(window) || (form && form->InModal());
}

// Returns the first message box whose message text differs from except; the default, a single NUL
// character, equals no text that WindowText returns, so any message box qualifies.
HWND FindMessageBox(const std::string& except = std::string(1, '\0')) {
    for (HWND window : ThreadWindows())
        if (IsMessageBox(window) && WindowText(GetDlgItem(window, MessageBoxTextId)) != except)
            return window;
    return nullptr;
}

HWND FindBox(const std::string& caption) {
    for (HWND window : ThreadWindows())
        if (IsBox(window) && WindowText(window) == caption)
            return window;
    return nullptr;
}

// EnumChildWindows also reaches grandchildren, so Descendants lists the whole subtree in
// enumeration order.
BOOL CALLBACK CollectChild(HWND child, LPARAM data) {
    reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
    return TRUE;
}

std::vector<HWND> Descendants(HWND window) {
    std::vector<HWND> all;
    EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&all));
    return all;
}

bool IsPushButton(HWND window) {
    // Both spellings of the class name are accepted, since the comparison is case sensitive.
    if (ClassOf(window) != "Button" && ClassOf(window) != "BUTTON")
        return false;
    // Only the style's type bits are compared, so checkboxes, radio buttons and group boxes of the
    // same class are left out.
    const LONG type = GetWindowLongA(window, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// Which of the system's icons this one shows, told by its picture.
LPCSTR IconKind(HICON icon) {
    if (!icon)
        return nullptr;
    for (LPCSTR kind : {IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) {
        const HICON system = LoadIcon(nullptr, kind);
        // A different handle can still match when IconPixels gives the same result for both; the
        // first kind that matches wins, and no match yields nullptr.
        if (icon == system || IconPixels(icon) == IconPixels(system))
            return kind;
    }
    return nullptr;
}

std::string DefaultButtonOf(HWND dialog) {
    // DM_GETDEFID puts DC_HASDEFID in the high word when there is a default button, and its id in
    // the low word.
    const LRESULT defaultId = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    if (HIWORD(defaultId) != DC_HASDEFID)
        return "";
    return WindowText(GetDlgItem(dialog, LOWORD(defaultId)));
}

// The text and icon of a dialog that is not a message form: the first static text (a message
// box's message), and the icon of its icon control.
void DescribeStatics(HWND dialog, TSeenDialog& seen) {
    // In a message box only the static with MessageBoxTextId gives the text; in any other dialog
    // the first non-icon static in enumeration order does.
    const bool messageBox = IsMessageBox(dialog);
    for (HWND child : Descendants(dialog)) {
        const std::string childClass = ClassOf(child);
        if (childClass != "Static" && childClass != "STATIC")
            continue;
        // Each icon static overwrites Icon, so the last one enumerated decides, and one that
        // matches no system icon sets it back to nullptr.
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            seen.Icon = IconKind(reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0)));
        else if (seen.Text.empty() && (!messageBox || GetDlgCtrlID(child) == MessageBoxTextId))
            seen.Text = WindowText(child);
    }
    // HasIcon also holds for an icon IconKind did not recognise, as long as the MessageBoxIconId
    // control shows one.
    const HWND icon = GetDlgItem(dialog, MessageBoxIconId);
    seen.HasIcon = seen.Icon || (icon && SendMessageA(icon, STM_GETICON, 0, 0) != 0);
}

// The cancelling answer of a message box: Cancel, else No, else OK, else its first button.
void CancelMessageBox(HWND box) {
    // Posting WM_COMMAND with an id answers the box as a click on that button would; the first id
    // whose control exists is used.
    for (int id : {IDCANCEL, IDNO, IDOK})
        if (GetDlgItem(box, id)) {
            PostMessageA(box, WM_COMMAND, static_cast<WPARAM>(id), 0);
            return;
        }
    // A box without those ids gets its first push button pressed; one with no push button is left
    // open.
    for (HWND child : Descendants(box))
        if (IsPushButton(child)) {
            Press(child);
            return;
        }
}

void CloseDialog(HWND dialog) {
    if (TForm* form = FormOf(dialog))
        form->SetModalResult(mrCancel);
    else
        CancelMessageBox(dialog);
}

} // namespace

// ---- finding windows ----

namespace {

bool Inside(const RECT& rect, const RECT& area) {
    return rect.left >= area.left && rect.top >= area.top && rect.right <= area.right &&
           rect.bottom <= area.bottom;
}

} // namespace

std::string WithoutLineBreaks(const std::string& text) {
    std::string kept;
    for (char c : text)
        if (c != '\r' && c != '\n')
            kept += c;
    return kept;
}

bool InsideWorkArea(HWND window) {
    RECT area{}, rect{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    GetWindowRect(window, &rect);
    return Inside(rect, area);
}

bool InsideClientArea(HWND child) {
    const HWND parent = GetParent(child);
    RECT client{}, rect{};
    GetClientRect(parent, &client);
    // The client rectangle is in the parent's own coordinates; mapping its two corners to the
    // screen makes it comparable with the screen rectangle from GetWindowRect.
    MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&client), 2);
    GetWindowRect(child, &rect);
    return Inside(rect, client);
}

std::string WindowText(HWND window) {
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    // Shrinks the string to the count actually copied, which drops the slot that the terminating
    // NUL took.
    text.resize(static_cast<std::size_t>(GetWindowTextA(window, &text[0], static_cast<int>(text.size()))));
    return text;
}

static BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    // Hidden or disabled windows are skipped, so an owner that is disabled while its modal dialog
    // runs is not offered as the window to answer.
    if (IsWindowVisible(window) && IsWindowEnabled(window))
        reinterpret_cast<std::deque<HWND>*>(list)->push_back(window);
    return TRUE;
}

std::deque<HWND> ThreadWindows() {
    std::deque<HWND> windows;
    // EnumThreadWindows lists only the calling thread's top-level windows, so dialogs of other
    // threads are never found.
    EnumThreadWindows(GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

HWND FindWaitingDialog() {
    for (HWND window : ThreadWindows())
        if (IsWaitingDialog(window))
            return window;
    return nullptr;
}

HWND FindButton(HWND dialog, const std::string& caption) {
    for (HWND child : Descendants(dialog))
        if (IsPushButton(child) && WindowText(child) == caption)
            return child;
    return nullptr;
}

TSeenDialog DescribeDialog(HWND dialog) {
    TSeenDialog seen;
    seen.WindowClass = ClassOf(dialog);
    seen.Caption = WindowText(dialog);
    for (HWND child : Descendants(dialog))
        if (IsPushButton(child))
            seen.Buttons.push_back(WindowText(child));
    seen.DefaultButton = DefaultButtonOf(dialog);
    // A message form's text and icon come from its own Message and Image controls, not from
    // statics.
    if (const auto* form = dynamic_cast<TMessageForm*>(TControl::FromHandle(dialog))) {
        seen.Text = form->Message->Caption();
        seen.Icon = IconKind(form->Image->Icon());
        seen.HasIcon = form->Image->Icon() != nullptr;
    } else {
        DescribeStatics(dialog, seen);
    }
    return seen;
}

// ---- what a step does to a dialog ----

void Press(HWND button) {
    PostMessageA(button, BM_CLICK, 0, 0);
}

TDialogAction PressKey(WPARAM key, BYTE modifier) {
    return [key, modifier](HWND dialog) {
        // All 256 entries are zeroed and only the modifier gets the high bit that marks a key as
        // down, so a modifier held by an earlier press is released.
        BYTE keys[256] = {};
        if (modifier)
            keys[modifier] = 0x80;
        SetKeyboardState(keys);
        // When the focus is outside the dialog, or nowhere, the key goes to the dialog window
        // itself.
        HWND target = GetFocus();
        if (!target || (target != dialog && !IsChild(dialog, target)))
            target = dialog;
        PostMessageA(target, WM_KEYDOWN, key, 1);
        PostMessageA(target, WM_KEYUP, key, 0xC0000001);
    };
}

TDialogAction PressButton(const std::string& caption) {
    if (caption == "Esc")
        return PressKey(VK_ESCAPE);
    return [caption](HWND dialog) {
        // The button is looked up when the action runs; if none matches, nothing is pressed, yet
        // the step that ran the action still counts as done.
        if (HWND button = FindButton(dialog, caption))
            Press(button);
    };
}

// ---- the script ----

TDialogScript::TDialogScript(std::deque<TStep> steps) : FSteps(std::move(steps)) {
    CurrentScript = this;
    // A timer without a window is a thread timer: whichever message loop runs on this thread, a
    // modal one included, dispatches its WM_TIMER to Tick.
    FTimer = SetTimer(nullptr, 0, TickMilliseconds, Tick);
}

TDialogScript::~TDialogScript() {
    // The timer stops first, so no tick reaches a script that is going away.
    KillTimer(nullptr, FTimer);
    if (CurrentScript == this)
        CurrentScript = nullptr;
    // Escape clears the steps, so a script that was stopped for a stuck step does not fail a
    // second time here.
    EXPECT_TRUE(Finished()) << FSteps.size() << " steps of the dialog script did not run";
}

TSeenDialog TDialogScript::Record(HWND dialog) {
    TSeenDialog seen = DescribeDialog(dialog);
    // With no script running, the description is still returned but kept nowhere.
    if (CurrentScript)
        CurrentScript->FSeen.push_back(seen);
    return seen;
}

void CALLBACK TDialogScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
    // A step that opens a modal window runs a nested message loop that keeps dispatching ticks;
    // FRunning keeps RunStep from running the same front step again inside itself.
    if (CurrentScript && !CurrentScript->FRunning)
        CurrentScript->RunStep();
}

void TDialogScript::RunStep() {
    if (FSteps.empty()) {
        FailOnUnexpectedWindow();
        return;
    }
    FRunning = true;
    // A step that returns false stays at the front and is tried again on the next tick.
    const bool done = FSteps.front()();
    FRunning = false;
    if (done) {
        FSteps.pop_front();
        FTicks = 0;
    } else if (++FTicks > MaxTicksPerStep) {
        // After 600 failed tries the script gives up: Escape drops every step and closes the
        // waiting dialogs.
        ADD_FAILURE() << "a step of the dialog script waited in vain, " << FSteps.size() << " steps left";
        Escape();
    }
}

void TDialogScript::FailOnUnexpectedWindow() {
    // A window that opens after the last step would wait for an answer forever: it fails the
    // test that runs, naming the window, and is closed. The patience lets the last step's own
    // window go away first.
    const HWND dialog = FindWaitingDialog();
    // Patience starts over whenever no dialog waits, so only consecutive ticks that find a waiting
    // dialog count toward the 20.
    if (!dialog) {
        FTicks = 0;
        return;
    }
    // On the 21st such tick the dialog is recorded, counted, reported and closed, and FTicks
    // restarts for the next window.
    if (++FTicks <= UnexpectedWindowPatience)
        return;
    FTicks = 0;
    ++FUnexpected;
    const TSeenDialog seen = Record(dialog);
    ADD_FAILURE() << "a window that no step of the dialog script expects: \"" << seen.Caption << "\", \""
                  << seen.Text << "\"";
    CloseDialog(dialog);
}

void TDialogScript::Escape() {
    // Steps are cleared before anything is closed, so no step runs against the closing dialogs and
    // Finished holds afterwards.
    FSteps.clear();
    for (HWND window : ThreadWindows())
        if (IsWaitingDialog(window))
            CloseDialog(window);
}

// ---- steps ----

TDialogScript::TStep Do(std::function<void()> action) {
    // Returns true at once, so the action runs exactly once, on the first tick that reaches this
    // step.
    return [action] {
        action();
        return true;
    };
}

std::deque<TDialogScript::TStep> Actions(const std::vector<std::function<void()>>& actions) {
    std::deque<TDialogScript::TStep> steps;
    for (const auto& action : actions)
        steps.push_back(Do(action));
    return steps;
}

TDialogScript::TStep Answer(TDialogAction action) {
    return [action] {
        const HWND dialog = FindWaitingDialog();
        // Returning false keeps the step waiting until a dialog appears or the 600-tick limit ends
        // the script.
        if (!dialog)
            return false;
        TDialogScript::Record(dialog);
        action(dialog);
        return true;
    };
}

std::deque<TDialogScript::TStep> Answers(const std::vector<TDialogAction>& actions) {
    std::deque<TDialogScript::TStep> steps;
    for (const TDialogAction& action : actions)
        steps.push_back(Answer(action));
    return steps;
}

TDialogScript::TStep AnswerBox(const std::string& caption, const std::string& button) {
    return [caption, button] {
        // Only a message box or a message form whose caption matches exactly is taken; a plain
        // modal form is not.
        const HWND box = FindBox(caption);
        if (!box)
            return false;
        TDialogScript::Record(box);
        PressButton(button)(box);
        return true;
    };
}

namespace {

bool AnswerMessageBoxWith(HWND box, TSeenDialog& seen, int button) {
    if (!box)
        return false;
    seen = TDialogScript::Record(box);
    PostMessageA(box, WM_COMMAND, static_cast<WPARAM>(button), 0);
    return true;
}

} // namespace

TDialogScript::TStep AnswerMessageBox(TSeenDialog& seen, int button) {
    // seen is captured by reference and must outlive the script's run of this step.
    return [&seen, button] { return AnswerMessageBoxWith(FindMessageBox(), seen, button); };
}

TDialogScript::TStep AnswerNextMessageBox(TSeenDialog& seen, const TSeenDialog& previous, int ticks) {
    // previous is held by reference as well. left counts only the ticks that find no other box:
    // with ticks 3, the step gives up on the third such tick and leaves seen as it was.
    return [&seen, &previous, left = ticks]() mutable {
        return AnswerMessageBoxWith(FindMessageBox(previous.Text), seen, IDOK) || --left <= 0;
    };
}

TDialogScript::TStep MessageBoxGone() {
    return [] { return FindMessageBox() == nullptr; };
}

TDialogScript::TStep Pause(int ticks) {
    // Each tick takes one off left: with ticks 3 the step finishes on the third tick, and with 0
    // or less on the first.
    return [left = ticks]() mutable { return --left <= 0; };
}
