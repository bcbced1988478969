/*
 * Reads and writes string values of the held key with the wide registry calls.
 */
#include "standin/rootenum/RegKey.h"

#include <vector>

std::wstring TRegKey::ReadText(const wchar_t* name) const {
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(FKey, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ) || size == 0)
        return {};
    // A size of 10 bytes gives 6 wchar_t: the spare one keeps the text NUL-ended even when the
    // stored data lacks a terminator.
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(FKey, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) !=
        ERROR_SUCCESS)
        return {};
    return std::wstring(buffer.data());
}

bool TRegKey::WriteText(const wchar_t* name, const std::wstring& text) const {
    // The size counts the terminating NUL: "abc" writes 8 bytes.
    const DWORD size = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(FKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), size) ==
           ERROR_SUCCESS;
}
