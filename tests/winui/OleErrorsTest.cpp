/*
 * Checks how HRESULTs become error messages and exceptions. A code without system text reads "OLE
 * error" and eight lower-case hex digits, and a code with text gets that text trimmed. OleCheck
 * throws EOleSysError only for failure codes. OleCheckErrorInfo throws EOleException carrying a
 * non-blank description that a component left with SetErrorInfo, uses each description once, and
 * otherwise falls back to the EOleSysError that OleCheck would throw.
 */
#include "winui/com/OleErrors.h"

#include "tests/support/ComApartment.h"
#include "winui/com/ComPtr.h"

#include <gtest/gtest.h>

namespace {

// The hex is padded to eight digits, so 0x0BADF00D keeps its leading zero as "0badf00d". The
// message is the same whether built directly or through EOleSysError, which also keeps the code.
TEST(OleErrors, CodesWithoutSystemTextGetTheNumberInLowerCaseHex) {
    const struct {
        HRESULT code;
        const char* message;
    } cases[] = {
        {static_cast<HRESULT>(0x800401F3), "OLE error 800401f3"}, // CO_E_CLASSSTRING has no text under Wine
        {static_cast<HRESULT>(0x8BADF00D), "OLE error 8badf00d"},
        {static_cast<HRESULT>(0x0BADF00D), "OLE error 0badf00d"},
        {static_cast<HRESULT>(0x800A0E78), "OLE error 800a0e78"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OleErrorMessage(c.code), c.message);
        const EOleSysError error(c.code);
        EXPECT_EQ(error.Message(), c.message);
        EXPECT_EQ(error.ErrorCode(), c.code);
    }
}

TEST(OleErrors, CodesWithSystemTextGetItTrimmed) {
    for (HRESULT code : {E_ACCESSDENIED, E_OUTOFMEMORY, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)}) {
        const std::string message = OleErrorMessage(code);
        ASSERT_FALSE(message.empty());
        EXPECT_EQ(message.rfind("OLE error", 0), std::string::npos) << message;
        // Trimmed means neither end is a blank or a control character, such as the line break that
        // system texts usually end with.
        EXPECT_GT(static_cast<unsigned char>(message.front()), 32) << message;
        EXPECT_GT(static_cast<unsigned char>(message.back()), 32) << message;
    }
}

TEST(OleErrors, OleCheckRaisesForFailureCodesOnly) {
    EXPECT_NO_THROW(OleCheck(S_OK));
    // S_FALSE is a success code despite its name, so only codes with the failure bit set raise.
    EXPECT_NO_THROW(OleCheck(S_FALSE));
    try {
        OleCheck(E_ACCESSDENIED);
        FAIL() << "no error";
    } catch (const EOleSysError& error) {
        EXPECT_EQ(error.ErrorCode(), E_ACCESSDENIED);
        EXPECT_EQ(error.Message(), OleErrorMessage(E_ACCESSDENIED));
    }
}

// Creates an error object with the given description and source and sets it as the current
// thread's error information for OleCheckErrorInfo to pick up. Its ASSERTs return only from this
// helper, not from the calling test.
void LeaveErrorInfo(const wchar_t* description, const wchar_t* source) {
    ComPtr<ICreateErrorInfo> creator;
    ASSERT_EQ(CreateErrorInfo(creator.Put()), S_OK);
    creator->SetDescription(const_cast<LPOLESTR>(description));
    creator->SetSource(const_cast<LPOLESTR>(source));
    const auto info = creator.As<IErrorInfo>(IID_IErrorInfo);
    ASSERT_EQ(SetErrorInfo(0, info.Get()), S_OK);
}

TEST(OleErrors, OleCheckErrorInfoTakesTheComponentsDescription) {
    const TComApartment apartment;
    // The leading blanks and trailing CR LF must not reach the exception's text.
    LeaveErrorInfo(L"  The provider said no.\r\n", L"Tests");
    try {
        OleCheckErrorInfo(E_FAIL);
        FAIL() << "no error";
    } catch (const EOleException& error) {
        EXPECT_STREQ(error.what(), "The provider said no.");
        EXPECT_EQ(error.Source(), "Tests");
        EXPECT_EQ(error.ErrorCode(), E_FAIL);
    }
    // The description is used once; without one the system's text stands.
    try {
        OleCheckErrorInfo(E_ACCESSDENIED);
        FAIL() << "no error";
    } catch (const EOleException&) {
        FAIL() << "stale error information";
    } catch (const EOleSysError& error) {
        EXPECT_EQ(error.Message(), OleErrorMessage(E_ACCESSDENIED));
    }
    // A description that trims to nothing counts as none, so the system's text stands and
    // EOleSysError is thrown instead.
    LeaveErrorInfo(L" \r\n", L"Tests");
    EXPECT_THROW(
        try { OleCheckErrorInfo(E_ACCESSDENIED); } catch (const EOleException&) {
            FAIL() << "empty description";
        },
        EOleSysError);
    EXPECT_NO_THROW(OleCheckErrorInfo(S_FALSE));
}

} // namespace
