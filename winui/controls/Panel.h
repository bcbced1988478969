// A container with optional outer and inner bevels, a border inside them and a centred caption.
// AutoSize makes its height fit the controls it holds. OnMouseMove reports the mouse over the
// panel itself, not over its children.
#pragma once

#include "winui/forms/WinControl.h"

enum class TBevelCut { bvNone, bvLowered, bvRaised };

class TPanel : public TWinControl {
  public:
    static constexpr const char* StaticClassName = "TPanel";
    const char* ClassName() const override { return StaticClassName; }

    TBevelCut BevelOuter() const { return FBevelOuter; }
    TBevelCut BevelInner() const { return FBevelInner; }
    RECT AlignRect() const override;
    void Realign() override;
    void ApplySetting(const std::string& key, const std::string& value) override;

    TMouseMoveEvent OnMouseMove;

  protected:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void CreateParams(TCreateParams& params) const override;
    void Paint(HDC dc, const RECT& client) override;
    void CaptionChanged() override { Invalidate(); }

  private:
    int FrameWidth() const;

    TBevelCut FBevelOuter = TBevelCut::bvRaised;
    TBevelCut FBevelInner = TBevelCut::bvNone;
    int FBevelWidth = 1;
    bool FAutoSize = false;
};

// The container style shared by the layer's own containers.
void ContainerParams(TCreateParams& params);
