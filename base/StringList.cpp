#include "StringList.h"

#include "TextUtils.h"

#include <algorithm>

int CompareText(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char ca = LowerCaseAsciiChar(a[i]);
        const unsigned char cb = LowerCaseAsciiChar(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool SameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CompareText(a, b) == 0;
}

int TStringList::Add(const std::string& text) {
    FLines.push_back(Line{text, nullptr});
    return Count() - 1;
}

int TStringList::AddObject(const std::string& text, std::unique_ptr<TObject> object) {
    FLines.push_back(Line{text, std::move(object)});
    return Count() - 1;
}

void TStringList::Sort() {
    std::stable_sort(FLines.begin(), FLines.end(),
                     [](const Line& a, const Line& b) { return CompareText(a.text, b.text) < 0; });
}

int TStringList::IndexOf(const std::string& text) const {
    for (int i = 0; i < Count(); ++i)
        if (SameText(FLines[i].text, text))
            return i;
    return -1;
}

std::string TStringList::Names(int index) const {
    const std::string& line = Strings(index);
    const auto eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

std::string TStringList::ValueFromIndex(int index) const {
    const std::string& line = Strings(index);
    const auto eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

int TStringList::IndexOfName(const std::string& name) const {
    for (int i = 0; i < Count(); ++i) {
        const auto eq = FLines[i].text.find('=');
        if (eq != std::string::npos && SameText(FLines[i].text.substr(0, eq), name))
            return i;
    }
    return -1;
}
