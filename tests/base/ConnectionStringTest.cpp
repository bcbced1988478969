#include "ConnectionString.h"

#include <gtest/gtest.h>

TEST(ConnectionString, QuotesValuesOnlyWhereTheSyntaxNeedsIt) {
    const struct {
        const char* value;
        const char* quoted;
    } cases[] = {
        {"", ""},
        {"SQLOLEDB.1", "SQLOLEDB.1"},
        {"my server", "my server"},
        {"a=b", "a=b"},
        {"(local)\\SQLEXPRESS", "(local)\\SQLEXPRESS"},
        {"semi;colon", "\"semi;colon\""},
        {"O'Brien", "\"O'Brien\""},
        {"'", "\"'\""},
        {"say \"hi\"", "'say \"hi\"'"},
        {"\"", "'\"'"},
        {"it's \"both\"", "'it''s \"both\"'"},
        {"'\"'", "'''\"'''"},
        {" leading", "\" leading\""},
        {"trailing ", "\"trailing \""},
        {"\ttab", "\"\ttab\""},
        {" ", "\" \""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuoteConnectionValue(c.value), c.quoted) << '[' << c.value << ']';
}

TEST(ConnectionString, BuildsTheClausesOfTheFilledFieldsWithoutPassword) {
    const struct {
        TConnectionFields fields;
        const char* text;
    } cases[] = {
        {{"SQLOLEDB.1", "sa", "pubs", "srv"},
         "Provider=SQLOLEDB.1;User ID=sa;Initial Catalog=pubs;Data Source=srv"},
        {{"SQLOLEDB.1", "", "", "srv"}, "Provider=SQLOLEDB.1;Data Source=srv"},
        {{"MSDASQL.1", "", "", ""}, "Provider=MSDASQL.1"},
        {{"", "", "", ""}, "Provider="},
        {{"SQLOLEDB.1", "O'Brien", "a;b", " srv"},
         "Provider=SQLOLEDB.1;User ID=\"O'Brien\";Initial Catalog=\"a;b\";Data Source=\" srv\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildConnectionString(c.fields), c.text);
}
