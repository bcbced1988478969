// Small text helpers shared by the reader and the program.
#pragma once

#include <cstdint>
#include <string>

inline unsigned char LowerCaseAsciiChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

// Changes only the ASCII letters a to z to A to Z.
std::string UpperCaseAscii(std::string text);

// Removes leading and trailing characters of code 32 or below.
std::string TrimControl(const std::string& text);

// The text whole, or its two ends around "..." when it is longer than that: each end keeps at
// most endLength characters and endLines lines (a CR or LF ends a line), so that a box showing
// it can show all around it too.
std::string ShortenedInTheMiddle(const std::string& text, std::size_t endLength, std::size_t endLines);

// Signed decimal text of a 32-bit value.
std::string IntToStr(std::int32_t value);

// The text-to-integer conversion of the program: optional leading blanks, then either an
// optional sign and decimal digits within the signed 32-bit range, or a hexadecimal number
// introduced by "$", "x" or "0x" with at most eight significant digits (two's complement).
// Nothing may follow the number. Returns false for every other text.
bool TryStrToInt(const std::string& text, std::int32_t& value);
// As TryStrToInt, raising EConvertError for a text that is not a number.
std::int32_t StrToInt(const std::string& text);
