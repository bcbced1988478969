#include "base/StringList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <new>
#include <random>
#include <vector>

namespace {
struct Tracked : TObject {
    explicit Tracked(int& live) : live(live) { ++live; }
    ~Tracked() override { --live; }
    int& live;
};
} // namespace

TEST(StringList, SortIgnoresCaseAndKeepsEqualLines) {
    TStringList list;
    for (const char* s : {"Zeta", "alpha", "Beta", "ALPHA", "beta"})
        list.Add(s);
    list.Sort();
    ASSERT_EQ(list.Count(), 5);
    EXPECT_EQ(list[0], "alpha");
    EXPECT_EQ(list[1], "ALPHA");
    EXPECT_EQ(list[2], "Beta");
    EXPECT_EQ(list[3], "beta");
    EXPECT_EQ(list[4], "Zeta");
}

TEST(StringList, CompareTextFoldsOnlyAsciiLetters) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"abc", "ABC", 0},
        {"", "", 0},
        {"", "a", -1},
        {"abc", "abcd", -1},
        {"ABCDEFGHIJ", "abcdefghij", 0},  // equal beyond the first eight bytes
        {"ABCDEFGHIx", "abcdefghiY", -1}, // differing past eight bytes, case folded there
        {"abcdefgh", "abcdefgh\t1", -1},  // a prefix of exactly eight bytes
        {"GetA", "Get_", 1},              // folded 'a' is above '_', though 'A' is below it
        {"Zeta", "alpha", 1},
        {"\xC4", "\xE4", -1}, // no folding beyond ASCII
        {"a\tb", "a b", -1},  // a tab sorts before a blank
    };
    for (const Case& c : cases) {
        const int result = CompareText(c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " / " << c.b;
        const int reverse = CompareText(c.b, c.a);
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign) << c.b << " / " << c.a;
    }
}

// Lists in every kind of order, against a plain stable sort: export tables come nearly sorted,
// with long shared prefixes, letters in both cases and lines that compare equal.
TEST(StringList, SortAgreesWithAStableSort) {
    std::mt19937 random(7);
    const std::string letters = "aAbB_[z09\t";
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> texts;
        const int count = static_cast<int>(random() % 200);
        const std::string prefix(random() % 20, 'P');
        for (int i = 0; i < count; ++i) {
            std::string text = prefix;
            for (std::size_t k = random() % 6; k > 0; --k)
                text += letters[random() % letters.size()];
            texts.push_back(text);
        }
        if (round % 3 == 0) // byte order, as in a name-pointer table
            std::sort(texts.begin(), texts.end());
        TStringList list;
        for (const std::string& text : texts)
            list.Add(text);
        list.Sort();
        std::stable_sort(texts.begin(), texts.end(),
                         [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
        ASSERT_EQ(list.Count(), count);
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(list[i], texts[static_cast<std::size_t>(i)]) << "round " << round << ", line " << i;
    }
}

TEST(StringList, NameValueSplitsAtFirstEquals) {
    TStringList list;
    list.Add("{A}=name=with=equals");
    list.Add("novalue");
    EXPECT_EQ(list.Names(0), "{A}");
    EXPECT_EQ(list.ValueFromIndex(0), "name=with=equals");
    EXPECT_EQ(list.Names(1), "");
    EXPECT_EQ(list.IndexOfName("{a}"), 0);
    EXPECT_EQ(list.IndexOfName("novalue"), -1);
    EXPECT_EQ(list.IndexOf("NOVALUE"), 1);
}

TEST(StringList, OwnsItsObjects) {
    int live = 0;
    {
        TStringList list;
        list.AddObject("b", std::make_unique<Tracked>(live));
        list.AddObject("a", std::make_unique<Tracked>(live));
        TObject* second = list.Objects(1);
        list.Sort();
        EXPECT_EQ(list.Objects(0), second);
        EXPECT_EQ(live, 2);
    }
    EXPECT_EQ(live, 0);
}

TEST(StringList, RoomBeyondWhatTheListCanHoldIsAnOutOfMemoryError) {
    // In a 32-bit program a damaged export count reaches the list's largest size long before
    // the address space ends; both are the same want of memory.
    TStringList list;
    list.Add("kept");
    EXPECT_THROW(list.Reserve(std::numeric_limits<std::size_t>::max()), std::bad_alloc);
    EXPECT_THROW(list.Reserve(std::numeric_limits<std::size_t>::max() / 2), std::bad_alloc);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], "kept");
    list.Reserve(1000);
    EXPECT_EQ(list.Count(), 1);
}
