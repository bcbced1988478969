// A forward-reading dataset over an ADO recordset. The rows are read through the recordset's
// OLE DB rowset (IColumnsInfo, IAccessor, IRowset), so that a recordset built on an existing
// rowset reads the same with every ADO, Wine's among them (which never fetches a row there).
#pragma once

#include "winui/com/AdoInterfaces.h"
#include "winui/com/ComPtr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TADODataSet;

// One column of the dataset, read at the dataset's current row.
class TField {
  public:
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;
    ~TField();

    const std::string& FieldName() const { return FFieldName; }
    DBTYPE DataType() const { return FDataType; }
    bool IsNull() const;
    // The value as an integer; a null reads as 0. A text that is no integer raises EConvertError.
    std::int32_t AsInteger() const;
    // The value as text in the system's ANSI code page; a null reads as the empty text.
    std::string AsString() const;

  private:
    friend class TADODataSet;
    TField(TADODataSet& owner, std::string name, DBORDINAL ordinal, DBTYPE type);
    bool ReadText(std::wstring& text) const;

    TADODataSet& FOwner;
    std::string FFieldName;
    DBORDINAL FOrdinal;
    DBTYPE FDataType;
    HACCESSOR FTextAccessor = DB_NULL_HACCESSOR;
    HACCESSOR FIntegerAccessor = DB_NULL_HACCESSOR; // none when the rowset cannot convert to I4
};

class TADODataSet {
  public:
    TADODataSet() = default;
    TADODataSet(const TADODataSet&) = delete;
    TADODataSet& operator=(const TADODataSet&) = delete;
    ~TADODataSet() { Close(); }

    // Opens the dataset on the recordset, at its first row. When opening fails the dataset is
    // closed again and the error propagates.
    void SetRecordset(const ComPtr<AdoRecordset>& recordset);
    const ComPtr<AdoRecordset>& Recordset() const { return FRecordset; }

    bool Active() const { return static_cast<bool>(FRowset); }
    void Close();

    void First();
    void Next();
    // True past the last row, for an empty dataset and for a closed one.
    bool Eof() const { return FEof; }

    int FieldCount() const { return static_cast<int>(FFields.size()); }
    TField& Fields(int index) const { return *FFields.at(static_cast<std::size_t>(index)); }
    // The field of that name, letter case ignored; nullptr when there is none.
    TField* FindField(const std::string& name) const;
    // As FindField; raises EDatabaseError "Field '<name>' not found" when there is none.
    TField& FieldByName(const std::string& name) const;

  private:
    friend class TField;
    void Open();
    void CreateFields();
    void FetchNextRow();
    void ReleaseCurrentRow();
    HACCESSOR CreateAccessor(DBORDINAL ordinal, DBTYPE type, DBLENGTH maxLength) const;
    void ReleaseAccessor(HACCESSOR accessor) const;
    // Reads one accessor's binding of the current row into buffer (a null when there is no current
    // row); returns GetData's result, raising for failures other than a failed binding.
    HRESULT ReadCurrentRow(HACCESSOR accessor, void* buffer) const;

    ComPtr<AdoRecordset> FRecordset;
    ComPtr<IRowset> FRowset;
    ComPtr<IAccessor> FAccessor;
    std::vector<std::unique_ptr<TField>> FFields;
    HROW FCurrentRow = DB_NULL_HROW;
    // Rows fetched since the rowset's start: First needs no restart while at most one was.
    std::size_t FRowsFetched = 0;
    bool FEof = true;
};
