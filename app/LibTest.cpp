/*
 * Tests a database connection. Each Test click closes any open connection, sets the string
 * TestConnectionString builds from the typed fields, opens the connection and queries the network
 * library the server uses. GetLibInfo finds the returned DLL name in NetLibDllNames and reports
 * the protocol at the same index of NetLibProtocols. Failures go to the memo as text, and the
 * dialog's destructor closes the connection.
 */
#include "app/LibTest.h"

#include "app/ProgramTexts.h"

#include "winui/com/ADOConnection.h"
#include "base/ConnectionString.h"
#include "base/TextUtils.h"
#include "winui/system/WideString.h"

// Index-matched with NetLibProtocols: "Ssmsso70.dll" at index 3 pairs with "TCP/IP Sockets".
const std::array<const char*, 9> NetLibDllNames = {"Ssmssh70.dll", "Ssmsrp70.dll", "Ssnmpn70.dll",
                                                   "Ssmsso70.dll", "Ssmssp70.dll", "Ssmsad70.dll",
                                                   "Ssmsvi70.dll", "ssnetlib.dll", "ssmsgnet.dll"};
const std::array<const char*, 9> NetLibProtocols = {"Shared Memory",  "Multiprotocol",      "Named Pipes",
                                                    "TCP/IP Sockets", "Novell IPX/SPX",     "AppleTalk",
                                                    "Banyan VINES",   "TCP/IP and IPX/SPX", "VIA(Giganet)"};

std::string TestConnectionString(const TTestConnectionFields& fields) {
    std::string text = TestApplicationClause;
    AddConnectionClause(text, "Provider", fields.Provider);
    AddConnectionClause(text, "Initial Catalog", fields.Database);
    AddConnectionClause(text, "Data Source", fields.Server);
    // Integrated security ends the string here, so a typed user name and password are left out.
    if (fields.IntegratedSecurity)
        return text + IntegratedSecurityClauses;
    if (!fields.User.empty())
        AddConnectionClause(text, "User ID", fields.User);
    if (!fields.Password.empty())
        AddConnectionClause(text, "Password", fields.Password);
    return text;
}

TFrmTest::TFrmTest(std::unique_ptr<TDataConnection> connection)
    : Cnt(connection ? std::move(connection) : std::make_unique<TADOConnection>()) {
    Cnt->SetLoginPrompt(false);
    LoadLayout(TestLayout());
    Button1->OnClick = Handler(&TFrmTest::btnLibTestClick);
    DoCreate();
}

TFrmTest::~TFrmTest() {
    // An exception leaving a destructor would end the program, so closing is guarded; Close runs
    // even when no test opened the connection.
    try {
        Cnt->Close();
    } catch (const Exception&) {
        // The dialog is going away; a connection that refuses to close goes with it.
    }
}

TTestConnectionFields TFrmTest::Fields() const {
    return {edSrv->Text(), edUser->Text(), edPass->Text(), edDB->Text(), edProv->Text(), cbNt->Checked()};
}

void TFrmTest::btnLibTestClick(TObject*) {
    TMemoLines& lines = mmTestRes->Lines();
    lines.Clear();
    // A connection left open by an earlier successful test is closed before its string changes.
    if (Cnt->Connected())
        Cnt->Close();
    Cnt->SetConnectionString(AnsiToWide(TestConnectionString(Fields())));
    lines.Add(TestConnecting);
    try {
        RunTest();
    } catch (const Exception& error) {
        // Reported in the memo only: the dialog stays usable for the next try.
        lines.Add(TestFailed);
        lines.Add(TestErrorMessageIs);
        lines.Add(error.what());
        lines.Add(TestEndOfErrorMessage);
    }
}

void TFrmTest::RunTest() {
    TMemoLines& lines = mmTestRes->Lines();
    Cnt->Open();
    lines.Add(TestConnected);
    lines.Add(TestGettingLibrary);
    const std::unique_ptr<TDataRecordset> recordset = Cnt->Execute(NetLibraryQuery);
    std::string name;
    // Otherwise the name stays empty and the report reads "Server side Dll Name is " with nothing
    // after it.
    if (recordset->State() != 0) {
        name = WideToAnsi(recordset->FieldAsText(0));
        recordset->Close();
    }
    lines.Add(GetLibInfo(name));
    lines.Add(TestSucceeded);
}

std::string TFrmTest::GetLibInfo(const std::string& name) {
    const std::string folded = UpperCaseAscii(name);
    for (std::size_t row = 0; row < NetLibDllNames.size(); ++row) {
        // Compared in ASCII upper case: "SSNETLIB.DLL" matches index 7 and reports "TCP/IP and
        // IPX/SPX", keeping the name as the server gave it.
        if (folded == UpperCaseAscii(NetLibDllNames[row]))
            return ">Server uses " + name + "\r\n>This is " + NetLibProtocols[row] + " connection.";
    }
    return "Server side Dll Name is " + name;
}

void ShowConnectionTest() {
    TFrmTest dialog;
    dialog.ShowModal();
}
