/*
 * A read-only, forward-only rowset over a table held in memory. GetNextRows hands out handles for
 * consecutive rows starting at FNextRow and gives each fetched row one reference in
 * FRowReferences. AddRefRows and ReleaseRows adjust those counts, and GetData accepts a row only
 * while its count is above zero. CreateAccessor checks the bindings, then stores them under a new
 * handle with a reference count of their own; GetData passes each stored binding to WriteCell. The
 * creator given to Create is held with a reference until destruction, and GetSpecification hands
 * it back.
 */
#include "standin/rootenum/MemoryRowset.h"

#include "dataids/DataAccessIds.h"
#include "standin/rootenum/CellConversion.h"
#include "standin/rootenum/RowsetProperties.h"

#include <cwchar>
#include <cstring>

namespace {

// Row handles are the row's index plus one, so that 0 stays DB_NULL_HROW.
HROW RowHandle(std::size_t index) {
    // Example: row index 0 gets handle 1, and handle 1 maps back to index 0.
    return static_cast<HROW>(index + 1);
}
std::size_t RowIndex(HROW row) {
    return static_cast<std::size_t>(row - 1);
}

// Example: 3 bindings with 1 error give DB_S_ERRORSOCCURRED, and with 3 errors
// DB_E_ERRORSOCCURRED; a total of 0 always gives S_OK.
HRESULT ResultOfStatuses(std::size_t errors, std::size_t total) {
    if (errors == 0)
        return S_OK;
    return errors == total ? DB_E_ERRORSOCCURRED : DB_S_ERRORSOCCURRED;
}

bool IsFixedLength(DBTYPE type) {
    return type != DBTYPE_WSTR && type != DBTYPE_STR && type != DBTYPE_BSTR;
}

} // namespace

HRESULT TMemoryRowset::Create(TRowsetTable table, IUnknown* creator, REFIID iid, void** result) {
    // Every row needs one cell per column, because GetData and ColumnSize index cells by column
    // ordinal.
    for (const TRowsetRow& row : table.rows)
        if (row.size() != table.columns.size())
            return E_INVALIDARG;
    return CreateObject(iid, result, std::move(table), creator);
}

TMemoryRowset::TMemoryRowset(TRowsetTable table, IUnknown* creator)
    : FColumns(std::move(table.columns)), FRows(std::move(table.rows)), FRowReferences(FRows.size(), 0),
      FCreator(creator) {
    if (FCreator)
        FCreator->AddRef();
}

TMemoryRowset::~TMemoryRowset() {
    if (FCreator)
        FCreator->Release();
}

HRESULT TMemoryRowset::QueryInterface(REFIID iid, void** result) {
    if (!result)
        return E_POINTER;
    *result = nullptr;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, DataAccessIds::Rowset))
        return Hand(static_cast<IRowset*>(this), result);
    if (IsEqualIID(iid, DataAccessIds::Accessor))
        return Hand(static_cast<IAccessor*>(this), result);
    if (IsEqualIID(iid, DataAccessIds::ColumnsInfo))
        return Hand(static_cast<IColumnsInfo*>(this), result);
    if (IsEqualIID(iid, DataAccessIds::RowsetInfo))
        return Hand(static_cast<IRowsetInfo*>(this), result);
    if (IsEqualIID(iid, DataAccessIds::ConvertType))
        return Hand(static_cast<IConvertType*>(this), result);
    return E_NOINTERFACE;
}

bool TMemoryRowset::IsHeldRow(HROW row) const {
    // Handle 0, handles past the last row and rows released down to zero references are all
    // rejected.
    return row != DB_NULL_HROW && RowIndex(row) < FRows.size() && FRowReferences[RowIndex(row)] > 0;
}

HRESULT TMemoryRowset::ChangeRowReferences(DBCOUNTITEM count, const HROW rows[], int delta,
                                           DBREFCOUNT counts[], DBROWSTATUS statuses[]) {
    if (count > 0 && !rows)
        return E_INVALIDARG;
    std::size_t errors = 0;
    for (DBCOUNTITEM i = 0; i < count; ++i) {
        const bool held = IsHeldRow(rows[i]);
        errors += held ? 0 : 1;
        DBREFCOUNT left = 0;
        // Only held rows change. A duplicate handle in rows is counted once per occurrence, and a
        // row released to zero stops being held, so later entries for it report
        // DBROWSTATUS_E_INVALID.
        if (held)
            left = FRowReferences[RowIndex(rows[i])] += static_cast<DBREFCOUNT>(delta);
        if (counts)
            counts[i] = left;
        if (statuses)
            statuses[i] = held ? DBROWSTATUS_S_OK : DBROWSTATUS_E_INVALID;
    }
    // An empty request returns S_OK.
    return ResultOfStatuses(errors, count);
}

HRESULT TMemoryRowset::AddRefRows(DBCOUNTITEM cRows, const HROW rghRows[], DBREFCOUNT rgRefCounts[],
                                  DBROWSTATUS rgRowStatus[]) {
    return ChangeRowReferences(cRows, rghRows, 1, rgRefCounts, rgRowStatus);
}

HRESULT TMemoryRowset::GetData(HROW hRow, HACCESSOR hAccessor, void* pData) {
    const auto accessor = FAccessors.find(hAccessor);
    if (accessor == FAccessors.end())
        return DB_E_BADACCESSORHANDLE;
    if (!IsHeldRow(hRow))
        return DB_E_BADROWHANDLE;
    const auto& bindings = accessor->second.bindings;
    if (!bindings.empty() && !pData)
        return E_INVALIDARG;
    const TRowsetRow& row = FRows[RowIndex(hRow)];
    std::size_t errors = 0;
    for (const DBBINDING& binding : bindings) {
        // CheckBinding kept iOrdinal between 1 and the column count, and Create made each row that
        // long.
        const DBSTATUS status = WriteCell(row.at(binding.iOrdinal - 1), binding, static_cast<BYTE*>(pData));
        errors += IsErrorStatus(status) ? 1 : 0;
    }
    return ResultOfStatuses(errors, bindings.size());
}

HRESULT TMemoryRowset::GetNextRows(HCHAPTER, DBROWOFFSET lRowsOffset, DBROWCOUNT cRows,
                                   DBCOUNTITEM* pcRowsObtained, HROW** prghRows) {
    if (!pcRowsObtained || !prghRows)
        return E_INVALIDARG;
    *pcRowsObtained = 0;
    // Only forward movement is allowed: a negative offset or count is refused.
    if (lRowsOffset < 0)
        return DB_E_CANTSCROLLBACKWARDS;
    if (cRows < 0)
        return DB_E_CANTFETCHBACKWARDS;
    if (cRows == 0)
        return S_OK;
    // The offset skips rows past the cursor: with FNextRow 2 and offset 1, fetching starts at row
    // index 3.
    const std::size_t first = FNextRow + static_cast<std::size_t>(lRowsOffset);
    if (first >= FRows.size()) {
        // A start past the end also moves the cursor to the end.
        FNextRow = FRows.size();
        return DB_S_ENDOFROWSET;
    }
    const std::size_t available = FRows.size() - first;
    // Example: 5 rows, first 3, cRows 4 gives available 2 and count 2, and the call returns
    // DB_S_ENDOFROWSET.
    const std::size_t count =
        static_cast<std::size_t>(cRows) < available ? static_cast<std::size_t>(cRows) : available;
    const bool allocated = *prghRows == nullptr;
    // A caller's array must hold cRows handles; when none is passed, the array comes from
    // CoTaskMemAlloc and belongs to the caller.
    if (allocated) {
        *prghRows = static_cast<HROW*>(CoTaskMemAlloc(count * sizeof(HROW)));
        if (!*prghRows)
            return E_OUTOFMEMORY;
    }
    for (std::size_t i = 0; i < count; ++i) {
        (*prghRows)[i] = RowHandle(first + i);
        // Each handed-out handle carries one reference that ReleaseRows must drop.
        ++FRowReferences[first + i];
    }
    FNextRow = first + count;
    *pcRowsObtained = static_cast<DBCOUNTITEM>(count);
    return count < static_cast<std::size_t>(cRows) ? DB_S_ENDOFROWSET : S_OK;
}

HRESULT TMemoryRowset::ReleaseRows(DBCOUNTITEM cRows, const HROW rghRows[], DBROWOPTIONS[],
                                   DBREFCOUNT rgRefCounts[], DBROWSTATUS rgRowStatus[]) {
    return ChangeRowReferences(cRows, rghRows, -1, rgRefCounts, rgRowStatus);
}

HRESULT TMemoryRowset::RestartPosition(HCHAPTER) {
    // Only the cursor moves; row references stay, so handles already held remain valid.
    FNextRow = 0;
    return S_OK;
}

HRESULT TMemoryRowset::AddRefAccessor(HACCESSOR hAccessor, DBREFCOUNT* pcRefCount) {
    const auto accessor = FAccessors.find(hAccessor);
    if (accessor == FAccessors.end())
        return DB_E_BADACCESSORHANDLE;
    ++accessor->second.references;
    if (pcRefCount)
        *pcRefCount = accessor->second.references;
    return S_OK;
}

DBBINDSTATUS TMemoryRowset::CheckBinding(const DBBINDING& binding) const {
    // Ordinals are 1-based; 0 and any ordinal past the last column are refused.
    if (binding.iOrdinal == 0 || binding.iOrdinal > FColumns.size())
        return DBBINDSTATUS_BADORDINAL;
    // A binding must ask for at least one part, and bindings with pObject set are refused.
    if ((binding.dwPart & (DBPART_VALUE | DBPART_LENGTH | DBPART_STATUS)) == 0 || binding.pObject)
        return DBBINDSTATUS_BADBINDINFO;
    if (!CanConvertColumn(FColumns[binding.iOrdinal - 1].type, binding.wType))
        return DBBINDSTATUS_UNSUPPORTEDCONVERSION;
    return DBBINDSTATUS_OK;
}

HRESULT TMemoryRowset::CreateAccessor(DBACCESSORFLAGS dwAccessorFlags, DBCOUNTITEM cBindings,
                                      const DBBINDING rgBindings[], DBLENGTH, HACCESSOR* phAccessor,
                                      DBBINDSTATUS rgStatus[]) {
    if (!phAccessor || (cBindings > 0 && !rgBindings))
        return E_INVALIDARG;
    *phAccessor = DB_NULL_HACCESSOR;
    if (dwAccessorFlags & DBACCESSOR_PASSBYREF)
        return DB_E_BYREFACCESSORNOTSUPPORTED;
    if (!(dwAccessorFlags & DBACCESSOR_ROWDATA) || (dwAccessorFlags & DBACCESSOR_PARAMETERDATA))
        return DB_E_BADACCESSORFLAGS;
    if (cBindings == 0)
        return DB_E_NULLACCESSORNOTSUPPORTED;
    bool valid = true;
    for (DBCOUNTITEM i = 0; i < cBindings; ++i) {
        const DBBINDSTATUS status = CheckBinding(rgBindings[i]);
        // Every binding is checked so that each rgStatus entry is filled, even after the first
        // failure.
        valid = valid && status == DBBINDSTATUS_OK;
        if (rgStatus)
            rgStatus[i] = status;
    }
    if (!valid)
        return DB_E_ERRORSOCCURRED;
    // A new accessor starts with one reference, which ReleaseAccessor drops.
    TAccessor accessor{std::vector<DBBINDING>(rgBindings, rgBindings + cBindings), 1};
    for (DBBINDING& binding : accessor.bindings)
        binding.pBindExt = nullptr; // never read; not kept past the call that lent it
    *phAccessor = ++FLastAccessor;
    FAccessors.emplace(*phAccessor, std::move(accessor));
    return S_OK;
}

HRESULT TMemoryRowset::GetBindings(HACCESSOR hAccessor, DBACCESSORFLAGS* pdwAccessorFlags,
                                   DBCOUNTITEM* pcBindings, DBBINDING** prgBindings) {
    if (!pdwAccessorFlags || !pcBindings || !prgBindings)
        return E_INVALIDARG;
    const auto accessor = FAccessors.find(hAccessor);
    if (accessor == FAccessors.end())
        return DB_E_BADACCESSORHANDLE;
    const auto& bindings = accessor->second.bindings;
    *prgBindings = static_cast<DBBINDING*>(CoTaskMemAlloc(bindings.size() * sizeof(DBBINDING)));
    if (!*prgBindings)
        return E_OUTOFMEMORY;
    std::memcpy(*prgBindings, bindings.data(), bindings.size() * sizeof(DBBINDING));
    *pcBindings = static_cast<DBCOUNTITEM>(bindings.size());
    *pdwAccessorFlags = DBACCESSOR_ROWDATA;
    return S_OK;
}

HRESULT TMemoryRowset::ReleaseAccessor(HACCESSOR hAccessor, DBREFCOUNT* pcRefCount) {
    const auto accessor = FAccessors.find(hAccessor);
    if (accessor == FAccessors.end())
        return DB_E_BADACCESSORHANDLE;
    const DBREFCOUNT left = --accessor->second.references;
    // Erasing at zero makes the handle unknown to every later call.
    if (left == 0)
        FAccessors.erase(accessor);
    if (pcRefCount)
        *pcRefCount = left;
    return S_OK;
}

// Fixed types report their byte width; other columns report a length in characters.
DBLENGTH TMemoryRowset::ColumnSize(std::size_t column) const {
    switch (FColumns[column].type) {
    case DBTYPE_UI2:
    case DBTYPE_I2:
    case DBTYPE_BOOL:
        return 2;
    case DBTYPE_I4:
    case DBTYPE_UI4:
        return 4;
    default:
        break;
    }
    // Text columns: the longest value, at least the customary 128 characters.
    std::size_t longest = 128;
    for (const TRowsetRow& row : FRows) {
        const VARIANT& value = row.at(column).Variant();
        if (value.vt == VT_BSTR && SysStringLen(value.bstrVal) > longest)
            longest = SysStringLen(value.bstrVal);
    }
    return static_cast<DBLENGTH>(longest);
}

HRESULT TMemoryRowset::GetColumnInfo(DBORDINAL* pcColumns, DBCOLUMNINFO** prgInfo,
                                     OLECHAR** ppStringsBuffer) {
    if (!pcColumns || !prgInfo || !ppStringsBuffer)
        return E_INVALIDARG;
    // All names share one buffer, each with its terminator; pwszName and columnid point into it,
    // so the consumer frees just two blocks.
    std::size_t chars = 0;
    for (const TRowsetColumn& column : FColumns)
        chars += column.name.size() + 1;
    auto* info = static_cast<DBCOLUMNINFO*>(CoTaskMemAlloc(FColumns.size() * sizeof(DBCOLUMNINFO)));
    auto* strings = static_cast<OLECHAR*>(CoTaskMemAlloc(chars * sizeof(OLECHAR)));
    if (!info || !strings) {
        CoTaskMemFree(info);
        CoTaskMemFree(strings);
        return E_OUTOFMEMORY;
    }
    OLECHAR* name = strings;
    for (std::size_t i = 0; i < FColumns.size(); ++i) {
        const TRowsetColumn& column = FColumns[i];
        std::wmemcpy(name, column.name.c_str(), column.name.size() + 1);
        DBCOLUMNINFO& entry = info[i];
        std::memset(&entry, 0, sizeof entry);
        entry.pwszName = name;
        entry.iOrdinal = static_cast<DBORDINAL>(i + 1);
        entry.dwFlags =
            DBCOLUMNFLAGS_MAYBENULL | (IsFixedLength(column.type) ? DBCOLUMNFLAGS_ISFIXEDLENGTH : 0);
        entry.ulColumnSize = ColumnSize(i);
        entry.wType = column.type;
        // UI2 values reach at most 65535, which is five digits.
        entry.bPrecision = column.type == DBTYPE_UI2 ? 5 : 0xFF;
        entry.bScale = 0xFF;
        entry.columnid.eKind = DBKIND_NAME;
        entry.columnid.uName.pwszName = name;
        name += column.name.size() + 1;
    }
    *pcColumns = static_cast<DBORDINAL>(FColumns.size());
    *prgInfo = info;
    *ppStringsBuffer = strings;
    return S_OK;
}

HRESULT TMemoryRowset::MapColumnIDs(DBORDINAL cColumnIDs, const DBID rgColumnIDs[], DBORDINAL rgColumns[]) {
    if (cColumnIDs > 0 && (!rgColumnIDs || !rgColumns))
        return E_INVALIDARG;
    std::size_t errors = 0;
    for (DBORDINAL i = 0; i < cColumnIDs; ++i) {
        // Only DBKIND_NAME ids with an exact, case-sensitive name match map to a column; if column
        // names repeat, the last match wins.
        rgColumns[i] = DB_INVALIDCOLUMN;
        const DBID& id = rgColumnIDs[i];
        for (std::size_t c = 0; c < FColumns.size(); ++c)
            if (id.eKind == DBKIND_NAME && id.uName.pwszName && FColumns[c].name == id.uName.pwszName)
                rgColumns[i] = static_cast<DBORDINAL>(c + 1);
        errors += rgColumns[i] == DB_INVALIDCOLUMN ? 1 : 0;
    }
    return ResultOfStatuses(errors, cColumnIDs);
}

HRESULT TMemoryRowset::GetProperties(const ULONG cPropertyIDSets, const DBPROPIDSET rgPropertyIDSets[],
                                     ULONG* pcPropertySets, DBPROPSET** prgPropertySets) {
    return ReportRowsetProperties(cPropertyIDSets, rgPropertyIDSets, pcPropertySets, prgPropertySets);
}

HRESULT TMemoryRowset::GetReferencedRowset(DBORDINAL iOrdinal, REFIID, IUnknown** ppReferencedRowset) {
    if (!ppReferencedRowset)
        return E_INVALIDARG;
    *ppReferencedRowset = nullptr;
    // No column refers to another rowset, so only the ordinal's range decides which error is
    // returned.
    return iOrdinal == 0 || iOrdinal > FColumns.size() ? DB_E_BADORDINAL : DB_E_NOTAREFERENCECOLUMN;
}

HRESULT TMemoryRowset::GetSpecification(REFIID riid, IUnknown** ppCreator) {
    if (!ppCreator)
        return E_INVALIDARG;
    *ppCreator = nullptr;
    // With no creator the result is S_FALSE and a null pointer.
    if (!FCreator)
        return S_FALSE;
    return FCreator->QueryInterface(riid, reinterpret_cast<void**>(ppCreator));
}

HRESULT TMemoryRowset::CanConvert(DBTYPE wFromType, DBTYPE wToType, DBCONVERTFLAGS) {
    // Uses the same rule as CheckBinding, so an answer of S_OK here means CreateAccessor accepts
    // that conversion.
    return CanConvertColumn(wFromType, wToType) ? S_OK : S_FALSE;
}
