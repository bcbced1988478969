// An owned BSTR: allocated from a UTF-16 text or filled by a call, freed on destruction.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>
#include <utility>

class TBstr {
  public:
    TBstr() = default;
    explicit TBstr(const std::wstring& text)
        : FText(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
    TBstr(const TBstr&) = delete;
    TBstr& operator=(const TBstr&) = delete;
    ~TBstr() { SysFreeString(FText); }

    BSTR Get() const { return FText; }
    // The place for an out parameter; the previous text is freed first.
    BSTR* Put() {
        SysFreeString(std::exchange(FText, nullptr));
        return &FText;
    }
    std::wstring Text() const { return FText ? std::wstring(FText, SysStringLen(FText)) : std::wstring(); }

  private:
    BSTR FText = nullptr;
};
