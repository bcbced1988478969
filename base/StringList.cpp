#include "base/StringList.h"

#include "base/TextUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

int CompareText(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    // Neighbours in a sort share long prefixes: skip the equal bytes eight at a time, and
    // fold letters only where the bytes differ.
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y)
            break;
    }
    for (; i < n; ++i) {
        if (a[i] == b[i])
            continue;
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

void TStringList::Reserve(std::size_t lines) {
    // Past max_size() the vector raises length_error; it is no less a want of memory, and a
    // 32-bit program meets it first.
    if (lines > FLines.max_size())
        throw std::bad_alloc();
    FLines.reserve(lines);
}

int TStringList::Add(std::string text) {
    FLines.push_back(Line{std::move(text), nullptr});
    return Count() - 1;
}

int TStringList::AddObject(std::string text, std::unique_ptr<TObject> object) {
    FLines.push_back(Line{std::move(text), std::move(object)});
    return Count() - 1;
}

namespace {

// The first eight bytes of a text, letters folded, big-endian, zeros past its end: texts whose
// keys differ compare as their keys do.
std::uint64_t FoldedKey(const std::string& text) {
    unsigned char bytes[8] = {};
    std::memcpy(bytes, text.data(), std::min<std::size_t>(8, text.size()));
    std::uint64_t key = 0;
    for (unsigned char byte : bytes)
        key = (key << 8) | LowerCaseAsciiChar(static_cast<char>(byte));
    return key;
}

// A stable merge sort that starts from the ascending runs the items already hold: export
// names come sorted by their bytes, which leaves runs of some length in this order too.
template <class T, class Less> void NaturalMergeSort(std::vector<T>& items, Less less) {
    std::vector<std::size_t> bounds{0};
    for (std::size_t i = 1; i < items.size(); ++i)
        if (less(items[i], items[i - 1]))
            bounds.push_back(i);
    bounds.push_back(items.size());
    std::vector<T> merged(items.size());
    while (bounds.size() > 2) {
        std::vector<std::size_t> next{0};
        std::size_t k = 0;
        for (; k + 2 < bounds.size(); k += 2) {
            const auto first = items.begin() + static_cast<std::ptrdiff_t>(bounds[k]);
            const auto middle = items.begin() + static_cast<std::ptrdiff_t>(bounds[k + 1]);
            const auto last = items.begin() + static_cast<std::ptrdiff_t>(bounds[k + 2]);
            std::merge(first, middle, middle, last, merged.begin() + static_cast<std::ptrdiff_t>(bounds[k]),
                       less);
            next.push_back(bounds[k + 2]);
        }
        if (k + 1 < bounds.size()) { // an odd run left over
            const auto from = static_cast<std::ptrdiff_t>(bounds[k]);
            std::copy(items.begin() + from, items.end(), merged.begin() + from);
            next.push_back(bounds[k + 1]);
        }
        items.swap(merged);
        bounds.swap(next);
    }
}

// A line's place in the sorted order: its sort key and its index in the list.
struct SortEntry {
    std::uint64_t key = 0;
    std::size_t index = 0;
};

// Entry i names the line that belongs at i: ascending by CompareText, equal texts in the order
// they have. Keys and indexes are sorted, not the lines.
template <class Lines> std::vector<SortEntry> SortedOrder(const Lines& lines) {
    std::vector<SortEntry> order;
    order.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        order.push_back({FoldedKey(lines[i].text), i});
    NaturalMergeSort(order, [&lines](const SortEntry& a, const SortEntry& b) {
        return a.key != b.key ? a.key < b.key : CompareText(lines[a.index].text, lines[b.index].text) < 0;
    });
    return order;
}

} // namespace

void TStringList::Sort() {
    const auto before = [](const Line& a, const Line& b) { return CompareText(a.text, b.text) < 0; };
    if (std::is_sorted(FLines.begin(), FLines.end(), before))
        return;
    std::vector<SortEntry> order = SortedOrder(FLines);
    // Each line is moved to its place once, cycle by cycle, in the list itself: no second list
    // as large. A placed line's entry names itself.
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (order[start].index == start)
            continue;
        Line held = std::move(FLines[start]);
        std::size_t place = start;
        for (std::size_t from = order[place].index; from != start; from = order[place].index) {
            FLines[place] = std::move(FLines[from]);
            order[place].index = place;
            place = from;
        }
        FLines[place] = std::move(held);
        order[place].index = place;
    }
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
