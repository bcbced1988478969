/*
 * Answers dialogs that open on the test thread while code under test runs a modal loop. A
 * TDialogAnswerer installs a 50 ms thread timer. On each tick, the thread_local pointer leads the
 * callback to the active answerer, which looks for a visible, enabled dialog on the current
 * thread. When it finds one, it records a description and runs the next scripted action. Once the
 * actions are used up, a dialog that stays open for PatienceTicks ticks fails the test and is
 * cancelled. The ticks run only while some message loop on the thread is dispatching messages.
 */
#include "tests/support/DialogAnswerer.h"

#include <gtest/gtest.h>

#include "winui/forms/Form.h"
#include "winui/controls/MessageForm.h"

namespace {

// Set by the newest answerer; a destructor clears it only if it still points at that answerer.
thread_local TDialogAnswerer* ActiveAnswerer = nullptr;

// Ticks with a dialog open and no action left before that dialog counts as unexpected.
const int PatienceTicks = 40;

std::string WindowText(HWND window) {
    // Allows one extra character for the terminator, then resizes to the count actually copied.
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(window, &text[0], static_cast<int>(text.size()))));
    return text;
}

std::string ClassOf(HWND window) {
    char name[256] = "";
    GetClassNameA(window, name, sizeof(name));
    return name;
}

struct TSearch {
    HWND Found = nullptr;
};

// Hidden or disabled windows are skipped, so a window disabled under a modal child is passed over.
// A system dialog-class window, or a TForm currently shown modally, counts, and returning FALSE
// stops at the first match.
BOOL CALLBACK FindDialogWindow(HWND window, LPARAM data) {
    if (!IsWindowVisible(window) || !IsWindowEnabled(window))
        return TRUE;
    const auto* form = dynamic_cast<TForm*>(TControl::FromHandle(window));
    if (ClassOf(window) == "#32770" || (form && form->InModal())) {
        reinterpret_cast<TSearch*>(data)->Found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CollectChild(HWND child, LPARAM data) {
    reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
    return TRUE;
}

// EnumChildWindows also visits nested children, so buttons inside group panels are found.
std::vector<HWND> Descendants(HWND window) {
    std::vector<HWND> all;
    EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&all));
    return all;
}

// Only plain and default push buttons count, so check boxes and radio buttons of the Button class
// are excluded.
bool IsPushButton(HWND window) {
    if (ClassOf(window) != "Button" && ClassOf(window) != "BUTTON")
        return false;
    const LONG type = GetWindowLongA(window, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// Compares the handle with the system icons, which LoadIcon returns as shared handles, and gives
// nullptr for no icon or any other icon.
LPCSTR IconKind(HICON icon) {
    for (LPCSTR kind : {IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK})
        if (icon && icon == LoadIcon(nullptr, kind))
            return kind;
    return nullptr;
}

} // namespace

// Searches only the top-level windows of the calling thread.
HWND FindWaitingDialog() {
    TSearch search;
    EnumThreadWindows(GetCurrentThreadId(), FindDialogWindow, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// Returns the first push button whose text matches the caption exactly, or null.
HWND FindButton(HWND dialog, const std::string& caption) {
    for (HWND child : Descendants(dialog))
        if (IsPushButton(child) && WindowText(child) == caption)
            return child;
    return nullptr;
}

// In a message box, the text is taken only from the static with control ID 0xFFFF; in other
// dialogs, it is the first non-icon static. A TMessageForm's icon comes from SystemIcon rather
// than from its statics.
TSeenDialog DescribeDialog(HWND dialog) {
    TSeenDialog seen;
    seen.WindowClass = ClassOf(dialog);
    seen.Caption = WindowText(dialog);
    const bool messageBox = seen.WindowClass == "#32770";
    for (HWND child : Descendants(dialog)) {
        if (IsPushButton(child)) {
            seen.Buttons.push_back(WindowText(child));
            continue;
        }
        const std::string childClass = ClassOf(child);
        if (childClass != "Static" && childClass != "STATIC")
            continue;
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            seen.Icon = IconKind(reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0)));
        else if (seen.Text.empty() && (!messageBox || GetDlgCtrlID(child) == 0xFFFF))
            seen.Text = WindowText(child);
    }
    if (const auto* form = dynamic_cast<TMessageForm*>(TControl::FromHandle(dialog)))
        seen.Icon = form->SystemIcon();
    return seen;
}

// Posts the click instead of sending it, so the timer callback returns before the button acts. If
// no button has that caption, the action does nothing and is still used up.
TDialogAction PressButton(const std::string& caption) {
    return [caption](HWND dialog) {
        if (HWND button = FindButton(dialog, caption))
            PostMessageA(button, BM_CLICK, 0, 0);
    };
}

// Sends the key to the focused window when it belongs to the dialog, and otherwise to the dialog
// itself. The key-up lParam sets the previous-state and transition bits with a repeat count of 1.
TDialogAction PressKey(WPARAM key) {
    return [key](HWND dialog) {
        HWND target = GetFocus();
        if (!target || (target != dialog && !IsChild(dialog, target)))
            target = dialog;
        PostMessageA(target, WM_KEYDOWN, key, 1);
        PostMessageA(target, WM_KEYUP, key, 0xC0000001);
    };
}

// With no window and ID 0, SetTimer creates a new thread timer and returns its ID.
TDialogAnswerer::TDialogAnswerer(std::vector<TDialogAction> actions) : FActions(std::move(actions)) {
    ActiveAnswerer = this;
    FTimer = SetTimer(nullptr, 0, 50, Tick);
}

TDialogAnswerer::~TDialogAnswerer() {
    KillTimer(nullptr, FTimer);
    if (ActiveAnswerer == this)
        ActiveAnswerer = nullptr;
}

void CALLBACK TDialogAnswerer::Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (ActiveAnswerer)
        ActiveAnswerer->Act();
}

// Each tick runs at most one action, so successive dialogs, or the same one still open, take the
// actions in order. When no dialog is open, the idle count resets.
void TDialogAnswerer::Act() {
    const HWND dialog = FindWaitingDialog();
    if (!dialog) {
        FIdleTicks = 0;
        return;
    }
    if (FNext < FActions.size()) {
        FSeen.push_back(DescribeDialog(dialog));
        const TDialogAction action = FActions[FNext++];
        action(dialog);
        return;
    }
    // At 40 ticks of 50 ms, a dialog must wait about two seconds before it counts as unexpected.
    if (++FIdleTicks < PatienceTicks)
        return;
    // No action left for this dialog: the test fails, naming it, and it is closed so that the
    // test ends.
    ++FUnexpected;
    // Resetting lets a following dialog wait the full patience before it is failed.
    FIdleTicks = 0;
    FSeen.push_back(DescribeDialog(dialog));
    ADD_FAILURE() << "a window that no action of the test expects: \"" << FSeen.back().Caption << "\", \""
                  << FSeen.back().Text << "\"";
    // A TForm is cancelled through its modal result; other dialogs get an IDCANCEL command.
    if (auto* form = dynamic_cast<TForm*>(TControl::FromHandle(dialog)))
        form->SetModalResult(mrCancel);
    else
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}
