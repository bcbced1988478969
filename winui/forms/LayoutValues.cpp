/*
 * Turns the text of layout settings into typed values. ParseLayoutSettings splits a row's settings
 * into key and value pairs, and the readers here convert each value, with LayoutFontStyles built
 * on LayoutSet. Every reader that meets a text it does not know raises through
 * RaiseBadLayoutValue, which names the key and the value.
 */
#include "winui/forms/LayoutValues.h"

#include "base/Exceptions.h"
#include "base/TextUtils.h"

#include <map>

void RaiseBadLayoutValue(const std::string& key, const std::string& value) {
    throw Exception("Invalid layout value '" + value + "' for '" + key + "'");
}

bool LayoutBool(const std::string& value) {
    if (value == "True")
        return true;
    if (value == "False")
        return false;
    RaiseBadLayoutValue("boolean", value);
}

int LayoutInt(const std::string& value) {
    std::int32_t number = 0;
    if (!TryStrToInt(value, number))
        RaiseBadLayoutValue("integer", value);
    return number;
}

TColor LayoutColor(const std::string& value) {
    TColor color = 0;
    if (!TryColorFromName(value, color))
        RaiseBadLayoutValue("colour", value);
    return color;
}

int LayoutCharset(const std::string& value) {
    static const std::map<std::string, int> charsets = {
        {"ANSI_CHARSET", ANSI_CHARSET},     {"DEFAULT_CHARSET", DEFAULT_CHARSET},
        {"SYMBOL_CHARSET", SYMBOL_CHARSET}, {"RUSSIAN_CHARSET", RUSSIAN_CHARSET},
        {"OEM_CHARSET", OEM_CHARSET},
    };
    const auto found = charsets.find(value);
    // Only these five names are known; any other text, such as a number, raises.
    if (found == charsets.end())
        RaiseBadLayoutValue("Font.Charset", value);
    return found->second;
}

TFontStyles LayoutFontStyles(const std::string& value) {
    static const std::map<std::string, TFontStyles> styles = {{"fsBold", fsBold},
                                                              {"fsItalic", fsItalic},
                                                              {"fsUnderline", fsUnderline},
                                                              {"fsStrikeOut", fsStrikeOut}};
    TFontStyles result = 0;
    // "[fsBold, fsItalic]" gives 1 | 2 = 3, "[]" gives 0, and a repeated name changes nothing. An
    // unknown name raises with the whole value, not just that name.
    for (const auto& name : LayoutSet(value)) {
        const auto found = styles.find(name);
        if (found == styles.end())
            RaiseBadLayoutValue("Font.Style", value);
        result |= found->second;
    }
    return result;
}

std::vector<std::string> LayoutSet(const std::string& value) {
    std::string inner = TrimControl(value);
    // Brackets are stripped only as a pair: "[a,b" keeps its '[', so "[a" becomes one of the
    // names.
    if (!inner.empty() && inner.front() == '[' && inner.back() == ']')
        inner = inner.substr(1, inner.size() - 2);
    std::vector<std::string> names;
    std::size_t start = 0;
    // The loop runs at least once, even on empty text. Empty names are dropped, so "[a,,b]" gives
    // a and b, and "[]" gives nothing.
    while (start <= inner.size()) {
        const std::size_t comma = inner.find(',', start);
        const std::string name =
            TrimControl(inner.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!name.empty())
            names.push_back(name);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return names;
}

std::vector<std::string> LayoutList(const std::string& value) {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = value.find('|', start);
        // Items are neither trimmed nor dropped when empty: "a||b" gives "a", "" and "b", and an
        // empty value gives one empty item.
        items.push_back(value.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            return items;
        start = bar + 1;
    }
}

std::vector<TLayoutSetting> ParseLayoutSettings(const std::string& settings) {
    std::vector<TLayoutSetting> result;
    std::size_t start = 0;
    while (start < settings.size()) {
        std::size_t end = settings.find(';', start);
        if (end == std::string::npos)
            end = settings.size();
        const std::string item = TrimControl(settings.substr(start, end - start));
        start = end + 1;
        // Empty items, such as those from a trailing ";" or from ";;", are skipped.
        if (item.empty())
            continue;
        // The split is at the first '=', so the value may hold more of them: "Hint=a=b" gives the
        // key Hint and the value "a=b". Duplicate keys are all kept, in order.
        const std::size_t equals = item.find('=');
        if (equals == std::string::npos)
            throw Exception("Invalid layout setting '" + item + "'");
        result.push_back({TrimControl(item.substr(0, equals)), TrimControl(item.substr(equals + 1))});
    }
    return result;
}
