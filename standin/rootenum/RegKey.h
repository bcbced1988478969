// An open registry key, closed on destruction.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

class TRegKey {
  public:
    TRegKey() = default;
    TRegKey(const TRegKey&) = delete;
    TRegKey& operator=(const TRegKey&) = delete;
    TRegKey(TRegKey&& other) noexcept : FKey(std::exchange(other.FKey, nullptr)) {}
    ~TRegKey() {
        if (FKey)
            RegCloseKey(FKey);
    }

    // Opens for reading; false when the key cannot be opened.
    bool Open(HKEY parent, const std::wstring& path) {
        return RegOpenKeyExW(parent, path.c_str(), 0, KEY_READ, &FKey) == ERROR_SUCCESS;
    }
    bool Create(HKEY parent, const std::wstring& path) {
        return RegCreateKeyExW(parent, path.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &FKey,
                               nullptr) == ERROR_SUCCESS;
    }
    HKEY Get() const { return FKey; }

    // A text value (REG_SZ or REG_EXPAND_SZ, unexpanded) up to its first NUL; empty for a missing
    // value or one of another type. The default value has the empty name.
    std::wstring ReadText(const wchar_t* name = nullptr) const;
    bool WriteText(const wchar_t* name, const std::wstring& text) const;

  private:
    HKEY FKey = nullptr;
};
