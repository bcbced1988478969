// One value of an in-memory rowset: a text, a number, a truth value or null, held as a VARIANT
// so that every conversion a consumer asks for is the system's variant conversion.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>

class TCellValue {
  public:
    TCellValue() { VariantInit(&FValue); }
    static TCellValue Null();
    static TCellValue Text(const std::wstring& text);
    static TCellValue UInt16(unsigned short value);
    static TCellValue Int32(long value);
    static TCellValue Boolean(bool value);

    TCellValue(const TCellValue& other);
    TCellValue& operator=(const TCellValue& other);
    ~TCellValue() { VariantClear(&FValue); }

    const VARIANT& Variant() const { return FValue; }
    bool IsNull() const { return FValue.vt == VT_NULL || FValue.vt == VT_EMPTY; }

  private:
    VARIANT FValue;
};
