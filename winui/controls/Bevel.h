// A lowered or raised box, frame or line; clicks pass through it to what lies beneath.
#pragma once

#include "winui/forms/GraphicControl.h"

enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };

class TBevel : public TGraphicControl {
  public:
    static constexpr const char* StaticClassName = "TBevel";
    const char* ClassName() const override { return StaticClassName; }

    TBevelShape Shape() const { return FShape; }
    bool Raised() const { return FRaised; }
    void ApplySetting(const std::string& key, const std::string& value) override;

  protected:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void Paint(HDC dc, const RECT& client) override;

  private:
    TBevelShape FShape = TBevelShape::bsBox;
    bool FRaised = false;
};
