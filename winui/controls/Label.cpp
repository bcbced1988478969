/*
 * Maps a label's layout settings onto a STATIC window's styles and measures captions the way that
 * control draws them. It resizes an auto-size label on loading and on font or caption changes, and
 * answers the control's colour request and clicks.
 */
#include "winui/controls/Label.h"

#include "winui/forms/LayoutValues.h"
#include "winui/forms/WinControl.h"

void TLabel::ApplySetting(const std::string& key, const std::string& value) {
    if (key == "AutoSize")
        FAutoSize = LayoutBool(value);
    else if (key == "WordWrap")
        FWordWrap = LayoutBool(value);
    else if (key == "ShowAccelChar")
        FShowAccelChar = LayoutBool(value);
    else if (key == "Transparent")
        FTransparent = LayoutBool(value);
    else if (key == "Alignment") {
        // Only these three names are accepted; any other value goes to RaiseBadLayoutValue.
        if (value == "taLeftJustify")
            FAlignment = SS_LEFT;
        else if (value == "taCenter")
            FAlignment = SS_CENTER;
        else if (value == "taRightJustify")
            FAlignment = SS_RIGHT;
        else
            RaiseBadLayoutValue(key, value);
    } else
        TControl::ApplySetting(key, value);
}

void TLabel::CreateParams(TCreateParams& params) const {
    params.WindowClass = "STATIC";
    // SS_LEFTNOWORDWRAP is chosen only for a left-aligned label without WordWrap, so SS_CENTER and
    // SS_RIGHT labels wrap whatever WordWrap says. SS_NOTIFY makes the control send STN_CLICKED,
    // which HandleNotify turns into OnClick.
    params.Style |= SS_NOTIFY | ((FAlignment == SS_LEFT && !FWordWrap) ? SS_LEFTNOWORDWRAP : FAlignment);
    if (!FShowAccelChar)
        params.Style |= SS_NOPREFIX;
}

SIZE TLabel::CaptionSize(HDC dc, const std::string& caption, bool showAccelChar, int wrapWidth) {
    // The static control draws with DT_EXPANDTABS, and DT_WORDBREAK when it wraps.
    RECT box{0, 0, wrapWidth, 0};
    // An empty caption is measured as one space, so it still has a line's height. With wrapWidth
    // 0, DT_CALCRECT widens the box to fit the text on its lines.
    DrawTextA(dc, caption.empty() ? " " : caption.c_str(), -1, &box,
              DT_CALCRECT | DT_EXPANDTABS | (wrapWidth ? DT_WORDBREAK : 0) |
                  (showAccelChar ? 0 : DT_NOPREFIX));
    return {box.right, box.bottom};
}

void TLabel::AdjustSize() {
    if (!FAutoSize || !Handle())
        return;
    TWindowDC dc(Handle());
    TSelectObject font(dc.Handle(), FontHandle());
    const SIZE size = CaptionSize(dc.Handle(), Caption(), FShowAccelChar, FWordWrap ? Width() : 0);
    // A wrapping label keeps its width and follows the text only in height; otherwise both sides
    // follow the text.
    const int width = FWordWrap ? Width() : static_cast<int>(size.cx);
    const int height = static_cast<int>(size.cy);
    if (width != Width() || height != Height())
        SetBounds(Left(), Top(), width, height);
}

bool TLabel::HandleNotify(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    switch (message) {
    case WM_CTLCOLORSTATIC:
        result = ControlColor(reinterpret_cast<HDC>(wParam), FTransparent);
        return true;
    case WM_COMMAND:
        if (HIWORD(wParam) == STN_CLICKED) {
            Fire(OnClick, static_cast<TObject*>(this));
            result = 0;
            return true;
        }
        return false;
    default:
        return false;
    }
}
