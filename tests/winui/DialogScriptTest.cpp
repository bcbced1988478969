// The dialog script itself: a window that no step expects fails the running test at once,
// naming the window, and is closed, instead of waiting for an answer that never comes.
#include "tests/support/DialogScript.h"

#include "tests/support/GuiTest.h"
#include "winui/controls/Dialogs.h"
#include "winui/forms/Form.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

class DialogScript : public TGuiTest {};

void AnswerOneOfTwoBoxes() {
    TSeenDialog first;
    const TDialogScript script({AnswerMessageBox(first)});
    ShowMessageBox("expected");
    ShowMessageBox("nobody answers this");
}

TEST_F(DialogScript, AWindowAfterTheLastStepFailsTheTestNamingIt) {
    EXPECT_NONFATAL_FAILURE(AnswerOneOfTwoBoxes(), "nobody answers this");
}

// A form that the script leaves open: the test fails, the script counts and records it, and the
// modal run ends as cancelled.
class TLeftOpen : public TForm {
  public:
    TLeftOpen() {
        LoadLayout({"LeftOpen",
                    "left open",
                    {0, 0, 0, 0},
                    "BorderStyle=bsDialog; Position=poScreenCenter; ClientWidth=200; ClientHeight=100",
                    {}});
    }
};

int LeaveAFormOpen(int& unexpected, std::vector<TSeenDialog>& seen) {
    TLeftOpen form;
    const TDialogScript script({});
    const int result = form.ShowModal();
    unexpected = script.Unexpected();
    seen = script.Seen();
    return result;
}

TEST_F(DialogScript, AModalFormLeftOpenFailsTheTestAndIsCancelled) {
    int result = mrNone;
    int unexpected = 0;
    std::vector<TSeenDialog> seen;
    EXPECT_NONFATAL_FAILURE(result = LeaveAFormOpen(unexpected, seen), "\"left open\"");
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(unexpected, 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Caption, "left open");
}

} // namespace
