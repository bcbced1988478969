// The default error box: its text rule, and the real box that every escaping exception opens.
#include "winui/forms/Application.h"
#include "winui/forms/ErrorBox.h"
#include "winui/controls/Button.h"
#include "tests/support/DialogScript.h"
#include "tests/support/GuiTest.h"

#include "base/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>

namespace {

// A full stop is added only when the last character's code sorts after '.'. '/', digits, letters
// and the byte 0xE9 get one, while ')', '!', '-', a space, a closing quote or an existing full
// stop do not. An empty message stays empty.
TEST(ErrorBoxText, AddsAFullStopAfterCharactersThatSortAfterIt) {
    const struct {
        const char* Message;
        const char* Shown;
    } cases[] = {
        {"", ""},
        {"abc", "abc."},
        {"abc.", "abc."},
        {"Invalid data type for 'FullInstallVer'", "Invalid data type for 'FullInstallVer'"},
        {"a)", "a)"},
        {"a!", "a!"},
        {"a-", "a-"},
        {"a ", "a "},
        {"a/", "a/."},
        {"Stream read error", "Stream read error."},
        {"version 1", "version 1."},
        {"caf\xE9", "caf\xE9."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Shown, ErrorBoxText(c.Message)) << "message '" << c.Message << "'";
}

class ErrorBoxTest : public TGuiTest {};

TEST_F(ErrorBoxTest, ShowsTheMessageWithTitleStopIconAndOneOkButton) {
    // The script presses OK on the one box it expects; ShowException waits until the box is
    // answered.
    TDialogScript script(Answers({PressButton("OK")}));
    Application->ShowException(Exception("Cannot open file C:\\windows\\system32\\dbx.dll"));
    ASSERT_EQ(1u, script.Seen().size());
    const TSeenDialog& box = script.Seen()[0];
    // #32770 is the system's dialog window class, so this is a real message box, not a form.
    EXPECT_EQ("#32770", box.WindowClass);
    EXPECT_EQ("PELK", box.Caption);
    EXPECT_EQ("Cannot open file C:\\windows\\system32\\dbx.dll.", box.Text);
    EXPECT_EQ(std::vector<std::string>{"OK"}, box.Buttons);
    EXPECT_EQ(IDI_HAND, box.Icon);
    EXPECT_EQ(0, script.Unexpected());
}

// A form whose handlers raise, to see the guard of the event dispatch at work.
class TRaisingForm : public TForm {
  public:
    TRaisingForm() {
        LoadLayout(
            {"RaisingForm",
             "Raising",
             {100, 100, 300, 200},
             "BorderStyle=bsSingle",
             {Ctl<TButton>(&TRaisingForm::Raise, "Raise", "", {10, 10, 75, 25}, "Raise", "TabOrder=0"),
              Ctl<TButton>(&TRaisingForm::Count, "Count", "", {100, 10, 75, 25}, "Count", "TabOrder=1")}});
        // Both handlers throw, one an Exception and one a standard runtime_error. Both must reach
        // the error box instead of escaping.
        OnCreate = [](TObject*) { throw Exception("Creation failed"); };
        Raise->OnClick = [](TObject*) { throw std::runtime_error("Handler failed"); };
        Count->OnClick = [this](TObject*) { ++Clicks; };
        // DoCreate runs OnCreate inside the constructor. Its exception is shown as a box, and
        // construction still completes with a valid handle.
        DoCreate();
    }
    TButton* Raise = nullptr;
    TButton* Count = nullptr;
    int Clicks = 0;
};

TEST_F(ErrorBoxTest, AnExceptionLeavingAHandlerIsShownAndTheProgramGoesOn) {
    TDialogScript script(Answers({PressButton("OK"), PressButton("OK")}));
    TRaisingForm form; // OnCreate raises: shown, and the creation goes on
    ASSERT_NE(nullptr, form.Handle());
    form.Show();
    SendMessageA(form.Raise->Handle(), BM_CLICK, 0, 0);
    SendMessageA(form.Count->Handle(), BM_CLICK, 0, 0);
    // Count is clicked after Raise has thrown. A count of 1 shows that event dispatch still works
    // after an exception was shown.
    EXPECT_EQ(1, form.Clicks);
    ASSERT_EQ(2u, script.Seen().size());
    EXPECT_EQ("Creation failed.", script.Seen()[0].Text);
    EXPECT_EQ("Handler failed.", script.Seen()[1].Text);
    EXPECT_EQ("PELK", script.Seen()[1].Caption);
    EXPECT_EQ(0, script.Unexpected());
}

// A failed allocation reads as the program words it elsewhere, not as the run-time's name of it.
TEST_F(ErrorBoxTest, AFailedAllocationReadsOutOfMemory) {
    const struct {
        const char* Title;
        std::function<void()> Raise;
    } cases[] = {
        {"shown by the application", [] { Application->ShowException(std::bad_alloc()); }},
        {"leaving a step", [] { RunSteps({[] { throw std::bad_alloc(); }}); }},
        {"an array too long", [] { ShowExceptionBox(std::bad_array_new_length()); }},
    };
    // Each case gets its own script, so it must open exactly one box of its own. The box must read
    // "Out of memory." whether it came through the application, a step, or the plain box.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        TDialogScript script(Answers({PressButton("OK")}));
        c.Raise();
        ASSERT_EQ(1u, script.Seen().size());
        EXPECT_EQ("Out of memory.", script.Seen()[0].Text);
        EXPECT_EQ("PELK", script.Seen()[0].Caption);
        EXPECT_EQ(IDI_HAND, script.Seen()[0].Icon);
    }
}

// Before there is an application, the plain error box words it so too.
TEST(ErrorBoxWithoutApplication, AFailedAllocationReadsOutOfMemory) {
    // This test runs with no Application, and the box it opens has an empty caption.
    ASSERT_EQ(nullptr, Application);
    TDialogScript script(Answers({PressButton("OK")}));
    ShowExceptionBox(std::bad_alloc());
    ASSERT_EQ(1u, script.Seen().size());
    EXPECT_EQ("Out of memory.", script.Seen()[0].Text);
    EXPECT_EQ("", script.Seen()[0].Caption);
    EXPECT_EQ(IDI_HAND, script.Seen()[0].Icon);
}

// RunSteps runs every step, showing a box for each one that raises. Step three still runs after
// step two throws, and exactly one box appears.
TEST_F(ErrorBoxTest, EachStepRunsWhenAnEarlierOneRaises) {
    TDialogScript script(Answers({PressButton("OK")}));
    std::vector<int> ran;
    RunSteps({[&] { ran.push_back(1); }, [&] { throw Exception("Step two"); }, [&] { ran.push_back(3); }});
    EXPECT_EQ((std::vector<int>{1, 3}), ran);
    ASSERT_EQ(1u, script.Seen().size());
    EXPECT_EQ("Step two.", script.Seen()[0].Text);
}

} // namespace
