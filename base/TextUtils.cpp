/*
 * Implements the text helpers: ASCII upper-casing, trimming of control characters, shortening a
 * long text around "..." and the program's string-to-integer conversion. ShortenedInTheMiddle
 * measures its two ends with one template run forward and backward. TryStrToInt picks a
 * hexadecimal or decimal parser by the prefix, and StrToInt wraps it to throw.
 */
#include "base/TextUtils.h"

#include "base/Exceptions.h"

std::string UpperCaseAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - ('a' - 'A'));
    return text;
}

std::string TrimControl(const std::string& text) {
    auto isControl = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    std::size_t begin = 0, end = text.size();
    // Only the front is trimmed first, so an all-control text leaves begin equal to end and
    // returns "".
    while (begin < end && isControl(text[begin]))
        ++begin;
    while (end > begin && isControl(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

namespace {

// How many characters from first on an end of a shortened text keeps: at most length, and
// none from the line break that would start a line beyond lines. CR LF is one line break, read
// either way.
template <class Iterator>
std::size_t KeptEndLength(Iterator first, Iterator last, std::size_t lines, std::size_t length) {
    const auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
    std::size_t kept = 0;
    char previous = 0;
    for (; first != last && kept < length; ++first, ++kept) {
        const char c = *first;
        const bool endOfPair = isBreak(c) && isBreak(previous) && c != previous;
        if (isBreak(c) && !endOfPair && lines-- <= 1)
            break;
        previous = endOfPair ? 0 : c;
    }
    return kept;
}

} // namespace

std::string ShortenedInTheMiddle(const std::string& text, std::size_t endLength, std::size_t endLines) {
    const std::string ellipsis = "...";
    const std::size_t head = KeptEndLength(text.begin(), text.end(), endLines, endLength);
    const std::size_t tail = KeptEndLength(text.rbegin(), text.rend(), endLines, endLength);
    // Shortening only pays when the ends plus "..." are shorter than the text. A 10-character text
    // with ends of 4 stays whole, since 4+3+4 >= 10.
    if (head + ellipsis.size() + tail >= text.size())
        return text;
    return text.substr(0, head) + ellipsis + text.substr(text.size() - tail);
}

std::string IntToStr(std::int32_t value) {
    return std::to_string(value);
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool ParseHex(const std::string& text, std::size_t i, std::int32_t& value) {
    if (i >= text.size())
        return false;
    std::uint32_t result = 0;
    int significant = 0;
    for (; i < text.size(); ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0)
            return false;
        // Leading zeros are not counted, so "$000000001" passes. A ninth significant digit fails
        // before the shift could drop bits. "$FFFFFFFF" gives -1.
        if (significant > 0 || digit != 0)
            ++significant;
        if (significant > 8)
            return false;
        result = (result << 4) | static_cast<std::uint32_t>(digit);
    }
    value = static_cast<std::int32_t>(result);
    return true;
}

bool ParseDecimal(const std::string& text, std::size_t i, std::int32_t& value) {
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i >= text.size())
        return false;
    // The negative limit is one larger so that "-2147483648" fits. Checking after every digit
    // keeps result far below int64 overflow.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t result = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        result = result * 10 + (text[i] - '0');
        if (result > limit)
            return false;
    }
    value = static_cast<std::int32_t>(negative ? -result : result);
    return true;
}

} // namespace

bool TryStrToInt(const std::string& text, std::int32_t& value) {
    std::size_t i = 0;
    // Only spaces are skipped, not tabs, and no blanks may follow the number.
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i < text.size() && text[i] == '$')
        return ParseHex(text, i + 1, value);
    if (i < text.size() && (text[i] == 'x' || text[i] == 'X'))
        return ParseHex(text, i + 1, value);
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X'))
        return ParseHex(text, i + 2, value);
    return ParseDecimal(text, i, value);
}

std::int32_t StrToInt(const std::string& text) {
    std::int32_t value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError("'" + text + "' is not a valid integer value");
    return value;
}
