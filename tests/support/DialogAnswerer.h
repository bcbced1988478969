// Answers the modal dialogs and message boxes that a test's code opens, the way a user would:
// a thread timer finds the dialog that is waiting for input and applies the test's next action
// to it (pressing a button, a key). Each action is applied once, to whatever dialog is open
// when its turn comes, so several actions can answer one dialog in turn (a refused Ok, then
// Close) or several dialogs one after the other.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// What a test saw of a dialog when it acted on it.
struct TSeenDialog {
    std::string WindowClass; // "#32770" for the system's message boxes
    std::string Caption;
    std::string Text;                 // the message text
    std::vector<std::string> Buttons; // captions of the push buttons, in window order
    LPCSTR Icon = nullptr;            // IDI_HAND, IDI_QUESTION, ... or nullptr for none
};

using TDialogAction = std::function<void(HWND dialog)>;

// Presses the push button with exactly this caption ("OK", "&Yes").
TDialogAction PressButton(const std::string& caption);
// Sends a key (VK_ESCAPE, VK_RETURN) to the control that has the focus.
TDialogAction PressKey(WPARAM key);

class TDialogAnswerer {
  public:
    explicit TDialogAnswerer(std::vector<TDialogAction> actions);
    ~TDialogAnswerer();
    TDialogAnswerer(const TDialogAnswerer&) = delete;
    TDialogAnswerer& operator=(const TDialogAnswerer&) = delete;

    const std::vector<TSeenDialog>& Seen() const { return FSeen; }
    // Dialogs that stayed open after every action was used; they were closed so that the
    // test does not hang, and count as a failure of the test.
    int Unexpected() const { return FUnexpected; }

  private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void Act();

    std::vector<TDialogAction> FActions;
    std::size_t FNext = 0;
    std::vector<TSeenDialog> FSeen;
    int FUnexpected = 0;
    int FIdleTicks = 0;
    UINT_PTR FTimer = 0;
};

// The dialog of this thread that waits for input: a visible, enabled message box or modal form.
HWND FindWaitingDialog();
TSeenDialog DescribeDialog(HWND dialog);
// A push button of the dialog by its caption, or nullptr.
HWND FindButton(HWND dialog, const std::string& caption);
