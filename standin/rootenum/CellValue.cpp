/*
 * Factory functions fill a TCellValue's VARIANT directly, starting from the VT_EMPTY state left by
 * the default constructor. Copy construction and copy assignment make deep copies through
 * VariantCopy.
 */
#include "standin/rootenum/CellValue.h"

TCellValue TCellValue::Null() {
    TCellValue cell;
    cell.FValue.vt = VT_NULL;
    return cell;
}

TCellValue TCellValue::Text(const std::wstring& text) {
    TCellValue cell;
    cell.FValue.vt = VT_BSTR;
    // The cell owns this BSTR, and its destructor frees it; the explicit length keeps embedded
    // NULs.
    cell.FValue.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return cell;
}

TCellValue TCellValue::UInt16(unsigned short value) {
    TCellValue cell;
    cell.FValue.vt = VT_UI2;
    cell.FValue.uiVal = value;
    return cell;
}

TCellValue TCellValue::Int32(long value) {
    TCellValue cell;
    cell.FValue.vt = VT_I4;
    cell.FValue.lVal = value;
    return cell;
}

TCellValue TCellValue::Boolean(bool value) {
    TCellValue cell;
    cell.FValue.vt = VT_BOOL;
    cell.FValue.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return cell;
}

TCellValue::TCellValue(const TCellValue& other) {
    VariantInit(&FValue);
    VariantCopy(&FValue, const_cast<VARIANT*>(&other.FValue));
}

TCellValue& TCellValue::operator=(const TCellValue& other) {
    // VariantCopy clears the target first, freeing any old BSTR; the self-check keeps the source
    // from being cleared before it is copied.
    if (this != &other)
        VariantCopy(&FValue, const_cast<VARIANT*>(&other.FValue));
    return *this;
}
