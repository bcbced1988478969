/*
 * Answers IRowsetInfo::GetProperties from a fixed table of rowset property values.
 * ReportRowsetProperties allocates one output set per requested id set, or a single rowset set
 * when none is named; FillSet builds each set through MakeProperty, which looks an id up in the
 * table, and counts the ids it could not answer so the caller can choose between S_OK and the two
 * error codes. Every array comes from CoTaskMemAlloc for the caller to free.
 */
#include "standin/rootenum/RowsetProperties.h"

#include <cstring>
#include <vector>

namespace {

// DBPROPSET_ROWSET, which not every import library defines.
constexpr GUID RowsetPropertySet = {
    0xC8B522BE, 0x5CF3, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D}};

// value is read as a flag for VT_BOOL, nonzero giving VARIANT_TRUE, and as the LONG itself for
// VT_I4.
struct TPropertyValue {
    DBPROPID id;
    VARTYPE type; // VT_BOOL or VT_I4
    LONG value;
};

// A read-only, forward-only rowset that keeps all its rows and so can hold any number of them.
constexpr TPropertyValue Properties[] = {
    {DBPROP_IAccessor, VT_BOOL, 1},          {DBPROP_IColumnsInfo, VT_BOOL, 1},
    {DBPROP_IConvertType, VT_BOOL, 1},       {DBPROP_IRowset, VT_BOOL, 1},
    {DBPROP_IRowsetInfo, VT_BOOL, 1},        {DBPROP_IRowsetChange, VT_BOOL, 0},
    {DBPROP_IRowsetLocate, VT_BOOL, 0},      {DBPROP_IRowsetScroll, VT_BOOL, 0},
    {DBPROP_IRowsetUpdate, VT_BOOL, 0},      {DBPROP_BOOKMARKS, VT_BOOL, 0},
    {DBPROP_CANHOLDROWS, VT_BOOL, 1},        {DBPROP_CANFETCHBACKWARDS, VT_BOOL, 0},
    {DBPROP_CANSCROLLBACKWARDS, VT_BOOL, 0}, {DBPROP_LITERALIDENTITY, VT_BOOL, 1},
    {DBPROP_MAXOPENROWS, VT_I4, 0},          {DBPROP_UPDATABILITY, VT_I4, 0},
};

// Starts as a required, unsupported property with an empty value and becomes OK with the table's
// value only when id is found in Properties.
DBPROP MakeProperty(DBPROPID id) {
    DBPROP property;
    std::memset(&property, 0, sizeof property);
    property.dwPropertyID = id;
    property.dwOptions = DBPROPOPTIONS_REQUIRED;
    property.dwStatus = DBPROPSTATUS_NOTSUPPORTED;
    property.colid.eKind = DBKIND_NAME; // DB_NULLID
    VariantInit(&property.vValue);
    for (const TPropertyValue& known : Properties)
        if (known.id == id) {
            property.dwStatus = DBPROPSTATUS_OK;
            property.vValue.vt = known.type;
            if (known.type == VT_BOOL)
                property.vValue.boolVal = known.value ? VARIANT_TRUE : VARIANT_FALSE;
            else
                property.vValue.lVal = known.value;
        }
    return property;
}

// One reported set: every known property when no ids are named, else the named ones.
bool FillSet(const GUID& set, ULONG count, const DBPROPID* ids, DBPROPSET& result, std::size_t& unsupported) {
    std::vector<DBPROP> properties;
    const bool isRowsetSet = IsEqualGUID(set, RowsetPropertySet) != FALSE;
    if (count == 0 && isRowsetSet)
        for (const TPropertyValue& known : Properties)
            properties.push_back(MakeProperty(known.id));
    for (ULONG i = 0; i < count; ++i) {
        // Ids of other sets are looked up as 0, which no table entry has, so they come back
        // NOTSUPPORTED; the next line puts the caller's id back.
        properties.push_back(MakeProperty(isRowsetSet ? ids[i] : 0));
        properties.back().dwPropertyID = ids[i];
        unsupported += properties.back().dwStatus == DBPROPSTATUS_OK ? 0 : 1;
    }
    result.guidPropertySet = set;
    result.cProperties = static_cast<ULONG>(properties.size());
    result.rgProperties = nullptr;
    // An empty set, such as a foreign set named with no ids, gets no array.
    if (properties.empty())
        return true;
    result.rgProperties = static_cast<DBPROP*>(CoTaskMemAlloc(properties.size() * sizeof(DBPROP)));
    if (!result.rgProperties)
        return false;
    // A bitwise copy is enough: each value is empty, VT_BOOL or VT_I4 and owns no memory.
    std::memcpy(result.rgProperties, properties.data(), properties.size() * sizeof(DBPROP));
    return true;
}

void FreeSets(DBPROPSET* sets, ULONG count) {
    for (ULONG i = 0; i < count; ++i)
        CoTaskMemFree(sets[i].rgProperties);
    CoTaskMemFree(sets);
}

} // namespace

HRESULT ReportRowsetProperties(ULONG cPropertyIDSets, const DBPROPIDSET rgPropertyIDSets[],
                               ULONG* pcPropertySets, DBPROPSET** prgPropertySets) {
    if (!pcPropertySets || !prgPropertySets || (cPropertyIDSets > 0 && !rgPropertyIDSets))
        return E_INVALIDARG;
    *pcPropertySets = 0;
    *prgPropertySets = nullptr;
    const ULONG setCount = cPropertyIDSets == 0 ? 1 : cPropertyIDSets;
    auto* sets = static_cast<DBPROPSET*>(CoTaskMemAlloc(setCount * sizeof(DBPROPSET)));
    if (!sets)
        return E_OUTOFMEMORY;
    std::size_t unsupported = 0, requested = 0;
    for (ULONG i = 0; i < setCount; ++i) {
        const bool filled =
            cPropertyIDSets == 0
                ? FillSet(RowsetPropertySet, 0, nullptr, sets[i], unsupported)
                : FillSet(rgPropertyIDSets[i].guidPropertySet, rgPropertyIDSets[i].cPropertyIDs,
                          rgPropertyIDSets[i].rgPropertyIDs, sets[i], unsupported);
        if (!filled) {
            // Only sets 0 to i-1 hold arrays; set i failed before getting one.
            FreeSets(sets, i);
            return E_OUTOFMEMORY;
        }
        requested += cPropertyIDSets == 0 ? 0 : rgPropertyIDSets[i].cPropertyIDs;
    }
    *pcPropertySets = setCount;
    *prgPropertySets = sets;
    // Example: three ids named, one unknown, gives DB_S_ERRORSOCCURRED; all three unknown gives
    // DB_E_ERRORSOCCURRED. The sets are returned in both cases, and the caller owns them.
    if (unsupported == 0)
        return S_OK;
    return unsupported == requested ? DB_E_ERRORSOCCURRED : DB_S_ERRORSOCCURRED;
}
