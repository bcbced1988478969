// The dialog script itself: a window that no step expects fails the running test at once,
// naming the window, instead of waiting for an answer that never comes.
#include "tests/app/DialogScript.h"

#include "winui/controls/Dialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

void AnswerOneOfTwoBoxes() {
    TMessageBoxSeen first;
    const TDialogScript script({AnswerMessageBox(first)});
    ShowMessageBox("expected");
    ShowMessageBox("nobody answers this");
}

TEST(DialogScript, AWindowAfterTheLastStepFailsTheTestNamingIt) {
    EXPECT_NONFATAL_FAILURE(AnswerOneOfTwoBoxes(), "nobody answers this");
}

} // namespace
