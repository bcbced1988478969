// A read-only, forward-only OLE DB rowset over rows held in memory: what a consumer of a
// schema-like rowset needs (IRowset, IAccessor, IColumnsInfo, IRowsetInfo, IConvertType).
#pragma once

#include "standin/rootenum/CellValue.h"
#include "standin/rootenum/ComObject.h"

#include <oledb.h>
#include <oledberr.h>

#include <map>
#include <string>
#include <vector>

struct TRowsetColumn {
    std::wstring name;
    DBTYPE type;
};

using TRowsetRow = std::vector<TCellValue>;

// The contents of a rowset: its columns, and its rows with one value per column.
struct TRowsetTable {
    std::vector<TRowsetColumn> columns;
    std::vector<TRowsetRow> rows;
};

class TMemoryRowset final : public TComObject<TMemoryRowset>,
                            public IRowset,
                            public IAccessor,
                            public IColumnsInfo,
                            public IRowsetInfo,
                            public IConvertType {
  public:
    // Makes a rowset and stores its interface iid in *result; a row that does not hold one value
    // per column is refused. The creating object, when given, is what GetSpecification reports.
    static HRESULT Create(TRowsetTable table, IUnknown* creator, REFIID iid, void** result);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** result) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return AddRefObject(); }
    ULONG STDMETHODCALLTYPE Release() override { return ReleaseObject(); }

    // IRowset
    HRESULT STDMETHODCALLTYPE AddRefRows(DBCOUNTITEM cRows, const HROW rghRows[], DBREFCOUNT rgRefCounts[],
                                         DBROWSTATUS rgRowStatus[]) override;
    HRESULT STDMETHODCALLTYPE GetData(HROW hRow, HACCESSOR hAccessor, void* pData) override;
    HRESULT STDMETHODCALLTYPE GetNextRows(HCHAPTER hReserved, DBROWOFFSET lRowsOffset, DBROWCOUNT cRows,
                                          DBCOUNTITEM* pcRowsObtained, HROW** prghRows) override;
    HRESULT STDMETHODCALLTYPE ReleaseRows(DBCOUNTITEM cRows, const HROW rghRows[],
                                          DBROWOPTIONS rgRowOptions[], DBREFCOUNT rgRefCounts[],
                                          DBROWSTATUS rgRowStatus[]) override;
    HRESULT STDMETHODCALLTYPE RestartPosition(HCHAPTER hReserved) override;

    // IAccessor
    HRESULT STDMETHODCALLTYPE AddRefAccessor(HACCESSOR hAccessor, DBREFCOUNT* pcRefCount) override;
    HRESULT STDMETHODCALLTYPE CreateAccessor(DBACCESSORFLAGS dwAccessorFlags, DBCOUNTITEM cBindings,
                                             const DBBINDING rgBindings[], DBLENGTH cbRowSize,
                                             HACCESSOR* phAccessor, DBBINDSTATUS rgStatus[]) override;
    HRESULT STDMETHODCALLTYPE GetBindings(HACCESSOR hAccessor, DBACCESSORFLAGS* pdwAccessorFlags,
                                          DBCOUNTITEM* pcBindings, DBBINDING** prgBindings) override;
    HRESULT STDMETHODCALLTYPE ReleaseAccessor(HACCESSOR hAccessor, DBREFCOUNT* pcRefCount) override;

    // IColumnsInfo
    HRESULT STDMETHODCALLTYPE GetColumnInfo(DBORDINAL* pcColumns, DBCOLUMNINFO** prgInfo,
                                            OLECHAR** ppStringsBuffer) override;
    HRESULT STDMETHODCALLTYPE MapColumnIDs(DBORDINAL cColumnIDs, const DBID rgColumnIDs[],
                                           DBORDINAL rgColumns[]) override;

    // IRowsetInfo
    HRESULT STDMETHODCALLTYPE GetProperties(const ULONG cPropertyIDSets, const DBPROPIDSET rgPropertyIDSets[],
                                            ULONG* pcPropertySets, DBPROPSET** prgPropertySets) override;
    HRESULT STDMETHODCALLTYPE GetReferencedRowset(DBORDINAL iOrdinal, REFIID riid,
                                                  IUnknown** ppReferencedRowset) override;
    HRESULT STDMETHODCALLTYPE GetSpecification(REFIID riid, IUnknown** ppCreator) override;

    // IConvertType
    HRESULT STDMETHODCALLTYPE CanConvert(DBTYPE wFromType, DBTYPE wToType,
                                         DBCONVERTFLAGS dwConvertFlags) override;

  private:
    friend class TComObject<TMemoryRowset>;
    struct TAccessor {
        std::vector<DBBINDING> bindings;
        DBREFCOUNT references;
    };

    TMemoryRowset(TRowsetTable table, IUnknown* creator);
    ~TMemoryRowset();

    bool IsHeldRow(HROW row) const;
    // Adds delta to the reference count of each held row, as AddRefRows and ReleaseRows report.
    HRESULT ChangeRowReferences(DBCOUNTITEM count, const HROW rows[], int delta, DBREFCOUNT counts[],
                                DBROWSTATUS statuses[]);
    DBBINDSTATUS CheckBinding(const DBBINDING& binding) const;
    DBLENGTH ColumnSize(std::size_t column) const;

    std::vector<TRowsetColumn> FColumns;
    std::vector<TRowsetRow> FRows;
    std::vector<DBREFCOUNT> FRowReferences;
    std::size_t FNextRow = 0;
    std::map<HACCESSOR, TAccessor> FAccessors;
    HACCESSOR FLastAccessor = 0;
    IUnknown* FCreator;
};
