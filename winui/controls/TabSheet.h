// One page of a page control; its caption is the text of its tab.
#pragma once

#include "winui/forms/WinControl.h"

class TTabSheet : public TWinControl {
  public:
    static constexpr const char* StaticClassName = "TTabSheet";
    const char* ClassName() const override { return StaticClassName; }

  protected:
    void CreateParams(TCreateParams& params) const override;
    void CaptionChanged() override;
};
