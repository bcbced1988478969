/*
 * Creates data-access objects while keeping the caller's floating-point state, and asks the OLE DB
 * root enumerator for its sources rowset. GetOleDbSources hands that rowset to an ADO recordset
 * through its construction interface and wraps the recordset in a data set. The data set is then
 * read row by row into "clsid=name" lines.
 */
#include "app/OleDbSources.h"

#include "app/ProgramTexts.h"

#include "winui/com/ADODataSet.h"
#include "winui/com/AdoInterfaces.h"
#include "winui/com/ComCreate.h"
#include "dataids/DataAccessIds.h"
#include "winui/com/FloatingPointState.h"
#include "winui/com/OleErrors.h"

ComPtr<IUnknown> CreateDataAccessObject(const CLSID& classId) {
    ComPtr<IUnknown> object;
    // Saved before creation and restored after it, whether creation failed or not, so a component
    // that changes floating-point settings cannot leave them changed.
    const TFloatingPointState saved = TFloatingPointState::Save();
    const HRESULT result = CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                            IID_IUnknown, object.PutVoid());
    saved.Restore();
    if (result == REGDB_E_CLASSNOTREG)
        throw Exception(SDataAccessComponentsMissing);
    OleCheck(result);
    return object;
}

void GetOleDbSources(TStringList& list) {
    const auto recordset =
        CreateDataAccessObject(DataAccessIds::RecordsetClass).As<AdoRecordset>(DataAccessIds::Recordset);
    const auto construction = recordset.As<ADORecordsetConstruction>(DataAccessIds::RecordsetConstruction);
    const auto sources =
        CreateComObject(DataAccessIds::RootEnumeratorClass).As<ISourcesRowset>(DataAccessIds::SourcesRowset);
    ComPtr<IRowset> rowset;
    OleCheck(sources->GetSourcesRowset(nullptr, DataAccessIds::Rowset, 0, nullptr,
                                       reinterpret_cast<IUnknown**>(rowset.Put())));
    OleCheckErrorInfo(construction->put_Rowset(rowset.Get()));

    TADODataSet dataSet;
    dataSet.SetRecordset(recordset);
    dataSet.First();
    const TField& sourceType = dataSet.FieldByName("SOURCES_TYPE");
    // Cleared only here, once the rowset is open and wrapped, so any earlier failure leaves the
    // caller's lines as they were.
    list.Clear();
    for (; !dataSet.Eof(); dataSet.Next())
        if (sourceType.AsInteger() == DBSOURCETYPE_DATASOURCE)
            list.Add(dataSet.FieldByName("SOURCES_CLSID").AsString() + "=" +
                     dataSet.FieldByName("SOURCES_NAME").AsString());
}
