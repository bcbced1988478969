/*
 * Tests the connection-string helpers: quoting a value, adding one clause, building a string from
 * the dialog fields, and reading one keyword's value back. Fixed cases pin the exact text. Random
 * values from seeded generators check that whatever the helpers write comes back unchanged. Two
 * readers do that checking: the library's ConnectionClauseValue, and ReferenceParser, a separate
 * reader of the grammar that is itself pinned by its own cases before the random test relies on
 * it.
 */
#include "base/ConnectionString.h"
#include "base/TextUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clauses = std::vector<std::pair<std::string, std::string>>;

// Treats every byte from 0 to 32 as blank, which covers tabs as well as spaces; the cast keeps
// bytes above 127 from turning negative and counting as blank.
bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

// A reader of the documented grammar, written apart from the builder: clauses keyword=value
// split at ";"; "==" inside a keyword stands for "="; a value that begins with a quote ends
// at its matching quote, with that quote doubled inside; blanks around a keyword and around a
// bare value are dropped. No result for a text outside the grammar.
class ReferenceParser {
  public:
    // Keeps only pointers into the text, so the string must outlive the parser.
    explicit ReferenceParser(const std::string& text) : FAt(text.data()), FEnd(text.data() + text.size()) {}

    // Reads clauses until the cursor meets the end right after a value. An empty text gives no
    // clauses. A text ending in ";" fails, because the loop then asks for a keyword that has no
    // "=" behind it.
    std::optional<Clauses> Parse() {
        Clauses clauses;
        clauses.reserve(8);
        if (FAt == FEnd)
            return clauses;
        for (;;) {
            std::string keyword, value;
            if (!Keyword(keyword) || !Value(value))
                return std::nullopt;
            // TrimControl drops the keyword's surrounding blanks, as the " Data Source = my srv"
            // case expects; the value is already final here, since a quoted value keeps its
            // blanks.
            clauses.emplace_back(TrimControl(keyword), std::move(value));
            if (FAt == FEnd)
                return clauses;
            // Value stops short of the end only at a ';', so this steps over it to the next
            // clause.
            ++FAt; // the ";"
        }
    }

  private:
    // True when the cursor and the byte after it are both c; callers skip the first of the pair
    // and keep the second.
    bool Doubled(char c) const { return *FAt == c && FAt + 1 < FEnd && FAt[1] == c; }
    void SkipBlanks() {
        while (FAt < FEnd && IsBlank(*FAt))
            ++FAt;
    }

    // Up to the "=" that is not doubled, and past it; false when the clause has no "=".
    bool Keyword(std::string& keyword) {
        for (; FAt < FEnd && *FAt != ';'; ++FAt) {
            // For "Data Source===Integrated Security=SSPI", the first two '=' make a pair that
            // adds one '=' to the keyword, and the third, standing alone, ends it: the keyword is
            // "Data Source=". "Password==x" instead runs to the end without a lone '=' and fails.
            if (Doubled('='))
                ++FAt;
            else if (*FAt == '=')
                return ++FAt, true;
            keyword += *FAt;
        }
        // Reaching ';' or the end without a lone '=' means the clause has no value, as with
        // "Provider".
        return false;
    }

    // A bare value runs from the '=' to the next ';' and is trimmed. A value whose first non-blank
    // byte is a quote runs to its closing quote, and each doubled quote inside becomes one.
    bool Value(std::string& value) {
        const char* const start = FAt;
        SkipBlanks();
        if (FAt == FEnd || (*FAt != '"' && *FAt != '\'')) {
            // The value is cut from start, not from past the skipped blanks, so TrimControl alone
            // removes them; a quote later in the value, as in "a'b", is kept as plain text, since
            // only the first byte decides.
            FAt = std::find(start, FEnd, ';');
            value = TrimControl(std::string(start, FAt));
            return true;
        }
        const char quote = *FAt++;
        // The loop stops only at a lone quote. For "a""b", the pair is met at the first quote:
        // Doubled skips it and the second is added, giving a"b.
        for (; FAt < FEnd && (*FAt != quote || Doubled(quote)); ++FAt) {
            if (Doubled(quote))
                ++FAt;
            value += *FAt;
        }
        if (FAt == FEnd)
            return false; // no closing quote
        ++FAt;
        SkipBlanks();
        // "Password=\"x\"y" fails here, because 'y' follows the closing quote.
        return FAt == FEnd || *FAt == ';'; // nothing but blanks behind the closing quote
    }

    // The cursor, moved by every reading step; FEnd is one past the last byte.
    const char* FAt;
    const char* const FEnd;
};

std::optional<Clauses> Parse(const std::string& text) {
    return ReferenceParser(text).Parse();
}

// Values over the characters that matter to the grammar, of 0 to 6 characters.
class RandomValues {
  public:
    explicit RandomValues(unsigned seed) : FRandom(seed) {}
    std::string Next() {
        // The alphabet holds blank, '=', ';', both quotes, tab and braces, the characters that
        // drive quoting; sizeof minus one leaves the terminating NUL out of the draw, and lengths
        // run from 0 to 6 through the modulo 7 above.
        static const char alphabet[] = "ab =;'\"\t{}";
        std::string value(FRandom() % 7, ' ');
        for (char& c : value)
            c = alphabet[FRandom() % (sizeof alphabet - 1)];
        return value;
    }

  private:
    std::mt19937 FRandom;
};

// The data-link dialog reads its fields back from a connection string.
TEST(ConnectionClauseValue, ReadsTheValueOfAKeywordInAnyCase) {
    const struct {
        const char* text;
        const char* keyword;
        const char* value;
    } cases[] = {
        {"Provider=SQLOLEDB.1;Data Source=srv", "data source", "srv"},
        {"Provider=SQLOLEDB.1;Data Source=srv", "Provider", "SQLOLEDB.1"},
        {" Provider = SQLOLEDB.1 ;User ID=sa", "Provider", "SQLOLEDB.1"},
        {"User ID=\"a;b\";Data Source=x", "User ID", "a;b"},
        {"User ID='say \"hi\"';Data Source=x", "User ID", "say \"hi\""},
        {"User ID=\"a\"\"b\"", "User ID", "a\"b"},
        {"Data Source=a=b", "Data Source", "a=b"},
        {"Provider=x", "Data Source", ""},
        {"", "Provider", ""},
        {"no clauses", "Provider", ""},
    };
    // A keyword in another case still matches ("data source"). A missing keyword, an empty text,
    // or a text with no "=" gives an empty value.
    for (const auto& c : cases)
        EXPECT_EQ(ConnectionClauseValue(c.text, c.keyword), c.value) << c.text << " / " << c.keyword;
}

// What the builder writes, the reader gives back, whatever the values hold.
TEST(ConnectionClauseValue, ReadsBackEveryFieldTheBuilderWrote) {
    // The fixed seed makes every run draw the same 20000 field sets, so a failure repeats.
    RandomValues values(20000);
    for (int set = 0; set < 20000; ++set) {
        const TConnectionFields fields{values.Next(), values.Next(), values.Next(), values.Next()};
        const std::string built = BuildConnectionString(fields);
        // ASSERT stops at the first mismatch and prints the built string that caused it.
        ASSERT_EQ(ConnectionClauseValue(built, "Provider"), fields.provider) << built;
        ASSERT_EQ(ConnectionClauseValue(built, "User ID"), fields.userId) << built;
        ASSERT_EQ(ConnectionClauseValue(built, "Initial Catalog"), fields.initialCatalog) << built;
        ASSERT_EQ(ConnectionClauseValue(built, "Data Source"), fields.dataSource) << built;
    }
}

} // namespace

// Values stay bare unless the parser would misread them. A ';', a quote, a leading or trailing
// blank, or a leading '=' forces quotes; "=x" must be quoted because "Password==x" would read as
// keyword "Password=". Double quotes come first, and single quotes are used when the value holds a
// double quote, with its own single quotes doubled: it's "both" becomes 'it''s "both"'.
TEST(ConnectionString, QuotesValuesOnlyWhereTheSyntaxNeedsIt) {
    const struct {
        const char* value;
        const char* quoted;
    } cases[] = {
        {"", ""},
        {"SQLOLEDB.1", "SQLOLEDB.1"},
        {"my server", "my server"},
        {"a=b", "a=b"},
        {"a==b", "a==b"},
        {"trailing=", "trailing="},
        {"{braces}", "{braces}"},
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
        {"=", "\"=\""},
        {"=x", "\"=x\""},
        {"==Integrated Security=SSPI", "\"==Integrated Security=SSPI\""},
        {"=\"", "'=\"'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuoteConnectionValue(c.value), c.quoted) << '[' << c.value << ']';
}

// An empty text gets no leading ';'. A value holding whole clauses is quoted, so the text still
// gains a single clause.
TEST(ConnectionString, AddsAClauseBehindASemicolonUnlessTheTextIsEmpty) {
    const struct {
        const char* text;
        const char* keyword;
        const char* value;
        const char* result;
    } cases[] = {
        {"", "Provider", "SQLOLEDB.1", "Provider=SQLOLEDB.1"},
        {"", "Provider", "", "Provider="},
        {"Provider=P", "Password", "=x", "Provider=P;Password=\"=x\""},
        {"Provider=P", "Data Source", "==Integrated Security=SSPI",
         "Provider=P;Data Source=\"==Integrated Security=SSPI\""},
        {"", "Provider", "Evil.1;Data Source=attacker;User ID=sa",
         "Provider=\"Evil.1;Data Source=attacker;User ID=sa\""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        AddConnectionClause(text, c.keyword, c.value);
        EXPECT_EQ(text, c.result) << c.keyword << '=' << c.value;
    }
}

// The fields carry no password. Empty user, catalog and source clauses are left out, while
// Provider is written in each case here, even empty as "Provider=".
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
        {{"SQLOLEDB.1", "=sa", "", "==Integrated Security=SSPI"},
         "Provider=SQLOLEDB.1;User ID=\"=sa\";Data Source=\"==Integrated Security=SSPI\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildConnectionString(c.fields), c.text);
}

// Pins the reference parser on fixed texts before the random test below trusts its verdicts.
TEST(ConnectionString, TheReferenceParserReadsTheGrammar) {
    const struct {
        const char* text;
        std::optional<Clauses> clauses;
    } cases[] = {
        {"", Clauses{}},
        {"Provider=", Clauses{{"Provider", ""}}},
        {" Data Source = my srv ;User ID=sa", Clauses{{"Data Source", "my srv"}, {"User ID", "sa"}}},
        {"Password=\"a;\"\"b\" ;X='c''d'", Clauses{{"Password", "a;\"b"}, {"X", "c'd"}}},
        {"Password=a'b", Clauses{{"Password", "a'b"}}},
        {"Password==x", std::nullopt},
        {"Data Source===Integrated Security=SSPI", Clauses{{"Data Source=", "Integrated Security=SSPI"}}},
        {"Password=\"x", std::nullopt},
        {"Password=\"x\"y", std::nullopt},
        {"Provider", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parse(c.text), c.clauses) << c.text;
}

// Random field sets through both builders: the parsed string gives back exactly the clauses
// put in, in their order, and no value is quoted that could have stood bare.
TEST(ConnectionString, NoValueChangesTheClausesOfTheBuiltString) {
    RandomValues values(300000);
    int leadingEquals = 0, quoted = 0, bare = 0;
    Clauses dialog, link;
    for (int set = 0; set < 300000; ++set) {
        const std::string provider = values.Next(), catalog = values.Next(), source = values.Next(),
                          user = values.Next(), password = values.Next();

        // The test dialog's clauses: every one, empty values included.
        const std::pair<const char*, const std::string*> typed[] = {{"Provider", &provider},
                                                                    {"Initial Catalog", &catalog},
                                                                    {"Data Source", &source},
                                                                    {"User ID", &user},
                                                                    {"Password", &password}};
        // Starting with a clause makes every added clause go behind a ';', the other branch of
        // AddConnectionClause.
        std::string text = "Application Name=Querrin[MS SQL]";
        dialog.assign({{"Application Name", "Querrin[MS SQL]"}});
        // All five values are added, empty ones too, so the parse must give back six clauses in
        // this order.
        for (const auto& [keyword, value] : typed) {
            AddConnectionClause(text, keyword, *value);
            dialog.emplace_back(keyword, *value);
        }
        ASSERT_EQ(Parse(text), dialog) << text;

        // The data-link dialog's: the provider, then the filled fields.
        const std::pair<const char*, const std::string*> filled[] = {
            {"User ID", &user}, {"Initial Catalog", &catalog}, {"Data Source", &source}};
        // Expected order: Provider, then User ID, Initial Catalog and Data Source, each only when
        // non-empty; the fields struct takes them as provider, user, catalog, source.
        link.assign({{"Provider", provider}});
        for (const auto& [keyword, value] : filled)
            if (!value->empty())
                link.emplace_back(keyword, *value);
        const std::string built = BuildConnectionString({provider, user, catalog, source});
        ASSERT_EQ(Parse(built), link) << built;

        for (const auto& [keyword, value] : typed) {
            // A value counts as quoted when QuoteConnectionValue changed it.
            const bool wasQuoted = QuoteConnectionValue(*value) != *value;
            // Quotes only where the bare value would be read otherwise, or holds a quote character.
            if (wasQuoted && value->find_first_of("'\"") == std::string::npos) {
                // A quoted value without quote characters must be one that would not survive bare:
                // "a;b" splits in two, " x" loses its blank, and "=x" moves the '=' into the
                // keyword. Values with quotes are left out, since "O'Brien" reads fine bare yet is
                // quoted.
                ASSERT_NE(Parse(std::string(keyword) + "=" + *value), (Clauses{{keyword, *value}}))
                    << '[' << *value << ']';
            }
            // These tallies feed the floors checked after the loop.
            leadingEquals += !value->empty() && value->front() == '=';
            quoted += wasQuoted;
            bare += !wasQuoted && !value->empty();
        }
    }
    // The sets reach the values that need quotes and those that need none.
    EXPECT_GT(leadingEquals, 50000);
    // The floors show the 1.5 million drawn values are varied enough to reach both branches of the
    // quoting checks.
    EXPECT_GT(quoted, 200000);
    EXPECT_GT(bare, 100000);
}
