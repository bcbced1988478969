/*
 * Writes one TCellValue into the parts that an OLE DB binding asks for in a consumer's row buffer.
 * WriteCell deals with null first, then picks a writer by the binding type. A VARIANT binding gets
 * a copy of the cell. Text types go through a conversion to BSTR and come out as wide characters,
 * ANSI characters or a new BSTR. Number types are converted to the binding type and copied by
 * their NumberSize width. TBoundParts keeps the binding's offsets and writes the length and status
 * parts only when dwPart asks for them.
 */
#include "standin/rootenum/CellConversion.h"

#include <cstring>
#include <string>

namespace {

// Byte width that WriteNumber copies for each number type; 0 marks a type that is not a supported
// number, which IsSupportedBindingType, CanConvertColumn and WriteCell all test.
std::size_t NumberSize(DBTYPE type) {
    switch (type) {
    case DBTYPE_I1:
    case DBTYPE_UI1:
        return 1;
    case DBTYPE_I2:
    case DBTYPE_UI2:
    // DBTYPE_BOOL is a VARIANT_BOOL, a 16-bit value.
    case DBTYPE_BOOL:
        return 2;
    case DBTYPE_I4:
    case DBTYPE_UI4:
    case DBTYPE_R4:
        return 4;
    case DBTYPE_I8:
    case DBTYPE_UI8:
    case DBTYPE_R8:
        return 8;
    default:
        return 0;
    }
}

bool IsTextType(DBTYPE type) {
    return type == DBTYPE_WSTR || type == DBTYPE_STR || type == DBTYPE_BSTR;
}

// The parts of one binding inside the consumer's row buffer.
class TBoundParts {
  public:
    // Keeps a reference to the binding, so a TBoundParts must not outlive the DBBINDING it was
    // built from.
    TBoundParts(const DBBINDING& binding, BYTE* data) : FBinding(binding), FData(data) {}
    bool WantsValue() const { return (FBinding.dwPart & DBPART_VALUE) != 0; }
    BYTE* Value() const { return FData + FBinding.obValue; }
    DBLENGTH Capacity() const { return FBinding.cbMaxLen; }
    void SetLength(DBLENGTH length) const {
        // memcpy writes the length even at an offset that is not aligned for DBLENGTH.
        if (FBinding.dwPart & DBPART_LENGTH)
            std::memcpy(FData + FBinding.obLength, &length, sizeof length);
    }
    // Returns the status whether or not it was stored, so callers can count errors even when the
    // binding has no status part.
    DBSTATUS Finish(DBSTATUS status) const {
        if (FBinding.dwPart & DBPART_STATUS)
            std::memcpy(FData + FBinding.obStatus, &status, sizeof status);
        return status;
    }

  private:
    const DBBINDING& FBinding;
    BYTE* FData;
};

// An overflow, such as 70000 into DBTYPE_I2, becomes a data overflow; every other failure is a
// value that cannot be converted.
DBSTATUS StatusOfFailedConversion(HRESULT result) {
    return result == DISP_E_OVERFLOW ? DBSTATUS_E_DATAOVERFLOW : DBSTATUS_E_CANTCONVERTVALUE;
}

bool ToText(const TCellValue& cell, std::wstring& text) {
    VARIANT converted;
    VariantInit(&converted);
    // VARIANT_ALPHABOOL turns booleans into words rather than numbers; on failure converted holds
    // nothing, so nothing needs clearing.
    const HRESULT result =
        VariantChangeType(&converted, const_cast<VARIANT*>(&cell.Variant()), VARIANT_ALPHABOOL, VT_BSTR);
    if (FAILED(result))
        return false;
    // The text is copied before VariantClear frees the BSTR; SysStringLen keeps embedded NULs.
    text.assign(converted.bstrVal, SysStringLen(converted.bstrVal));
    VariantClear(&converted);
    return true;
}

// Characters of charSize bytes, NUL-terminated and cut to the buffer; the length part holds the
// whole text's length in bytes, as OLE DB asks for a truncated value.
DBSTATUS WriteChars(const void* chars, std::size_t count, std::size_t charSize, const TBoundParts& parts) {
    parts.SetLength(static_cast<DBLENGTH>(count * charSize));
    if (!parts.WantsValue())
        return parts.Finish(DBSTATUS_S_OK);
    // Example: cbMaxLen 10 with 2-byte characters gives room 5; an 8-character text copies 4
    // characters, puts the terminator in the fifth slot, reports TRUNCATED, and the length part
    // says 16.
    const std::size_t room = parts.Capacity() / charSize;
    if (room == 0)
        return parts.Finish(DBSTATUS_S_TRUNCATED);
    // A text that exactly fills the room is cut by one character, because the terminator needs a
    // slot.
    const std::size_t copied = count < room ? count : room - 1;
    std::memcpy(parts.Value(), chars, copied * charSize);
    std::memset(parts.Value() + copied * charSize, 0, charSize);
    return parts.Finish(copied < count ? DBSTATUS_S_TRUNCATED : DBSTATUS_S_OK);
}

DBSTATUS WriteText(const TCellValue& cell, DBTYPE type, const TBoundParts& parts) {
    std::wstring text;
    if (!ToText(cell, text))
        return parts.Finish(DBSTATUS_E_CANTCONVERTVALUE);
    if (type == DBTYPE_WSTR)
        return WriteChars(text.data(), text.size(), sizeof(wchar_t), parts);
    if (type == DBTYPE_STR) {
        // The first call, given no output buffer, only measures the ANSI length; the second call
        // fills the string. An empty text gives 0 bytes and only a terminator is written.
        const int size = static_cast<int>(text.size());
        std::string ansi(static_cast<std::size_t>(
                             WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr)),
                         '\0');
        WideCharToMultiByte(CP_ACP, 0, text.data(), size, ansi.data(), static_cast<int>(ansi.size()), nullptr,
                            nullptr);
        return WriteChars(ansi.data(), ansi.size(), 1, parts);
    }
    // A BSTR binding receives a newly allocated BSTR, and the consumer then owns it; the length
    // part is the pointer's size.
    parts.SetLength(sizeof(BSTR));
    if (parts.WantsValue()) {
        const BSTR copy = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        std::memcpy(parts.Value(), &copy, sizeof copy);
    }
    return parts.Finish(DBSTATUS_S_OK);
}

DBSTATUS WriteVariant(const TCellValue& cell, const TBoundParts& parts) {
    // VariantInit comes first so that VariantCopy does not try to clear whatever bytes the
    // consumer's buffer held.
    parts.SetLength(sizeof(VARIANT));
    if (parts.WantsValue()) {
        auto* target = reinterpret_cast<VARIANT*>(parts.Value());
        VariantInit(target);
        VariantCopy(target, const_cast<VARIANT*>(&cell.Variant()));
    }
    return parts.Finish(DBSTATUS_S_OK);
}

DBSTATUS WriteNumber(const TCellValue& cell, DBTYPE type, const TBoundParts& parts) {
    VARIANT converted;
    VariantInit(&converted);
    // VARTYPE and DBTYPE share their numbers for these number types. A numeric result owns no
    // memory, so converted is not cleared.
    const HRESULT result =
        VariantChangeType(&converted, const_cast<VARIANT*>(&cell.Variant()), 0, static_cast<VARTYPE>(type));
    if (FAILED(result))
        return parts.Finish(StatusOfFailedConversion(result));
    const std::size_t size = NumberSize(type);
    parts.SetLength(static_cast<DBLENGTH>(size));
    if (parts.WantsValue())
        std::memcpy(parts.Value(), &converted.bVal, size); // every member of the union starts there
    return parts.Finish(DBSTATUS_S_OK);
}

} // namespace

bool IsSupportedBindingType(DBTYPE type) {
    return IsTextType(type) || type == DBTYPE_VARIANT || NumberSize(type) != 0;
}

// from is checked against the same type sets as to, so at accessor creation every supported type
// counts as convertible to every other; a value that fails shows up later as a per-cell status.
bool CanConvertColumn(DBTYPE from, DBTYPE to) {
    const bool fromSupported = IsTextType(from) || from == DBTYPE_VARIANT || NumberSize(from) != 0;
    return fromSupported && IsSupportedBindingType(to);
}

DBSTATUS WriteCell(const TCellValue& cell, const DBBINDING& binding, BYTE* data) {
    const TBoundParts parts(binding, data);
    // A null with a non-VARIANT binding writes length 0 and leaves the value part untouched.
    if (cell.IsNull() && binding.wType != DBTYPE_VARIANT) {
        parts.SetLength(0);
        // A null needs a status part to be reported at all.
        return (binding.dwPart & DBPART_STATUS) ? parts.Finish(DBSTATUS_S_ISNULL)
                                                : static_cast<DBSTATUS>(DBSTATUS_E_UNAVAILABLE);
    }
    // A VARIANT binding copies even a null, as VT_NULL or VT_EMPTY, and then reports ISNULL in
    // place of the copy's OK.
    if (binding.wType == DBTYPE_VARIANT) {
        const DBSTATUS status = WriteVariant(cell, parts);
        return cell.IsNull() ? parts.Finish(DBSTATUS_S_ISNULL) : status;
    }
    if (IsTextType(binding.wType))
        return WriteText(cell, binding.wType, parts);
    if (NumberSize(binding.wType) != 0)
        return WriteNumber(cell, binding.wType, parts);
    // Reached only for types that none of the writers take.
    return parts.Finish(DBSTATUS_E_BADACCESSOR);
}

// DEFAULT also counts as success; every other status adds to the error count in GetData.
bool IsErrorStatus(DBSTATUS status) {
    return status != DBSTATUS_S_OK && status != DBSTATUS_S_ISNULL && status != DBSTATUS_S_TRUNCATED &&
           status != DBSTATUS_S_DEFAULT;
}
