// A control that paints itself in the layer's own window class and sits beneath the windowed
// controls of its parent (bevel, speed button, splitter, image). It takes no keyboard focus.
#pragma once

#include "winui/forms/Control.h"

class TGraphicControl : public TControl {
  public:
    TGraphicControl() { SetParentColor(true); }
    bool IsGraphic() const override { return true; }

  protected:
    void CreateParams(TCreateParams& params) const override;
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // Paints the client area; the background already holds the control's colour.
    virtual void Paint(HDC dc, const RECT& client) = 0;
};

// Draws a frame of the given width: one colour on the top and left, another on the bottom and
// right; shrinks rect to the area inside it.
void Frame3D(HDC dc, RECT& rect, TColor topLeft, TColor bottomRight, int width);
