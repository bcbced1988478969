// A label that paints its own text with a drop shadow of a chosen colour, size and direction,
// and tells when the mouse comes onto it and leaves it (a link-like label needs both).
#pragma once

#include "winui/forms/GraphicControl.h"

enum class TShadowPosition { spLeftTop, spLeftBottom, spRightBottom, spRightTop };

class TRxLabel : public TGraphicControl {
  public:
    static constexpr const char* StaticClassName = "TRxLabel";
    const char* ClassName() const override { return StaticClassName; }

    TColor ShadowColor() const { return FShadowColor; }
    int ShadowSize() const { return FShadowSize; }
    TShadowPosition ShadowPos() const { return FShadowPos; }
    bool AutoSize() const { return FAutoSize; }
    bool WordWrap() const { return FWordWrap; }
    // DT_LEFT, DT_CENTER or DT_RIGHT.
    UINT Alignment() const { return FAlignment; }
    // Whether the mouse is over the label since the last enter event.
    bool MouseInControl() const { return FMouseInControl; }

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    void ApplySetting(const std::string& key, const std::string& value) override;
    void Loaded() override { AdjustSize(); }

  protected:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void Paint(HDC dc, const RECT& client) override;
    void FontChanged() override { AdjustSize(); }
    void CaptionChanged() override { AdjustSize(); }

  private:
    UINT TextFormat() const;
    // Where the text and its shadow start, relative to the label's top-left corner.
    POINT TextOffset() const;
    POINT ShadowOffset() const;
    void AdjustSize();
    void MouseEntered();
    void MouseLeft();

    TColor FShadowColor = clBtnHighlight;
    int FShadowSize = 1;
    TShadowPosition FShadowPos = TShadowPosition::spLeftTop;
    bool FAutoSize = true;
    bool FWordWrap = false;
    bool FShowAccelChar = true;
    UINT FAlignment = DT_LEFT;
    bool FMouseInControl = false;
    bool FPressed = false;
};
