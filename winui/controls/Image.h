// Shows an icon, stretched to the control's size when Stretch is set.
#pragma once

#include "winui/forms/GraphicControl.h"

class TImage : public TGraphicControl {
  public:
    static constexpr const char* StaticClassName = "TImage";
    const char* ClassName() const override { return StaticClassName; }

    // Shows a copy of the icon, the caller keeps its own; AutoSize takes the icon's size.
    void SetIcon(HICON icon);
    HICON Icon() const { return FIcon.get(); }
    void ApplySetting(const std::string& key, const std::string& value) override;

  protected:
    void Paint(HDC dc, const RECT& client) override;

  private:
    TIconHandle FIcon;
    bool FStretch = false;
    bool FCenter = false;
    bool FAutoSize = false;
};
