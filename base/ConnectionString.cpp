/*
 * Builds OLE DB connection strings clause by clause and reads one clause's value back. Writing
 * goes through AddConnectionClause, which quotes a value only when NeedsQuotes says so. Reading
 * walks the clauses left to right, splits each name at its first "=", and lets ReadValue consume
 * the value and undo its quoting.
 */
#include "base/ConnectionString.h"

#include "base/StringList.h"
#include "base/TextUtils.h"

#include <algorithm>

namespace {

bool IsBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

bool NeedsQuotes(const std::string& value) {
    // An empty value stands bare, giving "keyword=" with nothing behind it.
    if (value.empty())
        return false;
    return value.find_first_of(";'\"") != std::string::npos || value.front() == '=' ||
           IsBlankOrControl(value.front()) || IsBlankOrControl(value.back());
}

// Example: a'b enclosed in ' becomes 'a''b', the inner quote doubled so that ReadValue takes it as
// one character.
std::string Enclose(const std::string& value, char quote) {
    std::string result(1, quote);
    for (char c : value) {
        result += c;
        if (c == quote)
            result += quote;
    }
    return result + quote;
}

void AddFilledClause(std::string& text, const char* keyword, const std::string& value) {
    if (!value.empty())
        AddConnectionClause(text, keyword, value);
}

// A value that starts at text[pos]: a quoted one up to its closing quote (a doubled quote stands
// for one), else up to the next ";". pos ends after the value.
std::string ReadValue(const std::string& text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    if (pos < text.size() && (text[pos] == '"' || text[pos] == '\'')) {
        const char quote = text[pos++];
        std::string value;
        while (pos < text.size()) {
            // A quote ends the value only when no second quote follows it; for 'it''s' the pair
            // yields one ' and the value is it's.
            if (text[pos] == quote && (pos + 1 >= text.size() || text[pos + 1] != quote)) {
                ++pos;
                break;
            }
            if (text[pos] == quote)
                ++pos;
            value += text[pos++];
        }
        // Anything between the closing quote and the next ";" is dropped.
        pos = std::min(text.find(';', pos), text.size());
        return value;
    }
    const std::size_t end = std::min(text.find(';', pos), text.size());
    const std::string value = TrimControl(text.substr(pos, end - pos));
    pos = end;
    return value;
}

} // namespace

std::string QuoteConnectionValue(const std::string& value) {
    if (!NeedsQuotes(value))
        return value;
    // Double quotes are preferred, so a;b becomes "a;b", while say "hi";x holds a double quote and
    // takes single ones.
    return Enclose(value, value.find('"') == std::string::npos ? '"' : '\'');
}

void AddConnectionClause(std::string& text, const std::string& keyword, const std::string& value) {
    if (!text.empty())
        text += ';';
    text += keyword + "=" + QuoteConnectionValue(value);
}

std::string BuildConnectionString(const TConnectionFields& fields) {
    std::string text;
    // Provider is added even when empty, so every built string begins with "Provider=".
    AddConnectionClause(text, "Provider", fields.provider);
    AddFilledClause(text, "User ID", fields.userId);
    AddFilledClause(text, "Initial Catalog", fields.initialCatalog);
    AddFilledClause(text, "Data Source", fields.dataSource);
    return text;
}

std::string ConnectionClauseValue(const std::string& text, const std::string& keyword) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t equals = text.find('=', pos);
        // Trailing text without an "=" holds no further clause.
        if (equals == std::string::npos)
            return "";
        const std::string name = TrimControl(text.substr(pos, equals - pos));
        pos = equals + 1;
        const std::string value = ReadValue(text, pos);
        // The first clause whose name matches wins; a later duplicate is never reached.
        if (SameText(name, keyword))
            return value;
        ++pos; // past the ";"
    }
    return "";
}
