#include "base/ConnectionString.h"

namespace {

bool IsBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

bool NeedsQuotes(const std::string& value) {
    if (value.empty())
        return false;
    return value.find_first_of(";'\"") != std::string::npos || value.front() == '=' ||
           IsBlankOrControl(value.front()) || IsBlankOrControl(value.back());
}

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

} // namespace

std::string QuoteConnectionValue(const std::string& value) {
    if (!NeedsQuotes(value))
        return value;
    return Enclose(value, value.find('"') == std::string::npos ? '"' : '\'');
}

void AddConnectionClause(std::string& text, const std::string& keyword, const std::string& value) {
    if (!text.empty())
        text += ';';
    text += keyword + "=" + QuoteConnectionValue(value);
}

std::string BuildConnectionString(const TConnectionFields& fields) {
    std::string text;
    AddConnectionClause(text, "Provider", fields.provider);
    AddFilledClause(text, "User ID", fields.userId);
    AddFilledClause(text, "Initial Catalog", fields.initialCatalog);
    AddFilledClause(text, "Data Source", fields.dataSource);
    return text;
}
