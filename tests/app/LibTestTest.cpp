// The connection-test dialog: its connection string, its report of the network library, and the
// real dialog driven by messages, with Wine's ADO (which refuses the provider) and with a
// stand-in connection for the paths that need a server.
#include "tests/support/DialogScript.h"
#include "tests/support/Screenshot.h"
#include "app/LibTest.h"

#include "winui/forms/Application.h"
#include "tests/support/ComApartment.h"
#include "app/Main.h"
#include "winui/system/WideString.h"

#include "base/Exceptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Every expected string in the cases begins with this prefix and then appends the provider and the
// clauses. A change to the fixed application name therefore shows up in every row at once.
const std::string Base = "Application Name=Querrin[MS SQL];Provider=";

// ---- connection string ----

struct TConnectionStringCase {
    // Streamed after a failed comparison, so the loop names the row that broke.
    const char* Title;
    // Given in the order server, user, password, database, provider, integrated security. The rows
    // below read them in that order: {"srv", "sa", "pw", "pubs", ...} gives Data Source=srv, User
    // ID=sa, Password=pw, Initial Catalog=pubs.
    TTestConnectionFields Fields;
    std::string Expected;
};

// Provider, Initial Catalog and Data Source appear in every row, even when empty. User ID and
// Password appear only when typed and only without integrated security, which puts its own two
// clauses in their place.
TEST(TestConnectionString, ClausesInOrderWithValuesAsTyped) {
    // The rows pin down the quoting. A value is quoted when it holds a semicolon or a quote of
    // either kind, starts with an equals sign, or is only a blank. A double quote inside selects
    // single quotes around the value, and otherwise double quotes are used. With both kinds
    // inside, the enclosing quote is doubled, so it's "x" becomes 'it''s "x"'. Inner blanks and
    // inner equals signs stay bare.
    const TConnectionStringCase cases[] = {
        {"nothing typed",
         {"", "", "", "", "SQLOLEDB.1", false},
         Base + "SQLOLEDB.1;Initial Catalog=;Data Source="},
        {"every field",
         {"srv", "sa", "pw", "pubs", "SQLOLEDB.1", false},
         Base + "SQLOLEDB.1;Initial Catalog=pubs;Data Source=srv;User ID=sa;Password=pw"},
        {"integrated security ignores the login",
         {"srv", "sa", "pw", "", "SQLOLEDB.1", true},
         Base + "SQLOLEDB.1;Initial Catalog=;Data Source=srv;Integrated Security=SSPI;Persist Security "
                "Info=False"},
        {"password without user",
         {"srv", "", "pw", "", "SQLOLEDB.1", false},
         Base + "SQLOLEDB.1;Initial Catalog=;Data Source=srv;Password=pw"},
        {"a blank user counts as filled in",
         {"", " ", "", "", "SQLOLEDB.1", false},
         Base + "SQLOLEDB.1;Initial Catalog=;Data Source=;User ID=\" \""},
        {"empty provider", {"srv", "", "", "db", "", false}, Base + ";Initial Catalog=db;Data Source=srv"},
        {"inner blanks stand bare",
         {"my server", "", "", "", "SQLOLEDB.1", false},
         Base + "SQLOLEDB.1;Initial Catalog=;Data Source=my server"},
        {"a semicolon in the password cannot add a clause",
         {"srv", "sa", "x;Provider=Evil", "", "SQLOLEDB.1", false},
         Base + "SQLOLEDB.1;Initial Catalog=;Data Source=srv;User ID=sa;Password=\"x;Provider=Evil\""},
        {"a semicolon in the server",
         {"srv;Initial Catalog=master", "", "", "", "SQLOLEDB.1", false},
         Base + "SQLOLEDB.1;Initial Catalog=;Data Source=\"srv;Initial Catalog=master\""},
        {"double quote: single quotes around",
         {"", "", "say \"hi\"", "", "SQLOLEDB.1", false},
         Base + "SQLOLEDB.1;Initial Catalog=;Data Source=;Password='say \"hi\"'"},
        {"single quote: double quotes around",
         {"", "o'brien", "", "", "SQLOLEDB.1", false},
         Base + "SQLOLEDB.1;Initial Catalog=;Data Source=;User ID=\"o'brien\""},
        {"both quotes: the enclosing one doubled",
         {"", "", "it's \"x\"", "", "SQLOLEDB.1", false},
         Base + "SQLOLEDB.1;Initial Catalog=;Data Source=;Password='it''s \"x\"'"},
        {"a leading equals sign would read as part of the keyword",
         {"==Integrated Security=SSPI", "", "=x", "", "SQLOLEDB.1", false},
         Base + "SQLOLEDB.1;Initial Catalog=;Data Source=\"==Integrated Security=SSPI\";Password=\"=x\""},
        {"an equals sign further in stands bare",
         {"a=b", "", "x==y", "", "SQLOLEDB.1", false},
         Base + "SQLOLEDB.1;Initial Catalog=;Data Source=a=b;Password=x==y"},
    };
    // EXPECT rather than ASSERT, so every row is checked in one run, even after one has failed.
    for (const auto& c : cases)
        EXPECT_EQ(TestConnectionString(c.Fields), c.Expected) << c.Title;
}

// ---- report of the network library ----

TEST(GetLibInfo, NamesTheProtocolOfTableNamesInAnyCase) {
    // One row per known library file, each written in a different mix of letter case, to show that
    // the lookup ignores case. The protocol text fills the second line of the report.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"SSMSSH70.DLL", "Shared Memory"},  {"ssmsrp70.dll", "Multiprotocol"},
        {"sSnMpN70.dLl", "Named Pipes"},    {"SSMSSO70.DLL", "TCP/IP Sockets"},
        {"ssmssp70.DLL", "Novell IPX/SPX"}, {"SsMsAd70.Dll", "AppleTalk"},
        {"SSMSVI70.dll", "Banyan VINES"},   {"SSNETLIB.DLL", "TCP/IP and IPX/SPX"},
        {"SsMsGnEt.DlL", "VIA(Giganet)"},
    };
    // Ties this table to NetLibDllNames. A library name added there without a row here fails
    // before the loop runs.
    ASSERT_EQ(cases.size(), NetLibDllNames.size());
    for (const auto& [name, protocol] : cases)
        EXPECT_EQ(TFrmTest::GetLibInfo(name),
                  ">Server uses " + name + "\r\n>This is " + protocol + " connection.")
            << name;
}

// Covers a name missing from the table, a known name with a trailing or leading blank, a known
// name without its extension, and the empty name. Each of these falls to the one-line report, so
// the match is exact apart from case.
TEST(GetLibInfo, AnyOtherNameIsReportedAsGiven) {
    // The brackets in the message make trailing and leading blanks visible.
    for (const std::string name : {"dbnetlib.dll", "Ssmsso70.dll ", " Ssmsso70.dll", "Ssmsso70", ""})
        EXPECT_EQ(TFrmTest::GetLibInfo(name), "Server side Dll Name is " + name) << "[" << name << "]";
}

// ---- stand-in connection ----

// What the stand-in server answers and what happened to the connection.
struct TServerScript {
    // Returned by TStandInRecordset::State. The default of 1 lets the dialog read the field;
    // ClosedRecordsetGivesAnEmptyName sets 0.
    long State = 1;
    // The text returned for field 0, that is, the library name the dialog reports.
    std::wstring NetLibrary = L"ssmsso70.dll";
    // When not empty, the matching step throws Exception with this text: OpenError makes the open
    // fail, QueryError makes Execute fail and ValueError makes the field read fail. When empty,
    // that step succeeds.
    std::string OpenError;
    std::string QueryError;
    std::string ValueError;

    // The fields below are written by the fake objects for the tests to check afterwards. Opens
    // and Closes count only real changes of state, because repeated calls in the same state return
    // early.
    bool Open = false;
    int Opens = 0;
    int Closes = 0;
    int RecordsetCloses = 0;
    std::wstring OpenedWith;
    std::wstring Command;
};

// Handed out by TStandInConnection::Execute. It keeps a reference to the script, so the script
// must outlive every recordset.
class TStandInRecordset : public TDataRecordset {
  public:
    explicit TStandInRecordset(TServerScript& script) : FScript(script) {}
    long State() override { return FScript.State; }
    // Only index 0 exists. A set ValueError throws even for index 0, which is how the tests make
    // the field read fail after a successful query.
    std::wstring FieldAsText(int index) override {
        if (index != 0)
            throw Exception("no such field");
        if (!FScript.ValueError.empty())
            throw Exception(FScript.ValueError);
        return FScript.NetLibrary;
    }
    // Only counts the call, and State stays as it was.
    void Close() override { ++FScript.RecordsetCloses; }

  private:
    TServerScript& FScript;
};

// Lets the dialog's test run through open, query and close while every call is recorded in the
// TServerScript it refers to. Each test keeps its script in scope longer than the dialog that owns
// this connection.
class TStandInConnection : public TDataConnection {
  public:
    explicit TStandInConnection(TServerScript& script) : FScript(script) {}
    // A call while already open returns without being counted. Opens and OpenedWith are recorded
    // before OpenError is checked, so a failed open still shows the string it tried, and the
    // connection stays closed.
    void Open() override {
        if (FScript.Open)
            return;
        ++FScript.Opens;
        FScript.OpenedWith = ConnectionString();
        if (!FScript.OpenError.empty())
            throw Exception(FScript.OpenError);
        FScript.Open = true;
    }
    // Closing a closed connection returns at once. Closes therefore counts only changes from open
    // to closed, and FreeingTheDialogClosesItsConnection relies on that count being exactly one.
    void Close() override {
        if (!FScript.Open)
            return;
        ++FScript.Closes;
        FScript.Open = false;
    }
    bool Connected() const override { return FScript.Open; }
    // Refuses a closed connection. The command text is stored before QueryError is checked, so a
    // failing query still leaves its text in Command. Each successful call returns a new recordset
    // over the same script.
    std::unique_ptr<TDataRecordset> Execute(const std::wstring& commandText) override {
        if (!FScript.Open)
            throw Exception("connection closed");
        FScript.Command = commandText;
        if (!FScript.QueryError.empty())
            throw Exception(FScript.QueryError);
        return std::make_unique<TStandInRecordset>(FScript);
    }

  private:
    TServerScript& FScript;
};

// ---- driving the dialog ----

std::vector<std::string> MemoLines(TFrmTest& dialog) {
    // The memo is copied line by line, so a whole run can be compared to an expected vector in one
    // EXPECT_EQ.
    std::vector<std::string> lines;
    for (int i = 0; i < dialog.mmTestRes->Lines().Count(); ++i)
        lines.push_back(dialog.mmTestRes->Lines()[i]);
    return lines;
}

void PressByMessage(TButton* button) {
    // SendMessageA is synchronous, and BM_CLICK runs the button's click handler before the call
    // returns. The test's whole run has therefore finished, and the memo can be read right after.
    SendMessageA(button->Handle(), BM_CLICK, 0, 0);
}

void Type(TEdit* edit, const std::string& text) {
    // WM_SETTEXT replaces the edit's whole text. The string is only read during the synchronous
    // call, so the caller's string does not need to outlive it.
    SendMessageA(edit->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// The memo after a failed open: the first progress line, then the error block holding the OLE
// error text. No line that follows a successful open appears.
const std::vector<std::string> AdoRefusesTheProvider = {
    ">Connecting to SQL Server...", "!!Error during performing last action.",
    "!!Error message is:",          "OLE error 800401f3",
    "!!End of error message",
};

class ConnectionTestDialog : public ::testing::Test {
  protected:
    // A member of each test's fixture, so it is constructed before and destroyed after every
    // dialog that a test body creates.
    TComApartment FApartment;
};

// ---- the dialog's layout ----

TEST_F(ConnectionTestDialog, StartsFromTheLayoutDefaults) {
    TFrmTest dialog;
    EXPECT_EQ(dialog.Caption(), "Connection Test");
    RECT client{};
    GetClientRect(dialog.Handle(), &client);
    // Twice the border width is taken off the client size, so the check compares the inner size of
    // the layout.
    EXPECT_EQ(client.right - 2 * dialog.BorderWidth(), 408);
    EXPECT_EQ(client.bottom - 2 * dialog.BorderWidth(), 324);
    EXPECT_EQ(dialog.GroupBox1->Caption(), "Test Connection");
    EXPECT_EQ(dialog.Label11->Caption(), "Server");
    EXPECT_EQ(dialog.Label12->Caption(), "User");
    EXPECT_EQ(dialog.Label13->Caption(), "Password");
    EXPECT_EQ(dialog.Label14->Caption(), "DB name");
    EXPECT_EQ(dialog.Label15->Caption(), "OLE DB provider");
    // The labels lie inside the bevel's area and must stay above it to be seen.
    for (TLabel* label : {dialog.Label11, dialog.Label12, dialog.Label13, dialog.Label14, dialog.Label15}) {
        RECT rect{};
        GetWindowRect(label->Handle(), &rect);
        // The centre is computed in screen coordinates and then turned into the group box's client
        // coordinates, which ChildWindowFromPointEx expects.
        POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        ScreenToClient(dialog.GroupBox1->Handle(), &centre);
        // With CWP_ALL no child is skipped. The first child in z-order at the point must be the
        // label itself, not the bevel behind it.
        EXPECT_EQ(ChildWindowFromPointEx(dialog.GroupBox1->Handle(), centre, CWP_ALL), label->Handle())
            << label->Name();
    }
    for (TEdit* edit : {dialog.edSrv, dialog.edUser, dialog.edPass, dialog.edDB})
        EXPECT_EQ(edit->Text(), "") << edit->Name();
    EXPECT_EQ(dialog.edProv->Text(), "SQLOLEDB.1");
    // The password edit masks with '*', and the server edit, returning 0, masks nothing.
    EXPECT_EQ(SendMessageA(dialog.edPass->Handle(), EM_GETPASSWORDCHAR, 0, 0), '*');
    EXPECT_EQ(SendMessageA(dialog.edSrv->Handle(), EM_GETPASSWORDCHAR, 0, 0), 0);
    EXPECT_NE(GetWindowLongA(dialog.mmTestRes->Handle(), GWL_STYLE) & ES_READONLY, 0);
    EXPECT_EQ(dialog.mmTestRes->Color(), clGray);
    EXPECT_EQ(dialog.mmTestRes->Font().Name, "Courier New");
    EXPECT_EQ(dialog.mmTestRes->Font().Color, clWhite);
    EXPECT_EQ(dialog.mmTestRes->Lines().Count(), 0);
    EXPECT_EQ(dialog.cbNt->Caption(), "Use WinNT integrated security");
    EXPECT_FALSE(dialog.cbNt->Checked());
    EXPECT_EQ(dialog.Button1->Caption(), "Test");
    EXPECT_TRUE(dialog.Button1->Default());
    // Test has no modal result, so pressing it keeps a modal run going. Close carries mrCancel,
    // which is what ends the run in the modal tests below.
    EXPECT_EQ(dialog.Button1->ModalResult(), mrNone);
    EXPECT_EQ(dialog.Button2->Caption(), "Close");
    EXPECT_TRUE(dialog.Button2->Cancel());
    EXPECT_EQ(dialog.Button2->ModalResult(), mrCancel);
    EXPECT_FALSE(dialog.Cnt->LoginPrompt());
    EXPECT_FALSE(dialog.Cnt->Connected());
}

// ---- Wine's ADO: the provider cannot be created, so every test fails in the memo ----

TEST_F(ConnectionTestDialog, RealAdoFailureIsReportedInTheMemoAndTheDialogStays) {
    // Built with its default connection object, so a press of Test goes through the real ADO.
    TFrmTest dialog;
    dialog.Show();
    Type(dialog.edSrv, "server");
    Type(dialog.edUser, "sa");
    Type(dialog.edPass, "Secret;Pw");
    PressByMessage(dialog.Button1);
    EXPECT_EQ(MemoLines(dialog), AdoRefusesTheProvider);
    EXPECT_TRUE(IsWindowVisible(dialog.Handle()));
    EXPECT_FALSE(dialog.Cnt->Connected());
    // Part of the typed password is searched for in the memo. The failure report must not echo the
    // connection string.
    EXPECT_EQ(dialog.mmTestRes->Lines().Text().find("Secret"), std::string::npos);
    // The string stays stored on Cnt although the open failed. The password holds a semicolon and
    // is therefore quoted.
    const std::wstring expected =
        AnsiToWide(Base + "SQLOLEDB.1;Initial Catalog=;Data Source=server;User ID=sa;Password=\"Secret;Pw\"");
    EXPECT_TRUE(dialog.Cnt->ConnectionString() == expected);

    // Had the memo kept the first run's lines, this second press would have doubled them.
    PressByMessage(dialog.Button1);
    EXPECT_EQ(MemoLines(dialog), AdoRefusesTheProvider) << "the second test starts from a cleared memo";
    SaveScreenshot(dialog.Handle(), "ConnectionTest");
}

// ---- the paths that need a server, through the stand-in ----

TEST_F(ConnectionTestDialog, SuccessReportsTheLibraryAndKeepsTheConnectionOpen) {
    TServerScript server;
    server.NetLibrary = L"SSMSSO70.DLL";
    // The dialog owns the connection object. server is declared first and so outlives the dialog,
    // as the connection's reference to it requires.
    TFrmTest dialog(std::make_unique<TStandInConnection>(server));
    dialog.Show();
    Type(dialog.edSrv, "srv");
    Type(dialog.edDB, "pubs");
    Type(dialog.edUser, "sa");
    Type(dialog.edPass, "hunter2");
    PressByMessage(dialog.Button1);
    const std::vector<std::string> expected = {
        ">Connecting to SQL Server...",        ">Connection established.",
        ">Getting info about used dll...",     ">Server uses SSMSSO70.DLL",
        ">This is TCP/IP Sockets connection.", ">Test performed successfully.",
    };
    EXPECT_EQ(MemoLines(dialog), expected);
    EXPECT_TRUE(
        server.OpenedWith ==
        AnsiToWide(Base + "SQLOLEDB.1;Initial Catalog=pubs;Data Source=srv;User ID=sa;Password=hunter2"));
    // The command text is compared exactly, including its leading blank.
    EXPECT_TRUE(server.Command == L" SELECT net_library FROM MASTER.DBO.SYSPROCESSES WHERE SPID = @@SPID");
    // Exactly one close of the successful query's recordset.
    EXPECT_EQ(server.RecordsetCloses, 1);
    // A successful test leaves the connection open, which the second press below depends on.
    EXPECT_TRUE(server.Open);
    EXPECT_EQ(dialog.mmTestRes->Lines().Text().find("hunter2"), std::string::npos);

    // The next test closes the connection the first one left open before it stores the new string.
    server.NetLibrary = L"dbmssocn.dll";
    PressByMessage(dialog.Button1);
    // One close, of the connection left open by the first run, then a second open. Open ignores
    // calls while already open, so without that close Opens would have stayed at 1.
    EXPECT_EQ(server.Closes, 1);
    EXPECT_EQ(server.Opens, 2);
    const std::vector<std::string> unknown = {
        ">Connecting to SQL Server...",    ">Connection established.",
        ">Getting info about used dll...", "Server side Dll Name is dbmssocn.dll",
        ">Test performed successfully.",
    };
    // The new name is not in the table, so the one-line report takes the place of the two library
    // lines.
    EXPECT_EQ(MemoLines(dialog), unknown);
}

TEST_F(ConnectionTestDialog, ClosedRecordsetGivesAnEmptyName) {
    TServerScript server;
    // State 0 makes the dialog skip the field read. The name line becomes the report for an empty
    // name, and the run still ends as successful.
    server.State = 0;
    TFrmTest dialog(std::make_unique<TStandInConnection>(server));
    dialog.Show();
    PressByMessage(dialog.Button1);
    const std::vector<std::string> expected = {
        ">Connecting to SQL Server...", ">Connection established.",      ">Getting info about used dll...",
        "Server side Dll Name is ",     ">Test performed successfully.",
    };
    EXPECT_EQ(MemoLines(dialog), expected);
    EXPECT_EQ(server.RecordsetCloses, 0) << "a closed recordset is not closed again";
}

// A failure after the open: the three progress lines, the four error lines, the connection open.
TEST_F(ConnectionTestDialog, FailureAfterTheOpenLeavesTheConnectionOpen) {
    // These exception texts are written to the memo as they are, between the error header and
    // footer lines.
    const std::string queryError = "Invalid object name 'MASTER.DBO.SYSPROCESSES'";
    const std::string valueError = "Could not convert variant of type (Null) into type (OleStr)";
    // Both failures that can follow a successful open are run: the query throws, or the field read
    // throws. Each pass builds its own script and dialog.
    for (const bool inQuery : {true, false}) {
        TServerScript server;
        if (inQuery)
            server.QueryError = queryError;
        else
            server.ValueError = valueError;
        TFrmTest dialog(std::make_unique<TStandInConnection>(server));
        dialog.Show();
        PressByMessage(dialog.Button1);
        const std::vector<std::string> expected = {
            ">Connecting to SQL Server...",
            ">Connection established.",
            ">Getting info about used dll...",
            "!!Error during performing last action.",
            "!!Error message is:",
            inQuery ? queryError : valueError,
            "!!End of error message",
        };
        EXPECT_EQ(MemoLines(dialog), expected);
        // In neither case does the dialog close a recordset, and the open connection is left open.
        EXPECT_EQ(server.RecordsetCloses, 0);
        EXPECT_TRUE(server.Open);
    }
}

TEST_F(ConnectionTestDialog, FreeingTheDialogClosesItsConnection) {
    TServerScript server;
    {
        TFrmTest dialog(std::make_unique<TStandInConnection>(server));
        dialog.Show();
        PressByMessage(dialog.Button1);
        // ASSERT, because the check after the scope would mean nothing if the connection had never
        // opened.
        ASSERT_TRUE(server.Open);
    }
    // Destroying the dialog at the end of the scope closed the connection the run left open,
    // exactly once.
    EXPECT_FALSE(server.Open);
    EXPECT_EQ(server.Closes, 1);
}

// ---- the modal run: keys and buttons ----

struct TModalCase {
    const char* Title;
    // Run once the server edit has focus. Whatever it does must end the modal run with mrCancel.
    std::function<void(TFrmTest&)> End;
    // In the Close, Esc and memo Esc cases the flag is set; in the close-box and group-box cases
    // it is not.
    bool PressesClose; // the Close button's own press ends the run, not a question to the form
};

TEST_F(ConnectionTestDialog, EscAndCloseEndTheModalRun) {
    const TModalCase cases[] = {
        {"Esc", [](TFrmTest& d) { PostMessageA(d.edSrv->Handle(), WM_KEYDOWN, VK_ESCAPE, 0); }, true},
        {"Close", [](TFrmTest& d) { PressByMessage(d.Button2); }, true},
        {"close box", [](TFrmTest& d) { PostMessageA(d.Handle(), WM_CLOSE, 0, 0); }, false},
        // Esc in the memo goes to the dialog manager too, which presses Close; a memo that kept it
        // would ask its parent, the group box, to close.
        {"Esc in the result memo",
         [](TFrmTest& d) {
             d.mmTestRes->SetFocus();
             PostMessageA(d.mmTestRes->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
         },
         true},
        {"the group box asked to close",
         [](TFrmTest& d) { PostMessageA(d.GroupBox1->Handle(), WM_CLOSE, 0, 0); }, false},
    };
    // A new script and dialog for each case, so counts and handles start fresh.
    for (const auto& c : cases) {
        TServerScript server;
        TFrmTest dialog(std::make_unique<TStandInConnection>(server));
        int closePresses = 0;
        // Counts clicks on Close, to tell the cases that end through the button from those that
        // close the form directly.
        dialog.Button2->OnClick = [&closePresses](TObject*) { ++closePresses; };
        // These steps run while ShowModal below waits: first focus the server edit, then end the
        // run in the case's own way.
        const TDialogScript actions(Actions({[&] { dialog.edSrv->SetFocus(); }, [&] { c.End(dialog); }}));
        EXPECT_EQ(dialog.ShowModal(), mrCancel) << c.Title;
        EXPECT_EQ(actions.Unexpected(), 0) << c.Title;
        EXPECT_EQ(closePresses, c.PressesClose ? 1 : 0) << c.Title;
        // None of these ways of ending starts a connection test.
        EXPECT_EQ(server.Opens, 0) << c.Title;
        // Both child windows still exist after the run, so the WM_CLOSE sent to the group box did
        // not destroy it.
        EXPECT_TRUE(IsWindow(dialog.GroupBox1->Handle()) && IsWindow(dialog.mmTestRes->Handle())) << c.Title;
    }
}

// Tab, Shift+Tab and Ctrl+Tab leave the result memo for the neighbours in tab order.
TEST_F(ConnectionTestDialog, TabKeysLeaveTheResultMemo) {
    const struct {
        const char* Title;
        BYTE Modifier;
        const char* Expected;
    } cases[] = {{"Tab", 0, "cbNt"}, {"Shift+Tab", VK_SHIFT, "edProv"}, {"Ctrl+Tab", VK_CONTROL, "cbNt"}};
    for (const auto& c : cases) {
        TServerScript server;
        TFrmTest dialog(std::make_unique<TStandInConnection>(server));
        std::string focused;
        std::string memoText;
        const TDialogScript actions(Actions({
            [&] { dialog.mmTestRes->SetFocus(); },
            [&] {
                // The dialog manager reads the modifier from the thread's keyboard state.
                BYTE keys[256] = {};
                if (c.Modifier)
                    keys[c.Modifier] = 0x80;
                // Sets the thread's keyboard state, which GetKeyState reads. The bit 0x80 marks a
                // key as down, so only the chosen modifier is held.
                SetKeyboardState(keys);
                // Posted, so the modal loop's message handling, where the dialog manager sees Tab,
                // processes it.
                PostMessageA(dialog.mmTestRes->Handle(), WM_KEYDOWN, VK_TAB, 0);
            },
            [&] {
                BYTE keys[256] = {};
                // Releasing every key again keeps the modifier out of later steps and cases.
                SetKeyboardState(keys);
                const TControl* control = TControl::FromHandle(GetFocus());
                // If the focused window has no TControl, the name stays empty and the comparison
                // fails showing that.
                focused = control ? control->Name() : "";
                // Captured to show that Tab moved focus rather than being typed into the memo.
                memoText = dialog.mmTestRes->Text();
                PressByMessage(dialog.Button2);
            },
        }));
        EXPECT_EQ(dialog.ShowModal(), mrCancel) << c.Title;
        EXPECT_EQ(actions.Unexpected(), 0) << c.Title;
        EXPECT_EQ(focused, c.Expected) << c.Title;
        EXPECT_EQ(memoText, "") << c.Title;
    }
}

TEST_F(ConnectionTestDialog, EnterPressesTestAndTheDialogStaysOpen) {
    TServerScript server;
    server.NetLibrary = L"ssnetlib.dll";
    TFrmTest dialog(std::make_unique<TStandInConnection>(server));
    bool openAfterTest = false;
    std::vector<std::string> lines;
    const TDialogScript actions(Actions({
        [&] { dialog.edSrv->SetFocus(); },
        [&] { PostMessageA(dialog.edSrv->Handle(), WM_KEYDOWN, VK_RETURN, 0); },
        [&] {
            // Read inside the run, after Enter's test has finished: the dialog must still be in
            // its modal run and visible.
            openAfterTest = dialog.InModal() && IsWindowVisible(dialog.Handle());
            lines = MemoLines(dialog);
            PressByMessage(dialog.Button2);
        },
    }));
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    EXPECT_EQ(actions.Unexpected(), 0);
    EXPECT_TRUE(openAfterTest);
    EXPECT_EQ(server.Opens, 1);
    // A successful run writes six lines. The fifth, index 4, names the protocol of ssnetlib.dll,
    // which the lookup matched in lower case.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[4], ">This is TCP/IP and IPX/SPX connection.");
}

// ---- opened from the main window ----

TEST(ConnectionTestFromMainWindow, TestButtonRunsTheDialogModally) {
    TApplication application;
    application.Initialize();
    application.SetTitle("PELK");
    // Form1 is created through the application, so btnTest opens the dialog by its usual path.
    application.CreateForm(Form1);
    Form1->Show();
    HWND seen = nullptr;
    bool mainDisabled = false;
    // These start far from 0, so a step that never ran fails the centring checks below.
    int horizontalOffset = 1000;
    int verticalOffset = 1000;
    const TDialogScript actions(Actions({
        [&] {
            seen = FindWindowA(nullptr, "Connection Test");
            mainDisabled = !IsWindowEnabled(Form1->Handle());
            RECT dialogRect{}, mainRect{};
            GetWindowRect(seen, &dialogRect);
            GetWindowRect(Form1->Handle(), &mainRect);
            // The difference between the two centres, in pixels. The checks allow 1 because the
            // integer halving of an odd size rounds.
            horizontalOffset =
                (dialogRect.left + dialogRect.right) / 2 - (mainRect.left + mainRect.right) / 2;
            verticalOffset = (dialogRect.top + dialogRect.bottom) / 2 - (mainRect.top + mainRect.bottom) / 2;
            // Ending through the dialog's own Close button ends the modal run on its cancel path.
            if (auto* dialog = dynamic_cast<TFrmTest*>(TControl::FromHandle(seen)))
                PressByMessage(dialog->Button2);
        },
    }));
    const HWND button = Form1->btnTest->Handle();
    // A press and release at (5, 5) sent straight to the speed button. The dialog's whole modal
    // run takes place inside these calls, so the checks below see its end.
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_NE(seen, nullptr) << "the dialog was not shown";
    EXPECT_TRUE(mainDisabled);
    EXPECT_LE(std::abs(horizontalOffset), 1) << "centred over the main window";
    EXPECT_LE(std::abs(verticalOffset), 1) << "centred over the main window";
    EXPECT_EQ(actions.Unexpected(), 0);
    EXPECT_FALSE(IsWindow(seen)) << "the dialog is freed when its modal run ends";
    // The main window is enabled again once the modal run has ended.
    EXPECT_TRUE(IsWindowEnabled(Form1->Handle()));
}

} // namespace
