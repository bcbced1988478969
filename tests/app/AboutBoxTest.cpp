// The about box as a user meets it: the version text read from real version resources, the
// layout of the real window, the contact link driven by the real mouse pointer and by window
// messages, the request it hands to the shell, and the modal run from the main window's button.
#include "tests/support/DialogScript.h"
#include "tests/support/MessagePump.h"
#include "tests/support/Pixels.h"
#include "tests/support/Screenshot.h"
#include "app/About.h"

#include "winui/forms/Application.h"
#include "app/Main.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Joins the fixture directory supplied by the build and a file name with a slash, so
// "fx_netlib.dll" becomes PELK_FIXTURE_DIR + "/fx_netlib.dll".
std::string Fixture(const std::string& name) {
    return std::string(PELK_FIXTURE_DIR) + "/" + name;
}

// ---- version text ----

struct TVersionCase {
    const char* File; // "" for the running test program, stamped like pelk.exe
    const char* Text;
};

// The test is parameterised over TVersionCase, so each file and its expected text run as a
// separate test.
class VersionTextTest : public ::testing::TestWithParam<TVersionCase> {};

TEST_P(VersionTextTest, FileVersionPrintedUnsignedWithoutLeadingZeros) {
    const TVersionCase& c = GetParam();
    // *c.File reads the first character, so only the empty name takes the OwnFileName branch. The
    // path is streamed on failure to tell the cases apart.
    const std::string file = *c.File ? Fixture(c.File) : OwnFileName();
    EXPECT_EQ(GetVersionText(file), c.Text) << file;
}

// The text is major.minor Build(release.build) of the fixed file version: 2000,80,194,0 gives
// "2000.80 Build(194.0)", and any failure to read gives "unknown".
INSTANTIATE_TEST_SUITE_P(Files, VersionTextTest,
                         ::testing::Values(
                             // The program's own resource: 1.0.4.0 from the project version.
                             TVersionCase{"", "1.0 Build(4.0)"},
                             // 65535 is not negative; its product version 1.0.4.0 has no effect.
                             TVersionCase{"fx_bigversion.dll", "65535.0 Build(1.2)"},
                             // The fixed version 2000,80,194,0 counts, not the "2000.080.194.00" string.
                             TVersionCase{"fx_netlib.dll", "2000.80 Build(194.0)"},
                             TVersionCase{"fx_netlib_fixedver.dll", "1.2 Build(3.4)"},
                             // No version resource, no file: no made-up numbers.
                             TVersionCase{"fx_netlib_nover.dll", "unknown"},
                             TVersionCase{"no_such_file.dll", "unknown"}));

TEST(OwnFileVersionTest, DefaultsToTheRunningProgram) {
    // The sevens are sentinels: every output must be overwritten, so a call that left one
    // untouched fails.
    std::uint16_t major = 7, minor = 7, release = 7, build = 7;
    ASSERT_TRUE(GetOwnFileVersion(major, minor, release, build));
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 0);
    EXPECT_EQ(release, 4);
    EXPECT_EQ(build, 0);
    EXPECT_EQ(GetVersionText(), "1.0 Build(4.0)");
}

TEST(OwnFileVersionTest, UnreadableVersionGivesFalseAndZeros) {
    std::uint16_t major = 7, minor = 7, release = 7, build = 7;
    EXPECT_FALSE(GetOwnFileVersion(major, minor, release, build, Fixture("fx_netlib_nover.dll")));
    // The outputs are unsigned, so their sum is zero only when all four were set to zero.
    EXPECT_EQ(major + minor + release + build, 0);
}

TEST(OwnFileVersionTest, OwnFileNameIsTheFullPathOfTheProgram) {
    const std::string name = OwnFileName();
    char expected[MAX_PATH * 4] = {};
    // The buffer is zeroed and four times MAX_PATH long, so the reference name is terminated and
    // has room beyond MAX_PATH.
    GetModuleFileNameA(GetModuleHandleA(nullptr), expected, sizeof expected);
    EXPECT_EQ(name, expected);
    // A drive-qualified ":\" shows a full path rather than a bare file name.
    EXPECT_NE(name.find(":\\"), std::string::npos) << name;
}

// ---- helpers for real windows ----

// Lets the messages that wait run, with a few short pauses for those that follow them.
void PumpPending() {
    // The predicate turns true on its sixth evaluation, which limits the pumping to that many
    // rounds of PumpUntil.
    int rounds = 0;
    PumpUntil([&rounds] { return ++rounds > 5; });
}

// Returns the integer midpoint of the window rectangle in screen coordinates, which is the space
// SetCursorPos takes.
POINT ScreenCentre(const TControl& control) {
    RECT rect;
    GetWindowRect(control.Handle(), &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

RECT PlaceInParent(const TControl& control) {
    RECT rect;
    GetWindowRect(control.Handle(), &rect);
    // Treats the RECT as two POINTs and maps both from the screen to the parent's client area,
    // which are the coordinates the layout gives.
    MapWindowPoints(nullptr, GetParent(control.Handle()), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void ExpectPlainWhite(const TRxLabel& label) {
    // ColorToRGB turns colour constants into plain RGB values so they compare with RGB(), and a
    // style of 0 is an empty style set.
    EXPECT_EQ(ColorToRGB(label.Font().Color), RGB(255, 255, 255));
    EXPECT_EQ(label.Font().Style, 0u);
}

void ExpectBlueUnderlined(const TRxLabel& label) {
    EXPECT_EQ(ColorToRGB(label.Font().Color), RGB(0, 0, 255));
    EXPECT_EQ(label.Font().Style, static_cast<TFontStyles>(fsUnderline));
}

// A main window as in the program, so that the box has its owner and the shell its window.
class AboutBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Parks the pointer in the screen corner so that no test starts with it over the contact
        // link.
        SetCursorPos(0, 0);
        FApplication.SetTitle("PELK");
        // Form1 is used from here on as the box's owner and as the window passed to the shell.
        FApplication.CreateForm(Form1);
    }
    // Clears the global so that no later test sees this test's form.
    void TearDown() override { Form1 = nullptr; }

    TApplication FApplication;
};

// ---- layout ----

TEST_F(AboutBoxTest, LayoutPlacesEveryControl) {
    TAboutBox box;
    box.Show();
    PumpPending();
    EXPECT_EQ(box.Caption(), "About");
    EXPECT_EQ(box.BorderStyle(), TFormBorderStyle::bsDialog);
    EXPECT_EQ(GetWindowLongA(box.Handle(), GWL_STYLE) & WS_THICKFRAME, 0);
    RECT client;
    GetClientRect(box.Handle(), &client);
    EXPECT_EQ(client.right, 324);
    EXPECT_EQ(client.bottom, 153);
    EXPECT_EQ(GetWindow(box.Handle(), GW_OWNER), Form1->Handle());
    RECT window, screen;
    GetWindowRect(box.Handle(), &window);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &screen, 0);
    // Compares doubled centres, which are the sums of opposite edges, so nothing is rounded by
    // halving. A tolerance of 2 is one pixel of offset from the centre.
    EXPECT_LE(std::abs((window.left + window.right) - (screen.left + screen.right)), 2) << "centred across";
    EXPECT_LE(std::abs((window.top + window.bottom) - (screen.top + screen.bottom)), 2) << "centred down";

    struct TPlaceCase {
        const TControl* Control;
        RECT Expected;
    };
    // The expected rectangles are in each control's parent client coordinates, as PlaceInParent
    // returns them. The icon's 7,11 to 39,43 is 32 by 32.
    const TPlaceCase places[] = {
        {box.Panel1, {8, 8, 317, 117}},
        {box.ProgramIcon, {7, 11, 39, 43}},
        {box.ProductName, {75, 16, 234, 39}},
        {box.OKButton, {240, 124, 315, 148}},
    };
    for (const auto& p : places) {
        const RECT actual = PlaceInParent(*p.Control);
        EXPECT_TRUE(EqualRect(&actual, &p.Expected))
            << p.Control->Name() << " at " << actual.left << "," << actual.top << " to " << actual.right
            << "," << actual.bottom;
    }
    // The labels sized to their texts keep their corners; the contact label its width.
    struct TCornerCase {
        const TControl* Control;
        POINT Expected;
    };
    const TCornerCase corners[] = {
        {box.Version, {113, 48}}, {box.Notice, {77, 67}}, {box.Comments, {80, 82}}};
    // Only the corner is fixed for these labels. The parent check makes the corners
    // panel-relative, and a bottom below the top means a non-empty height.
    for (const auto& c : corners) {
        const RECT actual = PlaceInParent(*c.Control);
        EXPECT_EQ(actual.left, c.Expected.x) << c.Control->Name();
        EXPECT_EQ(actual.top, c.Expected.y) << c.Control->Name();
        EXPECT_GT(actual.bottom, actual.top) << c.Control->Name();
        EXPECT_EQ(GetParent(c.Control->Handle()), box.Panel1->Handle()) << c.Control->Name();
    }
    // The contact label keeps a fixed width of 151 pixels and wraps instead of growing.
    EXPECT_EQ(box.Comments->Width(), 151);
    EXPECT_TRUE(box.Comments->WordWrap());
    EXPECT_GT(box.Notice->Caption().size(), 0u);
    EXPECT_GT(box.Notice->Width(), 0);
    // The notice's right edge, left plus width, must not pass the panel's width.
    EXPECT_LE(box.Notice->Left() + box.Notice->Width(), box.Panel1->Width()) << "the notice fits the panel";
    EXPECT_EQ(GetParent(box.OKButton->Handle()), box.Handle());
    EXPECT_EQ(box.Panel1->TabOrder(), 0);
    EXPECT_EQ(box.OKButton->TabOrder(), 1);
}

TEST_F(AboutBoxTest, LayoutLooks) {
    // Reads properties only; the box is never shown.
    TAboutBox box;
    EXPECT_EQ(box.Panel1->Color(), clGray);
    EXPECT_EQ(box.Panel1->BevelInner(), TBevelCut::bvRaised);
    EXPECT_EQ(box.Panel1->BevelOuter(), TBevelCut::bvLowered);
    EXPECT_EQ(box.Panel1->BorderWidth(), 1);
    EXPECT_EQ(box.Panel1->Font().Name, "Arial");
    EXPECT_EQ(box.Panel1->Font().Height, -11);
    EXPECT_EQ(box.Panel1->Font().Charset, RUSSIAN_CHARSET);

    const TFont& product = box.ProductName->Font();
    EXPECT_EQ(box.ProductName->Caption(), "PELK");
    EXPECT_EQ(product.Name, "Tahoma");
    EXPECT_EQ(product.Height, -19);
    EXPECT_EQ(product.Style, static_cast<TFontStyles>(fsBold));
    EXPECT_EQ(ColorToRGB(product.Color), RGB(0, 0, 0));
    EXPECT_EQ(box.ProductName->ShadowColor(), clSilver);
    EXPECT_EQ(box.ProductName->ShadowSize(), 2);
    EXPECT_EQ(box.ProductName->ShadowPos(), TShadowPosition::spRightBottom);
    EXPECT_EQ(box.ProductName->Alignment(), static_cast<UINT>(DT_CENTER));
    EXPECT_FALSE(box.ProductName->AutoSize());

    // Each element is cast to const TControl* so that the braced list has one element type.
    for (const TControl* label :
         {static_cast<const TControl*>(box.Version), static_cast<const TControl*>(box.Notice),
          static_cast<const TControl*>(box.Comments)}) {
        EXPECT_EQ(label->Font().Name, "Arial") << label->Name();
        EXPECT_EQ(label->Font().Height, -11) << label->Name();
        EXPECT_EQ(ColorToRGB(label->Font().Color), RGB(255, 255, 255)) << label->Name();
    }
    ExpectPlainWhite(*box.Comments);
    EXPECT_EQ(box.Comments->ShadowSize(), 0);
    EXPECT_EQ(box.Comments->Cursor(), TCursor::crHandPoint);
    // WM_SETCURSOR with HTCLIENT and a mouse move stands for the pointer resting over the label's
    // client area. The label must answer by setting the hand cursor.
    SendMessageA(box.Comments->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(box.Comments->Handle()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND)) << "the pointer over the link is a hand";
    EXPECT_EQ(box.Comments->Caption(), "pelk@example.org");

    EXPECT_EQ(box.OKButton->Caption(), "OK");
    EXPECT_TRUE(box.OKButton->Default());
    EXPECT_EQ(box.OKButton->ModalResult(), mrOk);
}

TEST_F(AboutBoxTest, ProductNameShadowFallsTwoPixelsRightAndDown) {
    TAboutBox box;
    box.Show();
    PumpPending();
    int width = 0, height = 0;
    // Paints the label's client area into a pixel buffer. BoundsOf gives the box around the pixels
    // of one exact colour, and the assertions read right below left as no pixel found.
    const auto pixels = RenderClient(box.ProductName->Handle(), width, height);
    const RECT text = BoundsOf(pixels, width, RGB(0, 0, 0));
    const RECT shadow = BoundsOf(pixels, width, RGB(192, 192, 192));
    ASSERT_GE(text.right, text.left) << "no black text painted";
    ASSERT_GE(shadow.right, shadow.left) << "no silver shadow painted";
    EXPECT_EQ(shadow.right - text.right, 2);
    EXPECT_EQ(shadow.bottom - text.bottom, 2);
    // Centred: the text's margins left and right differ by at most the shadow and a pixel.
    const int leftMargin = text.left, rightMargin = width - 1 - shadow.right;
    // For example, text from 40 to 115 with the shadow's right edge at 117 in a label 159 wide
    // gives margins of 40 and 158-117=41, a difference of 1.
    EXPECT_LE(std::abs(leftMargin - rightMargin), 3) << leftMargin << " vs " << rightMargin;
}

// Four shadowed labels, one per shadow direction, black text with a silver 2-pixel shadow.
class TShadowForm : public TForm {
  public:
    TShadowForm() {
        // One shared property string is completed with each ShadowPos value, so the four labels
        // differ only in direction.
        const char* const look = "AutoSize=True; Font.Name=Tahoma; Font.Height=-19; Font.Style=[fsBold]; "
                                 "Font.Color=clBlack; ShadowColor=clSilver; ShadowSize=2; ShadowPos=";
        // The strings live in the array so that their c_str pointers stay valid while LoadLayout
        // runs.
        const std::string settings[] = {std::string(look) + "spLeftTop", std::string(look) + "spLeftBottom",
                                        std::string(look) + "spRightBottom",
                                        std::string(look) + "spRightTop"};
        // The labels sit 60 pixels apart, each with a zero size that AutoSize is left to set.
        LoadLayout({"ShadowForm",
                    "Shadows",
                    {0, 0, 0, 0},
                    "BorderStyle=bsDialog; ClientWidth=240; ClientHeight=60; Color=clGray",
                    {
                        Ctl<TRxLabel>(&TShadowForm::LeftTop, "LeftTop", "", {5, 5, 0, 0}, "PELK",
                                      settings[0].c_str()),
                        Ctl<TRxLabel>(&TShadowForm::LeftBottom, "LeftBottom", "", {65, 5, 0, 0}, "PELK",
                                      settings[1].c_str()),
                        Ctl<TRxLabel>(&TShadowForm::RightBottom, "RightBottom", "", {125, 5, 0, 0}, "PELK",
                                      settings[2].c_str()),
                        Ctl<TRxLabel>(&TShadowForm::RightTop, "RightTop", "", {185, 5, 0, 0}, "PELK",
                                      settings[3].c_str()),
                    }});
    }
    // These are the targets of the member pointers passed to Ctl; the test reads them after the
    // constructor returns.
    TRxLabel* LeftTop = nullptr;
    TRxLabel* LeftBottom = nullptr;
    TRxLabel* RightBottom = nullptr;
    TRxLabel* RightTop = nullptr;
};

TEST_F(AboutBoxTest, ShadowFallsTowardsItsDirection) {
    TShadowForm form;
    form.Show();
    PumpPending();
    struct TDirectionCase {
        const TRxLabel* Label;
        int Dx, Dy; // where the shadow lies from the text
    };
    const TDirectionCase cases[] = {
        {form.LeftTop, -2, -2}, {form.LeftBottom, -2, 2}, {form.RightBottom, 2, 2}, {form.RightTop, 2, -2}};
    for (const auto& c : cases) {
        int width = 0, height = 0;
        const auto pixels = RenderClient(c.Label->Handle(), width, height);
        const RECT text = BoundsOf(pixels, width, RGB(0, 0, 0));
        const RECT shadow = BoundsOf(pixels, width, RGB(192, 192, 192));
        ASSERT_GE(text.right, text.left) << c.Label->Name();
        ASSERT_GE(shadow.right, shadow.left) << c.Label->Name();
        // The edge of the shadow that sticks out from under the text is the one to measure.
        EXPECT_EQ(c.Dx > 0 ? shadow.right - text.right : shadow.left - text.left, c.Dx) << c.Label->Name();
        // For example, LeftTop has Dx and Dy of -2, so the line above compares shadow.left with
        // text.left and this one compares shadow.top with text.top, each expecting -2.
        EXPECT_EQ(c.Dy > 0 ? shadow.bottom - text.bottom : shadow.top - text.top, c.Dy) << c.Label->Name();
        // Sized to the text with room for its shadow: nothing is cut off.
        EXPECT_LT(std::max(text.right, shadow.right), width) << c.Label->Name();
        // Bounds are inclusive pixel indices, so the farthest painted column and row must stay
        // below width and height.
        EXPECT_LT(std::max(text.bottom, shadow.bottom), height) << c.Label->Name();
    }
}

// ---- the contact link ----

TEST_F(AboutBoxTest, ContactLinkFollowsThePointer) {
    TAboutBox box;
    box.Show();
    PumpPending();
    ExpectPlainWhite(*box.Comments);

    // Moves the actual pointer, so the label learns of it through its own mouse tracking, and then
    // waits until MouseInControl reports the entry.
    SetCursorPos(ScreenCentre(*box.Comments).x, ScreenCentre(*box.Comments).y);
    ASSERT_TRUE(PumpUntil([&] { return box.Comments->MouseInControl(); })) << "no mouse-enter";
    ExpectBlueUnderlined(*box.Comments);
    int width = 0, height = 0;
    // The render checks that blue reaches the screen, not only the font property.
    const auto blue = RenderClient(box.Comments->Handle(), width, height);
    const RECT painted = BoundsOf(blue, width, RGB(0, 0, 255));
    EXPECT_GE(painted.right, painted.left) << "the label is not painted blue";

    // A move over the panel whitens the text and keeps the underline.
    SendMessageA(box.Panel1->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 95));
    // The move went to panel point 20,95, left of the label's corner at 80,82, while the real
    // pointer still rests on the label.
    EXPECT_EQ(ColorToRGB(box.Comments->Font().Color), RGB(255, 255, 255));
    EXPECT_EQ(box.Comments->Font().Style, static_cast<TFontStyles>(fsUnderline));

    // Leaving the label onto the bare panel ends the underline.
    RECT panel;
    GetWindowRect(box.Panel1->Handle(), &panel);
    // This point is 20 pixels right of the panel's left edge and 12 above its bottom, outside the
    // label.
    SetCursorPos(panel.left + 20, panel.bottom - 12);
    ASSERT_TRUE(PumpUntil([&] { return !box.Comments->MouseInControl(); })) << "no mouse-leave";
    ExpectPlainWhite(*box.Comments);

    // And coming back turns it blue again.
    SetCursorPos(ScreenCentre(*box.Comments).x, ScreenCentre(*box.Comments).y);
    ASSERT_TRUE(PumpUntil([&] { return box.Comments->MouseInControl(); })) << "no second mouse-enter";
    ExpectBlueUnderlined(*box.Comments);
    // Moves off the box altogether; leaving that way must also reset the label.
    SetCursorPos(0, 0);
    ASSERT_TRUE(PumpUntil([&] { return !box.Comments->MouseInControl(); })) << "no mouse-leave off the box";
    ExpectPlainWhite(*box.Comments);
}

TEST_F(AboutBoxTest, PanelMoveKeepsAPlainLabelPlain) {
    TAboutBox box;
    box.Show();
    PumpPending();
    // The label was never entered, so a move over the panel must leave it plain.
    SendMessageA(box.Panel1->Handle(), WM_MOUSEMOVE, MK_SHIFT, MAKELPARAM(3, 3));
    ExpectPlainWhite(*box.Comments);
}

// Holds a copy of one shell call's arguments, kept as strings so they outlive the call.
struct TShellCall {
    HWND Owner = nullptr;
    std::string Operation, File, Parameters, Directory;
    INT Show = -1;
};

TEST_F(AboutBoxTest, ClickHandsExactlyTheLabelTextToTheShell) {
    TAboutBox box;
    box.Show();
    PumpPending();
    std::vector<TShellCall> calls;
    // Replaces the shell call with a recorder, so every request lands in calls.
    box.ShellExecuteProc = [&calls](HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters,
                                    LPCSTR directory, INT show) -> HINSTANCE {
        calls.push_back({owner, operation, file, parameters, directory, show});
        // As the shell answers when no mail program is registered.
        return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_NOASSOC));
    };
    // The layout's address, then texts that must pass untrimmed and unescaped.
    const std::string texts[] = {box.Comments->Caption(), "  spaced@example.org ",
                                 "a&b@example.org?subject=Hi there%20#x"};
    // Each text becomes the caption, and a press followed by a release on the label counts as one
    // click.
    for (const std::string& text : texts) {
        box.Comments->SetCaption(text);
        calls.clear();
        // Both messages at 2,2 in the label's client area are sent synchronously, so the click is
        // handled before the checks.
        SendMessageA(box.Comments->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        SendMessageA(box.Comments->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        ASSERT_EQ(calls.size(), 1u) << text;
        EXPECT_EQ(calls[0].Owner, Form1->Handle());
        EXPECT_EQ(calls[0].Operation, "open");
        EXPECT_EQ(calls[0].File, "mailto:" + text);
        EXPECT_EQ(calls[0].Parameters, "");
        EXPECT_EQ(calls[0].Directory, "");
        EXPECT_EQ(calls[0].Show, SW_SHOW);
    }
    // The failed request is not reported: the box stays open and no message box appears.
    EXPECT_TRUE(IsWindowVisible(box.Handle()));
    // No top-level window exists with the class that the dialog script treats as a message box.
    EXPECT_EQ(FindWindowA("#32770", nullptr), nullptr);

    // A release without a press on the label is no click.
    calls.clear();
    SendMessageA(box.Comments->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_TRUE(calls.empty());
}

// ---- the modal run ----

struct TCloseCase {
    const char* Name;
    // Acts on the open box from inside its modal run.
    std::function<void(TAboutBox&)> Close;
    // This is the value ShowModal must return.
    int Result;
};

TEST_F(AboutBoxTest, OkEnterAndCloseBoxEndTheModalRun) {
    // Each way of closing has its expected result: OK and Enter give mrOk, and the close box gives
    // mrCancel.
    const TCloseCase cases[] = {
        {"OK button", [](TAboutBox& box) { SendMessageA(box.OKButton->Handle(), BM_CLICK, 0, 0); }, mrOk},
        {"Enter",
         [](TAboutBox& box) {
             const HWND focus = GetFocus();
             // The key is posted, not sent, so it passes through the modal message loop; the step
             // then pumps until the box has a result.
             PostMessageA(focus ? focus : box.Handle(), WM_KEYDOWN, VK_RETURN, 0);
             PumpUntil([&box] { return box.ModalResult() != mrNone; });
         },
         mrOk},
        {"close box", [](TAboutBox& box) { SendMessageA(box.Handle(), WM_CLOSE, 0, 0); }, mrCancel},
    };
    for (const auto& c : cases) {
        TAboutBox box;
        // The script is built before ShowModal because ShowModal blocks. The script's timer runs
        // the closing step inside the modal loop, and its destructor at the end of the iteration
        // checks that the step ran.
        const TDialogScript modal({OnForm<TAboutBox>(c.Close)});
        EXPECT_EQ(box.ShowModal(), c.Result) << c.Name;
        EXPECT_FALSE(IsWindowVisible(box.Handle())) << c.Name;
    }
}

TEST_F(AboutBoxTest, AboutButtonOpensAFreshBoxEachTime) {
    // Shows the main window whose About button opens the box.
    Form1->Show();
    PumpPending();
    struct TSeen {
        bool Opened = false;
        HWND Window = nullptr;
        std::string Version;
        bool HasIcon = false;
        SIZE IconSize{0, 0};
    };
    TSeen first, second;
    // Records what one opening showed, for comparison after the box is gone.
    auto look = [](TSeen& seen, TAboutBox& box) {
        seen.Opened = true;
        seen.Window = box.Handle();
        seen.Version = box.Version->Caption();
        seen.HasIcon = box.ProgramIcon->Icon() != nullptr;
        seen.IconSize = {box.ProgramIcon->Width(), box.ProgramIcon->Height()};
        ExpectPlainWhite(*box.Comments);
    };
    // A press and release on the speed button. The box's modal run takes place inside these
    // synchronous calls, so it has ended when pressAbout returns.
    auto pressAbout = [] {
        const HWND button = Form1->SpeedButton1->Handle();
        SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    };

    // First opening: leave the link blue and underlined when OK closes the box.
    {
        const TDialogScript modal({OnForm<TAboutBox>([&](TAboutBox& box) {
            look(first, box);
            PumpPending();
            SaveScreenshot(box.Handle(), "about");
            SetCursorPos(ScreenCentre(*box.Comments).x, ScreenCentre(*box.Comments).y);
            EXPECT_TRUE(PumpUntil([&box] { return box.Comments->MouseInControl(); }));
            ExpectBlueUnderlined(*box.Comments);
            // Closes with OK while the link is still highlighted, so the second opening shows
            // whether that state carried over.
            SendMessageA(box.OKButton->Handle(), BM_CLICK, 0, 0);
        })});
        pressAbout();
    }
    ASSERT_TRUE(first.Opened);
    // A destroyed window's handle fails IsWindow, so the box did not outlive its run.
    EXPECT_FALSE(IsWindow(first.Window)) << "the box is released when it closes";
    // Moves the pointer away so the second box cannot open under it and turn the link blue.
    SetCursorPos(0, 0);

    // Second opening: white and plain again, same version; Enter closes it.
    {
        const TDialogScript modal({OnForm<TAboutBox>([&](TAboutBox& box) {
            look(second, box);
            // Enter goes to the focused window or, when none has focus, to the OK button.
            PostMessageA(GetFocus() ? GetFocus() : box.OKButton->Handle(), WM_KEYDOWN, VK_RETURN, 0);
            PumpUntil([&box] { return box.ModalResult() != mrNone; });
        })});
        pressAbout();
    }
    ASSERT_TRUE(second.Opened);
    EXPECT_FALSE(IsWindow(second.Window));

    for (const TSeen* seen : {&first, &second}) {
        // The version label puts "Version " before the same text GetVersionText gives for the
        // program.
        EXPECT_EQ(seen->Version, "Version 1.0 Build(4.0)");
        EXPECT_TRUE(seen->HasIcon);
        EXPECT_EQ(seen->IconSize.cx, 32);
        EXPECT_EQ(seen->IconSize.cy, 32);
    }
    // The main window must take input again after each modal run.
    EXPECT_TRUE(IsWindowEnabled(Form1->Handle())) << "the main window takes input again";
}

} // namespace
