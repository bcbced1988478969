/*
 * Converts through VariantChangeType into a temporary variant that owns the resulting BSTR and
 * frees it; a failed conversion raises EOleSysError.
 */
#include "winui/com/OleVariant.h"

#include "winui/com/OleErrors.h"

std::wstring TOleVariant::AsText() const {
    TOleVariant text;
    OleCheck(VariantChangeType(text.Put(), const_cast<VARIANT*>(&FValue), 0, VT_BSTR));
    const BSTR chars = text.Get().bstrVal;
    return chars ? std::wstring(chars, SysStringLen(chars)) : std::wstring();
}
