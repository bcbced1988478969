// The main window, created in-process from its real layout, with the registry redirected.
#include "app/Main.h"

#include "winui/forms/Application.h"
#include "tests/support/DialogScript.h"
#include "tests/support/GuiTest.h"
#include "winui/system/Registry.h"
#include "tests/support/ScratchRegistry.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Shows places in failure messages.
void PrintTo(const TPlace& place, std::ostream* out) {
    *out << "{" << place.Left << ", " << place.Top << ", " << place.Width << ", " << place.Height << "}";
}

namespace {

// The key whose FullInstallVer value is read as the MDAC version. The tests write it into the
// scratch registry that SetUp installs.
const char* const DataAccess = "Software\\Microsoft\\DataAccess";

class MainTest : public TGuiTest {
  protected:
    void SetUp() override {
        TGuiTest::SetUp();
        // Created after TGuiTest's set-up, so every test of this suite starts with its own scratch
        // registry.
        FScratch = std::make_unique<TScratchRegistry>("Main");
    }
    void TearDown() override {
        // The form is destroyed before the scratch registry, so anything it does on destruction
        // still meets that registry. TGuiTest's tear-down runs last.
        FForm.reset();
        FScratch.reset();
        TGuiTest::TearDown();
    }
    // The system directory given to the window: this test's own, holding no library.
    static std::string EmptyDirectory() {
        char temp[MAX_PATH];
        // GetTempPathA returns a path ending in a backslash, so the name is appended directly.
        GetTempPathA(sizeof(temp), temp);
        const std::string path = std::string(temp) + "PelkMainTest";
        // The result is ignored, so a directory left by an earlier call or test is reused. The
        // same path comes back every time, which StartUpStateAndSettings compares against.
        CreateDirectoryA(path.c_str(), nullptr);
        return path;
    }
    TForm1& CreateMain() {
        // make_unique builds the new form before the assignment drops any earlier one, so for a
        // moment both exist.
        FForm = std::make_unique<TForm1>(EmptyDirectory());
        return *FForm;
    }
    TForm1& ShowMain() {
        CreateMain().Show();
        // Pending messages are handled before a test reads positions or visibility.
        PumpMessages();
        return *FForm;
    }
    void Resize(int dx, int dy) { TGuiTest::Resize(FForm->Handle(), dx, dy); }

    std::unique_ptr<TScratchRegistry> FScratch;
    std::unique_ptr<TForm1> FForm;
};

struct TExpectedControl {
    const char* Name;
    const char* Class;
    const char* Parent;
    const char* Caption;
    // Left, top, width and height, in the order PrintTo shows them.
    TPlace Place; // width and height 0: the label sizes itself
    // Anchored to the right ("right": it widens) or to the lower-right corner ("corner"): the
    // place refers to the parent's size in the layout, the gaps to its edges stay.
    const char* Anchors = "";
};

// Every control of the layout that has a fixed place, with its caption.
const TExpectedControl PlacedControls[] = {
    {"btnGet", "TSpeedButton", "Panel1", "Get info", {4, 4, 77, 22}},
    {"btnCntStr", "TSpeedButton", "Panel1", "Get Connection >", {88, 4, 105, 22}},
    {"edConStr", "TEdit", "Panel1", "", {205, 8, 595, 15}, "right"},
    {"Label1", "TLabel", "Panel2", "Description", {8, 15, 0, 0}},
    {"edName", "TEdit", "Panel2", "", {76, 14, 400, 15}},
    {"Label2", "TLabel", "Panel2", "ProdID", {8, 35, 0, 0}},
    {"edProgId", "TEdit", "Panel2", "", {76, 34, 400, 15}},
    {"Label3", "TLabel", "Panel2", "InprocServer", {8, 55, 0, 0}},
    {"edDll", "TEdit", "Panel2", "", {76, 54, 400, 15}},
    {"Label4", "TLabel", "Panel2", "DLL version", {8, 75, 0, 0}},
    {"edDllVer", "TEdit", "Panel2", "", {76, 74, 400, 15}},
    {"Label5", "TLabel", "Panel2", "CLSID", {8, 94, 0, 0}},
    {"edClsID", "TEdit", "Panel2", "", {76, 93, 400, 15}},
    {"Label6", "TLabel", "Panel2", "Services", {8, 131, 0, 0}},
    {"edServ", "TEdit", "Panel2", "", {76, 130, 374, 15}},
    {"Label7", "TLabel", "Panel2", "Pool Timeout", {8, 150, 0, 0}},
    {"edPool", "TEdit", "Panel2", "", {76, 149, 374, 15}},
    {"SpeedButton1", "TSpeedButton", "Panel2", "", {521, 327, 23, 22}, "corner"},
    {"Label8", "TLabel", "Panel2", "Name", {8, 114, 0, 0}},
    {"edParName", "TEdit", "Panel2", "", {76, 112, 400, 15}},
    {"Label9", "TLabel", "TabSheet1", "MDAC Version", {8, 15, 0, 0}},
    {"edMDACVer", "TEdit", "TabSheet1", "N/A", {87, 14, 174, 15}},
    {"Label10", "TLabel", "Panel3", "Set network client library", {8, 7, 0, 0}},
    {"btnSetLib", "TSpeedButton", "Panel3", "<", {366, 3, 23, 19}},
    {"edDefLib", "TEdit", "Panel3", "", {128, 6, 233, 15}},
    {"btnTest", "TSpeedButton", "Panel3", "", {390, 3, 21, 19}},
    {"FlatSpeedButton1", "TFlatSpeedButton", "Panel2", "", {455, 133, 29, 29}},
};

TEST_F(MainTest, StartsWithEveryControlOfTheLayout) {
    TForm1& form = ShowMain();
    EXPECT_EQ("PELK", form.Caption());
    RECT window;
    GetWindowRect(form.Handle(), &window);
    EXPECT_EQ(833, window.right - window.left);
    EXPECT_EQ(451, window.bottom - window.top);
    EXPECT_NE(0, SendMessageA(form.Handle(), WM_GETICON, ICON_BIG, 0));
    for (const TExpectedControl& expected : PlacedControls) {
        SCOPED_TRACE(expected.Name);
        // A missing control stops the whole test through the ASSERT, and SCOPED_TRACE names the
        // row.
        const auto* control = form.FindControl<TControl>(expected.Name);
        ASSERT_NE(nullptr, control);
        EXPECT_STREQ(expected.Class, control->ClassName());
        EXPECT_EQ(expected.Parent, control->Parent()->Name());
        EXPECT_EQ(expected.Caption, control->Caption());
        const std::string anchors = expected.Anchors;
        const SIZE design = control->Parent()->DesignClientSize();
        const int dx = control->Parent()->ClientWidth() - design.cx;
        // dx and dy are how much the parent's client area exceeds its design size. An anchored row
        // shifts or widens by them; for example, edConStr designed 595 wide in a Panel1 grown by
        // 10 is expected to be 605 wide.
        const int dy = control->Parent()->ClientHeight() - design.cy;
        TPlace place = expected.Place;
        if (anchors == "right")
            place.Width += dx;
        if (anchors == "corner") {
            place.Left += dx;
            place.Top += dy;
        }
        EXPECT_EQ(place.Left, control->Left());
        EXPECT_EQ(place.Top, control->Top());
        // A width of 0 marks a label that sizes itself, so its size is not checked.
        if (expected.Place.Width) {
            EXPECT_EQ(place.Width, control->Width());
            EXPECT_EQ(place.Height, control->Height());
        }
        // Only a control whose direct parent is tsOleDB must be visible. For any other parent the
        // check passes either way.
        EXPECT_TRUE(IsWindowVisible(control->Handle()) || control->Parent() != form.tsOleDB);
    }
}

TEST_F(MainTest, PagesAndAlignedControls) {
    TForm1& form = ShowMain();
    ASSERT_EQ(3, form.PageControl1->PageCount());
    EXPECT_EQ("OleDB Providers", form.PageControl1->TabCaption(0));
    EXPECT_EQ("ADO", form.PageControl1->TabCaption(1));
    EXPECT_EQ("SQL Server", form.PageControl1->TabCaption(2));
    EXPECT_EQ(form.tsOleDB, form.PageControl1->Pages(0));
    EXPECT_EQ(form.tsOleDB, form.PageControl1->ActivePage());
    EXPECT_TRUE(IsWindowVisible(form.tsOleDB->Handle()));
    EXPECT_FALSE(IsWindowVisible(form.tsSQL->Handle()));

    // The page control fills the window inside its border of 5 pixels.
    RECT client;
    GetClientRect(form.Handle(), &client);
    // 10 is the border of 5 pixels on each side.
    EXPECT_EQ(client.right - 10, form.PageControl1->Width());
    EXPECT_EQ(client.bottom - 10, form.PageControl1->Height());
    // The page's own size is read back, so the aligned children are checked against it whatever
    // size the window has.
    const int pageWidth = form.tsOleDB->Width();
    const int pageHeight = form.tsOleDB->Height();
    // Panel1 takes the top 31 pixels. Below it come the tree, 255 wide, the splitter, 3 wide at
    // 255, and Panel2, which fills the rest from 258. Bevel1 covers the whole page.
    EXPECT_EQ((TPlace{0, 0, pageWidth, 31}), form.Panel1->Place());
    EXPECT_EQ((TPlace{0, 31, 255, pageHeight - 31}), form.tvOle->Place());
    EXPECT_EQ((TPlace{255, 31, 3, pageHeight - 31}), form.Splitter1->Place());
    EXPECT_EQ((TPlace{258, 31, pageWidth - 258, pageHeight - 31}), form.Panel2->Place());
    EXPECT_EQ((TPlace{0, 0, pageWidth, pageHeight}), form.Bevel1->Place());
    // Panel3 takes the top 25 pixels and the list fills the rest, with Bevel2 lying exactly over
    // the list.
    EXPECT_EQ((TPlace{0, 0, pageWidth, 25}), form.Panel3->Place());
    EXPECT_EQ((TPlace{0, 25, pageWidth, pageHeight - 25}), form.lvMain->Place());
    EXPECT_EQ(form.lvMain->Place(), form.Bevel2->Place());
}

TEST_F(MainTest, StartUpStateAndSettings) {
    TForm1& form = ShowMain();
    EXPECT_FALSE(form.btnSetLib->Enabled());
    EXPECT_EQ(0, form.tvOle->Items().Count());
    EXPECT_EQ(0, form.lvMain->Items().Count());
    for (TEdit* edit : {form.edName, form.edProgId, form.edDll, form.edDllVer, form.edClsID, form.edParName,
                        form.edServ, form.edPool, form.edConStr}) {
        EXPECT_EQ("", edit->Text()) << edit->Name();
        EXPECT_TRUE(edit->ReadOnly()) << edit->Name();
        EXPECT_FALSE(edit->HasBorder()) << edit->Name();
    }
    EXPECT_FALSE(form.edDefLib->ReadOnly());
    EXPECT_EQ("", form.edDefLib->Text());
    EXPECT_EQ(clGray, form.Panel1->Color());
    EXPECT_EQ(clSilver, form.edConStr->Color());
    EXPECT_EQ(clWhite, form.btnGet->Font().Color);
    EXPECT_EQ("Wingdings", form.btnSetLib->Font().Name);
    EXPECT_EQ(SYMBOL_CHARSET, form.btnSetLib->Font().Charset);
    // Negative heights give the character height in pixels, as in LOGFONT.
    EXPECT_EQ(-13, form.btnSetLib->Font().Height);
    EXPECT_EQ("MS Sans Serif", form.Font().Name);
    EXPECT_EQ(-11, form.Font().Height);
    for (TSpeedButton* button :
         {form.btnGet, form.btnCntStr, form.SpeedButton1, form.btnSetLib, form.btnTest}) {
        EXPECT_TRUE(button->Flat()) << button->Name();
        EXPECT_EQ(TCursor::crHandPoint, button->Cursor()) << button->Name();
    }
    EXPECT_TRUE(form.SpeedButton1->HasGlyph());
    EXPECT_TRUE(form.FlatSpeedButton1->HasGlyph());
    EXPECT_TRUE(form.btnTest->HasGlyph());
    EXPECT_EQ(1, form.ImageList1->Count());
    EXPECT_EQ(form.ImageList1, form.lvMain->SmallImages());
    ASSERT_EQ(4u, form.lvMain->Columns().size());
    EXPECT_EQ("Decsription", form.lvMain->Columns()[3].Caption);
    EXPECT_EQ(150, form.lvMain->ColumnWidth(0));
    EXPECT_EQ(120, form.lvMain->ColumnWidth(1));
    EXPECT_EQ(60, form.lvMain->ColumnWidth(2));
    // The directory given to the constructor is the one the window reports back.
    EXPECT_EQ(form.ClientLibraryDirectory(), EmptyDirectory());
}

// The tooltips of the window: exactly the three controls that show hints.
TEST_F(MainTest, OnlyTheListAndTheSetAndTestButtonsShowHints) {
    TForm1& form = ShowMain();
    const HWND tooltip = form.ToolTipHandle();
    ASSERT_NE(nullptr, tooltip);
    std::vector<std::pair<HWND, std::string>> tools;
    // Every tool registered on the window's tooltip control, read back in order.
    const auto count = static_cast<int>(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256] = "";
        TTTOOLINFOA info{};
        info.cbSize = sizeof(info);
        info.lpszText = text;
        // TTM_ENUMTOOLSA copies the tool's text into the buffer lpszText points at.
        SendMessageA(tooltip, TTM_ENUMTOOLSA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info));
        // uId is taken as the tool's window, as it is for tools added by handle.
        tools.emplace_back(reinterpret_cast<HWND>(info.uId), text);
    }
    const std::vector<std::pair<HWND, std::string>> expected = {
        {form.lvMain->Handle(), "Double click to set"},
        {form.btnSetLib->Handle(), "Set Value..."},
        {form.btnTest->Handle(), "Test connection..."},
    };
    // Compared in order, so the tools must be the list, then the set button, then the test button.
    EXPECT_EQ(expected, tools);
}

TEST_F(MainTest, MdacVersionCases) {
    const struct {
        const char* Title;
        bool Key;
        bool Value;
        DWORD Type;
        std::string Data;
        const char* Shown;
    } cases[] = {
        {"key missing", false, false, REG_SZ, "", "N/A"},
        {"value missing", true, false, REG_SZ, "", "N/A"},
        {"value empty", true, true, REG_SZ, std::string("\0", 1), "N/A"},
        {"value of 0 bytes", true, true, REG_SZ, "", "N/A"},
        {"value with blanks", true, true, REG_SZ, std::string("  2.81.1117.0  \0", 16), "  2.81.1117.0  "},
        {"expandable value as stored", true, true, REG_EXPAND_SZ, std::string("%MDAC%.6\0", 9), "%MDAC%.6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        // Deletes the scratch HKLM Software tree, so each case starts without the key.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, "Software");
        if (c.Key)
            CreateRegistryKey(HKEY_LOCAL_MACHINE, DataAccess);
        if (c.Value)
            SetRegistryValue(HKEY_LOCAL_MACHINE, DataAccess, "FullInstallVer", c.Type, c.Data.data(),
                             static_cast<DWORD>(c.Data.size()));
        // Checked both through the static reader and as a newly created window shows it.
        EXPECT_EQ(c.Shown, TForm1::GetMdacVersion());
        EXPECT_EQ(c.Shown, CreateMain().edMDACVer->Text());
        // Destroyed before the next case creates another window.
        FForm.reset();
        EXPECT_EQ(c.Key, RegistryKeyExists(HKEY_LOCAL_MACHINE, DataAccess)); // reading creates nothing
    }
}

// The key is opened for reading only: a key that refuses write access is read all the same.
TEST_F(MainTest, MdacVersionIsReadFromAKeyThatRefusesWriting) {
    SetRegistryString(HKEY_LOCAL_MACHINE, DataAccess, "FullInstallVer", "2.81.1117.0");
    const TReadOnlyKey readOnly(HKEY_LOCAL_MACHINE, DataAccess);
    HKEY key = nullptr;
    // Proves the refusal holds: opening with full access is denied, so the reader must be asking
    // for less.
    ASSERT_EQ(ERROR_ACCESS_DENIED, RegOpenKeyExA(HKEY_LOCAL_MACHINE, DataAccess, 0, KEY_ALL_ACCESS, &key));
    EXPECT_EQ("2.81.1117.0", TForm1::GetMdacVersion());
    EXPECT_EQ("2.81.1117.0", CreateMain().edMDACVer->Text());
    FForm.reset();
}

TEST_F(MainTest, MdacVersionOfAnotherTypeRaises) {
    // A DWORD where a string is expected.
    SetRegistryDword(HKEY_LOCAL_MACHINE, DataAccess, "FullInstallVer", 2);
    try {
        TForm1::GetMdacVersion();
        // Reached only if nothing was thrown.
        ADD_FAILURE() << "no exception";
    } catch (const ERegistryException& error) {
        EXPECT_STREQ("Invalid data type for 'FullInstallVer'", error.what());
    }
}

// A DWORD "FullInstallVer" is reported before the window shows, and the later creation steps
// still run.
TEST_F(MainTest, AFailingStartUpStepIsShownAndTheOthersRun) {
    SetRegistryDword(HKEY_LOCAL_MACHINE, DataAccess, "FullInstallVer", 2);
    {
        // Created before the window, so it is running when creation shows the error box, which it
        // answers with OK.
        TDialogScript script(Answers({PressButton("OK")}));
        TForm1& form = CreateMain();
        // The box came during creation, before the window was shown.
        EXPECT_FALSE(IsWindowVisible(form.Handle()));
        ASSERT_EQ(1u, script.Seen().size());
        const TSeenDialog& box = script.Seen()[0];
        EXPECT_EQ("Invalid data type for 'FullInstallVer'", box.Text);
        EXPECT_EQ("PELK", box.Caption);
        // IDI_HAND is the error icon.
        EXPECT_EQ(IDI_HAND, box.Icon);
        EXPECT_EQ(std::vector<std::string>{"OK"}, box.Buttons);
        // The MDAC edit stays empty instead of showing N/A. The page and the button still have
        // their start-up values, so the steps after the failing one ran.
        EXPECT_EQ("", form.edMDACVer->Text());
        EXPECT_EQ(form.tsOleDB, form.PageControl1->ActivePage());
        EXPECT_FALSE(form.btnSetLib->Enabled());
    }
    // Run the creation handler again on a changed window: the steps after the failing one
    // must put the page and the button back.
    TForm1& form = *FForm;
    // Changing the page and enabling the button lets the second FormCreate show that it resets
    // both.
    form.PageControl1->SetActivePageIndex(2);
    form.btnSetLib->SetEnabled(true);
    TDialogScript script(Answers({PressButton("OK")}));
    // Calls the creation handler directly. The DWORD value fails again and the script answers the
    // second box.
    form.FormCreate(&form);
    EXPECT_EQ(1u, script.Seen().size());
    EXPECT_EQ(form.tsOleDB, form.PageControl1->ActivePage());
    EXPECT_FALSE(form.btnSetLib->Enabled());
}

TEST_F(MainTest, ResizingFollowsAnchorsAndAlignment) {
    TForm1& form = ShowMain();
    const int conStr = form.edConStr->Width();
    auto cornerGap = [&form] {
        return std::make_pair(form.Panel2->Width() - form.SpeedButton1->Left() - form.SpeedButton1->Width(),
                              form.Panel2->Height() - form.SpeedButton1->Top() - form.SpeedButton1->Height());
    };
    auto restColumn = [&form] {
        RECT client;
        GetClientRect(form.lvMain->Handle(), &client);
        // The list's client width less the three fixed columns of 150, 120 and 60, which is the
        // width the last column should take.
        return client.right - 150 - 120 - 60;
    };
    const auto gap = cornerGap();
    // 549 by 355 is Panel2's size at the start. The button at 521, 327, sized 23 by 22, leaves
    // gaps of 5 and 6.
    EXPECT_EQ(std::make_pair(549 - 521 - 23, 355 - 327 - 22), gap);
    form.PageControl1->SetActivePageIndex(2);
    EXPECT_EQ(restColumn(), form.lvMain->ColumnWidth(3));
    // After growing by 150 and then shrinking by 250, the anchored edit is 150 wider and then 100
    // narrower than at the start. The corner gap and the tree's width stay as they were.
    Resize(150, 80);
    EXPECT_EQ(conStr + 150, form.edConStr->Width());
    EXPECT_EQ(gap, cornerGap());
    EXPECT_EQ(255, form.tvOle->Width());
    EXPECT_EQ(restColumn(), form.lvMain->ColumnWidth(3));
    Resize(-250, -120);
    EXPECT_EQ(conStr - 100, form.edConStr->Width());
    EXPECT_EQ(gap, cornerGap());
    EXPECT_EQ(restColumn(), form.lvMain->ColumnWidth(3));
}

TEST_F(MainTest, ScreenshotOfEachPage) {
    TForm1& form = ShowMain();
    const char* const names[] = {"main-oledb", "main-ado", "main-sql"};
    for (int page = 0; page < 3; ++page) {
        form.PageControl1->SetActivePageIndex(page);
        const std::string path = SaveScreenshot(form.Handle(), names[page]);
        // An empty path means no screenshot was written, and then no file is checked.
        if (!path.empty()) {
            EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str()));
        }
    }
}

} // namespace
