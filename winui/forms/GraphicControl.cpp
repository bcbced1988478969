/*
 * Draws controls that are windows of the layer's own class. The background is filled with the
 * control's brush, and WM_PAINT and WM_PRINTCLIENT go through PaintOwnWindow to the control's
 * Paint; every other message goes to TControl. Frame3D draws bevelled borders.
 */
#include "winui/forms/GraphicControl.h"

#include "winui/forms/WinControl.h"

void TGraphicControl::CreateParams(TCreateParams& params) const {
    params.WindowClass = nullptr;
}

bool TGraphicControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    // Returning 1 tells Windows that the background is erased.
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(Handle(), &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, BackgroundBrush());
        result = 1;
        return true;
    }
    case WM_PAINT:
    case WM_PRINTCLIENT:
        // WM_PRINTCLIENT brings its target DC in wParam; WM_PAINT passes none.
        PaintOwnWindow(
            Handle(), BackgroundBrush(), [this](HDC dc, const RECT& client) { Paint(dc, client); },
            message == WM_PRINTCLIENT ? reinterpret_cast<HDC>(wParam) : nullptr);
        result = 0;
        return true;
    default:
        return TControl::HandleMessage(message, wParam, lParam, result);
    }
}

// Draws width rings one pixel wide, light on the top and left and dark on the bottom and right,
// shrinking rect by one each time. For example, width 2 on a 10×10 rect leaves rect 6×6, the area
// inside the frame.
void Frame3D(HDC dc, RECT& rect, TColor topLeft, TColor bottomRight, int width) {
    const TBrushHandle light = CreateSolidBrushFor(topLeft);
    const TBrushHandle dark = CreateSolidBrushFor(bottomRight);
    for (int i = 0; i < width; ++i) {
        const RECT top{rect.left, rect.top, rect.right - 1, rect.top + 1};
        const RECT left{rect.left, rect.top, rect.left + 1, rect.bottom - 1};
        const RECT bottom{rect.left, rect.bottom - 1, rect.right, rect.bottom};
        const RECT right{rect.right - 1, rect.top, rect.right, rect.bottom};
        FillRect(dc, &top, light.get());
        FillRect(dc, &left, light.get());
        FillRect(dc, &bottom, dark.get());
        FillRect(dc, &right, dark.get());
        InflateRect(&rect, -1, -1);
    }
}
