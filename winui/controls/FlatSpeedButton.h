// A flat glyph button: a thin frame that lights up under the mouse.
#pragma once

#include "winui/controls/SpeedButton.h"

class TFlatSpeedButton : public TSpeedButton {
  public:
    static constexpr const char* StaticClassName = "TFlatSpeedButton";
    const char* ClassName() const override { return StaticClassName; }
    TFlatSpeedButton() { SetFlat(true); }

  protected:
    void PaintFrame(HDC dc, RECT& rect, bool pressed) override;
};
