// The controls of the layer on a real form: layout, alignment and anchors, events.
#include "winui/forms/Application.h"
#include "winui/controls/CheckBox.h"
#include "winui/controls/Bevel.h"
#include "winui/controls/Edit.h"
#include "winui/controls/GroupBox.h"
#include "winui/controls/Image.h"
#include "tests/support/DialogScript.h"
#include "tests/support/GuiTest.h"
#include "winui/controls/ListView.h"
#include "winui/controls/Memo.h"
#include "winui/controls/PageControl.h"
#include "winui/controls/TabSheet.h"
#include "winui/controls/Panel.h"
#include "winui/controls/RadioGroup.h"
#include "tests/support/Screenshot.h"
#include "winui/controls/SpeedButton.h"
#include "winui/controls/Splitter.h"
#include "winui/controls/TreeView.h"

#include "base/Exceptions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

// Shows places in failure messages.
void PrintTo(const TPlace& place, std::ostream* out) {
    *out << "{" << place.Left << ", " << place.Top << ", " << place.Width << ", " << place.Height << "}";
}

namespace {

// Built from a layout table. Each row binds a member pointer, names the parent ("" is the form
// itself), and gives a place, a caption and a settings string. Bar sits on top, Tree on the left,
// Split beside it, and Details fills the rest; the other controls live inside Bar or Details.
class TControlsForm : public TForm {
  public:
    TControlsForm() {
        // Path's right anchor makes its width follow the form, and Corner's right and bottom
        // anchors make it move with the form. The tests below check both against the places given
        // here.
        LoadLayout(
            {"ControlsForm",
             "Controls",
             {20, 20, 640, 420},
             "Position=poDesigned",
             {
                 Ctl<TPanel>(&TControlsForm::Bar, "Bar", "", {0, 0, 632, 31}, "",
                             "Align=alTop; Color=clGray; BevelOuter=bvNone; TabOrder=0"),
                 Ctl<TSpeedButton>(&TControlsForm::Go, "Go", "Bar", {4, 4, 77, 22}, "Go",
                                   "Flat=True; Font.Color=clWhite; Cursor=crHandPoint"),
                 Ctl<TEdit>(&TControlsForm::Path, "Path", "Bar", {205, 8, 400, 15}, "",
                            "BorderStyle=bsNone; Anchors=[akLeft,akTop,akRight]; TabOrder=0"),
                 Ctl<TTreeView>(&TControlsForm::Tree, "Tree", "", {0, 31, 200, 362}, "",
                                "Align=alLeft; ReadOnly=True; HideSelection=False; TabOrder=1"),
                 Ctl<TSplitter>(&TControlsForm::Split, "Split", "", {200, 31, 3, 362}, "", "Beveled=True"),
                 Ctl<TPanel>(&TControlsForm::Details, "Details", "", {203, 31, 429, 362}, "",
                             "Align=alClient; BevelOuter=bvLowered; TabOrder=2"),
                 Ctl<TMemo>(&TControlsForm::Notes, "Notes", "Details", {8, 8, 200, 100}, "", "TabOrder=0"),
                 Ctl<TRadioGroup>(&TControlsForm::Choice, "Choice", "Details", {8, 116, 200, 100}, "Choice",
                                  "Items=One|Two|Three; TabOrder=1"),
                 Ctl<TCheckBox>(&TControlsForm::Tick, "Tick", "Details", {8, 224, 150, 17}, "Tick",
                                "TabOrder=2"),
                 Ctl<TListView>(&TControlsForm::List, "List", "Details", {216, 8, 205, 200}, "",
                                "ViewStyle=vsReport; Columns=Name:60|Place:50|Rest:AutoSize; RowSelect=True; "
                                "ReadOnly=True; Anchors=[akLeft,akTop,akRight]; TabOrder=3"),
                 Ctl<TSpeedButton>(&TControlsForm::Corner, "Corner", "Details", {400, 334, 23, 22}, "?",
                                   "Anchors=[akRight,akBottom]"),
             }});
    }
    // These start as nullptr, and LoadLayout fills them through the member pointers passed to Ctl.
    // The tests dereference them freely after construction.
    TPanel* Bar = nullptr;
    TSpeedButton* Go = nullptr;
    TEdit* Path = nullptr;
    TTreeView* Tree = nullptr;
    TSplitter* Split = nullptr;
    TPanel* Details = nullptr;
    TMemo* Notes = nullptr;
    TRadioGroup* Choice = nullptr;
    TCheckBox* Tick = nullptr;
    TListView* List = nullptr;
    TSpeedButton* Corner = nullptr;
};

// Each test gets a new, shown ControlsForm. PumpMessages runs the queued messages so alignment and
// first painting are done before any assertion reads a size.
class ControlsTest : public TGuiTest {
  protected:
    void SetUp() override {
        TGuiTest::SetUp();
        FForm = std::make_unique<TControlsForm>();
        FForm->Show();
        PumpMessages();
    }
    // The form is destroyed first, while the base class's state still stands, and the base
    // teardown runs after it.
    void TearDown() override {
        FForm.reset();
        TGuiTest::TearDown();
    }
    TControlsForm& Form() { return *FForm; }
    void Resize(int dx, int dy) { TGuiTest::Resize(Form().Handle(), dx, dy); }
    // The messages go straight to the control's window procedure with control-relative
    // coordinates. The real cursor never moves, and no message queue is involved.
    static void Click(TControl* control, int x, int y) {
        SendMessageA(control->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageA(control->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }

  private:
    std::unique_ptr<TControlsForm> FForm;
};

// Counts the live objects, to see that nodes free their data.
class TCounted : public TObject {
  public:
    // Bumps the caller's counter on creation and drops it in the destructor. The count therefore
    // equals the number of live instances, as long as the int outlives them all.
    explicit TCounted(int& alive) : FAlive(alive) { ++FAlive; }
    ~TCounted() override { --FAlive; }

  private:
    int& FAlive;
};

// Bar takes the top 31 pixels across the full client width. Tree fills the left 200 pixels below
// Bar, Split follows at 200, and Details starts at 200 + 3 = 203 and takes the remaining width.
TEST_F(ControlsTest, AlignedControlsShareTheirParent) {
    EXPECT_EQ(31, Form().Bar->Height());
    EXPECT_EQ(Form().ClientWidth(), Form().Bar->Width());
    EXPECT_EQ(31, Form().Tree->Top());
    EXPECT_EQ(200, Form().Tree->Width());
    EXPECT_EQ(Form().ClientHeight() - 31, Form().Tree->Height());
    EXPECT_EQ(200, Form().Split->Left());
    EXPECT_EQ(203, Form().Details->Left());
    EXPECT_EQ(Form().ClientWidth() - 203, Form().Details->Width());
    SaveScreenshot(Form().Handle(), "controls");
}

// The form grows by 100 × 50 and is then shrunk back. Anchored controls must follow both changes,
// while the left-aligned tree keeps its width.
TEST_F(ControlsTest, ResizingKeepsAnchorsAndAlignment) {
    const TPlace path = Form().Path->Place();
    const TPlace corner = Form().Corner->Place();
    const TPlace list = Form().List->Place();
    const int tree = Form().Tree->Width();
    Resize(100, 50);
    EXPECT_EQ(path.Left, Form().Path->Left());
    EXPECT_EQ(path.Width + 100, Form().Path->Width());
    EXPECT_EQ(corner.Left + 100, Form().Corner->Left());
    EXPECT_EQ(corner.Top + 50, Form().Corner->Top());
    EXPECT_EQ(list.Width + 100, Form().List->Width());
    EXPECT_EQ(tree, Form().Tree->Width());
    RECT details;
    GetClientRect(Form().Details->Handle(), &details);
    // The gap between Corner's right edge and the right edge of Details' client area must stay as
    // designed: 429 − 400 − 23 = 6 pixels.
    EXPECT_EQ(429 - 400 - 23, details.right - Form().Corner->Left() - Form().Corner->Width());
    Resize(-100, -50);
    EXPECT_EQ(path.Width, Form().Path->Width());
    EXPECT_EQ(corner.Left, Form().Corner->Left());
}

TEST_F(ControlsTest, TheAutoSizeColumnTakesTheRemainingWidth) {
    // The width the third column should get is the list's client width minus the first two
    // columns. For example, a client width of 201 leaves 201 − 60 − 50 = 91.
    auto rest = [this] {
        RECT client;
        GetClientRect(Form().List->Handle(), &client);
        return client.right - Form().List->ColumnWidth(0) - Form().List->ColumnWidth(1);
    };
    EXPECT_EQ(60, Form().List->ColumnWidth(0));
    EXPECT_EQ(50, Form().List->ColumnWidth(1));
    EXPECT_EQ(rest(), Form().List->ColumnWidth(2));
    const int before = Form().List->ColumnWidth(2);
    // Widening the form by 120 widens the list by 120 through its right anchor. All of that must
    // go to the auto-size column, while the fixed columns stay at 60 and 50.
    Resize(120, 0);
    EXPECT_EQ(before + 120, Form().List->ColumnWidth(2));
    EXPECT_EQ(rest(), Form().List->ColumnWidth(2));
}

// OnChange fires only when the text actually changes. Setting the same text again is silent, and
// emptying non-empty text counts as a change.
TEST_F(ControlsTest, EditChangeFiresForNewTextsOnly) {
    int changes = 0;
    Form().Path->OnChange = [&](TObject* sender) {
        EXPECT_EQ(Form().Path, sender);
        ++changes;
    };
    Form().Path->SetText("dbnetlib");
    EXPECT_EQ(1, changes);
    Form().Path->SetText("dbnetlib");
    EXPECT_EQ(1, changes);
    Form().Path->SetText("");
    EXPECT_EQ(2, changes);
    Form().Path->SetFocus();
    // A typed character fires OnChange as well. Because the edit was empty, the text becomes just
    // "x".
    SendMessageA(Form().Path->Handle(), WM_CHAR, 'x', 1);
    EXPECT_EQ(3, changes);
    EXPECT_EQ("x", Form().Path->Text());
}

// Node data added with AddChildObject belongs to the node. Clear frees it, selection changes
// report the new node, and nodes still present when the form goes are freed with it.
TEST_F(ControlsTest, TreeNodesOwnTheirDataAndReportSelection) {
    int alive = 0;
    std::vector<TTreeNode*> changes;
    Form().Tree->OnChange = [&](TObject*, TTreeNode* node) { changes.push_back(node); };
    TTreeNodes& items = Form().Tree->Items();
    TTreeNode* first = items.AddChildObject(nullptr, "Microsoft OLE DB Provider for ODBC Drivers",
                                            std::make_unique<TCounted>(alive));
    TTreeNode* second = items.AddChildObject(nullptr, "N/A", std::make_unique<TCounted>(alive));
    EXPECT_EQ(2, alive);
    EXPECT_EQ(2, items.Count());
    EXPECT_EQ("N/A", second->Text());
    EXPECT_EQ(nullptr, Form().Tree->Selected());
    Form().Tree->SetSelected(second);
    EXPECT_EQ(second, Form().Tree->Selected());
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(second, changes.back());
    // Data hands back the very object given to AddChildObject, so the cast to TCounted succeeds.
    EXPECT_NE(nullptr, dynamic_cast<TCounted*>(first->Data()));
    changes.clear();
    items.Clear();
    EXPECT_EQ(0, alive);
    EXPECT_EQ(0, items.Count());
    EXPECT_EQ(nullptr, Form().Tree->Selected());
    for (TTreeNode* node : changes)
        EXPECT_EQ(nullptr, node); // a change during the removal names no node
    items.AddChildObject(nullptr, "kept until the form goes", std::make_unique<TCounted>(alive));
    // Destroying the form here must free the third node's data. SetUp is then called again so the
    // fixture's own TearDown, run after the test, finds a form to release.
    TearDown();
    EXPECT_EQ(0, alive);
    SetUp();
}

TEST_F(ControlsTest, ListRowsHoldCaptionSubItemsAndImageIndex) {
    TListItems& items = Form().List->Items();
    TListItem* row = items.Add();
    row->SetCaption("DBNETLIB");
    row->SubItems().Add("C:\\windows\\system32\\DBNETLIB.DLL");
    row->SubItems().Add("2000.85.1117.0");
    // A new row starts at image index 0, and −1 can be set and read back.
    EXPECT_EQ(0, row->ImageIndex());
    row->SetImageIndex(-1);
    EXPECT_EQ(-1, row->ImageIndex());
    TListItem* other = items.Add();
    other->SetCaption("DBMSSOCN");
    EXPECT_EQ(2, items.Count());
    EXPECT_EQ("DBNETLIB", items[0]->Caption());
    EXPECT_EQ(2, row->SubItems().Count());
    EXPECT_EQ("2000.85.1117.0", row->SubItems()[1]);
    EXPECT_EQ(nullptr, Form().List->Selected());

    int doubleClicks = 0;
    Form().List->OnDblClick = [&](TObject*) { ++doubleClicks; };
    // LVM_GETITEMRECT takes its request code in the rectangle's left member. Row 1 is the second
    // row, `other`.
    RECT bounds{LVIR_BOUNDS, 0, 0, 0};
    SendMessageA(Form().List->Handle(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&bounds));
    // The point is 10 pixels into that row, at its vertical middle.
    const LPARAM point = MAKELPARAM(bounds.left + 10, (bounds.top + bounds.bottom) / 2);
    SendMessageA(Form().List->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageA(Form().List->Handle(), WM_LBUTTONUP, 0, point);
    // Down, up, double-click, up is the order in which the system delivers a double click, so
    // OnDblClick must fire once and the clicked row must end up selected.
    SendMessageA(Form().List->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, point);
    SendMessageA(Form().List->Handle(), WM_LBUTTONUP, 0, point);
    PumpMessages();
    EXPECT_EQ(1, doubleClicks);
    EXPECT_EQ(other, Form().List->Selected());
}

// The pixels of the area of the window that are nearly black: drawn text.
int DarkPixels(HWND window, const RECT& area) {
    HDC dc = GetDC(window);
    int dark = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF pixel = GetPixel(dc, x, y);
            // Pixels outside the clipped window read as CLR_INVALID and are skipped. Anything
            // under 64 in all three channels counts as dark text.
            if (pixel != CLR_INVALID && GetRValue(pixel) < 64 && GetGValue(pixel) < 64 &&
                GetBValue(pixel) < 64)
                ++dark;
        }
    ReleaseDC(window, dc);
    return dark;
}

// The dark pixels of the row's caption in the list.
int DarkPixelsOfRow(const TListView& list, int row) {
    // LVIR_LABEL in the left member asks for the caption's rectangle only, so the row's icon is
    // not counted.
    RECT bounds{LVIR_LABEL, 0, 0, 0};
    SendMessageA(list.Handle(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
    return DarkPixels(list.Handle(), bounds);
}

// The dark pixels of the node's text in the tree.
int DarkPixelsOfNode(const TTreeView& tree, const TTreeNode& node) {
    // Zero-initialised, so only the first bytes carry the item handle copied in below.
    RECT bounds{};
    const HTREEITEM item = node.ItemId();
    std::memcpy(&bounds, &item, sizeof item); // the item goes in, its text's rectangle comes out
    SendMessageA(tree.Handle(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&bounds));
    return DarkPixels(tree.Handle(), bounds);
}

// Counts dark pixels over the whole client area, which catches any node text at all, even when no
// single node's rectangle is known.
int DarkPixelsOfTree(const TTreeView& tree) {
    RECT client;
    GetClientRect(tree.Handle(), &client);
    return DarkPixels(tree.Handle(), client);
}

// Updates nest. Rows added while an update is open stay undrawn until the last matching EndUpdate;
// an inner EndUpdate draws nothing.
TEST_F(ControlsTest, RowsAddedInAnUpdateAreDrawnWhenTheOutermostUpdateEnds) {
    TListView& list = *Form().List;
    TListItems& items = list.Items();
    items.BeginUpdate();
    items.BeginUpdate();
    items.Add()->SetCaption("MMMMMM");
    items.Add()->SetCaption("WWWWWW");
    items[0]->SetImageIndex(-1);
    PaintNow(Form().Handle());
    // Both updates are still open, so the painted row must show no dark pixels.
    EXPECT_EQ(0, DarkPixelsOfRow(list, 0));

    items.EndUpdate();
    PaintNow(Form().Handle());
    EXPECT_EQ(0, DarkPixelsOfRow(list, 1)) << "the inner end must not draw";

    items.EndUpdate();
    PaintNow(Form().Handle());
    // More than 20 dark pixels in each caption shows the six-letter captions were actually drawn
    // after the outer EndUpdate.
    EXPECT_GT(DarkPixelsOfRow(list, 0), 20);
    EXPECT_GT(DarkPixelsOfRow(list, 1), 20);
    EXPECT_EQ(2, items.Count());
    EXPECT_EQ("WWWWWW", items[1]->Caption());
    EXPECT_EQ(-1, items[0]->ImageIndex());

    // Unmatched ends are ignored; later rows draw at once.
    items.EndUpdate();
    items.Add()->SetCaption("MMMMMM");
    PaintNow(Form().Handle());
    EXPECT_GT(DarkPixelsOfRow(list, 2), 20);
}

// The tree version of the nested update rule. It also checks that clearing inside an update leaves
// nothing drawn, and that a stray EndUpdate is ignored.
TEST_F(ControlsTest, NodesAddedInAnUpdateAreDrawnWhenTheOutermostUpdateEnds) {
    TTreeView& tree = *Form().Tree;
    TTreeNodes& nodes = tree.Items();
    nodes.BeginUpdate();
    nodes.BeginUpdate();
    TTreeNode* first = nodes.AddChild(nullptr, "MMMMMM");
    TTreeNode* second = nodes.AddChild(nullptr, "WWWWWW");
    PaintNow(Form().Handle());
    EXPECT_EQ(0, DarkPixelsOfTree(tree));

    nodes.EndUpdate();
    PaintNow(Form().Handle());
    EXPECT_EQ(0, DarkPixelsOfTree(tree)) << "the inner end must not draw";

    nodes.EndUpdate();
    PaintNow(Form().Handle());
    EXPECT_GT(DarkPixelsOfNode(tree, *first), 20);
    EXPECT_GT(DarkPixelsOfNode(tree, *second), 20);
    EXPECT_EQ(2, nodes.Count());
    EXPECT_EQ("WWWWWW", nodes.Item(1)->Text());

    // Clearing in an update leaves the tree drawn empty at the end.
    {
        // The test relies on this object opening an update that the block's end closes. The paint
        // below must then see the tree after both clears, with no leftover text.
        const TTreeNodesUpdate update(nodes);
        nodes.Clear();
        nodes.AddChild(nullptr, "MMMMMM");
        nodes.Clear();
    }
    PaintNow(Form().Handle());
    EXPECT_EQ(0, DarkPixelsOfTree(tree));

    // Unmatched ends are ignored; later nodes draw at once.
    nodes.EndUpdate();
    TTreeNode* later = nodes.AddChild(nullptr, "MMMMMM");
    PaintNow(Form().Handle());
    EXPECT_GT(DarkPixelsOfNode(tree, *later), 20);
}

// SetItemIndex fires OnClick only when the index changes. A user click via BM_CLICK also fires it
// and moves the index, and −1 clears every check.
TEST_F(ControlsTest, RadioGroupItemIndexAndClicks) {
    int clicks = 0;
    TRadioGroup& group = *Form().Choice;
    group.OnClick = [&](TObject*) { ++clicks; };
    EXPECT_EQ(3, group.Items().Count());
    EXPECT_EQ(-1, group.ItemIndex());
    group.SetItemIndex(2);
    EXPECT_EQ(1, clicks);
    EXPECT_EQ(BST_CHECKED, SendMessageA(group.ItemHandle(2), BM_GETCHECK, 0, 0));
    group.SetItemIndex(2);
    EXPECT_EQ(1, clicks);
    SendMessageA(group.ItemHandle(0), BM_CLICK, 0, 0);
    EXPECT_EQ(2, clicks);
    EXPECT_EQ(0, group.ItemIndex());
    EXPECT_EQ(BST_UNCHECKED, SendMessageA(group.ItemHandle(2), BM_GETCHECK, 0, 0));
    group.SetItemIndex(-1);
    EXPECT_EQ(2, clicks);
    EXPECT_EQ(BST_UNCHECKED, SendMessageA(group.ItemHandle(0), BM_GETCHECK, 0, 0));
    // The item is "Two", yet the lookup of "two" must find index 1, so IndexOf must match
    // regardless of letter case.
    EXPECT_EQ(1, group.Items().IndexOf("two"));
}

// The keyboard reaches a radio group and walks it as the system's dialogs have it: with no item
// checked the first item is the tab stop, and reaching it chooses nothing; the arrow keys move
// among the items, checking each, and never leave the group; Tab leaves it from the checked item.
TEST_F(ControlsTest, TheKeyboardReachesAndWalksARadioGroup) {
    TRadioGroup& group = *Form().Choice;
    int clicks = 0;
    group.OnClick = [&](TObject*) { ++clicks; };
    // PressKey returns a callable that is applied to the form's window. The pump that follows lets
    // the dialog navigation and focus changes finish before the step is checked.
    const auto press = [this](WPARAM key, BYTE modifier) {
        PressKey(key, modifier)(Form().Handle());
        PumpMessages();
    };
    Form().Notes->SetFocus();
    const HWND memo = Form().Notes->Handle();
    const HWND tick = Form().Tick->Handle();
    // Each row gives the key, an optional modifier held with it, the window that must then have
    // focus, and the index that must be checked. The inner loop also confirms that every other
    // item is unchecked.
    const struct {
        const char* Keys;
        WPARAM Key;
        BYTE Modifier;
        HWND Focused;
        int Checked;
    } steps[] = {
        {"Tab from the memo", VK_TAB, 0, group.ItemHandle(0), -1},
        {"Tab", VK_TAB, 0, tick, -1},
        {"Shift+Tab", VK_TAB, VK_SHIFT, group.ItemHandle(0), -1},
        {"Shift+Tab to the memo", VK_TAB, VK_SHIFT, memo, -1},
        {"Tab again", VK_TAB, 0, group.ItemHandle(0), -1},
        {"Down", VK_DOWN, 0, group.ItemHandle(1), 1},
        {"Down", VK_DOWN, 0, group.ItemHandle(2), 2},
        {"Down on the last item", VK_DOWN, 0, group.ItemHandle(0), 0},
        {"Up on the first item", VK_UP, 0, group.ItemHandle(2), 2},
        {"Left", VK_LEFT, 0, group.ItemHandle(1), 1},
        {"Right", VK_RIGHT, 0, group.ItemHandle(2), 2},
        {"Tab from the checked item", VK_TAB, 0, tick, 2},
        {"Up on the check box leaves the items alone", VK_UP, 0, tick, 2},
        {"Shift+Tab back to the checked item", VK_TAB, VK_SHIFT, group.ItemHandle(2), 2},
        {"Down from there", VK_DOWN, 0, group.ItemHandle(0), 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Keys);
        press(step.Key, step.Modifier);
        EXPECT_EQ(step.Focused, GetFocus());
        EXPECT_EQ(step.Checked, group.ItemIndex());
        for (int i = 0; i < group.Items().Count(); ++i) {
            EXPECT_EQ(i == step.Checked ? BST_CHECKED : BST_UNCHECKED,
                      SendMessageA(group.ItemHandle(i), BM_GETCHECK, 0, 0))
                << i;
        }
    }
    // Seven steps moved the check with an arrow key: three Downs, one Up, Left, Right, and the
    // final Down. Tab steps and the Up on the check box add no clicks.
    EXPECT_EQ(7, clicks); // once for each item the arrows checked
    // Focusing the group itself focuses its checked item, or the first when none is checked.
    for (const int checked : {1, -1}) {
        group.SetItemIndex(checked);
        Form().Tick->SetFocus();
        group.SetFocus();
        EXPECT_EQ(group.ItemHandle(checked < 0 ? 0 : checked), GetFocus()) << checked;
        EXPECT_EQ(checked, group.ItemIndex());
    }
}

TEST_F(ControlsTest, MemoLinesAndCheckBox) {
    TMemoLines& lines = Form().Notes->Lines();
    EXPECT_EQ(0, lines.Count());
    lines.Add(">Connecting to SQL Server...");
    // A string containing "\r\n" becomes two lines, so the two Adds give three lines, and the
    // third is the text after the break.
    lines.Add(">Server uses DBMSSOCN\r\n>This is TCP/IP Sockets connection.");
    EXPECT_EQ(3, lines.Count());
    EXPECT_EQ(">This is TCP/IP Sockets connection.", lines[2]);
    lines.Clear();
    EXPECT_EQ(0, lines.Count());

    int clicks = 0;
    Form().Tick->OnClick = [&](TObject*) { ++clicks; };
    EXPECT_FALSE(Form().Tick->Checked());
    // BM_CLICK toggles the unchecked box to checked and fires OnClick once.
    SendMessageA(Form().Tick->Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(Form().Tick->Checked());
    EXPECT_EQ(1, clicks);
}

// A speed button fires OnClick only while enabled, leaves focus on Path, and counts only a press
// released inside it.
TEST_F(ControlsTest, SpeedButtonsClickWhenEnabledAndTakeNoFocus) {
    int clicks = 0;
    Form().Go->OnClick = [&](TObject*) { ++clicks; };
    Form().Path->SetFocus();
    Click(Form().Go, 10, 10);
    EXPECT_EQ(1, clicks);
    EXPECT_TRUE(Form().Path->Focused());
    Form().Go->SetEnabled(false);
    EXPECT_FALSE(Form().Go->Enabled());
    Click(Form().Go, 10, 10);
    EXPECT_EQ(1, clicks);
    Form().Go->SetEnabled(true);
    Click(Form().Go, 10, 10);
    EXPECT_EQ(2, clicks);
    // A press that leaves the button before release is no click.
    SendMessageA(Form().Go->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    // The move to x = 200 takes the pointer off the 77-pixel-wide button before the release, so no
    // click may be counted.
    SendMessageA(Form().Go->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 10));
    SendMessageA(Form().Go->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(200, 10));
    EXPECT_EQ(2, clicks);
}

// The splitter resizes Tree. Pressing at x = 1 and moving to x = 41 drags it 40 pixels, so Tree
// grows to 200 + 40 = 240, Split moves to 240, and Details starts at 243.
TEST_F(ControlsTest, DraggingTheSplitterResizesTheTree) {
    EXPECT_EQ(Form().Tree, Form().Split->ResizedControl());
    SendMessageA(Form().Split->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 50));
    SendMessageA(Form().Split->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(41, 50));
    SendMessageA(Form().Split->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(1, 50));
    EXPECT_EQ(240, Form().Tree->Width());
    EXPECT_EQ(240, Form().Split->Left());
    EXPECT_EQ(243, Form().Details->Left());
    const int treeWidth = Form().Tree->Width();
    // Widening the form afterwards must not undo the dragged width.
    Resize(80, 0);
    EXPECT_EQ(treeWidth, Form().Tree->Width());
}

// A form made of the rows a test gives.
class TLayoutForm : public TForm {
  public:
    // Builds a 400 × 300 form with no extra settings from the rows a test passes. Construction
    // raises if the rows are refused.
    explicit TLayoutForm(std::vector<TLayoutRow> rows) {
        LoadLayout({"LayoutForm", "Layout", {0, 0, 400, 300}, "", std::move(rows)});
    }
};

TEST_F(ControlsTest, GroupBoxPanelAutoSizeAndImage) {
    TLayoutForm form({
        Ctl<TGroupBox>("Group", "", {0, 0, 300, 200}, "Test Connection", "Align=alTop"),
        Ctl<TBevel>("Line", "Group", {2, 15, 296, 100}, "", "Align=alTop; Shape=bsBottomLine"),
        Ctl<TPanel>("Strip", "", {0, 200, 300, 40}, "",
                    "Align=alTop; AutoSize=True; BevelOuter=bvNone; BorderWidth=3"),
        Ctl<TEdit>("Name", "Strip", {128, 6, 233, 15}, "", "BorderStyle=bsNone"),
        Ctl<TSpeedButton>("Set", "Strip", {366, 3, 23, 19}, "<", ""),
        Ctl<TImage>("Picture", "", {7, 250, 10, 10}, "", "AutoSize=True"),
    });
    // Aligned inside the group's frame, below its caption (a line of MS Sans Serif 8, and 2).
    const int groupWidth = form.FindControl<TGroupBox>("Group")->Width();
    // The bevel keeps its top of 15 and height of 100 but takes the group's width minus 2 on each
    // side. For the 300-wide group that gives 296, as in the row.
    EXPECT_EQ((TPlace{2, 15, groupWidth - 4, 100}), form.FindControl<TBevel>("Line")->Place());
    // The strip fits its highest control: 3 + 19, and the border of 3.
    EXPECT_EQ(25, form.FindControl<TPanel>("Strip")->Height());
    // AutoSize makes the image take the size of the icon it shows. The 10 × 10 from the row is
    // replaced by the system's icon metrics.
    auto* picture = form.FindControl<TImage>("Picture");
    picture->SetIcon(LoadIcon(nullptr, IDI_QUESTION));
    EXPECT_NE(nullptr, picture->Icon());
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), picture->Width());
    EXPECT_EQ(GetSystemMetrics(SM_CYICON), picture->Height());
}

// A child window asked to close (as a multi-line edit asks its parent on Esc) leaves the question
// to its form and stays, with everything inside it.
TEST_F(ControlsTest, ChildrenAskedToCloseLeaveItToTheirForm) {
    // Five levels of nesting: page control, sheet, group box, panel, memo. Each is sent WM_CLOSE
    // in turn.
    TLayoutForm form({
        Ctl<TPageControl>("Pages", "", {0, 0, 400, 300}, "", "Align=alClient; ActivePage=Sheet"),
        Ctl<TTabSheet>("Sheet", "Pages", {4, 24, 392, 272}, "Sheet", ""),
        Ctl<TGroupBox>("Group", "Sheet", {0, 0, 300, 200}, "Group", ""),
        Ctl<TPanel>("Strip", "Group", {8, 20, 280, 100}, "", ""),
        Ctl<TMemo>("Notes", "Strip", {4, 4, 200, 60}, "", ""),
    });
    int closeQueries = 0;
    form.OnCloseQuery = [&](TObject*, bool& canClose) {
        ++closeQueries;
        canClose = false;
    };
    form.Show();
    const char* const children[] = {"Pages", "Sheet", "Group", "Strip", "Notes"};
    for (const char* name : children) {
        SendMessageA(form.FindControl<TControl>(name)->Handle(), WM_CLOSE, 0, 0);
        PumpMessages();
    }
    for (const char* name : children)
        EXPECT_TRUE(IsWindow(form.FindControl<TControl>(name)->Handle())) << name;
    // Each of the five closes reaches the form's OnCloseQuery once. The handler refuses every
    // time, so the form and all its children stay.
    EXPECT_EQ(closeQueries, 5);
    EXPECT_TRUE(IsWindowVisible(form.Handle()));
}

// Layouts that the builder refuses, each with the message that names the fault.

TEST_F(ControlsTest, FaultyLayoutsRaise) {
    // Each case pairs rows that LoadLayout must reject with the exact message the raised Exception
    // carries.
    const struct {
        std::vector<TLayoutRow> Rows;
        const char* Message;
    } cases[] = {
        {{Ctl<TEdit>("E", "", {0, 0, 10, 10}, "", "Colour=clGray")},
         "Unknown layout setting 'Colour=clGray' of 'E'"},
        {{Ctl<TEdit>("E", "Nowhere", {0, 0, 10, 10}, "", "")}, "Unknown parent 'Nowhere' of 'E'"},
        {{Ctl<TEdit>("E", "", {}, "", ""), Ctl<TEdit>("E", "", {}, "", "")}, "Duplicate component 'E'"},
        {{Ctl<TEdit>("E", "", {}, "", "ReadOnly=Yes")}, "Invalid layout value 'Yes' for 'boolean'"},
        {{Ctl<TPanel>("P", "", {}, "", "BevelOuter=bvDeep")},
         "Invalid layout value 'bvDeep' for 'BevelOuter'"},
    };
    for (const auto& c : cases) {
        try {
            TLayoutForm form(c.Rows);
            // ADD_FAILURE does not stop the test, so the loop goes on to the remaining cases even
            // when one is not refused.
            ADD_FAILURE() << "no exception for " << c.Message;
        } catch (const Exception& error) {
            EXPECT_STREQ(c.Message, error.what());
        }
    }
}

} // namespace
