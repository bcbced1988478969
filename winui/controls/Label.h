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

    // The size of a caption as a label draws it in the font selected into dc: tabs expanded,
    // "&" marking the accelerator when showAccelChar, wrapped at wrapWidth when that is not 0.
    // What a layout reserves for a label sized to its caption.
    static SIZE CaptionSize(HDC dc, const std::string& caption, bool showAccelChar, int wrapWidth = 0);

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
