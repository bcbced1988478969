#include "ConnectionString.h"

namespace {

bool IsBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

bool NeedsQuotes(const std::string& value) {
    if (value.empty())
        return false;
    return value.find_first_of(";'\"") != std::string::npos || IsBlankOrControl(value.front()) ||
           IsBlankOrControl(value.back());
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

void AddClause(std::string& text, const char* keyword, const std::string& value) {
    if (!value.empty())
        text += std::string(";") + keyword + "=" + QuoteConnectionValue(value);
}

} // namespace

std::string QuoteConnectionValue(const std::string& value) {
    if (!NeedsQuotes(value))
        return value;
    return Enclose(value, value.find('"') == std::string::npos ? '"' : '\'');
}

std::string BuildConnectionString(const TConnectionFields& fields) {
    std::string text = "Provider=" + QuoteConnectionValue(fields.provider);
    AddClause(text, "User ID", fields.userId);
    AddClause(text, "Initial Catalog", fields.initialCatalog);
    AddClause(text, "Data Source", fields.dataSource);
    return text;
}
