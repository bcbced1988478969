// From a window to its control, and the messages that reach a control's window, on a real form:
// own-class windows, subclassed system controls, a procedure that another library installs over
// ours, and the form's tooltips.
#include "winui/forms/Application.h"
#include "winui/controls/Edit.h"
#include "tests/support/DialogScript.h"
#include "tests/support/GuiTest.h"
#include "winui/controls/ListView.h"
#include "winui/controls/Panel.h"
#include "winui/controls/SpeedButton.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <memory>
#include <string>

namespace {

class THandleForm : public TForm {
  public:
    THandleForm() {
        LoadLayout({"HandleForm",
                    "Handles",
                    {40, 40, 420, 300},
                    "Position=poDesigned",
                    {
                        Ctl<TPanel>(&THandleForm::Box, "Box", "", {0, 0, 412, 260}, "",
                                    "Align=alClient; BevelOuter=bvNone; TabOrder=0"),
                        Ctl<TEdit>(&THandleForm::Name, "Name", "Box", {8, 8, 200, 21}, "", "TabOrder=0"),
                        Ctl<TListView>(&THandleForm::List, "List", "Box", {8, 40, 300, 200}, "",
                                       "ViewStyle=vsReport; Columns=Name:100; ReadOnly=True; "
                                       "Hint=Double click to pick; ShowHint=True; TabOrder=1"),
                        Ctl<TSpeedButton>(&THandleForm::Pick, "Pick", "Box", {320, 40, 25, 25}, "",
                                          "Hint=Pick one...; ShowHint=True"),
                    }});
    }
    TPanel* Box = nullptr;
    TEdit* Name = nullptr;
    TListView* List = nullptr;
    TSpeedButton* Pick = nullptr;
};

// A procedure of another library installed over ours, as comctl32 installs its own.
LRESULT CALLBACK PassOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    return DefSubclassProc(window, message, wParam, lParam);
}
constexpr UINT_PTR kPassOnId = 77;

class ControlHandleTest : public TGuiTest {
  protected:
    void SetUp() override {
        TGuiTest::SetUp();
        FForm = std::make_unique<THandleForm>();
        FForm->Show();
        PumpMessages();
    }
    void TearDown() override {
        FForm.reset();
        TGuiTest::TearDown();
    }
    THandleForm& Form() { return *FForm; }
    // What the list's parent does with a double-click notice from the list.
    void NotifyDoubleClick() {
        NMHDR notice{};
        notice.hwndFrom = Form().List->Handle();
        notice.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(Form().List->Handle()));
        notice.code = static_cast<UINT>(NM_DBLCLK);
        SendMessageA(Form().Box->Handle(), WM_NOTIFY, notice.idFrom, reinterpret_cast<LPARAM>(&notice));
    }

  private:
    std::unique_ptr<THandleForm> FForm;
};

TEST_F(ControlHandleTest, EachWindowLeadsToItsControl) {
    EXPECT_EQ(&Form(), TControl::FromHandle(Form().Handle()));
    EXPECT_EQ(Form().Box, TControl::FromHandle(Form().Box->Handle()));
    EXPECT_EQ(Form().Name, TControl::FromHandle(Form().Name->Handle()));
    EXPECT_EQ(Form().List, TControl::FromHandle(Form().List->Handle()));
    EXPECT_EQ(nullptr, TControl::FromHandle(nullptr));
    // Windows of the system's that are no control of ours: the list's header, a window made
    // directly, the desktop.
    EXPECT_EQ(nullptr, TControl::FromHandle(ListView_GetHeader(Form().List->Handle())));
    const HWND plain = CreateWindowExA(0, "STATIC", "plain", WS_CHILD, 0, 0, 10, 10, Form().Box->Handle(),
                                       nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(nullptr, TControl::FromHandle(plain));
    DestroyWindow(plain);
    EXPECT_EQ(nullptr, TControl::FromHandle(GetDesktopWindow()));
}

TEST_F(ControlHandleTest, AProcedureInstalledOverOursKeepsTheControlAndItsMessages) {
    const HWND list = Form().List->Handle();
    ASSERT_TRUE(SetWindowSubclass(list, PassOn, kPassOnId, 0));
    EXPECT_EQ(Form().List, TControl::FromHandle(list));
    int doubleClicks = 0;
    Form().List->OnDblClick = [&](TObject*) { ++doubleClicks; };
    NotifyDoubleClick();
    EXPECT_EQ(1, doubleClicks);
    // The system control still answers through both procedures.
    TListItem* row = Form().List->Items().Add();
    row->SetCaption("first");
    EXPECT_EQ("first", Form().List->Items()[0]->Caption());
    RemoveWindowSubclass(list, PassOn, kPassOnId);
    EXPECT_EQ(Form().List, TControl::FromHandle(list));
    NotifyDoubleClick();
    EXPECT_EQ(2, doubleClicks);
}

// A control freed while its window lives on, with another procedure over ours: the window
// still works as the system's edit, and leads to no control.
TEST_F(ControlHandleTest, AWindowOutlivingItsControlIsTheSystemsAgain) {
    auto edit = std::make_unique<TEdit>();
    edit->SetName("Loose");
    edit->SetParent(Form().Box);
    edit->SetDesignPlace({8, 250, 100, 21});
    edit->CreateHandle(500);
    const HWND window = edit->Handle();
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(SetWindowSubclass(window, PassOn, kPassOnId, 0));
    edit.reset();
    EXPECT_EQ(nullptr, TControl::FromHandle(window));
    SetWindowTextA(window, "still an edit");
    EXPECT_EQ("still an edit", WindowText(window));
    RemoveWindowSubclass(window, PassOn, kPassOnId);
    DestroyWindow(window);
}

// The tooltip sees the mouse over the control it explains, windowed or painted by itself, and
// shows the hint once the mouse rests there.
TEST_F(ControlHandleTest, TheHintShowsWhenTheMouseRestsOnTheControl) {
    const HWND tooltip = Form().ToolTipHandle();
    ASSERT_NE(nullptr, tooltip);
    const struct {
        TControl* Control;
        const char* Hint;
    } cases[] = {{Form().List, "Double click to pick"}, {Form().Pick, "Pick one..."}};
    for (const auto& hinted : cases) {
        SCOPED_TRACE(hinted.Hint);
        SendMessageA(tooltip, TTM_POP, 0, 0);
        const HWND window = hinted.Control->Handle();
        RECT bounds;
        GetClientRect(window, &bounds);
        POINT middle{(bounds.right - bounds.left) / 2, (bounds.bottom - bounds.top) / 2};
        POINT onScreen = middle;
        ClientToScreen(window, &onScreen);
        ASSERT_TRUE(SetCursorPos(onScreen.x, onScreen.y));
        ASSERT_EQ(window, WindowFromPoint(onScreen));
        SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(middle.x, middle.y));
        ASSERT_TRUE(PumpUntil([tooltip] { return IsWindowVisible(tooltip) != FALSE; }));
        char text[256] = "";
        TTTOOLINFOA tool{};
        tool.cbSize = sizeof(tool);
        tool.lpszText = text;
        ASSERT_TRUE(SendMessageA(tooltip, TTM_GETCURRENTTOOLA, 0, reinterpret_cast<LPARAM>(&tool)));
        EXPECT_EQ(reinterpret_cast<UINT_PTR>(window), tool.uId);
        EXPECT_STREQ(hinted.Hint, text);
    }
}

} // namespace
