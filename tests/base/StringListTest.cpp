#include "StringList.h"

#include <gtest/gtest.h>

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
