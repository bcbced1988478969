/*
 * Answers modal boxes on the test thread. A 30 ms thread timer, started by the constructor, calls
 * AnswerVisibleBox on the active answerer. That call finds a visible, enabled box among the
 * thread's windows, records what it shows with Describe, and then presses the planned button or
 * Escape. The file-level Active pointer links the static timer callback to the most recently
 * constructed answerer, and FBusy keeps a tick from re-entering while a box is being answered.
 * Plan entries are taken in order, one per recorded box; a box that does not match is recorded as
 * unplanned and closed with Escape.
 */
#include "tests/app/clientlibs/BoxAnswerer.h"

#include "winui/controls/Image.h"
#include "winui/controls/Label.h"
#include "winui/controls/MessageForm.h"

#include <windows.h>

#include <vector>

namespace {

// The answerer that the timer ticks act on. Each constructor sets it, so only the latest answerer
// answers; a destructor clears it only if that answerer is still the current one.
TBoxAnswerer* Active = nullptr;

// Reads at most 2047 characters of the window text, so longer captions are cut before they are
// compared.
std::string WindowText(HWND window) {
    char text[2048] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

struct TFoundWindow {
    std::string Caption;
    HWND Window = nullptr;
};

// EnumThreadWindows callback. Returning FALSE stops the enumeration at the first match, so when
// several boxes are open the one enumerated first is answered. An empty caption matches any box.
// Hidden or disabled windows are skipped.
BOOL CALLBACK FindBox(HWND window, LPARAM data) {
    auto* found = reinterpret_cast<TFoundWindow*>(data);
    if (!IsWindowVisible(window) || !IsWindowEnabled(window))
        return TRUE;
    const bool captionMatches = found->Caption.empty() || WindowText(window) == found->Caption;
    char className[64] = "";
    GetClassNameA(window, className, sizeof className);
    // A box is either a window of that class name or a window the UI layer maps to a TMessageForm;
    // a dynamic_cast of a null pointer yields null.
    const bool isBox =
        std::string(className) == "#32770" || dynamic_cast<TMessageForm*>(TControl::FromHandle(window));
    if (captionMatches && isBox) {
        found->Window = window;
        return FALSE;
    }
    return TRUE;
}

HWND VisibleBox(const std::string& caption) {
    TFoundWindow found{caption, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&found));
    return found.Window;
}

struct TButtonSearch {
    std::string Caption;
    HWND Button = nullptr;
};

// EnumChildWindows callback. It matches exact text, ampersand included, e.g. "&Yes", and takes the
// first child with that text, whether or not it is a button.
BOOL CALLBACK FindButton(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<TButtonSearch*>(data);
    if (WindowText(window) == search->Caption) {
        search->Button = window;
        return FALSE;
    }
    return TRUE;
}

HWND ButtonOf(HWND box, const std::string& caption) {
    TButtonSearch search{caption, nullptr};
    EnumChildWindows(box, FindButton, reinterpret_cast<LPARAM>(&search));
    return search.Button;
}

// Draws the icon at 32x32 onto white in a 32-bit DIB and returns the pixels, so two icons can be
// compared by what they draw rather than by handle.
std::vector<DWORD> IconPixels(HICON icon) {
    std::vector<DWORD> pixels(32 * 32);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 32;
    // A negative height makes the DIB top-down, so the rows are copied out in screen order.
    info.bmiHeader.biHeight = -32;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    PatBlt(memory, 0, 0, 32, 32, WHITENESS);
    DrawIconEx(memory, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
    // Makes sure the drawing has reached the DIB bits before they are copied.
    GdiFlush();
    std::copy(static_cast<DWORD*>(bits), static_cast<DWORD*>(bits) + pixels.size(), pixels.begin());
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// What the box says, its default button and whether it shows the question-mark icon.
TAnsweredBox Describe(HWND box) {
    TAnsweredBox answered;
    answered.Caption = WindowText(box);
    // Message forms expose their label and image. The question-icon check compares rendered pixels
    // against the system icon, and a form without an icon gives false.
    if (auto* form = dynamic_cast<TMessageForm*>(TControl::FromHandle(box))) {
        answered.Text = form->Message->Caption();
        answered.QuestionIcon = form->Image->Icon() && IconPixels(form->Image->Icon()) ==
                                                           IconPixels(LoadIcon(nullptr, IDI_QUESTION));
    } else {
        answered.Text = WindowText(GetDlgItem(box, 0xFFFF));
    }
    // DM_GETDEFID returns DC_HASDEFID in the high word when the box has a default button, with its
    // ID in the low word; otherwise DefaultButton stays empty.
    const LRESULT defaultId = SendMessageA(box, DM_GETDEFID, 0, 0);
    if (HIWORD(defaultId) == DC_HASDEFID)
        answered.DefaultButton = WindowText(GetDlgItem(box, LOWORD(defaultId)));
    return answered;
}

// Sends Escape to the focused control if it belongs to the box, else to the box itself. Posting
// returns at once, so the tick ends while the box's own loop handles the key.
void PressEscape(HWND box) {
    const HWND focus = GetFocus();
    PostMessageA(focus && IsChild(box, focus) ? focus : box, WM_KEYDOWN, VK_ESCAPE, 0);
}

} // namespace

TBoxAnswerer::TBoxAnswerer(std::vector<TPlannedAnswer> plan) : FPlan(std::move(plan)) {
    Active = this;
    // A thread timer with no window. Its callback runs from whatever loop the thread pumps,
    // including a modal box's loop, which is how a box is answered while the code that opened it
    // is blocked.
    FTimer = SetTimer(nullptr, 0, 30, &TBoxAnswerer::Tick);
}

TBoxAnswerer::~TBoxAnswerer() {
    KillTimer(nullptr, FTimer);
    if (Active == this)
        Active = nullptr;
}

void CALLBACK TBoxAnswerer::Tick(HWND, UINT, UINT_PTR, DWORD) {
    // Pressing a button can run code that pumps messages; without FBusy, a tick dispatched then
    // would start answering another box in the middle of this one.
    if (Active && !Active->FBusy) {
        Active->FBusy = true;
        Active->AnswerVisibleBox();
        Active->FBusy = false;
    }
}

void TBoxAnswerer::AnswerVisibleBox() {
    // The plan index is the count of boxes recorded so far, planned or not. With plan {A, B}, a
    // stray box X closed first makes the next tick look for B.
    bool planned = FAnswered.size() < FPlan.size();
    HWND box = planned ? VisibleBox(FPlan[FAnswered.size()].Caption) : nullptr;
    if (!box) {
        // Not the box the plan expects: close whatever box is open, so that the test goes on.
        planned = false;
        box = VisibleBox(std::string());
    }
    if (!box)
        return;
    TAnsweredBox answered = Describe(box);
    answered.Planned = planned;
    const std::string button = planned ? FPlan[FAnswered.size()].Button : "Esc";
    FAnswered.push_back(answered);
    // A planned button that is not found among the box's children also falls back to Escape.
    const HWND target = button == "Esc" ? nullptr : ButtonOf(box, button);
    if (target)
        SendMessageA(target, BM_CLICK, 0, 0);
    else
        PressEscape(box);
}
