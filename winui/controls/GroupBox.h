// A container framed by an etched line with its caption in the top edge.
#pragma once

#include "winui/forms/WinControl.h"

class TGroupBox : public TWinControl {
  public:
    static constexpr const char* StaticClassName = "TGroupBox";
    const char* ClassName() const override { return StaticClassName; }
    TGroupBox() { SetParentColor(true); }

    RECT AlignRect() const override;

  protected:
    void CreateParams(TCreateParams& params) const override;
    void Paint(HDC dc, const RECT& client) override;
    void CaptionChanged() override { Invalidate(); }
    // The height of a line of the group's font.
    int TextHeight() const;
};
