/*
 * Serves ISourcesRowset: each call checks its arguments, refuses every property it is given,
 * builds a fresh table from the stored source and wraps it in an in-memory rowset. Failures of
 * that work, exceptions included, come back as HRESULTs.
 */
#include "standin/rootenum/RootEnumerator.h"

#include "dataids/DataAccessIds.h"
#include <new>

namespace {

// No rowset property can be set: each one asked for is marked as not supported. Returns whether
// one of them was required.
bool RefuseProperties(ULONG count, DBPROPSET sets[]) {
    bool required = false;
    for (ULONG s = 0; s < count; ++s)
        for (ULONG p = 0; p < sets[s].cProperties; ++p) {
            DBPROP& property = sets[s].rgProperties[p];
            property.dwStatus = DBPROPSTATUS_NOTSUPPORTED;
            // Every property gets its status, so the loop goes on after a required one is found.
            required = required || property.dwOptions == DBPROPOPTIONS_REQUIRED;
        }
    return required;
}

ULONG CountProperties(ULONG count, const DBPROPSET sets[]) {
    ULONG total = 0;
    for (ULONG s = 0; s < count; ++s)
        total += sets[s].cProperties;
    return total;
}

} // namespace

HRESULT TRootEnumerator::Create(TTableSource source, REFIID iid, void** result) {
    return CreateObject(iid, result, std::move(source));
}

HRESULT TRootEnumerator::QueryInterface(REFIID iid, void** result) {
    if (!result)
        return E_POINTER;
    *result = nullptr;
    // Both ids hand out the same ISourcesRowset base; any other id leaves *result null.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, DataAccessIds::SourcesRowset))
        return Hand(static_cast<ISourcesRowset*>(this), result);
    return E_NOINTERFACE;
}

HRESULT TRootEnumerator::GetSourcesRowset(IUnknown* pUnkOuter, REFIID riid, ULONG cPropertySets,
                                          DBPROPSET rgProperties[], IUnknown** ppSourcesRowset) {
    if (!ppSourcesRowset || (cPropertySets > 0 && !rgProperties))
        return E_INVALIDARG;
    *ppSourcesRowset = nullptr;
    if (pUnkOuter)
        return DB_E_NOAGGREGATION;
    // A required property means no rowset is made at all.
    if (RefuseProperties(cPropertySets, rgProperties))
        return DB_E_ERRORSOCCURRED;
    try {
        const HRESULT result = TMemoryRowset::Create(FSource(), static_cast<ISourcesRowset*>(this), riid,
                                                     reinterpret_cast<void**>(ppSourcesRowset));
        // Only optional properties were passed, so the rowset is made but flagged: one optional
        // property gives false above and a count of 1 here, hence DB_S_ERRORSOCCURRED.
        if (SUCCEEDED(result) && CountProperties(cPropertySets, rgProperties) > 0)
            return DB_S_ERRORSOCCURRED;
        return result;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}
