// A list of text lines, each of which may own an object: the reader's results, the
// provider source list (name=value lines) and the radio group's items all use it.
#pragma once

#include "base/TObject.h"

#include <memory>
#include <string>
#include <vector>

class TStringList {
  public:
    int Count() const { return static_cast<int>(FLines.size()); }
    const std::string& operator[](int index) const { return FLines.at(index).text; }
    const std::string& Strings(int index) const { return FLines.at(index).text; }
    TObject* Objects(int index) const { return FLines.at(index).object.get(); }

    // Appends a line and returns its index.
    int Add(std::string text);
    int AddObject(std::string text, std::unique_ptr<TObject> object);
    void Put(int index, const std::string& text) { FLines.at(index).text = text; }
    // A line's text to change in place, for the one who fills the list.
    std::string& LineText(int index) { return FLines.at(index).text; }
    void Clear() { FLines.clear(); }
    // Room for lines lines; std::bad_alloc when the memory, or the list itself, cannot hold them.
    void Reserve(std::size_t lines);

    // Ascending by whole line without regard to letter case; equal lines stay.
    void Sort();

    // Index of the first line equal to text without regard to letter case, or -1.
    int IndexOf(const std::string& text) const;

    // name=value lines, split at the first "=".
    std::string Names(int index) const;
    std::string ValueFromIndex(int index) const;
    // Index of the first line whose name equals name without regard to letter case, or -1.
    int IndexOfName(const std::string& name) const;

  private:
    struct Line {
        std::string text;
        std::unique_ptr<TObject> object;
    };
    std::vector<Line> FLines;
};

// The comparison of the list: negative, 0 or positive, letter case ignored.
int CompareText(const std::string& a, const std::string& b);
bool SameText(const std::string& a, const std::string& b);
