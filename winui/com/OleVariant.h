// An owned VARIANT: initialised empty, cleared on destruction.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>

class TOleVariant {
  public:
    TOleVariant() { VariantInit(&FValue); }
    TOleVariant(const TOleVariant&) = delete;
    TOleVariant& operator=(const TOleVariant&) = delete;
    ~TOleVariant() { VariantClear(&FValue); }

    const VARIANT& Get() const { return FValue; }
    // The place for an out parameter; the previous value is cleared first.
    VARIANT* Put() {
        VariantClear(&FValue);
        return &FValue;
    }
    bool IsNull() const { return FValue.vt == VT_NULL || FValue.vt == VT_EMPTY; }

    // The value converted to text by the system's variant conversion; raises EOleSysError when
    // the value has no text form (a null among them).
    std::wstring AsText() const;

  private:
    VARIANT FValue;
};
