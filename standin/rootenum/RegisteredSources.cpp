/*
 * Lists OLE DB sources by walking the subkeys of HKEY_CLASSES_ROOT\CLSID by index; AddSourceRows
 * turns each class key into zero to two rows and SourceName picks the name they share.
 */
#include "standin/rootenum/RegisteredSources.h"

#include "standin/rootenum/RegKey.h"

namespace {

// The provider's invariant name: by convention the class key's default value ("MSDASQL"), else
// its version-independent ProgID, else its ProgID.
std::wstring SourceName(const TRegKey& classKey) {
    std::wstring name = classKey.ReadText();
    for (const wchar_t* subkey : {L"VersionIndependentProgID", L"ProgID"}) {
        // The check comes first, so a non-empty default value skips both subkeys, and ProgID is
        // read only when VersionIndependentProgID gives nothing.
        if (!name.empty())
            break;
        TRegKey key;
        if (key.Open(classKey.Get(), subkey))
            name = key.ReadText();
    }
    return name;
}

void AddSourceRows(const std::wstring& clsid, std::vector<TSourceRow>& rows) {
    TRegKey classKey;
    if (!classKey.Open(HKEY_CLASSES_ROOT, L"CLSID\\" + clsid))
        return;
    // A class with both subkeys yields two rows that differ only in description and type.
    const struct {
        const wchar_t* subkey;
        unsigned short type;
    } kinds[] = {{L"OLE DB Provider", SourceTypeDataSource}, {L"OLE DB Enumerator", SourceTypeEnumerator}};
    for (const auto& kind : kinds) {
        TRegKey key;
        if (!key.Open(classKey.Get(), kind.subkey))
            continue;
        TSourceRow row;
        row.name = SourceName(classKey);
        row.parseName = clsid;
        row.description = key.ReadText();
        row.type = kind.type;
        row.clsid = clsid;
        rows.push_back(std::move(row));
    }
}

} // namespace

std::vector<TSourceRow> ReadRegisteredSources() {
    std::vector<TSourceRow> rows;
    TRegKey classes;
    if (!classes.Open(HKEY_CLASSES_ROOT, L"CLSID"))
        return rows;
    wchar_t name[256];
    for (DWORD index = 0;; ++index) {
        // Reset on each pass because the call overwrites length with the found name's length.
        DWORD length = sizeof name / sizeof name[0];
        const LONG result =
            RegEnumKeyExW(classes.Get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_NO_MORE_ITEMS)
            break;
        // Any other error skips that index, and enumeration goes on with the next one.
        if (result == ERROR_SUCCESS)
            AddSourceRows(std::wstring(name, length), rows);
    }
    return rows;
}
