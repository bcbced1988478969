// A button that never takes the keyboard focus: caption and optional glyph, flat or raised.
// The glyph's lower-left pixel gives the colour that is drawn transparent. A disabled button
// draws itself embossed and runs no click.
#pragma once

#include "winui/forms/GraphicControl.h"

class TSpeedButton : public TGraphicControl {
  public:
    static constexpr const char* StaticClassName = "TSpeedButton";
    const char* ClassName() const override { return StaticClassName; }

    bool Flat() const { return FFlat; }
    // Takes a bitmap resource of the program as glyph.
    void LoadGlyph(const std::string& resourceName);
    // Takes the bitmap as glyph; the button keeps its own copy.
    void SetGlyph(HBITMAP bitmap);
    bool HasGlyph() const { return FGlyph != nullptr; }
    bool Hot() const { return FHot; }
    // Runs OnClick when the button is enabled.
    void Click() override;

    void ApplySetting(const std::string& key, const std::string& value) override;
    void Loaded() override;

  protected:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void Paint(HDC dc, const RECT& client) override;
    virtual void PaintFrame(HDC dc, RECT& rect, bool pressed);
    void SetFlat(bool flat) { FFlat = flat; }

  private:
    void PaintContent(HDC dc, const RECT& rect, bool pressed);
    void SetHot(bool hot);

    bool FFlat = false;
    std::string FGlyphName;
    TImageListHandle FGlyph;
    SIZE FGlyphSize{0, 0};
    bool FHot = false;
    bool FPressed = false;
};
