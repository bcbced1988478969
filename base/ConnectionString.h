// OLE DB connection strings: "keyword=value" clauses joined by ";".
#pragma once

#include <string>

// The value as it must stand after "keyword=": unchanged when it can stand bare; else enclosed in
// double quotes, or in single quotes when it holds a double quote, the enclosing quote doubled
// wherever the value holds it. A value needs quotes when it holds ";" or a quote character,
// begins with "=" (a parser would take "==" for an "=" of the keyword), or has blanks or control
// characters at either end (which a parser would drop).
std::string QuoteConnectionValue(const std::string& value);

// Appends the clause "keyword=value" to text, behind a ";" unless text is empty, the value
// quoted as it needs. Every clause the program builds, of any value, goes through here.
void AddConnectionClause(std::string& text, const std::string& keyword, const std::string& value);

// The fields of a data-link dialog, without the password, which a built string never holds.
struct TConnectionFields {
    std::string provider;
    std::string userId;
    std::string initialCatalog;
    std::string dataSource;
};

// "Provider=..." followed by the "User ID", "Initial Catalog" and "Data Source" clauses of the
// fields that are not empty, in that order, each value quoted as it needs.
std::string BuildConnectionString(const TConnectionFields& fields);

// The value of the clause "keyword=value" of a connection string (keyword without regard to
// letter case), unquoted; empty when there is none.
std::string ConnectionClauseValue(const std::string& text, const std::string& keyword);
