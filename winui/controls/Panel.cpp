/*
 * Implements a panel container and the container creation style shared with other containers.
 * Settings choose the bevels, the bevel width and AutoSize. Painting draws the outer bevel, then
 * the inner bevel inside the border, then the caption centred in what is left. FrameWidth feeds
 * both AlignRect, which insets the area children align in, and Realign, which with AutoSize fits
 * the height to the lowest unaligned visible child.
 */
#include "winui/controls/Panel.h"

#include "winui/forms/GraphicControl.h"
#include "winui/forms/LayoutValues.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

namespace {

TBevelCut LayoutBevelCut(const std::string& key, const std::string& value) {
    return LayoutEnum<TBevelCut>(key, value,
                                 {{"bvNone", TBevelCut::bvNone},
                                  {"bvLowered", TBevelCut::bvLowered},
                                  {"bvRaised", TBevelCut::bvRaised}});
}

// Raised and lowered swap the two colours given to Frame3D; bvNone paints nothing and leaves rect
// unchanged.
void PaintBevel(HDC dc, RECT& rect, TBevelCut cut, int width) {
    if (cut == TBevelCut::bvRaised)
        Frame3D(dc, rect, clBtnHighlight, clBtnShadow, width);
    else if (cut == TBevelCut::bvLowered)
        Frame3D(dc, rect, clBtnShadow, clBtnHighlight, width);
}

// Mouse key flags carry no Alt bit, so Alt is read from the keyboard state, where a negative value
// means the key is down.
TShiftState MouseShiftState(WPARAM keys) {
    const std::pair<WPARAM, TShiftFlag> flags[] = {{MK_SHIFT, ssShift},
                                                   {MK_CONTROL, ssCtrl},
                                                   {MK_LBUTTON, ssLeft},
                                                   {MK_RBUTTON, ssRight},
                                                   {MK_MBUTTON, ssMiddle}};
    TShiftState shift = 0;
    for (const auto& flag : flags)
        if (keys & flag.first)
            shift |= flag.second;
    if (GetKeyState(VK_MENU) < 0)
        shift |= ssAlt;
    return shift;
}

} // namespace

void ContainerParams(TCreateParams& params) {
    params.WindowClass = nullptr;
    // WS_CLIPCHILDREN keeps the container's own painting off its children, and WS_EX_CONTROLPARENT
    // lets dialog Tab navigation enter them.
    params.Style |= WS_CLIPCHILDREN;
    params.ExStyle |= WS_EX_CONTROLPARENT;
}

void TPanel::ApplySetting(const std::string& key, const std::string& value) {
    if (key == "BevelOuter")
        FBevelOuter = LayoutBevelCut(key, value);
    else if (key == "BevelInner")
        FBevelInner = LayoutBevelCut(key, value);
    else if (key == "BevelWidth")
        FBevelWidth = LayoutInt(value);
    else if (key == "AutoSize")
        FAutoSize = LayoutBool(value);
    else
        TWinControl::ApplySetting(key, value);
}

bool TPanel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // The event fires first, and the message still goes on to the base handler, which sets result;
    // GET_X_LPARAM keeps negative coordinates signed.
    if (message == WM_MOUSEMOVE)
        Fire(OnMouseMove, static_cast<TObject*>(this), MouseShiftState(wParam), GET_X_LPARAM(lParam),
             GET_Y_LPARAM(lParam));
    return TWinControl::HandleMessage(message, wParam, lParam, result);
}

void TPanel::CreateParams(TCreateParams& params) const {
    ContainerParams(params);
}

int TPanel::FrameWidth() const {
    // With BorderWidth 2 and both bevels on at width 1, the result is 4; a bvNone bevel adds
    // nothing.
    return BorderWidth() + (FBevelOuter != TBevelCut::bvNone ? FBevelWidth : 0) +
           (FBevelInner != TBevelCut::bvNone ? FBevelWidth : 0);
}

RECT TPanel::AlignRect() const {
    const int frame = FrameWidth();
    // For a 100x50 client area with a frame of 4, the result is {4,4,96,46}.
    return {frame, frame, ClientWidth() - frame, ClientHeight() - frame};
}

void TPanel::Realign() {
    TWinControl::Realign();
    if (!FAutoSize || !Handle())
        return;
    int bottom = 0;
    // Aligned children are left out of the measure; only visible alNone children set the height.
    for (TControl* control : Controls())
        if (control->Visible() && control->Align() == TAlign::alNone)
            bottom = std::max(bottom, control->Top() + control->Height());
    // If the lowest child ends at 80 and the frame is 4, the height is 84; the child's Top already
    // includes the top frame. With no such child, bottom stays 0 and the height is left unchanged.
    const int height = bottom + FrameWidth();
    if (bottom > 0 && height != Height()) {
        SetBounds(Left(), Top(), Width(), height);
        // The parent lays out again, because the new height can move the panel's siblings.
        if (Parent())
            Parent()->Realign();
    }
}

void TPanel::Paint(HDC dc, const RECT& client) {
    RECT rect = client;
    PaintBevel(dc, rect, FBevelOuter, FBevelWidth);
    // The inner bevel sits inside the border, within what the outer bevel left of rect.
    InflateRect(&rect, -BorderWidth(), -BorderWidth());
    PaintBevel(dc, rect, FBevelInner, FBevelWidth);
    const std::string caption = Caption();
    if (caption.empty())
        return;
    const TSelectObject font(dc, FontHandle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(Font().Color));
    // DT_VCENTER centres vertically only together with DT_SINGLELINE.
    DrawTextA(dc, caption.c_str(), -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
