// One row of the root enumerator's sources rowset, and the rowset's standard columns.
#pragma once

#include "standin/rootenum/MemoryRowset.h"

#include <optional>
#include <string>
#include <vector>

struct TSourceRow {
    std::wstring name;                  // SOURCES_NAME
    std::wstring parseName;             // SOURCES_PARSENAME
    std::wstring description;           // SOURCES_DESCRIPTION
    std::optional<unsigned short> type; // SOURCES_TYPE; none is a null
    bool isParent = false;              // SOURCES_ISPARENT
    std::wstring clsid;                 // SOURCES_CLSID
};

// DBSOURCETYPE_DATASOURCE and DBSOURCETYPE_ENUMERATOR.
constexpr unsigned short SourceTypeDataSource = 1;
constexpr unsigned short SourceTypeEnumerator = 2;

// The sources rowset's contents: the columns SOURCES_NAME, SOURCES_PARSENAME, SOURCES_DESCRIPTION
// (texts), SOURCES_TYPE (DBTYPE_UI2), SOURCES_ISPARENT (DBTYPE_BOOL) and SOURCES_CLSID (text),
// and one row per source.
TRowsetTable SourcesTable(const std::vector<TSourceRow>& sources);
