// Static text drawn over its parent's colour; by default it sizes itself to its caption.
#pragma once

#include "winui/forms/Control.h"

class TLabel : public TControl {
  public:
    static constexpr const char* StaticClassName = "TLabel";
    const char* ClassName() const override { return StaticClassName; }
    TLabel() { SetParentColor(true); }

    bool IsGraphic() const override { return true; }
    bool AutoSize() const { return FAutoSize; }

    void ApplySetting(const std::string& key, const std::string& value) override;
    void Loaded() override { AdjustSize(); }

  protected:
    void CreateParams(TCreateParams& params) const override;
    bool HandleNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void FontChanged() override { AdjustSize(); }
    void CaptionChanged() override { AdjustSize(); }

  private:
    void AdjustSize();

    bool FAutoSize = true;
    bool FWordWrap = false;
    bool FTransparent = true;
    bool FShowAccelChar = true;
    UINT FAlignment = SS_LEFT;
};
