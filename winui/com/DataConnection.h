// What the program asks of a database connection and of the recordset a command returns. The
// real connection is TADOConnection; tests give a connection of their own where no server can
// answer.
#pragma once

#include <memory>
#include <string>

// The reads of a command's result that the program makes.
class TDataRecordset {
  public:
    virtual ~TDataRecordset() = default;
    // 0 when the recordset is closed (the command returned no rows).
    virtual long State() = 0;
    // The value of the field at that index in the current row, converted to text; raises when the
    // value has no text form (a null among them).
    virtual std::wstring FieldAsText(int index) = 0;
    virtual void Close() = 0;
};

class TDataConnection {
  public:
    TDataConnection() = default;
    TDataConnection(const TDataConnection&) = delete;
    TDataConnection& operator=(const TDataConnection&) = delete;
    virtual ~TDataConnection() = default;

    // The text last stored; the provider receives it when the connection opens.
    const std::wstring& ConnectionString() const { return FConnectionString; }
    void SetConnectionString(const std::wstring& text) { FConnectionString = text; }

    // Whether the connection would ask the user for a login itself. Nothing here ever asks: what
    // the connection string holds is all that reaches the provider.
    bool LoginPrompt() const { return FLoginPrompt; }
    void SetLoginPrompt(bool prompt) { FLoginPrompt = prompt; }

    // Opens the connection with the stored connection string; does nothing when it is open.
    // Raises an exception whose message describes the failure.
    virtual void Open() = 0;
    // Closes an open connection; harmless on a closed one.
    virtual void Close() = 0;
    virtual bool Connected() const = 0;
    // Runs a textual command on the open connection and returns its result.
    virtual std::unique_ptr<TDataRecordset> Execute(const std::wstring& commandText) = 0;

  private:
    std::wstring FConnectionString;
    bool FLoginPrompt = false;
};
