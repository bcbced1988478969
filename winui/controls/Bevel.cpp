/*
 * Reads the bevel's Shape and Style from layout settings and passes other keys to TGraphicControl.
 * It makes itself transparent to hit tests. It paints with two system colours whose order depends
 * on Style: highlight then shadow when raised, and the reverse when lowered.
 */
#include "winui/controls/Bevel.h"

#include "winui/forms/LayoutValues.h"

void TBevel::ApplySetting(const std::string& key, const std::string& value) {
    if (key == "Shape")
        FShape = LayoutEnum<TBevelShape>(key, value,
                                         {{"bsBox", TBevelShape::bsBox},
                                          {"bsFrame", TBevelShape::bsFrame},
                                          {"bsTopLine", TBevelShape::bsTopLine},
                                          {"bsBottomLine", TBevelShape::bsBottomLine},
                                          {"bsLeftLine", TBevelShape::bsLeftLine},
                                          {"bsRightLine", TBevelShape::bsRightLine},
                                          {"bsSpacer", TBevelShape::bsSpacer}});
    else if (key == "Style")
        FRaised = LayoutEnum<bool>(key, value, {{"bsLowered", false}, {"bsRaised", true}});
    else
        TGraphicControl::ApplySetting(key, value);
}

bool TBevel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // HTTRANSPARENT makes the system send the mouse message to the window beneath in the same
    // thread, so clicks fall through the bevel.
    if (message == WM_NCHITTEST) {
        result = HTTRANSPARENT;
        return true;
    }
    return TGraphicControl::HandleMessage(message, wParam, lParam, result);
}

void TBevel::Paint(HDC dc, const RECT& client) {
    // Each line shape paints a two-pixel line, with first on the upper or left row and second on
    // the row just below or to the right of it.
    const TColor first = FRaised ? clBtnHighlight : clBtnShadow;
    const TColor second = FRaised ? clBtnShadow : clBtnHighlight;
    RECT rect = client;
    auto line = [dc](const RECT& r, TColor color) {
        const TBrushHandle brush = CreateSolidBrushFor(color);
        FillRect(dc, &r, brush.get());
    };
    switch (FShape) {
    case TBevelShape::bsBox:
        Frame3D(dc, rect, first, second, 1);
        break;
    // Draws two outlines offset by one pixel: the inner one in second, then the outer one in
    // first. For example, a client of 0,0,100,50 gives an outer rectangle of 0,0,99,49 and an
    // inner one of 1,1,100,50.
    case TBevelShape::bsFrame: {
        RECT outer{rect.left, rect.top, rect.right - 1, rect.bottom - 1};
        RECT inner{rect.left + 1, rect.top + 1, rect.right, rect.bottom};
        Frame3D(dc, inner, second, second, 1);
        Frame3D(dc, outer, first, first, 1);
        break;
    }
    case TBevelShape::bsTopLine:
        line({rect.left, rect.top, rect.right, rect.top + 1}, first);
        line({rect.left, rect.top + 1, rect.right, rect.top + 2}, second);
        break;
    case TBevelShape::bsBottomLine:
        line({rect.left, rect.bottom - 2, rect.right, rect.bottom - 1}, first);
        line({rect.left, rect.bottom - 1, rect.right, rect.bottom}, second);
        break;
    case TBevelShape::bsLeftLine:
        line({rect.left, rect.top, rect.left + 1, rect.bottom}, first);
        line({rect.left + 1, rect.top, rect.left + 2, rect.bottom}, second);
        break;
    case TBevelShape::bsRightLine:
        line({rect.right - 2, rect.top, rect.right - 1, rect.bottom}, first);
        line({rect.right - 1, rect.top, rect.right, rect.bottom}, second);
        break;
    // A spacer only takes up room in the layout and paints nothing.
    case TBevelShape::bsSpacer:
        break;
    }
}
