#include "base/Exceptions.h"
#include "base/TextUtils.h"

#include <gtest/gtest.h>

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
        std::int32_t value = 12345;
        EXPECT_TRUE(TryStrToInt(c.text, value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(TextUtils, TryStrToIntRefusesEverythingElse) {
    for (const char* text : {"", " ", "60 ", "N/A", "abc", "2147483648", "-2147483649", "$", "0x",
                             "$123456789", "+", "-$10", "6 0", "60\t", "1e3"}) {
        std::int32_t value = 7;
        EXPECT_FALSE(TryStrToInt(text, value)) << '"' << text << '"';
        EXPECT_EQ(value, 7) << text;
    }
    EXPECT_THROW(StrToInt("N/A"), EConvertError);
    EXPECT_EQ(StrToInt("$3C"), 60);
}

TEST(TextUtils, TrimControlAndUpperCaseAscii) {
    EXPECT_EQ(TrimControl(" \t\r\n{ab c}\x01 "), "{ab c}");
    EXPECT_EQ(TrimControl("\x7f"), "\x7f");
    EXPECT_EQ(TrimControl("   "), "");
    EXPECT_EQ(UpperCaseAscii("dbNetLib-\xe9z"), "DBNETLIB-\xe9Z");
    EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
}
