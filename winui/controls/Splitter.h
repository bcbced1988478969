// A bar between two aligned controls: dragging it changes the size of the control aligned
// before it on the same side (for a left-aligned splitter, the control on its left).
#pragma once

#include "winui/forms/GraphicControl.h"

class TSplitter : public TGraphicControl {
  public:
    static constexpr const char* StaticClassName = "TSplitter";
    const char* ClassName() const override { return StaticClassName; }
    TSplitter();

    bool Beveled() const { return FBeveled; }
    int MinSize() const { return FMinSize; }
    // The control whose size the splitter changes, or nullptr.
    TControl* ResizedControl() const;
    void ApplySetting(const std::string& key, const std::string& value) override;

  protected:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void Paint(HDC dc, const RECT& client) override;

  private:
    void DragTo(int screenX, int screenY);

    bool FBeveled = false;
    int FMinSize = 30;
    TControl* FDragged = nullptr;
    POINT FDragStart{0, 0};
    int FStartSize = 0;
};
