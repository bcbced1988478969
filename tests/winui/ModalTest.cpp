// Modal dialogs: the real modal loop, answered by pressing buttons and keys.
#include "winui/forms/Application.h"
#include "winui/controls/Button.h"
#include "tests/support/DialogScript.h"
#include "winui/controls/Dialogs.h"
#include "winui/forms/ErrorBox.h"
#include "base/Exceptions.h"
#include "winui/controls/Edit.h"
#include "winui/controls/Label.h"
#include "winui/controls/MessageForm.h"
#include "winui/system/Handles.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>

namespace {

// A plain form at a designed position. It serves as the main window that a modal dialog disables
// or centres over, or as another window that takes the activation.
class TMainForm : public TForm {
  public:
    TMainForm() { LoadLayout({"MainForm", "Main", {50, 50, 400, 300}, "Position=poDesigned", {}}); }
};

// The dialog under test. Close is the cancel button that Esc presses, and Ok is the default button
// that Enter presses. Both end ShowModal through their ModalResult. TabOrder makes the focus cycle
// Value, Close, Ok. With okEnabled false, Ok is disabled.
class TDialog : public TForm {
  public:
    explicit TDialog(bool okEnabled = true) {
        LoadLayout({"Dialog",
                    "Edit options",
                    {0, 0, 0, 0},
                    "BorderStyle=bsDialog; Position=poScreenCenter; ClientWidth=322; ClientHeight=254",
                    {Ctl<TEdit>(&TDialog::Value, "Value", "", {119, 161, 121, 21}, "", "TabOrder=0"),
                     Ctl<TButton>(&TDialog::Close, "Close", "", {243, 225, 75, 25}, "Close",
                                  "Cancel=True; ModalResult=mrCancel; TabOrder=1"),
                     Ctl<TButton>(&TDialog::Ok, "Ok", "", {163, 225, 75, 25}, "Ok",
                                  std::string("Default=True; ModalResult=mrOk; TabOrder=2; Enabled=") +
                                      (okEnabled ? "True" : "False"))}});
        // Counts every close query and refuses only closes whose result is mrOk, one for each unit
        // of RefuseOk. For example, RefuseOk = 1 refuses the first Ok press and lets the second
        // through, so CloseQueries ends at 2. Cancel closes are never refused.
        OnCloseQuery = [this](TObject*, bool& canClose) {
            ++CloseQueries;
            if (ModalResult() == mrOk && RefuseOk > 0) {
                --RefuseOk;
                canClose = false;
            }
        };
    }
    // Set while the layout is loaded in the constructor, through the member pointers given to Ctl;
    // the tests use them right after construction.
    TEdit* Value = nullptr;
    TButton* Close = nullptr;
    TButton* Ok = nullptr;
    // How many more Ok closes to refuse; the close query counts it down to zero.
    int RefuseOk = 0;
    int CloseQueries = 0;
};

class ModalTest : public TGuiTest {};

// The script answers the first dialog it meets by pressing Ok and records its caption and buttons.
// The dialog is only hidden when ShowModal returns, so its handle can still be queried.
TEST_F(ModalTest, ReturnsTheModalResultOfThePressedButton) {
    TDialog dialog;
    TDialogScript script(Answers({PressButton("Ok")}));
    EXPECT_EQ(mrOk, dialog.ShowModal());
    EXPECT_FALSE(IsWindowVisible(dialog.Handle()));
    ASSERT_EQ(1u, script.Seen().size());
    EXPECT_EQ("Edit options", script.Seen()[0].Caption);
    EXPECT_EQ((std::vector<std::string>{"Close", "Ok"}), script.Seen()[0].Buttons);
}

// Each case ends the dialog in a different way. Enter reaches Ok because the first focus is in the
// edit, which does not take Enter itself. Esc and the close box both give mrCancel through the
// cancel button's result.
TEST_F(ModalTest, KeysAndTheCloseBoxEndTheDialog) {
    const struct {
        const char* Title;
        TDialogAction Action;
        int Expected;
    } cases[] = {
        {"Esc presses the cancel button", PressKey(VK_ESCAPE), mrCancel},
        {"Enter in the edit presses the default button", PressKey(VK_RETURN), mrOk},
        {"the close box cancels", [](HWND dialog) { PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); },
         mrCancel},
        {"the Close button cancels", PressButton("Close"), mrCancel},
    };
    // A fresh dialog and script for each case, so that a result or a leftover answer from one case
    // cannot leak into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        TDialog dialog;
        TDialogScript script(Answers({c.Action}));
        EXPECT_EQ(c.Expected, dialog.ShowModal());
        EXPECT_EQ(0, script.Unexpected());
    }
}

// Each of the three answers records which control has the focus and then moves on. The first sees
// the first focus, and each Tab advances by TabOrder, giving Value, Close, Ok. The last answer
// presses Esc so that the loop ends.
TEST_F(ModalTest, TabMovesTheFocusInTabOrder) {
    TDialog dialog;
    std::vector<std::string> focused;
    auto record = [&](HWND) {
        const TControl* control = TControl::FromHandle(GetFocus());
        // A focus outside any known control is recorded as an empty name, so the comparison fails
        // rather than crashing.
        focused.push_back(control ? control->Name() : "");
    };
    TDialogScript script(Answers({[&](HWND window) {
                                      record(window);
                                      PressKey(VK_TAB)(window);
                                  },
                                  [&](HWND window) {
                                      record(window);
                                      PressKey(VK_TAB)(window);
                                  },
                                  [&](HWND window) {
                                      record(window);
                                      PressKey(VK_ESCAPE)(window);
                                  }}));
    EXPECT_EQ(mrCancel, dialog.ShowModal());
    EXPECT_EQ((std::vector<std::string>{"Value", "Close", "Ok"}), focused);
}

// With the default button disabled, Enter must neither close the dialog nor give it a result. The
// second answer still finds the window visible and then cancels with Esc.
TEST_F(ModalTest, EnterDoesNothingWhileTheDefaultButtonIsDisabled) {
    TDialog dialog(false);
    bool stillOpen = false;
    TDialogScript script(Answers({PressKey(VK_RETURN), [&](HWND window) {
                                      stillOpen = IsWindowVisible(window) != FALSE;
                                      PressKey(VK_ESCAPE)(window);
                                  }}));
    EXPECT_EQ(mrCancel, dialog.ShowModal());
    EXPECT_TRUE(stillOpen);
}

// The first Ok press is refused because RefuseOk goes from 1 to 0. The second answer sees the
// dialog still open with its result reset to mrNone, and the second press closes it with mrOk.
// That makes two close queries in all.
TEST_F(ModalTest, ARefusingCloseQueryKeepsTheDialogOpen) {
    TDialog dialog;
    dialog.RefuseOk = 1;
    bool stillOpen = false;
    int resultWhileOpen = -1;
    TDialogScript script(Answers({PressButton("Ok"), [&](HWND window) {
                                      stillOpen = IsWindowVisible(window) != FALSE;
                                      resultWhileOpen = dialog.ModalResult();
                                      PressButton("Ok")(window);
                                  }}));
    EXPECT_EQ(mrOk, dialog.ShowModal());
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(mrNone, resultWhileOpen); // the refused result was cleared
    EXPECT_EQ(2, dialog.CloseQueries);
}

// The main form's state is read inside the answer, while the modal loop runs. After ShowModal
// returns, the form must be enabled again.
TEST_F(ModalTest, TheOtherFormsAreDisabledWhileTheDialogRuns) {
    TMainForm* main = nullptr;
    Application->CreateForm(main);
    main->Show();
    TDialog dialog;
    bool mainEnabled = true;
    TDialogScript script(Answers({[&](HWND window) {
        mainEnabled = IsWindowEnabled(main->Handle()) != FALSE;
        PressButton("Close")(window);
    }}));
    EXPECT_EQ(mrCancel, dialog.ShowModal());
    EXPECT_FALSE(mainEnabled);
    EXPECT_TRUE(IsWindowEnabled(main->Handle()));
}

// poMainFormCenter puts the dialog's centre on the main window's centre. The tolerance of 1 allows
// for halving odd widths with integer division. The main form must also become the dialog's owner.
TEST_F(ModalTest, MainFormCentredDialogStandsOverTheMainWindow) {
    TMainForm* main = nullptr;
    Application->CreateForm(main);
    main->Show();
    class TCentred : public TForm {
      public:
        TCentred() {
            LoadLayout({"Centred",
                        "Centred",
                        {0, 0, 0, 0},
                        "BorderStyle=bsDialog; Position=poMainFormCenter; ClientWidth=200; ClientHeight=100",
                        {}});
        }
    } centred;
    // Filled inside the answer, while the dialog is still on screen at its centred place.
    RECT window{};
    TDialogScript script(Answers({[&](HWND handle) {
        GetWindowRect(handle, &window);
        PostMessageA(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    }}));
    EXPECT_EQ(mrCancel, centred.ShowModal());
    RECT owner{};
    GetWindowRect(main->Handle(), &owner);
    EXPECT_NEAR((owner.left + owner.right) / 2, (window.left + window.right) / 2, 1);
    EXPECT_NEAR((owner.top + owner.bottom) / 2, (window.top + window.bottom) / 2, 1);
    EXPECT_EQ(main->Handle(), GetWindow(centred.Handle(), GW_OWNER));
}

// poScreenCenter with ClientWidth 322 and ClientHeight 254. The client rectangle must be exactly
// that size whatever the frame's thickness. The frame must be fixed, with no thick frame but the
// modal dialog frame. The window is centred in the work area within one pixel.
TEST_F(ModalTest, ScreenCentredDialogHasItsClientSize) {
    TDialog dialog;
    RECT client{}, window{}, area{};
    TDialogScript script(Answers({[&](HWND handle) {
        GetClientRect(handle, &client);
        GetWindowRect(handle, &window);
        SaveScreenshot(handle, "dialog");
        PressButton("Close")(handle);
    }}));
    dialog.ShowModal();
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    EXPECT_EQ(322, client.right);
    EXPECT_EQ(254, client.bottom);
    const LONG style = GetWindowLongA(dialog.Handle(), GWL_STYLE);
    EXPECT_EQ(0, style & WS_THICKFRAME); // a fixed dialog frame
    EXPECT_NE(0, GetWindowLongA(dialog.Handle(), GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
    EXPECT_NEAR((area.left + area.right) / 2, (window.left + window.right) / 2, 1);
    EXPECT_NEAR((area.top + area.bottom) / 2, (window.top + window.bottom) / 2, 1);
}

// The confirmation maps Esc to No and Enter to Yes. Closing by the close box gives mrCancel, so a
// caller testing for mrYes treats it as a refusal. Each case also checks the caption, the
// unchanged text, the two buttons in order and the question icon.
TEST_F(ModalTest, ConfirmationBox) {
    const std::string text = "Do you really want to change default DLL?\r\nFrom [DBNETLIB] to [DBMSSOCN]?";
    const struct {
        const char* Title;
        TDialogAction Action;
        int Expected;
    } cases[] = {
        {"Yes", PressButton("&Yes"), mrYes},
        {"No", PressButton("&No"), mrNo},
        {"Esc is No", PressKey(VK_ESCAPE), mrNo},
        {"Enter is Yes", PressKey(VK_RETURN), mrYes},
        {"closing is not Yes", [](HWND dialog) { PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); },
         mrCancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        TDialogScript script(Answers({[&](HWND dialog) {
            // Only the Yes case saves a screenshot, so each run leaves one image.
            if (std::string(c.Title) == "Yes")
                SaveScreenshot(dialog, "confirm");
            c.Action(dialog);
        }}));
        EXPECT_EQ(c.Expected, MessageDlgConfirmation(text));
        ASSERT_EQ(1u, script.Seen().size());
        const TSeenDialog& box = script.Seen()[0];
        EXPECT_EQ("Confirm", box.Caption);
        EXPECT_EQ(text, box.Text);
        EXPECT_EQ((std::vector<std::string>{"&Yes", "&No"}), box.Buttons);
        EXPECT_EQ(IDI_QUESTION, box.Icon);
    }
}

// As in the system's dialogs, an edit reached by the keyboard or as the first focus has its
// text selected, so that typing replaces it; a click only places the caret.
TEST_F(ModalTest, AnEditReachedByTheKeyboardHasItsTextSelected) {
    // Reads the edit's selection as a pair of start and end character positions.
    const auto selection = [](const TEdit* edit) {
        DWORD start = 0, end = 0;
        SendMessageA(edit->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return std::make_pair(start, end);
    };
    // The text "N/A" has three characters, so a whole selection is 0 to 3 and a bare caret at the
    // start is 0 to 0.
    const std::pair<DWORD, DWORD> all{0, 3}, none{0, 0};
    const struct {
        const char* Title;
        TDialogAction Reach; // ends with the focus in the edit
        std::pair<DWORD, DWORD> Expected;
        const char* Typed;
    } cases[] = {
        {"the first focus", [](HWND) {}, all, "45"},
        {"Tab from the last button",
         [](HWND dialog) {
             SetFocus(FindButton(dialog, "Ok"));
             PressKey(VK_TAB)(dialog);
         },
         all, "45"},
        {"a click", [](HWND) {}, none, "45N/A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        TDialog dialog;
        dialog.Value->SetText("N/A");
        // Starts at 9 to 9, which no case expects, so an answer that never ran shows up as a
        // mismatch.
        std::pair<DWORD, DWORD> selected{9, 9};
        const bool click = std::string(c.Title) == "a click";
        TDialogScript script(Answers(
            {c.Reach, [&](HWND dialogWindow) {
                 // The click case first moves the focus to Ok, so that the edit is then reached by
                 // the mouse and not as the first focus.
                 if (click) {
                     SetFocus(FindButton(dialogWindow, "Ok"));
                     // A click at (1, 1) puts the caret before the first character. Typing "45"
                     // then gives "45N/A", while a whole selection is replaced to give "45".
                     SendMessageA(dialog.Value->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
                     SendMessageA(dialog.Value->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
                 }
                 selected = selection(dialog.Value);
                 // Characters are sent to whatever has the focus, so they reach the edit only if
                 // the edit really holds the focus.
                 for (const char* key = "45"; *key; ++key)
                     SendMessageA(GetFocus(), WM_CHAR, static_cast<WPARAM>(*key), 0);
                 PressButton("Close")(dialogWindow);
             }}));
        EXPECT_EQ(mrCancel, dialog.ShowModal());
        EXPECT_EQ(c.Expected, selected);
        EXPECT_EQ(c.Typed, dialog.Value->Text());
    }
}

// The focus that a window gets back, when it is activated again or a box or dialog over it
// closes, keeps the edit's caret where the user left it; only a move from another control of
// the form selects the text.
TEST_F(ModalTest, AFocusGivenBackKeepsTheEditsCaret) {
    // The caret at 2 to 2 lies inside "N/A", so it differs from both a caret left by the click and
    // a whole selection.
    const std::pair<DWORD, DWORD> caret{2, 2}, all{0, 3};
    const struct {
        const char* Title;
        std::function<void(TDialog& form)> Act; // ends with the focus back in the edit
        std::pair<DWORD, DWORD> Expected;
    } cases[] = {
        {"a message box answered",
         [](TDialog&) {
             // The script answers the message box by its caption and button. When the box closes,
             // the focus goes back to the edit.
             const TDialogScript script({AnswerBox("PELK", "OK")});
             ShowMessageBox("Done");
         },
         caret},
        {"a confirmation answered",
         [](TDialog&) {
             const TDialogScript script({AnswerBox("Confirm", "&No")});
             MessageDlgConfirmation("Sure?");
         },
         caret},
        {"a modal dialog closed",
         [](TDialog&) {
             TDialog other;
             const TDialogScript script(Answers({PressButton("Close")}));
             other.ShowModal();
         },
         caret},
        {"another window activated, then this one",
         [](TDialog& form) {
             // The other window is shown and activated, and its messages are pumped before this
             // form is activated again, so the focus really leaves and comes back.
             TMainForm other;
             other.Show();
             SetActiveWindow(other.Handle());
             PumpMessages();
             SetActiveWindow(form.Handle());
         },
         caret},
        {"Tab round the form",
         [](TDialog& form) {
             // Three Tabs from the edit pass Close and Ok and come back to the edit, so the edit
             // is reached by the keyboard from another control and selects its text.
             for (int i = 0; i < 3; ++i) {
                 PressKey(VK_TAB)(form.Handle());
                 PumpMessages();
             }
         },
         all},
        {"the program's focus from a button",
         [](TDialog& form) {
             // Moving the focus in code from a button to the edit counts as a move between
             // controls, so the whole text is selected.
             form.Ok->SetFocus();
             form.Value->SetFocus();
         },
         all},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        TDialog form;
        form.Value->SetText("N/A");
        // Shown without a modal loop, so each case drives the form directly and pumps its
        // messages.
        form.Show();
        PumpMessages();
        // A click gives the focus without selecting; the caret then goes inside the text.
        SendMessageA(form.Value->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
        SendMessageA(form.Value->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
        // The caret is set only after the click, so that the expected position does not depend on
        // where the click falls.
        SendMessageA(form.Value->Handle(), EM_SETSEL, caret.first, caret.second);
        c.Act(form);
        PumpMessages();
        // The focus must have come back to the edit, or the selection read below says nothing
        // about it.
        EXPECT_EQ(form.Value->Handle(), GetFocus());
        DWORD start = 0, end = 0;
        SendMessageA(form.Value->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(c.Expected, std::make_pair(start, end));
    }
}

// Long texts wrap, and a text too long for the screen is cut with an ellipsis: the box and its
// buttons always open and stay inside the work area, and the buttons still answer.
TEST_F(ModalTest, ConfirmationBoxesStayInsideTheWorkArea) {
    // Each case's text is too long in a different way: long unbroken names, many lines, many short
    // words and runs of tabs. Only the texts that fit after wrapping are expected to be shown
    // uncut.
    std::string manyLines;
    for (int i = 0; i < 3000; ++i)
        manyLines += "line " + std::to_string(i) + "\r\n";
    std::string manyWords;
    for (int i = 0; i < 300; ++i)
        manyWords += "word" + std::to_string(i) + " ";
    const struct {
        const char* Title;
        std::string Text;
        bool Cut;
    } cases[] = {
        {"a 10,000-character name", "From [" + std::string(10000, 'D') + "] to [DBMSSOCN]?", true},
        {"a 100,000-character name", "From [" + std::string(100000, 'D') + "] to [DBMSSOCN]?", true},
        {"3,000 lines", manyLines, true},
        {"300 words", manyWords, false},
        {"a name of 10,000 tabs", "From [" + std::string(10000, '\t') + "] to [DBMSSOCN]?", true},
        {"tabs in a short text", "From [db\tnet\tlib\t\t\t\t] to [DBMSSOCN]?", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        bool boxInside = false, buttonsInside = false, textInside = false;
        TDialogScript script(Answers({[&](HWND dialog) {
            boxInside = InsideWorkArea(dialog);
            buttonsInside =
                InsideWorkArea(FindButton(dialog, "&Yes")) && InsideWorkArea(FindButton(dialog, "&No"));
            // The box is found as a TMessageForm to reach its text control. If the cast fails,
            // textInside stays false and the expectation fails.
            const auto* form = dynamic_cast<TMessageForm*>(TControl::FromHandle(dialog));
            textInside = form && InsideClientArea(form->Message->Handle());
            if (std::string(c.Title) == "a 10,000-character name")
                SaveScreenshot(dialog, "confirm-long-text");
            PressButton("&Yes")(dialog);
        }}));
        EXPECT_EQ(mrYes, MessageDlgConfirmation(c.Text));
        ASSERT_EQ(1u, script.Seen().size());
        EXPECT_TRUE(boxInside);
        EXPECT_TRUE(buttonsInside);
        EXPECT_TRUE(textInside) << "the text is clipped by the box";
        const std::string& shown = script.Seen()[0].Text;
        // A cut text ends with "...". A text shorter than three characters can never count as cut.
        EXPECT_EQ(c.Cut, shown.size() >= 3 && shown.compare(shown.size() - 3, 3, "...") == 0);
        // What is shown is the text from its start, broken into lines.
        const std::string unbroken = WithoutLineBreaks(shown);
        const std::string original = WithoutLineBreaks(c.Text);
        const std::string kept = c.Cut ? unbroken.substr(0, unbroken.size() - 3) : unbroken;
        EXPECT_EQ(original.substr(0, kept.size()), kept);
        // An uncut text must come back whole, changed only by the line breaks added to fit it.
        if (!c.Cut) {
            EXPECT_EQ(original, unbroken);
        }
    }
}

// The system's boxes too, a plain message and the error box, under Wine as on Windows: the text
// is fitted in lines that the box does not wrap again, so that the box with its OK button lies
// inside the work area, whatever the text: a report of many unreadable candidates, long paths, a
// long word, many short lines, tabs.
TEST_F(ModalTest, SystemMessageBoxesStayInsideTheWorkArea) {
    // The texts mix the shapes that make a box grow: a thousand lines, long paths, a single long
    // word, three thousand short lines or words, and tab runs. One short text with a long word
    // must be shown whole.
    std::string report;
    for (int i = 0; i < 1000; ++i)
        report += "Cannot open file C:\\windows\\system32\\db" + std::to_string(i) + ".dll\r\n";
    std::string deepPaths;
    for (int i = 0; i < 200; ++i)
        deepPaths += "Cannot open file C:\\Program Files\\Microsoft SQL Server\\MSSQL\\Binn\\Client\\"
                     "Libraries\\Network\\db" +
                     std::to_string(i) + ".dll\r\n";
    std::string shortLines;
    for (int i = 0; i < 3000; ++i)
        shortLines += std::to_string(i) + "\r\n";
    std::string words;
    for (int i = 0; i < 3000; ++i)
        words += "word" + std::to_string(i) + " ";
    std::string tabs;
    for (int i = 0; i < 20; ++i)
        tabs += "db" + std::to_string(i) + "\t\t\t\t\t\tC:\\windows\\system32\r\n";
    const std::string longKey =
        "Cannot open HKEY_CLASSES_ROOT\\CLSID\\{B2000000-0000-0000-0000-000000000001} to "
        "write 'SPTimeout': Access denied";
    const struct {
        const char* Title;
        std::string Text;
        bool Cut;
        bool Whole; // shown exactly as it is
    } texts[] = {
        {"a report of 1,000 unreadable candidates", report, true, false},
        {"200 long paths", deepPaths, true, false},
        {"a 10,000-character word", std::string(10000, 'D'), true, false},
        {"3,000 short lines", shortLines, true, false},
        {"3,000 words", words, true, false},
        {"lines with tabs", tabs, false, false},
        {"10,000 tabs", std::string(10000, '\t'), true, false},
        {"a short message with a long word", longKey, false, true},
    };
    const struct {
        const char* Title;
        std::function<void(const std::string&)> Show;
    } boxes[] = {
        {"plain message", [](const std::string& text) { ShowMessageBox(text); }},
        {"error box", [](const std::string& text) { ShowExceptionBox(Exception(text)); }},
    };
    // Every text is shown in both kinds of system box, and each pair gets its own trace and
    // script.
    for (const auto& box : boxes)
        for (const auto& text : texts) {
            SCOPED_TRACE(std::string(box.Title) + ", " + text.Title);
            bool boxInside = false, okInside = false;
            int textHeight = 0, drawnHeight = -1;
            TDialogScript script(Answers({[&](HWND dialog) {
                boxInside = InsideWorkArea(dialog);
                okInside = InsideWorkArea(FindButton(dialog, "OK"));
                if (std::string(text.Title) == "a 10,000-character word")
                    SaveScreenshot(dialog, std::string("system-box-long-word-") + box.Title);
                // The lines the box made room for, against the lines it draws there.
                const HWND label = GetDlgItem(dialog, 0xFFFF);
                const std::string shown = WindowText(label);
                RECT client{};
                GetClientRect(label, &client);
                textHeight = client.bottom;
                // DrawTextA with DT_CALCRECT, at the label's width and with its font, returns the
                // height its lines need. If that equals the label's height, the box measured its
                // lines as it draws them and nothing wraps again below the visible area.
                RECT lines{0, 0, client.right, 0};
                const TWindowDC dc(label);
                const TSelectObject font(dc.Handle(),
                                         reinterpret_cast<HGDIOBJ>(SendMessageA(label, WM_GETFONT, 0, 0)));
                DrawTextA(dc.Handle(), shown.c_str(), -1, &lines,
                          DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
                drawnHeight = lines.bottom;
                PressButton("OK")(dialog);
            }}));
            box.Show(text.Text);
            ASSERT_EQ(1u, script.Seen().size());
            EXPECT_TRUE(boxInside);
            EXPECT_TRUE(okInside);
            EXPECT_EQ(drawnHeight, textHeight) << "the box measured its lines otherwise than it draws them";
            const std::string& shown = script.Seen()[0].Text;
            // Only the first ten characters are compared, with line breaks removed, because the
            // box may break and cut the rest.
            EXPECT_EQ(WithoutLineBreaks(text.Text).substr(0, 10), WithoutLineBreaks(shown).substr(0, 10));
            // A cut is detected by "..." anywhere in the text, since the system boxes may place it
            // before the end.
            EXPECT_EQ(text.Cut, shown.find("...") != std::string::npos);
            // A whole text must be shown from its start, and it may be at most one character
            // longer than the original.
            if (text.Whole) { // the error box adds its full stop
                EXPECT_EQ(0u, shown.rfind(text.Text, 0)) << shown;
                EXPECT_LE(shown.size(), text.Text.size() + 1) << shown;
            }
        }
}

// The plain box returns IDOK. It has the caption PELK, no icon and a single OK button.
TEST_F(ModalTest, PlainMessageBoxHasTheTitleAndNoIcon) {
    TDialogScript script(Answers({PressButton("OK")}));
    EXPECT_EQ(IDOK, ShowMessageBox("Incorrect value!"));
    ASSERT_EQ(1u, script.Seen().size());
    EXPECT_EQ("PELK", script.Seen()[0].Caption);
    EXPECT_EQ("Incorrect value!", script.Seen()[0].Text);
    EXPECT_EQ(nullptr, script.Seen()[0].Icon);
    EXPECT_EQ(std::vector<std::string>{"OK"}, script.Seen()[0].Buttons);
}

} // namespace
