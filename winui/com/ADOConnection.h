// The connection over ADO's Connection object, and the recordset that its commands return.
// Error messages come from the component's error information or ADO's Errors collection, else
// from the system's text for the code ("OLE error %.8x" when it has none); they never quote the
// connection string, which may hold a password.
#pragma once

#include "winui/com/AdoInterfaces.h"
#include "winui/com/ComPtr.h"
#include "winui/com/DataConnection.h"

class TADORecordset : public TDataRecordset {
  public:
    explicit TADORecordset(ComPtr<AdoRecordset> recordset) : FRecordset(std::move(recordset)) {}
    const ComPtr<AdoRecordset>& Recordset() const { return FRecordset; }

    long State() override;
    std::wstring FieldAsText(int index) override;
    void Close() override;

  private:
    ComPtr<AdoRecordset> FRecordset;
};

class TADOConnection : public TDataConnection {
  public:
    TADOConnection() = default;
    // Closes the connection when it is open.
    ~TADOConnection() override;

    void Open() override;
    void Close() override;
    bool Connected() const override;
    std::unique_ptr<TDataRecordset> Execute(const std::wstring& commandText) override;

  private:
    // The ADO object, created at its first use.
    AdoConnection& Connection();
    [[noreturn]] void RaiseError(HRESULT result) const;

    ComPtr<AdoConnection> FConnection;
};
