// A visual component: one window, its place in the parent's layout, its look and its events.
// System controls (edit, button, tree view, ...) are subclassed; the others are windows of
// the layer's own class. A parent reflects the notifications it receives (WM_COMMAND,
// WM_NOTIFY, WM_DRAWITEM, WM_CTLCOLOR*) to the child they are about. Every message runs
// inside a guard: an exception that leaves a handler goes to the default error box.
#pragma once

#include "winui/forms/Component.h"
#include "winui/forms/Events.h"
#include "winui/forms/Graphics.h"

#include <string>

class TWinControl;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

struct TAnchors {
    bool Left = true;
    bool Top = true;
    bool Right = false;
    bool Bottom = false;
};

enum class TCursor { crDefault, crArrow, crHandPoint, crHSplit, crIBeam };

// A place in pixels at 96 dots per inch, relative to the parent's layout origin.
struct TPlace {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const TPlace& other) const {
        return Left == other.Left && Top == other.Top && Width == other.Width && Height == other.Height;
    }
};

struct TCreateParams {
    const char* WindowClass = nullptr; // nullptr: the layer's own class
    DWORD Style = 0;
    DWORD ExStyle = 0;
};

class TControl : public TComponent {
  public:
    TControl() = default;
    ~TControl() override;

    HWND Handle() const { return FHandle; }
    TWinControl* Parent() const { return FParent; }
    void SetParent(TWinControl* parent) { FParent = parent; }
    static TControl* FromHandle(HWND window);

    const TPlace& Place() const { return FPlace; }
    int Left() const { return FPlace.Left; }
    int Top() const { return FPlace.Top; }
    int Width() const { return FPlace.Width; }
    int Height() const { return FPlace.Height; }
    // Moves the control; the place becomes the base of its anchors at the parent's present size.
    void SetBounds(int left, int top, int width, int height);
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }

    TAlign Align() const { return FAlign; }
    const TAnchors& Anchors() const { return FAnchors; }

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    // The colour the control fills its background with; ParentColor controls take the parent's.
    TColor Color() const;
    void SetColor(TColor color);
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& font);
    TCursor Cursor() const { return FCursor; }
    const std::string& Hint() const { return FHint; }
    bool ShowHint() const { return FShowHint; }
    int TabOrder() const { return FTabOrder; }
    bool Focused() const;
    void SetFocus();
    // Whether the control sits in the keyboard's tab cycle.
    virtual bool TabStop() const { return false; }
    // Controls drawn beneath their windowed siblings (labels, bevels, speed buttons).
    virtual bool IsGraphic() const { return false; }

    TNotifyEvent OnClick;
    // What a press of the control does (a button's click); nothing for most controls.
    virtual void Click() {}

    // The layout builder's steps: place, settings, window, references.
    void SetDesignPlace(const TPlace& place);
    // The place the layout gave.
    const TPlace& DesignPlace() const { return FDesignPlace; }
    void SetDesignCaption(const std::string& caption) { FCaption = caption; }
    void ApplySetting(const std::string& key, const std::string& value) override;
    void CreateHandle(int id);
    // Starts from the parent's font; the layout's Font settings then change single parts of it.
    void InheritFromParent();
    // Places the window at the given place in the parent's layout coordinates (alignment, anchors).
    void MoveTo(const TPlace& place);
    // The anchor base: the place and the parent's client size it refers to.
    const TPlace& AnchorPlace() const { return FAnchorPlace; }
    int AnchorParentWidth() const { return FAnchorParentWidth; }
    int AnchorParentHeight() const { return FAnchorParentHeight; }
    void SetAnchorBase(int parentWidth, int parentHeight);

  protected:
    virtual void CreateParams(TCreateParams& params) const = 0;
    // Runs right after the window exists, before the font is applied.
    virtual void HandleCreated() {}
    // The control's own messages; true when handled, with the result in result.
    virtual bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // A notification that the parent received about this control.
    virtual bool HandleNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // The default processing of a message (system class or DefWindowProc).
    LRESULT DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam);
    // Answers WM_CTLCOLOR*: text in the font's colour on the control's colour.
    LRESULT ControlColor(HDC dc, bool transparentText);
    HBRUSH BackgroundBrush();
    HFONT FontHandle() const { return FFontHandle.get(); }
    virtual void FontChanged() {}
    virtual void CaptionChanged() {}
    void Invalidate() const;
    bool IsOwnClass() const { return FOwnClass; }
    // Calls an event handler unless the form is being destroyed.
    template <class... Args, class... Values>
    void Fire(const std::function<void(Args...)>& event, Values&&... values) {
        if (event && !IsOwnerDestroying())
            event(std::forward<Values>(values)...);
    }
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool parentColor) { FParentColor = parentColor; }

    friend class TWinControl;
    friend class TForm;

  private:
    static LRESULT CALLBACK OwnWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The control that one of our windows belongs to, from its user data; nullptr before it is
    // attached and after it is detached.
    static TControl* ControlOf(HWND window);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    // Hands the tooltip the mouse messages it watches for the control it explains, as a
    // TTF_SUBCLASS tool would have them, without Wine's property lookups of a comctl32 subclass
    // on every message of the control.
    void RelayToToolTip(UINT message, WPARAM wParam, LPARAM lParam) const;
    bool HandleCommonMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void Attach(HWND window);
    void Detach();
    void ApplyFont();

    HWND FHandle = nullptr;
    bool FOwnClass = false;
    // The system control's own procedure, which the subclassed window passes messages on to.
    WNDPROC FSystemProc = nullptr;
    // The form's tooltip when the control shows a hint; it gets the control's mouse messages.
    HWND FToolTip = nullptr;
    TWinControl* FParent = nullptr;
    TPlace FPlace;
    TPlace FDesignPlace;
    TPlace FAnchorPlace;
    int FAnchorParentWidth = 0;
    int FAnchorParentHeight = 0;
    TAlign FAlign = TAlign::alNone;
    TAnchors FAnchors;
    std::string FCaption;
    bool FEnabled = true;
    bool FVisible = true;
    TColor FColor = clBtnFace;
    bool FParentColor = false;
    TFont FFont;
    TFontHandle FFontHandle;
    TBrushHandle FBrush;
    TColor FBrushColor = 0;
    TCursor FCursor = TCursor::crDefault;
    std::string FHint;
    bool FShowHint = false;
    int FTabOrder = -1;
};

// The exception guard of every dispatch: shows the exception in the default error box.
