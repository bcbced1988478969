/*
 * Reads an ADO recordset through the OLE DB rowset underneath it. Open takes the rowset from the
 * recordset and creates one TField per column, bookmarks excepted. Each field gets a text accessor
 * and, where the provider allows one, an integer accessor; Open then fetches the first row. The
 * dataset holds at most one row handle and releases it before fetching the next, and fields read
 * that row through ReadCurrentRow. Close clears the fields before resetting FAccessor, because
 * their destructors release their accessors through it.
 */
#include "winui/com/ADODataSet.h"

#include "dataids/DataAccessIds.h"
#include "winui/com/DatabaseError.h"
#include "winui/com/OleErrors.h"
#include "base/StringList.h"
#include "base/TextUtils.h"
#include "winui/system/WideString.h"

#include <oledberr.h>

#include <cstddef>
#include <cstring>

namespace {

// Every binding of the dataset puts its status and length before its value.
struct TCellHeader {
    // Every binding points obStatus and obLength at these members and obValue at the byte right
    // after them, so every read buffer begins with this header.
    DBSTATUS status;
    DBLENGTH length;
};

struct TIntegerCell {
    TCellHeader header;
    // The value sits at sizeof(TCellHeader), which is where the binding's obValue points.
    std::int32_t value;
};

// Most texts fit; a longer one is read again into a buffer of its reported length.
constexpr DBLENGTH InitialTextBytes = 256 * sizeof(wchar_t);

// A truncated value still counts as a value; ReadText reads it again at its full length.
bool IsValueStatus(DBSTATUS status) {
    return status == DBSTATUS_S_OK || status == DBSTATUS_S_TRUNCATED;
}

// A failed read: the call's own result, or the rowset's word that the binding failed.
[[noreturn]] void RaiseReadError(HRESULT result) {
    // A read can succeed overall while a column's status reports failure; that case is raised as
    // DB_E_ERRORSOCCURRED.
    throw EOleSysError(FAILED(result) ? result : DB_E_ERRORSOCCURRED);
}

// Frees the blocks that GetColumnInfo allocates with the COM task allocator.
struct TTaskMemDeleter {
    void operator()(void* block) const { CoTaskMemFree(block); }
};

} // namespace

TField::TField(TADODataSet& owner, std::string name, DBORDINAL ordinal, DBTYPE type)
    : FOwner(owner), FFieldName(std::move(name)), FOrdinal(ordinal), FDataType(type) {}

TField::~TField() {
    // ReleaseAccessor skips null handles, so a field without an integer accessor is fine here.
    FOwner.ReleaseAccessor(FTextAccessor);
    FOwner.ReleaseAccessor(FIntegerAccessor);
}

bool TField::ReadText(std::wstring& text) const {
    // Room for the header and 256 wide characters, the size the field's text accessor was created
    // with.
    std::vector<BYTE> buffer(sizeof(TCellHeader) + InitialTextBytes, 0);
    HRESULT result = FOwner.ReadCurrentRow(FTextAccessor, buffer.data());
    TCellHeader header;
    std::memcpy(&header, buffer.data(), sizeof header);
    if (header.status == DBSTATUS_S_TRUNCATED) {
        // The reported length is the whole value in bytes, without its terminator. A one-off
        // accessor with room for that plus the terminator reads the row again: a 600-character
        // text reports 1200 and is read with 1202.
        const DBLENGTH whole = header.length + sizeof(wchar_t);
        const HACCESSOR accessor = FOwner.CreateAccessor(FOrdinal, DBTYPE_WSTR, whole);
        buffer.assign(sizeof(TCellHeader) + whole, 0);
        result = FOwner.ReadCurrentRow(accessor, buffer.data());
        FOwner.ReleaseAccessor(accessor);
        std::memcpy(&header, buffer.data(), sizeof header);
    }
    // A NULL column returns false and leaves text untouched.
    if (header.status == DBSTATUS_S_ISNULL)
        return false;
    if (!IsValueStatus(header.status))
        RaiseReadError(result);
    // Keeps one character of the buffer for the terminator, so the first buffer holds 512 / 2 - 1
    // = 255 characters. The copy takes the smaller of this and the reported length.
    const std::size_t room = (buffer.size() - sizeof(TCellHeader)) / sizeof(wchar_t) - 1;
    const std::size_t length = header.length / sizeof(wchar_t);
    text.resize(length < room ? length : room);
    std::memcpy(text.data(), buffer.data() + sizeof(TCellHeader), text.size() * sizeof(wchar_t));
    return true;
}

bool TField::IsNull() const {
    std::wstring text;
    // Reads the whole text only to learn its status.
    return !ReadText(text);
}

std::int32_t TField::AsInteger() const {
    if (FIntegerAccessor != DB_NULL_HACCESSOR) {
        TIntegerCell cell{};
        const HRESULT result = FOwner.ReadCurrentRow(FIntegerAccessor, &cell);
        if (cell.header.status == DBSTATUS_S_OK)
            return cell.value;
        if (cell.header.status == DBSTATUS_S_ISNULL)
            return 0;
        // When the value cannot be converted or overflows an int32, the text is read instead; any
        // other failure is raised.
        if (cell.header.status != DBSTATUS_E_CANTCONVERTVALUE &&
            cell.header.status != DBSTATUS_E_DATAOVERFLOW)
            RaiseReadError(result);
    }
    // No integer form from the rowset: the text must be one.
    std::wstring text;
    // A NULL text gives 0.
    return ReadText(text) ? StrToInt(WideToAnsi(text)) : 0;
}

std::string TField::AsString() const {
    std::wstring text;
    return ReadText(text) ? WideToAnsi(text) : std::string();
}

void TADODataSet::SetRecordset(const ComPtr<AdoRecordset>& recordset) {
    // Closing first releases the previous rowset and its fields. If Open then fails, the second
    // Close leaves the dataset fully closed rather than half-open.
    Close();
    FRecordset = recordset;
    try {
        Open();
    } catch (...) {
        Close();
        throw;
    }
}

void TADODataSet::Open() {
    if (!FRecordset)
        throw EDatabaseError("Missing Recordset");
    // The construction interface is what exposes the underlying OLE DB rowset.
    const auto construction = FRecordset.As<ADORecordsetConstruction>(DataAccessIds::RecordsetConstruction);
    ComPtr<IUnknown> rowset;
    OleCheckErrorInfo(construction->get_Rowset(rowset.Put()));
    if (!rowset)
        throw EDatabaseError("The recordset has no rowset");
    FRowset = rowset.As<IRowset>(DataAccessIds::Rowset);
    FAccessor = rowset.As<IAccessor>(DataAccessIds::Accessor);
    CreateFields();
    FetchNextRow();
}

void TADODataSet::CreateFields() {
    const auto columns = FRowset.As<IColumnsInfo>(DataAccessIds::ColumnsInfo);
    DBORDINAL count = 0;
    DBCOLUMNINFO* rawInfo = nullptr;
    OLECHAR* rawStrings = nullptr;
    OleCheck(columns->GetColumnInfo(&count, &rawInfo, &rawStrings));
    const std::unique_ptr<DBCOLUMNINFO, TTaskMemDeleter> info(rawInfo);
    const std::unique_ptr<OLECHAR, TTaskMemDeleter> strings(rawStrings);
    for (DBORDINAL i = 0; i < count; ++i) {
        const DBCOLUMNINFO& column = info.get()[i];
        // Ordinal 0 and columns flagged as bookmarks belong to the provider, not to the query, so
        // they get no field.
        if (column.iOrdinal == 0 || (column.dwFlags & DBCOLUMNFLAGS_ISBOOKMARK))
            continue;
        std::string name = column.pwszName ? WideToAnsi(column.pwszName) : std::string();
        FFields.push_back(
            std::unique_ptr<TField>(new TField(*this, std::move(name), column.iOrdinal, column.wType)));
        TField& field = *FFields.back();
        field.FTextAccessor = CreateAccessor(column.iOrdinal, DBTYPE_WSTR, InitialTextBytes);
        try {
            // Some column types have no DBTYPE_I4 conversion. The provider then refuses the
            // accessor, and the field falls back to reading its text.
            field.FIntegerAccessor = CreateAccessor(column.iOrdinal, DBTYPE_I4, sizeof(std::int32_t));
        } catch (const EOleSysError&) {
            field.FIntegerAccessor = DB_NULL_HACCESSOR; // read through the text instead
        }
    }
}

HACCESSOR TADODataSet::CreateAccessor(DBORDINAL ordinal, DBTYPE type, DBLENGTH maxLength) const {
    DBBINDING binding;
    std::memset(&binding, 0, sizeof binding);
    binding.iOrdinal = ordinal;
    binding.obStatus = offsetof(TCellHeader, status);
    binding.obLength = offsetof(TCellHeader, length);
    binding.obValue = sizeof(TCellHeader);
    binding.dwPart = DBPART_VALUE | DBPART_LENGTH | DBPART_STATUS;
    // Client-owned memory makes the provider copy the value into the caller's buffer, with
    // cbMaxLen as the bound.
    binding.dwMemOwner = DBMEMOWNER_CLIENTOWNED;
    binding.eParamIO = DBPARAMIO_NOTPARAM;
    binding.cbMaxLen = maxLength;
    binding.wType = type;
    HACCESSOR accessor = DB_NULL_HACCESSOR;
    DBBINDSTATUS status = DBBINDSTATUS_OK;
    OleCheck(FAccessor->CreateAccessor(DBACCESSOR_ROWDATA, 1, &binding, 0, &accessor, &status));
    return accessor;
}

void TADODataSet::ReleaseAccessor(HACCESSOR accessor) const {
    if (accessor != DB_NULL_HACCESSOR && FAccessor)
        FAccessor->ReleaseAccessor(accessor, nullptr);
}

HRESULT TADODataSet::ReadCurrentRow(HACCESSOR accessor, void* buffer) const {
    TCellHeader header{DBSTATUS_S_ISNULL, 0};
    // No current row means either before the first fetch or after the end.
    if (FCurrentRow == DB_NULL_HROW) { // no current row: every field reads as null
        std::memcpy(buffer, &header, sizeof header);
        return S_OK;
    }
    const HRESULT result = FRowset->GetData(FCurrentRow, accessor, buffer);
    // DB_E_ERRORSOCCURRED goes back to the caller, who decides from the column's status; every
    // other failure throws.
    if (FAILED(result) && result != DB_E_ERRORSOCCURRED)
        OleCheck(result);
    return result;
}

void TADODataSet::ReleaseCurrentRow() {
    if (FCurrentRow != DB_NULL_HROW)
        FRowset->ReleaseRows(1, &FCurrentRow, nullptr, nullptr, nullptr);
    FCurrentRow = DB_NULL_HROW;
}

void TADODataSet::FetchNextRow() {
    ReleaseCurrentRow();
    DBCOUNTITEM obtained = 0;
    HROW row = DB_NULL_HROW;
    HROW* rows = &row;
    // Passing a pointer to a local handle makes the provider write into it instead of allocating
    // the array. A count of 0 obtained means the end was reached.
    OleCheck(FRowset->GetNextRows(DB_NULL_HCHAPTER, 0, 1, &obtained, &rows));
    FEof = obtained == 0;
    if (!FEof) {
        FCurrentRow = row;
        // Counts rows since the last restart; First uses it to choose between doing nothing,
        // restarting and simply fetching.
        ++FRowsFetched;
    }
}

void TADODataSet::Close() {
    if (FRowset)
        ReleaseCurrentRow();
    FFields.clear();
    FAccessor.Reset();
    FRowset.Reset();
    FRecordset.Reset();
    FRowsFetched = 0;
    FEof = true;
}

void TADODataSet::First() {
    if (!Active())
        throw EDatabaseError("Cannot perform this operation on a closed dataset");
    // An empty result leaves FRowsFetched at 0 and FEof true, so First just fetches again, with no
    // restart.
    if (FRowsFetched == 1 && !FEof)
        return; // already at the first row
    if (FRowsFetched > 0) {
        ReleaseCurrentRow();
        OleCheck(FRowset->RestartPosition(DB_NULL_HCHAPTER));
        FRowsFetched = 0;
    }
    FetchNextRow();
}

void TADODataSet::Next() {
    if (!Active())
        throw EDatabaseError("Cannot perform this operation on a closed dataset");
    // At the end, Next does nothing and FEof stays true.
    if (!FEof)
        FetchNextRow();
}

TField* TADODataSet::FindField(const std::string& name) const {
    for (const auto& field : FFields)
        if (SameText(field->FieldName(), name))
            return field.get();
    return nullptr;
}

TField& TADODataSet::FieldByName(const std::string& name) const {
    TField* field = FindField(name);
    if (!field)
        throw EDatabaseError("Field '" + name + "' not found");
    return *field;
}
