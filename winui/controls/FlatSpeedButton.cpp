/*
 * Draws the one-pixel frame: sunken while pressed, raised only while the button is hot and
 * enabled, otherwise a flat shadow outline.
 */
#include "winui/controls/FlatSpeedButton.h"

void TFlatSpeedButton::PaintFrame(HDC dc, RECT& rect, bool pressed) {
    if (pressed)
        Frame3D(dc, rect, clBtnShadow, clBtnHighlight, 1);
    else if (Hot() && Enabled())
        Frame3D(dc, rect, clBtnHighlight, clBtnShadow, 1);
    else
        Frame3D(dc, rect, clBtnShadow, clBtnShadow, 1);
}
