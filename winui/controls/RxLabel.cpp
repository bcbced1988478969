/*
 * Implements a self-painted label with a drop shadow. Settings choose the shadow's colour, size
 * and position, plus AutoSize, word wrap, accelerator display and alignment; TextFormat turns the
 * last three into DrawTextA flags. The label reserves FShadowSize pixels on the right and bottom.
 * TextOffset and ShadowOffset place the text and its shadow in opposite corners of that space, so
 * Paint and AdjustSize agree. Mouse messages keep FMouseInControl and FPressed, which become the
 * enter, leave and click events.
 */
#include "winui/controls/RxLabel.h"

#include "winui/forms/LayoutValues.h"

void TRxLabel::ApplySetting(const std::string& key, const std::string& value) {
    if (key == "ShadowColor")
        FShadowColor = LayoutColor(value);
    else if (key == "ShadowSize")
        FShadowSize = LayoutInt(value);
    else if (key == "ShadowPos")
        FShadowPos = LayoutEnum<TShadowPosition>(key, value,
                                                 {{"spLeftTop", TShadowPosition::spLeftTop},
                                                  {"spLeftBottom", TShadowPosition::spLeftBottom},
                                                  {"spRightBottom", TShadowPosition::spRightBottom},
                                                  {"spRightTop", TShadowPosition::spRightTop}});
    else if (key == "AutoSize")
        FAutoSize = LayoutBool(value);
    else if (key == "WordWrap")
        FWordWrap = LayoutBool(value);
    else if (key == "ShowAccelChar")
        FShowAccelChar = LayoutBool(value);
    else if (key == "Alignment")
        FAlignment = LayoutEnum<UINT>(
            key, value, {{"taLeftJustify", DT_LEFT}, {"taCenter", DT_CENTER}, {"taRightJustify", DT_RIGHT}});
    else
        TGraphicControl::ApplySetting(key, value);
}

UINT TRxLabel::TextFormat() const {
    // Without DT_NOPREFIX, an ampersand underlines the next character instead of being drawn.
    return FAlignment | DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : DT_SINGLELINE) |
           (FShowAccelChar ? 0 : DT_NOPREFIX);
}

// The text moves away from the shadow: for spLeftTop the shadow sits at (0,0) and the text at
// (size,size); for spRightBottom the text stays at (0,0).
POINT TRxLabel::TextOffset() const {
    const int size = FShadowSize;
    switch (FShadowPos) {
    case TShadowPosition::spLeftTop:
        return {size, size};
    case TShadowPosition::spLeftBottom:
        return {size, 0};
    case TShadowPosition::spRightTop:
        return {0, size};
    case TShadowPosition::spRightBottom:
        break;
    }
    return {0, 0};
}

POINT TRxLabel::ShadowOffset() const {
    const POINT text = TextOffset();
    // The shadow takes the opposite corner; with size 2 at spLeftBottom, the text is at (2,0) and
    // the shadow at (0,2).
    return {FShadowSize - text.x, FShadowSize - text.y};
}

void TRxLabel::AdjustSize() {
    if (!FAutoSize || !Handle())
        return;
    TWindowDC dc(Handle());
    TSelectObject font(dc.Handle(), FontHandle());
    const std::string text = Caption();
    // Without wrapping, DT_CALCRECT widens a zero-width box to the text; with wrapping, only the
    // height is measured, within the width left after the shadow strip.
    RECT box{0, 0, FWordWrap ? Width() - FShadowSize : 0, 0};
    // An empty caption is measured as a space, so the label keeps the height of one line.
    DrawTextA(dc.Handle(), text.empty() ? " " : text.c_str(), -1, &box, TextFormat() | DT_CALCRECT);
    // For text measuring 40x13 with a shadow of 1, the label becomes 41x14.
    const int width = FWordWrap ? Width() : static_cast<int>(box.right) + FShadowSize;
    const int height = static_cast<int>(box.bottom) + FShadowSize;
    if (width != Width() || height != Height())
        SetBounds(Left(), Top(), width, height);
}

void TRxLabel::Paint(HDC dc, const RECT& client) {
    const std::string text = Caption();
    if (text.empty())
        return;
    const TSelectObject font(dc, FontHandle());
    SetBkMode(dc, TRANSPARENT);
    // The area leaves the shadow strip free on the right and bottom, and each draw shifts it into
    // that strip by its offset.
    const RECT area{client.left, client.top, client.right - FShadowSize, client.bottom - FShadowSize};
    auto draw = [&](POINT offset, TColor color) {
        RECT place = area;
        OffsetRect(&place, offset.x, offset.y);
        SetTextColor(dc, ColorToRGB(color));
        DrawTextA(dc, text.c_str(), -1, &place, TextFormat());
    };
    if (FShadowSize > 0)
        draw(ShadowOffset(), FShadowColor);
    // A disabled label draws its text in clGrayText over the usual shadow.
    draw(TextOffset(), Enabled() ? Font().Color : clGrayText);
}

void TRxLabel::MouseEntered() {
    // Every WM_MOUSEMOVE calls this, so the flag limits the enter event and leave tracking to once
    // per visit.
    if (FMouseInControl)
        return;
    FMouseInControl = true;
    // Windows reports the leaving only to a window that asked for it after the mouse came.
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
    TrackMouseEvent(&track);
    Fire(OnMouseEnter, static_cast<TObject*>(this));
}

void TRxLabel::MouseLeft() {
    // The press is dropped on leaving, so a release after coming back does not click.
    FPressed = false;
    if (!FMouseInControl)
        return;
    FMouseInControl = false;
    Fire(OnMouseLeave, static_cast<TObject*>(this));
}

bool TRxLabel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Mouse messages are consumed here and never reach TGraphicControl.
    switch (message) {
    case WM_MOUSEMOVE:
        MouseEntered();
        result = 0;
        return true;
    case WM_MOUSELEAVE:
        MouseLeft();
        result = 0;
        return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A double-click counts as a press, so its second click also fires OnClick on release.
        FPressed = true;
        result = 0;
        return true;
    case WM_LBUTTONUP:
        // A click is a press and a release both on the label; the release outside never comes here.
        if (FPressed) {
            FPressed = false;
            Fire(OnClick, static_cast<TObject*>(this));
        }
        result = 0;
        return true;
    default:
        return TGraphicControl::HandleMessage(message, wParam, lParam, result);
    }
}
