// A control that holds other controls: it reflects their notifications to them and lays them
// out whenever its size changes (Align first: top, bottom, left, right, client; then Anchors).
#pragma once

#include "winui/forms/Control.h"

#include <vector>

class TWinControl : public TControl {
  public:
    const std::vector<TControl*>& Controls() const { return FControls; }
    void InsertControl(TControl* control) { FControls.push_back(control); }

    // The client size in layout coordinates.
    int ClientWidth() const;
    int ClientHeight() const;
    // Where the layout coordinates of the children start inside the window's client area.
    virtual POINT ChildOrigin() const { return {0, 0}; }
    // The area the aligned children share, in layout coordinates.
    virtual RECT AlignRect() const;
    // The client size the layout's places of the children refer to.
    virtual SIZE DesignClientSize() const { return {DesignPlace().Width, DesignPlace().Height}; }
    // Lays the children out again, and so on down the tree.
    virtual void Realign();
    void SetBorderWidth(int width) { FBorderWidth = width; }
    int BorderWidth() const { return FBorderWidth; }

    // The name of the layer's own window class, registered on first use.
    static const char* OwnClassName();
    // Puts the windowed children in tab order above the graphic ones.
    void ArrangeZOrder();

    void ApplySetting(const std::string& key, const std::string& value) override;

  protected:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // A notification from a child window that is not a control of the layer.
    virtual bool HandleChildNotify(UINT, WPARAM, LPARAM, LRESULT&) { return false; }
    // Paints an own-class container; the background is already filled.
    virtual void Paint(HDC, const RECT&) {}
    bool ReflectNotification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  private:
    void AlignChildren();
    void AnchorChildren();

    std::vector<TControl*> FControls;
    int FBorderWidth = 0;
    bool FAligning = false;
};

// Paints a graphic control's or own container's client area: background then Paint.
void PaintOwnWindow(HWND window, HBRUSH background, const std::function<void(HDC, const RECT&)>& paint,
                    HDC printDC);
