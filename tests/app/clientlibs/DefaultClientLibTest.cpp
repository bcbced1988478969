// The default client library: its mark in the list, the set button with its confirmation,
// the double-click that copies a row's name.
#include "tests/app/clientlibs/ClientLibFixture.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Screenshot.h"
#include "winui/controls/Label.h"
#include "winui/controls/MessageForm.h"

#include <cstring>

namespace {

// The first line of the confirmation, line break included; the tests append "From [old] to [new]?"
// to it.
const char* const Question = "Do you really want to change default DLL?\r\n";

// Each test starts with two libraries in the folder: DBNETLIB.DLL, which has version data, and
// dbmssocn.dll, which has none. The list therefore shows two rows, DBNETLIB and dbmssocn.
class DefaultClientLibTest : public ClientLibTest {
  protected:
    DefaultClientLibTest() {
        FDirectory.CopyFixture("fx_netlib.dll", "DBNETLIB.DLL");
        FDirectory.CopyFixture("fx_netlib_nover.dll", "dbmssocn.dll");
    }

    // The main window on the "SQL Server" page, shown, with no box expected at start-up.
    std::unique_ptr<TForm1> ShownMainWindow() const {
        // Seen stays empty only if no box appeared while the form was created and shown; the
        // script ends with this function.
        TDialogScript none({});
        auto form = CreateMainWindow();
        form->PageControl1->SetActivePageIndex(2);
        form->Show();
        PumpMessages();
        EXPECT_TRUE(none.Seen().empty());
        return form;
    }

    // Types the text into the edit, as the keyboard would replace it.
    static void TypeDefault(TForm1& form, const std::string& text) {
        // SetWindowTextA replaces the whole text, and pumping lets the form react before the test
        // checks the button.
        SetWindowTextA(form.edDefLib->Handle(), text.c_str());
        PumpMessages();
    }

    // Presses the set button, answering the boxes that follow as planned.
    static std::vector<TSeenDialog> PressSet(TForm1& form, std::deque<TDialogScript::TStep> answers) {
        // The script exists before the click, so its answers are ready when the button's handler
        // opens a box from inside ClickControl.
        const TDialogScript script(std::move(answers));
        ClickControl(form.btnSetLib->Handle());
        PumpMessages();
        return script.Seen();
    }

    // Finds the row by caption because the list keeps the directory search order. When the row is
    // missing it records a failure and returns -1, which DoubleClickRow turns into a click below
    // the rows.
    int DbmssocnRow(TForm1& form) const {
        const auto rows = Rows(form);
        for (std::size_t index = 0; index < rows.size(); ++index)
            if (rows[index].Caption == "dbmssocn")
                return static_cast<int>(index);
        ADD_FAILURE() << "dbmssocn not listed";
        return -1;
    }
};

} // namespace

TEST_F(DefaultClientLibTest, MarkFollowsTheStoredNameAsTrimmedUpperCaseKey) {
    struct Case {
        const wchar_t* Stored; // nullptr: no value; "-": no key
        std::vector<std::string> Marked;
    };
    const Case cases[] = {
        {L"DBNETLIB", {"DBNETLIB"}},
        {L"dbNetLib", {"DBNETLIB"}},
        {L"  dbnetlib \t", {"DBNETLIB"}},
        {L"DBMSSOCN", {"dbmssocn"}},
        {L"DBNETLIB.DLL", {}},
        {L"", {}},
        {nullptr, {}},
        {L"-", {}},
    };
    for (const Case& c : cases) {
        // Deleting the whole tree removes the key and the value left by the previous case. "-"
        // then leaves the key absent, and nullptr creates the key without a value.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, "Software\\MicroSoft");
        if (c.Stored && std::wstring(c.Stored) != L"-")
            WriteDefaultLibrary(c.Stored);
        else if (!c.Stored)
            CreateRegistryKey(HKEY_LOCAL_MACHINE, ConnectToPath);
        TDialogScript none({});
        auto form = CreateMainWindow();
        // Matching trims blanks and tabs and ignores case, but the name must not carry ".dll". So
        // "  dbnetlib \t" marks DBNETLIB, and "DBNETLIB.DLL" marks nothing.
        EXPECT_EQ(MarkedRows(*form), c.Marked) << (c.Stored ? "value" : "no value");
        EXPECT_EQ(form->lvMain->Items().Count(), 2);
        EXPECT_TRUE(none.Seen().empty());
        // Start-up never fills the edit from the registry, so the button stays disabled.
        EXPECT_FALSE(form->btnSetLib->Enabled());
        EXPECT_EQ(form->edDefLib->Text(), "");
    }
}

// The key is opened for reading only: a key that refuses write access is read all the same.
TEST_F(DefaultClientLibTest, DefaultIsReadFromAKeyThatRefusesWriting) {
    WriteDefaultLibrary(L"dbmssocn");
    const std::wstring path = ConnectToPath;
    // The read-only key lasts to the end of the test, and the assertion below checks that write
    // access really is refused before the form reads.
    const TReadOnlyKey readOnly(HKEY_LOCAL_MACHINE, std::string(path.begin(), path.end()));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, ConnectToPath, 0, KEY_ALL_ACCESS, &key), ERROR_ACCESS_DENIED);
    EXPECT_EQ(TForm1::GetDefaultClientLib(), "dbmssocn");
    TDialogScript none({});
    auto form = CreateMainWindow();
    EXPECT_EQ(MarkedRows(*form), std::vector<std::string>{"dbmssocn"});
    EXPECT_TRUE(none.Seen().empty());
}

TEST_F(DefaultClientLibTest, DefaultOfAnotherTypeIsReportedAtStartUpAndRowsKeepTheScanMark) {
    // A REG_DWORD value of 1: start-up shows one error box, leaves both rows marked and leaves
    // page 0 active.
    WriteDefaultLibraryDword(1);
    TDialogScript script({AnswerBox("PELK", "OK")});
    auto form = CreateMainWindow();
    ASSERT_EQ(script.Seen().size(), 1u);
    EXPECT_EQ(script.Seen()[0].Text, "Invalid data type for 'DSQUERY'");
    EXPECT_EQ(MarkedRows(*form).size(), 2u);
    EXPECT_EQ(form->PageControl1->ActivePageIndex(), 0);
}

TEST_F(DefaultClientLibTest, EditTextEnablesTheSetButton) {
    auto form = ShownMainWindow();
    EXPECT_FALSE(form->btnSetLib->Enabled());
    // A single space counts as text: any non-empty text enables the button, without trimming.
    TypeDefault(*form, " ");
    EXPECT_TRUE(form->btnSetLib->Enabled());
    TypeDefault(*form, "");
    EXPECT_FALSE(form->btnSetLib->Enabled());
    // A disabled button runs nothing: no confirmation appears.
    EXPECT_TRUE(PressSet(*form, {}).empty());
}

TEST_F(DefaultClientLibTest, YesWritesTheNameAndMovesTheMark) {
    WriteDefaultLibrary(L"dbnetlib");
    auto form = ShownMainWindow();
    TypeDefault(*form, "dbmssocn");
    // Answer captions carry the ampersand, as the buttons show them.
    const auto boxes = PressSet(*form, {AnswerBox("Confirm", "&Yes")});

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Caption, "Confirm");
    // Both names appear as stored and as typed: "dbnetlib" in lower case, not the row caption
    // DBNETLIB.
    EXPECT_EQ(boxes[0].Text, std::string(Question) + "From [dbnetlib] to [dbmssocn]?");
    EXPECT_EQ(boxes[0].DefaultButton, "&Yes");
    EXPECT_EQ(boxes[0].Icon, IDI_QUESTION);
    const TStoredValue stored = ReadDefaultLibrary();
    EXPECT_EQ(stored.Type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(stored.Text, "dbmssocn");
    EXPECT_EQ(form->edDefLib->Text(), "dbmssocn");
    EXPECT_FALSE(form->btnSetLib->Enabled());
    EXPECT_EQ(MarkedRows(*form), std::vector<std::string>{"dbmssocn"});

    // The row just made the default is marked, so a double-click on it copies nothing.
    TypeDefault(*form, "other");
    // The button is disabled by hand, so a copy by the double-click would show as the button
    // enabled again.
    form->btnSetLib->SetEnabled(false);
    // The row is selected first because the double-click acts only on a selected row.
    form->lvMain->SetSelected(form->lvMain->Items()[DbmssocnRow(*form)]);
    DoubleClickRow(*form->lvMain, DbmssocnRow(*form));
    EXPECT_EQ(form->edDefLib->Text(), "other");
    EXPECT_FALSE(form->btnSetLib->Enabled());
}

TEST_F(DefaultClientLibTest, AnswersOtherThanYesChangeNothing) {
    // Escape is treated like No: the registry, edit, button and mark all stay unchanged.
    for (const char* answer : {"&No", "Esc"}) {
        WriteDefaultLibrary(L"dbnetlib");
        auto form = ShownMainWindow();
        TypeDefault(*form, "dbmssocn");
        const auto boxes = PressSet(*form, {AnswerBox("Confirm", answer)});
        ASSERT_EQ(boxes.size(), 1u) << answer;
        EXPECT_EQ(boxes[0].Caption, "Confirm") << answer;
        EXPECT_EQ(ReadDefaultLibrary().Text, "dbnetlib") << answer;
        EXPECT_EQ(form->edDefLib->Text(), "dbmssocn") << answer;
        EXPECT_TRUE(form->btnSetLib->Enabled()) << answer;
        EXPECT_EQ(MarkedRows(*form), std::vector<std::string>{"DBNETLIB"}) << answer;
    }
}

// The confirmation takes the focus from the default field and gives it back as it was: the caret
// stays where the user put it, and the next key goes there instead of replacing the name.
TEST_F(DefaultClientLibTest, TheDefaultFieldKeepsItsCaretThroughTheConfirmation) {
    // Both answers are tried, because the focus and the caret must come back whether or not the
    // name was written.
    for (const char* answer : {"&No", "&Yes"}) {
        WriteDefaultLibrary(L"dbnetlib");
        auto form = ShownMainWindow();
        TypeDefault(*form, "dbmssocn");
        const HWND field = form->edDefLib->Handle();
        ClickControl(field);
        // The click focuses the field, and EM_SETSEL 3,3 puts the caret between "dbm" and "ssocn".
        SendMessageA(field, EM_SETSEL, 3, 3);
        ASSERT_EQ(PressSet(*form, {AnswerBox("Confirm", answer)}).size(), 1u) << answer;
        EXPECT_EQ(GetFocus(), field) << answer;
        DWORD start = 0, end = 0;
        SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(std::make_pair(start, end), std::make_pair(DWORD{3}, DWORD{3})) << answer;
        // The character is inserted at the caret: "dbm" + "x" + "ssocn" gives "dbmxssocn". If the
        // whole text were selected, it would become "x".
        SendMessageA(field, WM_CHAR, 'x', 0);
        EXPECT_EQ(form->edDefLib->Text(), "dbmxssocn") << answer;
    }
}

TEST_F(DefaultClientLibTest, NamesAreWrittenAsTyped) {
    struct Case {
        const char* Typed;
        std::vector<std::string> Marked;
    };
    // Names are stored untrimmed. " " is stored and marks nothing; "  dbmssocn " is stored with
    // its blanks and still marks dbmssocn, because matching trims.
    const Case cases[] = {{" ", {}}, {"  dbmssocn ", {"dbmssocn"}}};
    for (const Case& c : cases) {
        WriteDefaultLibrary(L"dbnetlib");
        auto form = ShownMainWindow();
        TypeDefault(*form, c.Typed);
        EXPECT_TRUE(form->btnSetLib->Enabled());
        const auto boxes = PressSet(*form, {AnswerBox("Confirm", "&Yes")});
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(ReadDefaultLibrary().Text, c.Typed);
        EXPECT_EQ(form->edDefLib->Text(), c.Typed);
        EXPECT_FALSE(form->btnSetLib->Enabled());
        EXPECT_EQ(MarkedRows(*form), c.Marked) << "[" << c.Typed << "]";
    }
}

// With no key, the old name shows as "N/A", and Yes creates the key with the new value.
TEST_F(DefaultClientLibTest, MissingKeyReadsAsNotAvailableAndIsCreatedOnYes) {
    auto form = ShownMainWindow();
    TypeDefault(*form, "DBNETLIB");
    const auto boxes = PressSet(*form, {AnswerBox("Confirm", "&Yes")});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, std::string(Question) + "From [N/A] to [DBNETLIB]?");
    EXPECT_EQ(ReadDefaultLibrary().Text, "DBNETLIB");
    EXPECT_EQ(form->edDefLib->Text(), "DBNETLIB");
    EXPECT_EQ(MarkedRows(*form), std::vector<std::string>{"DBNETLIB"});
}

// A long name is shortened in the middle before the question is built, so that the box shows the
// question, the brackets and both ends of each name, whatever the names hold; a short name, tabs
// and all, is shown as it is.
TEST_F(DefaultClientLibTest, TheConfirmationShowsTheQuestionAndBothEndsOfEachName) {
    // 5,000 A's followed by 5,000 Z's; the expected display is 40 A's, "...", and 40 Z's.
    const std::string longName = std::string(5000, 'A') + std::string(5000, 'Z');
    const std::string longShown = std::string(40, 'A') + "..." + std::string(40, 'Z');
    std::string manyLines;
    for (int i = 0; i < 1000; ++i)
        manyLines += "line" + std::to_string(i) + "\r\n";
    const struct {
        const char* Title;
        std::string Stored;
        std::string Typed;
        std::string From;
        std::string To;
    } cases[] = {
        {"a 10,000-character default", longName, "dbnetlib", longShown, "dbnetlib"},
        {"a 10,000-character new name", "dbnetlib", longName, "dbnetlib", longShown},
        {"two 10,000-character names", longName, longName, longShown, longShown},
        {"a default of 10,000 tabs", std::string(10000, '\t'), "dbnetlib",
         std::string(40, '\t') + "..." + std::string(40, '\t'), "dbnetlib"},
        {"a default of 1,000 lines", manyLines, "dbnetlib",
         "line0\r\nline1\r\nline2...line998\r\nline999\r\n", "dbnetlib"},
        {"a short default with tabs", "db\tnet\tlib\t\t\t", "dbmssocn", "db\tnet\tlib\t\t\t", "dbmssocn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        WriteDefaultLibrary(std::wstring(c.Stored.begin(), c.Stored.end()));
        auto form = ShownMainWindow();
        TypeDefault(*form, c.Typed);
        ASSERT_EQ(form->edDefLib->Text(), c.Typed);
        bool boxInside = false, textInside = false;
        // Runs while the box is open. It records whether the box lies in the work area and whether
        // the label lies in the box's client area, saves one screenshot, then presses No so the
        // stored value stays as written.
        const auto boxes = PressSet(*form, {Answer([&](HWND dialog) {
            boxInside = InsideWorkArea(dialog);
            const auto* box = dynamic_cast<TMessageForm*>(TControl::FromHandle(dialog));
            textInside = box && InsideClientArea(box->Message->Handle());
            if (std::string(c.Title) == "a 10,000-character default")
                SaveScreenshot(dialog, "confirm-long-default");
            PressButton("&No")(dialog);
        })});
        ASSERT_EQ(boxes.size(), 1u);
        // Shown whole: at most broken into more lines where a line is wider than the box.
        const std::string expected = std::string(Question) + "From [" + c.From + "] to [" + c.To + "]?";
        // Line breaks are removed on both sides because the box may wrap long lines, but the
        // question line must still open the text exactly.
        EXPECT_EQ(WithoutLineBreaks(boxes[0].Text), WithoutLineBreaks(expected));
        EXPECT_EQ(boxes[0].Text.substr(0, strlen(Question)), Question);
        EXPECT_TRUE(boxInside);
        EXPECT_TRUE(textInside) << "the text is clipped by the box";
        // Reading the stored name back whole, long names included, shows that No wrote nothing.
        EXPECT_TRUE(TForm1::GetDefaultClientLib() == c.Stored) << "the answer No changed the default";
    }
}

TEST_F(DefaultClientLibTest, KeyWithoutValueShowsEmptyOldName) {
    // The key exists without a DSQUERY value, so the old name shows empty rather than "N/A".
    CreateRegistryKey(HKEY_LOCAL_MACHINE, ConnectToPath);
    auto form = ShownMainWindow();
    TypeDefault(*form, "x");
    const auto boxes = PressSet(*form, {AnswerBox("Confirm", "&No")});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, std::string(Question) + "From [] to [x]?");
}

TEST_F(DefaultClientLibTest, DefaultOfAnotherTypeStopsTheSetButtonBeforeTheQuestion) {
    auto form = ShownMainWindow();
    // The DWORD is written after the form is shown, so start-up sees no error and only the set
    // button meets it. The error box replaces the confirmation, and the value stays a DWORD.
    WriteDefaultLibraryDword(7);
    TypeDefault(*form, "dbmssocn");
    const auto boxes = PressSet(*form, {AnswerBox("PELK", "OK")});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Caption, "PELK");
    EXPECT_EQ(boxes[0].Text, "Invalid data type for 'DSQUERY'");
    EXPECT_EQ(ReadDefaultLibrary().Type, static_cast<DWORD>(REG_DWORD));
    EXPECT_TRUE(form->btnSetLib->Enabled());
}

TEST_F(DefaultClientLibTest, RefusedKeyIsReportedAndTheEditShowsTheValueReadBack) {
    auto form = ShownMainWindow();
    // HKEY_LOCAL_MACHINE seen as a volatile key: the registry refuses to create the
    // (non-volatile) key path below it.
    HKEY volatileRoot = nullptr;
    // RegOverridePredefKey makes HKEY_LOCAL_MACHINE refer to this volatile key for the process, so
    // creating the non-volatile path below it fails.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\PelkTests\\ClientLibs\\Volatile", 0, nullptr,
                              REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &volatileRoot, nullptr),
              ERROR_SUCCESS);
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, volatileRoot);
    TypeDefault(*form, "dbmssocn");
    // Two boxes in order: the confirmation, answered Yes, then the error box from the failed
    // write.
    const auto boxes = PressSet(*form, {AnswerBox("Confirm", "&Yes"), AnswerBox("PELK", "OK")});
    const TStoredValue stored = ReadDefaultLibrary();
    // The read-back happens while the override is still active; the override is removed and the
    // key closed before any assertion, so a failing ASSERT cannot leave the override in place.
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    RegCloseKey(volatileRoot);

    EXPECT_FALSE(stored.Exists);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].Caption, "PELK");
    const std::string prefix = "The default client library could not be changed:\r\n";
    EXPECT_EQ(boxes[1].Text.substr(0, prefix.size()), prefix);
    EXPECT_GT(boxes[1].Text.size(), prefix.size()) << "the system's reason is missing";
    // The edit shows the value read back after the failure, "N/A" because no key exists, and the
    // button goes disabled.
    EXPECT_EQ(form->edDefLib->Text(), "N/A");
    EXPECT_FALSE(form->btnSetLib->Enabled());
    EXPECT_TRUE(MarkedRows(*form).empty());
}

TEST_F(DefaultClientLibTest, DoubleClickCopiesOnlyAnUnmarkedSelectedRow) {
    WriteDefaultLibrary(L"dbnetlib");
    auto form = ShownMainWindow();
    TListView& list = *form->lvMain;
    const int other = DbmssocnRow(*form);
    // With rows at indexes 0 and 1, the marked DBNETLIB row is the one that is not dbmssocn.
    const int marked = 1 - other;

    // No selection and a click below the rows: nothing is copied.
    list.SetSelected(nullptr);
    DoubleClickRow(list, -1);
    EXPECT_EQ(form->edDefLib->Text(), "");

    // The marked row is already the default, so double-clicking it leaves the edit empty.
    list.SetSelected(list.Items()[marked]);
    DoubleClickRow(list, marked);
    EXPECT_EQ(form->edDefLib->Text(), "");
    EXPECT_FALSE(form->btnSetLib->Enabled());

    list.SetSelected(list.Items()[other]);
    // Only an unmarked, selected row copies its caption into the edit, which also enables the set
    // button.
    DoubleClickRow(list, other);
    EXPECT_EQ(form->edDefLib->Text(), "dbmssocn");
    EXPECT_TRUE(form->btnSetLib->Enabled());
}
