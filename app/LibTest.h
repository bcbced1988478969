// The connection-test dialog: opens an ADO connection with what the user typed and reports
// which server-side network library serves it.
#pragma once

#include "winui/controls/Bevel.h"
#include "winui/controls/Button.h"
#include "winui/controls/CheckBox.h"
#include "winui/com/DataConnection.h"
#include "winui/controls/Edit.h"
#include "winui/forms/Form.h"
#include "winui/controls/GroupBox.h"
#include "winui/controls/Label.h"
#include "winui/controls/Memo.h"

#include <array>
#include <memory>
#include <string>

// The server-side network libraries and, at the same index, the protocol each one speaks.
extern const std::array<const char*, 9> NetLibDllNames;
extern const std::array<const char*, 9> NetLibProtocols;

// What the dialog's fields hold when a test starts.
struct TTestConnectionFields {
    std::string Server;
    std::string User;
    std::string Password;
    std::string Database;
    std::string Provider;
    bool IntegratedSecurity = false;
};

// The connection string of a test: application name, provider, catalog and data source always
// (empty values included), then integrated security or the login clauses that are filled in.
// Values stand as typed, quoted only where a bare value would change the string's clauses.
std::string TestConnectionString(const TTestConnectionFields& fields);

class TFrmTest : public TForm {
  public:
    // The dialog owns its connection; without one it makes an ADO connection.
    explicit TFrmTest(std::unique_ptr<TDataConnection> connection = nullptr);
    // Closes the connection that a successful test left open.
    ~TFrmTest() override;

    TGroupBox* GroupBox1 = nullptr;
    TBevel* Bevel3 = nullptr;
    TLabel* Label11 = nullptr;
    TLabel* Label12 = nullptr;
    TLabel* Label13 = nullptr;
    TLabel* Label14 = nullptr;
    TLabel* Label15 = nullptr;
    TEdit* edSrv = nullptr;
    TEdit* edUser = nullptr;
    TEdit* edPass = nullptr;
    TEdit* edDB = nullptr;
    TEdit* edProv = nullptr;
    TMemo* mmTestRes = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TCheckBox* cbNt = nullptr;
    std::unique_ptr<TDataConnection> Cnt;

    void btnLibTestClick(TObject* Sender);
    // The memo's report of the network library the server names.
    static std::string GetLibInfo(const std::string& name);

  private:
    static TFormLayout TestLayout();
    TTestConnectionFields Fields() const;
    void RunTest();
};

// Runs the connection-test dialog modally and frees it when it closes.
void ShowConnectionTest();
