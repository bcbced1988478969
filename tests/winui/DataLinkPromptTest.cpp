/*
 * Tests PromptDataSource where the data-link COM class offers no prompt interface. In that case
 * the prompt hands the parent window and the initial string to the given fallback and returns the
 * fallback's answer. With no fallback it raises an interface-cast error. Each test owns a COM
 * apartment for its lifetime, and SetUp stops the test outright when the system dialog is present.
 */
#include "winui/com/DataLinkPrompt.h"

#include "tests/support/ComApartment.h"
#include "winui/com/ComCreate.h"
#include "dataids/DataAccessIds.h"
#include "winui/com/OleErrors.h"

#include <gtest/gtest.h>

namespace {

class DataLinkPrompt : public ::testing::Test {
  protected:
    // The fallback runs only where the data-link component has no dialog: under Wine.
    void SetUp() override {
        // TryAs must fail for the prompt interface; otherwise the real dialog would open and the
        // fallback would never run.
        ASSERT_FALSE(
            CreateComObject(DataAccessIds::DataLinksClass).TryAs<IUnknown>(DataAccessIds::DBPromptInitialize))
            << "this system has the data-link dialog";
    }
    TComApartment FApartment;
};

TEST_F(DataLinkPrompt, WithoutTheSystemDialogRunsTheFallback) {
    const HWND parent = GetDesktopWindow();
    // The empty string is included to show that an empty initial value still reaches the fallback
    // unchanged, and the fallback still runs exactly once.
    for (const std::wstring initial : {L"Provider=MSDASQL.1", L"Provider=N/A", L""}) {
        int calls = 0;
        const std::wstring result =
            PromptDataSource(parent, initial, [&](HWND window, const std::wstring& text) {
                ++calls;
                EXPECT_EQ(window, parent);
                EXPECT_EQ(text, initial);
                return L"Provider=SQLOLEDB.1;Data Source=built";
            });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(result, L"Provider=SQLOLEDB.1;Data Source=built");
    }
    // A fallback that hands back its input leaves the initial string as the result, which is how a
    // cancelled prompt reads to the caller.
    const std::wstring cancelled =
        PromptDataSource(parent, L"Provider=X", [](HWND, const std::wstring& text) { return text; });
    EXPECT_EQ(cancelled, L"Provider=X");
}

TEST_F(DataLinkPrompt, WithoutTheSystemDialogOrAFallbackRaises) {
    try {
        // No fallback is passed here, so the only way out is the raise; FAIL marks the test if the
        // call returns.
        PromptDataSource(nullptr, L"Provider=MSDASQL.1");
        FAIL() << "no error";
    } catch (const EIntfCastError& error) {
        EXPECT_STREQ(error.what(), "Interface not supported");
    }
}

} // namespace
