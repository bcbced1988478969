/*
 * Tests the text helpers: parsing 32-bit integers, trimming, upper-casing ASCII, formatting
 * integers and shortening long text in the middle. Each table case is checked on its own, with the
 * input text as the failure message.
 */
#include "base/Exceptions.h"
#include "base/TextUtils.h"

#include <gtest/gtest.h>

// Leading blanks and a sign are accepted, and hex may be written with "$", "0x", "0X" or "x". Hex
// keeps only 32 bits, so "$FFFFFFFF" reads back as the signed value -1.
TEST(TextUtils, TryStrToIntAcceptsDecimalAndHexForms) {
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"60", 60},
        {" 60", 60},
        {"  +60", 60},
        {"-1", -1},
        {"$3C", 60},
        {"0x3C", 60},
        {"0X3c", 60},
        {"x3C", 60},
        {"$FFFFFFFF", -1},
        {"$000000010", 16},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"0", 0},
    };
    for (const auto& c : cases) {
        // The output starts at 12345, so a parse that returned true without storing anything still
        // fails the value check.
        std::int32_t value = 12345;
        EXPECT_TRUE(TryStrToInt(c.text, value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(TextUtils, TryStrToIntRefusesEverythingElse) {
    // Trailing blanks and tabs are refused, as are decimal values beyond the int32 range and nine
    // significant hex digits.
    for (const char* text : {"", " ", "60 ", "N/A", "abc", "2147483648", "-2147483649", "$", "0x",
                             "$123456789", "+", "-$10", "6 0", "60\t", "1e3"}) {
        // Seeded with 7 to show that a refused text leaves the output untouched.
        std::int32_t value = 7;
        EXPECT_FALSE(TryStrToInt(text, value)) << '"' << text << '"';
        EXPECT_EQ(value, 7) << text;
    }
    EXPECT_THROW(StrToInt("N/A"), EConvertError);
    EXPECT_EQ(StrToInt("$3C"), 60);
}

TEST(TextUtils, TrimControlAndUpperCaseAscii) {
    // Blanks and control bytes are cut from both ends, but 0x7F is kept.
    EXPECT_EQ(TrimControl(" \t\r\n{ab c}\x01 "), "{ab c}");
    EXPECT_EQ(TrimControl("\x7f"), "\x7f");
    EXPECT_EQ(TrimControl("   "), "");
    EXPECT_EQ(UpperCaseAscii("dbNetLib-\xe9z"), "DBNETLIB-\xe9Z");
    EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
}

// With an end length of 3, a text of 3+3+3 = 9 characters stays whole, and 10 characters become
// "abc...hij". The last argument keeps at most two lines at each end.
TEST(TextUtils, ShortenedInTheMiddleKeepsBothEndsOfALongText) {
    const struct {
        const char* Title;
        std::string Text;
        std::size_t EndLength;
        std::string Shortened;
    } cases[] = {
        {"empty", "", 3, ""},
        {"short", "DBNETLIB", 40, "DBNETLIB"},
        {"as long as both ends and the ellipsis", "abcdefghi", 3, "abcdefghi"},
        {"one character longer", "abcdefghij", 3, "abc...hij"},
        {"long", std::string(5000, 'a') + std::string(5000, 'z'), 3, "aaa...zzz"},
        {"short lines kept", "a\r\nb", 10, "a\r\nb"},
        {"at most two lines at each end", "1\r\n2\r\n3\r\n4\r\n5", 10, "1\r\n2...4\r\n5"},
        {"CR alone and LF alone end lines too", "1\r2\n3\n\n4\r5", 10, "1\r2...4\r5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Shortened, ShortenedInTheMiddle(c.Text, c.EndLength, 2)) << c.Title;
}
