/*
 * Converts between the ANSI code page and UTF-16 in two calls: first the length is asked for, then
 * the text is converted into a string of exactly that size.
 */
#include "winui/system/WideString.h"

#include <windows.h>

std::wstring AnsiToWide(const std::string& text) {
    // Returns early because conversion of zero characters fails.
    if (text.empty())
        return {};
    // An explicit size means no terminating NUL is counted or stored.
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, result.data(), length);
    return result;
}

std::string WideToAnsi(const std::wstring& text) {
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), size, result.data(), length, nullptr, nullptr);
    return result;
}
