// Reading the values of layout settings ("True", "clGray", "[akLeft,akRight]", ...).
// Every reader raises Exception for a text it does not know.
#pragma once

#include "winui/forms/Graphics.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

bool LayoutBool(const std::string& value);
int LayoutInt(const std::string& value);
TColor LayoutColor(const std::string& value);
int LayoutCharset(const std::string& value);
TFontStyles LayoutFontStyles(const std::string& value);
// The names of a set value "[a,b,c]" (brackets optional, blanks ignored).
std::vector<std::string> LayoutSet(const std::string& value);
// Texts separated by "|".
std::vector<std::string> LayoutList(const std::string& value);

// The settings of one layout row, "Key=Value; Key=Value", in order.
struct TLayoutSetting {
    std::string Key;
    std::string Value;
};
std::vector<TLayoutSetting> ParseLayoutSettings(const std::string& settings);

[[noreturn]] void RaiseBadLayoutValue(const std::string& key, const std::string& value);

// A value that names one of a fixed set, looked up in a table of name and value pairs.
template <class T>
T LayoutEnum(const std::string& key, const std::string& value,
             std::initializer_list<std::pair<const char*, T>> names) {
    for (const auto& name : names)
        if (value == name.first)
            return name.second;
    RaiseBadLayoutValue(key, value);
}
