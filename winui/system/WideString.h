// Conversions between the program's 8-bit texts (system ANSI code page) and UTF-16.
#pragma once

#include <string>

std::wstring AnsiToWide(const std::string& text);
std::string WideToAnsi(const std::wstring& text);
