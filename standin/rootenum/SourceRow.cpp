/*
 * Builds the in-memory sources rowset from TSourceRow values. SourcesColumns gives a fixed
 * six-column schema, and each source becomes one row, converted field by field in column order. A
 * source with no type gets a null SOURCES_TYPE cell.
 */
#include "standin/rootenum/SourceRow.h"

namespace {

std::vector<TRowsetColumn> SourcesColumns() {
    return {
        {L"SOURCES_NAME", DBTYPE_WSTR},        {L"SOURCES_PARSENAME", DBTYPE_WSTR},
        {L"SOURCES_DESCRIPTION", DBTYPE_WSTR}, {L"SOURCES_TYPE", DBTYPE_UI2},
        {L"SOURCES_ISPARENT", DBTYPE_BOOL},    {L"SOURCES_CLSID", DBTYPE_WSTR},
    };
}

TRowsetRow ToRowsetRow(const TSourceRow& source) {
    // Cells must follow the order of SourcesColumns, because a row matches its columns only by
    // position.
    return {
        TCellValue::Text(source.name),
        TCellValue::Text(source.parseName),
        TCellValue::Text(source.description),
        source.type ? TCellValue::UInt16(*source.type) : TCellValue::Null(),
        TCellValue::Boolean(source.isParent),
        TCellValue::Text(source.clsid),
    };
}

} // namespace

TRowsetTable SourcesTable(const std::vector<TSourceRow>& sources) {
    TRowsetTable table{SourcesColumns(), {}};
    for (const TSourceRow& source : sources)
        table.rows.push_back(ToRowsetRow(source));
    return table;
}
