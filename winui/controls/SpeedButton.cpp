/*
 * Implements a self-painted push button showing an optional glyph from a bitmap resource beside a
 * caption, both centred together. FHot is set while the pointer is over the button, and FPressed
 * while the left button is held with the pointer inside. Mouse capture lets the release be seen
 * even off the button, and OnClick fires only when the release comes while still pressed.
 * PaintFrame and PaintContent draw from these two flags; a flat button shows its frame only when
 * hot. The glyph named by the Glyph setting is loaded in Loaded, so a bad name throws there.
 */
#include "winui/controls/SpeedButton.h"

#include "winui/forms/LayoutValues.h"

#include "base/Exceptions.h"

#include <windowsx.h>

void TSpeedButton::ApplySetting(const std::string& key, const std::string& value) {
    if (key == "Flat")
        FFlat = LayoutBool(value);
    else if (key == "Glyph")
        FGlyphName = value;
    else
        TGraphicControl::ApplySetting(key, value);
}

void TSpeedButton::Loaded() {
    if (!FGlyphName.empty())
        LoadGlyph(FGlyphName);
}

void TSpeedButton::LoadGlyph(const std::string& resourceName) {
    // ImageList_AddMasked copies the bitmap into the list, so the loaded bitmap can go when this
    // returns.
    const TBitmapHandle bitmap = LoadBitmapResource(resourceName);
    if (!bitmap)
        throw Exception("Cannot load the glyph '" + resourceName + "' of '" + Name() + "'");
    SetGlyph(bitmap.get());
}

void TSpeedButton::SetGlyph(HBITMAP bitmap) {
    BITMAP info{};
    GetObjectA(bitmap, sizeof(info), &info);
    // This makes a list holding one masked image and replaces any previous glyph's list.
    FGlyph.reset(ImageList_Create(info.bmWidth, info.bmHeight, ILC_COLOR24 | ILC_MASK, 1, 0));
    // The colour from LowerLeftPixel becomes the transparent colour of the mask.
    ImageList_AddMasked(FGlyph.get(), bitmap, LowerLeftPixel(bitmap));
    FGlyphSize = {info.bmWidth, info.bmHeight};
    Invalidate();
}

void TSpeedButton::Click() {
    // A disabled button ignores clicks; this is the only place OnClick fires.
    if (Enabled())
        Fire(OnClick, static_cast<TObject*>(this));
}

void TSpeedButton::SetHot(bool hot) {
    if (hot == FHot)
        return;
    FHot = hot;
    // Leave tracking is requested only on becoming hot, once per visit; WM_MOUSELEAVE then clears
    // the hot state.
    if (hot) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
        TrackMouseEvent(&track);
    }
    Invalidate();
}

bool TSpeedButton::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_MOUSEMOVE:
        SetHot(true);
        // While the button holds capture, moves from outside still arrive, so FPressed follows the
        // pointer: dragging off lifts the button, and dragging back presses it again.
        if (GetCapture() == Handle()) {
            RECT client;
            GetClientRect(Handle(), &client);
            const bool inside = PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE;
            if (inside != FPressed) {
                FPressed = inside;
                Invalidate();
            }
        }
        result = 0;
        return true;
    case WM_MOUSELEAVE:
        SetHot(false);
        result = 0;
        return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // Capture makes sure the release comes here even when it happens outside the button.
        SetCapture(Handle());
        FPressed = true;
        Invalidate();
        result = 0;
        return true;
    case WM_LBUTTONUP: {
        // This is read before ReleaseCapture, which sends WM_CAPTURECHANGED, and that handler
        // clears FPressed.
        const bool click = FPressed && GetCapture() == Handle();
        FPressed = false;
        ReleaseCapture();
        Invalidate();
        // Click runs last, after the button is already drawn as released.
        if (click)
            Click();
        result = 0;
        return true;
    }
    case WM_CAPTURECHANGED:
        // Losing capture any other way cancels the press without a click.
        FPressed = false;
        Invalidate();
        result = 0;
        return true;
    case WM_ENABLE:
        // Disabling clears both states, while enabling keeps them; either way the button is
        // redrawn.
        if (!wParam)
            FHot = FPressed = false;
        Invalidate();
        result = 0;
        return true;
    default:
        return TGraphicControl::HandleMessage(message, wParam, lParam, result);
    }
}

void TSpeedButton::PaintFrame(HDC dc, RECT& rect, bool pressed) {
    // A pressed button gets a sunken one-pixel frame in either style. A non-flat button otherwise
    // gets DrawEdge with BF_ADJUST, which shrinks rect. A flat button shows a raised frame only
    // while hot and enabled.
    if (pressed)
        Frame3D(dc, rect, clBtnShadow, clBtnHighlight, 1);
    else if (!FFlat)
        DrawEdge(dc, &rect, EDGE_RAISED, BF_RECT | BF_ADJUST);
    else if (FHot && Enabled())
        Frame3D(dc, rect, clBtnHighlight, clBtnShadow, 1);
}

void TSpeedButton::Paint(HDC dc, const RECT& client) {
    RECT rect = client;
    // The pressed look also needs FHot, so it shows only while the pointer counts as over the
    // button.
    const bool pressed = FPressed && FHot;
    PaintFrame(dc, rect, pressed);
    // The content is centred in the whole client rect, not in the rect that PaintFrame shrank.
    PaintContent(dc, client, pressed);
}

void TSpeedButton::PaintContent(HDC dc, const RECT& rect, bool pressed) {
    const TSelectObject font(dc, FontHandle());
    const std::string caption = Caption();
    SIZE text{0, 0};
    if (!caption.empty())
        GetTextExtentPoint32A(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
    // For a glyph 16 wide and a caption 30 wide, the content is 16+4+30=50 wide and starts at
    // (width-50)/2.
    const int spacing = (FGlyph && !caption.empty()) ? 4 : 0;
    const int contentWidth = FGlyphSize.cx + spacing + text.cx;
    // Pressed content is shifted one pixel right and down.
    const int shift = pressed ? 1 : 0;
    int x = rect.left + (rect.right - rect.left - contentWidth) / 2 + shift;
    const int middle = rect.top + (rect.bottom - rect.top) / 2 + shift;
    const bool enabled = Enabled();
    if (FGlyph) {
        const int y = middle - FGlyphSize.cy / 2;
        if (enabled) {
            ImageList_Draw(FGlyph.get(), 0, dc, x, y, ILD_TRANSPARENT);
        } else {
            // For the disabled look, the glyph is taken from the image list as an icon, which
            // keeps its mask, and drawn greyed by DrawStateA; TIconHandle holds that icon.
            const TIconHandle icon(ImageList_GetIcon(FGlyph.get(), 0, ILD_TRANSPARENT));
            DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon.get()), 0, x, y, FGlyphSize.cx,
                       FGlyphSize.cy, DST_ICON | DSS_DISABLED);
        }
        x += FGlyphSize.cx + spacing;
    }
    if (caption.empty())
        return;
    const int y = middle - text.cy / 2;
    SetBkMode(dc, TRANSPARENT);
    if (enabled) {
        SetTextColor(dc, ColorToRGB(Font().Color));
        TextOutA(dc, x, y, caption.c_str(), static_cast<int>(caption.size()));
    } else {
        // DST_TEXT takes the string in lData and its length in wData; the disabled text is drawn
        // embossed rather than in the font colour.
        DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(caption.c_str()),
                   static_cast<WPARAM>(caption.size()), x, y, text.cx, text.cy, DST_TEXT | DSS_DISABLED);
    }
}
