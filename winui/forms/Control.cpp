/*
 * The code ties each control to its window. The control pointer goes both into the window's user
 * data and into a named property. FromHandle reads the user data while the window still runs one
 * of the two procedures here, and the property otherwise. A window of our own class is attached at
 * WM_NCCREATE; a system-class window is attached after CreateWindowExA, which replaces its
 * procedure. Every message then runs through Dispatch, which relays mouse input to a tooltip,
 * detaches at WM_NCDESTROY, shows exceptions from HandleMessage and falls back to the default
 * procedure. Layout settings fill fields before the window exists, and the setters later update
 * both field and window.
 */
#include "winui/forms/Control.h"

#include "winui/forms/ErrorBox.h"
#include "winui/forms/LayoutValues.h"
#include "winui/forms/WinControl.h"

#include "base/Exceptions.h"

namespace {

const char* const ControlProperty = "PelkControl";

// crDefault maps to null; HandleCommonMessage never asks for it, since it leaves WM_SETCURSOR
// alone for that cursor.
HCURSOR CursorHandle(TCursor cursor) {
    switch (cursor) {
    case TCursor::crArrow:
        return LoadCursor(nullptr, IDC_ARROW);
    case TCursor::crHandPoint:
        return LoadCursor(nullptr, IDC_HAND);
    case TCursor::crHSplit:
        return LoadCursor(nullptr, IDC_SIZEWE);
    case TCursor::crIBeam:
        return LoadCursor(nullptr, IDC_IBEAM);
    case TCursor::crDefault:
        break;
    }
    return nullptr;
}

TCursor LayoutCursor(const std::string& value) {
    return LayoutEnum<TCursor>("Cursor", value,
                               {{"crDefault", TCursor::crDefault},
                                {"crArrow", TCursor::crArrow},
                                {"crHandPoint", TCursor::crHandPoint},
                                {"crHSplit", TCursor::crHSplit},
                                {"crIBeam", TCursor::crIBeam}});
}

TAlign LayoutAlign(const std::string& value) {
    return LayoutEnum<TAlign>("Align", value,
                              {{"alNone", TAlign::alNone},
                               {"alTop", TAlign::alTop},
                               {"alBottom", TAlign::alBottom},
                               {"alLeft", TAlign::alLeft},
                               {"alRight", TAlign::alRight},
                               {"alClient", TAlign::alClient}});
}

TAnchors LayoutAnchors(const std::string& value) {
    // Anchors start all false, so a set that names none gives no anchors. Any unknown name goes to
    // RaiseBadLayoutValue with the whole value.
    TAnchors anchors{false, false, false, false};
    for (const auto& name : LayoutSet(value)) {
        if (name == "akLeft")
            anchors.Left = true;
        else if (name == "akTop")
            anchors.Top = true;
        else if (name == "akRight")
            anchors.Right = true;
        else if (name == "akBottom")
            anchors.Bottom = true;
        else
            RaiseBadLayoutValue("Anchors", value);
    }
    return anchors;
}

} // namespace

void TComponent::ApplySetting(const std::string& key, const std::string& value) {
    // The message names the key, the value and the component, so a bad layout line can be found.
    throw Exception("Unknown layout setting '" + key + "=" + value + "' of '" + Name() + "'");
}

TControl::~TControl() {
    // WM_NCDESTROY has already detached a destroyed window; only a control that still holds a
    // handle detaches here.
    if (FHandle)
        Detach();
}

TControl* TControl::FromHandle(HWND window) {
    if (!window)
        return nullptr;
    // A window that runs one of our procedures is ours, and its user data holds its control: no
    // property lookup, which under Wine is a round trip to the server for every message.
    const LONG_PTR procedure = GetWindowLongPtrA(window, GWLP_WNDPROC);
    // Comparing the procedure address tells whether the window still runs one of ours, and only
    // then is its user data known to hold a control.
    if (procedure == reinterpret_cast<LONG_PTR>(&OwnWindowProc) ||
        procedure == reinterpret_cast<LONG_PTR>(&SubclassProc))
        return ControlOf(window);
    // One of ours that another procedure subclassed since, or none of ours.
    return static_cast<TControl*>(GetPropA(window, ControlProperty));
}

TControl* TControl::ControlOf(HWND window) {
    // The user data is 0 before Attach and after Detach, which gives nullptr.
    return reinterpret_cast<TControl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

void TControl::ApplySetting(const std::string& key, const std::string& value) {
    if (key == "Align")
        FAlign = LayoutAlign(value);
    else if (key == "Anchors")
        FAnchors = LayoutAnchors(value);
    else if (key == "Enabled")
        FEnabled = LayoutBool(value);
    else if (key == "Visible")
        FVisible = LayoutBool(value);
    else if (key == "Color") {
        FColor = LayoutColor(value);
        // An explicit colour turns ParentColor off, so the order matters. "Color" followed by
        // "ParentColor=True" still follows the parent.
        FParentColor = false;
    } else if (key == "ParentColor")
        FParentColor = LayoutBool(value);
    else if (key == "Font.Name")
        FFont.Name = value;
    else if (key == "Font.Height")
        FFont.Height = LayoutInt(value);
    else if (key == "Font.Charset")
        FFont.Charset = LayoutCharset(value);
    else if (key == "Font.Color")
        FFont.Color = LayoutColor(value);
    else if (key == "Font.Style")
        FFont.Style = LayoutFontStyles(value);
    else if (key == "Cursor")
        FCursor = LayoutCursor(value);
    else if (key == "Hint")
        FHint = value;
    else if (key == "ShowHint")
        FShowHint = LayoutBool(value);
    else if (key == "TabOrder")
        FTabOrder = LayoutInt(value);
    else
        TComponent::ApplySetting(key, value);
}

void TControl::InheritFromParent() {
    if (FParent)
        FFont = FParent->Font();
}

void TControl::SetDesignPlace(const TPlace& place) {
    // A design place sets the current place, the design place and the anchor place to the same
    // values.
    FPlace = place;
    FDesignPlace = place;
    FAnchorPlace = place;
}

void TControl::SetAnchorBase(int parentWidth, int parentHeight) {
    // The anchor base is the current place together with the parent's client size at that moment.
    FAnchorPlace = FPlace;
    FAnchorParentWidth = parentWidth;
    FAnchorParentHeight = parentHeight;
}

void TControl::CreateHandle(int id) {
    TCreateParams params;
    // WS_VISIBLE, WS_DISABLED and WS_TABSTOP are added after CreateParams, taken from the
    // control's own flags.
    params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    CreateParams(params);
    if (FVisible)
        params.Style |= WS_VISIBLE;
    if (!FEnabled)
        params.Style |= WS_DISABLED;
    if (TabStop())
        params.Style |= WS_TABSTOP;
    // A null window class means the window uses our own registered class.
    FOwnClass = params.WindowClass == nullptr;
    const HWND parent = FParent ? FParent->Handle() : nullptr;
    const POINT origin = FParent ? FParent->ChildOrigin() : POINT{0, 0};
    // The position is offset by the parent's ChildOrigin. this goes in as the creation parameter
    // so that OwnWindowProc can attach at WM_NCCREATE, and the id goes in as the child identifier.
    const HWND window = CreateWindowExA(
        params.ExStyle, FOwnClass ? TWinControl::OwnClassName() : params.WindowClass, FCaption.c_str(),
        params.Style, origin.x + FPlace.Left, origin.y + FPlace.Top, FPlace.Width, FPlace.Height, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), this);
    if (!window)
        throw Exception("Cannot create the window of '" + Name() + "'");
    // A window of our own class was already attached inside CreateWindowExA, at WM_NCCREATE.
    if (!FOwnClass)
        Attach(window);
    // HandleCreated runs first, then the font is created and sent to the window.
    HandleCreated();
    ApplyFont();
}

void TControl::Attach(HWND window) {
    FHandle = window;
    // The property is what FromHandle falls back on once another procedure has been installed over
    // ours.
    SetPropA(window, ControlProperty, this);
    // The user data of a window belongs to the program that made it: these windows are all ours.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // A system control is subclassed by replacing its procedure, not with SetWindowSubclass,
    // whose bookkeeping Wine keeps in window properties: server round trips on every message.
    if (!FOwnClass)
        FSystemProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
}

void TControl::Detach() {
    RemovePropA(FHandle, ControlProperty);
    SetWindowLongPtrA(FHandle, GWLP_USERDATA, 0);
    // A procedure installed over ours keeps calling ours, which then passes the messages on to
    // the class's own procedure (see SubclassProc).
    if (!FOwnClass && GetWindowLongPtrA(FHandle, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&SubclassProc))
        SetWindowLongPtrA(FHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FSystemProc));
    FHandle = nullptr;
}

LRESULT CALLBACK TControl::OwnWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TControl* control = ControlOf(window);
    // Messages before WM_NCCREATE arrive with no control attached and go to DefWindowProcA.
    if (!control && message == WM_NCCREATE) {
        control = static_cast<TControl*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        control->FOwnClass = true;
        control->Attach(window);
    }
    if (!control)
        return DefWindowProcA(window, message, wParam, lParam);
    return control->Dispatch(message, wParam, lParam);
}

LRESULT CALLBACK TControl::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (TControl* control = ControlOf(window))
        return control->Dispatch(message, wParam, lParam);
    // Detached while another procedure was installed over ours: the system class answers.
    return CallWindowProcA(reinterpret_cast<WNDPROC>(GetClassLongPtrA(window, GCLP_WNDPROC)), window, message,
                           wParam, lParam);
}

void TControl::RelayToToolTip(UINT message, WPARAM wParam, LPARAM lParam) const {
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        break;
    default:
        return;
    }
    const DWORD position = GetMessagePos();
    MSG relayed{};
    relayed.hwnd = FHandle;
    relayed.message = message;
    relayed.wParam = wParam;
    relayed.lParam = lParam;
    relayed.time = static_cast<DWORD>(GetMessageTime());
    // The message position packs screen coordinates as two signed 16-bit values. The casts to
    // short keep negative coordinates on monitors left of or above the primary one.
    relayed.pt = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    SendMessageA(FToolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

LRESULT TControl::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    if (FToolTip)
        RelayToToolTip(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The handle, class kind and system procedure are copied before Detach clears them, and
        // the last message still reaches the default procedure.
        const HWND window = FHandle;
        const bool ownClass = FOwnClass;
        const WNDPROC systemProc = FSystemProc;
        Detach();
        return ownClass ? DefWindowProcA(window, message, wParam, lParam)
                        : CallWindowProcA(systemProc, window, message, wParam, lParam);
    }
    LRESULT result = 0;
    // An exception never leaves the window procedure. It is shown in the error box and the message
    // is answered with 0 instead of going to the default handler.
    try {
        if (HandleMessage(message, wParam, lParam, result))
            return result;
    } catch (const std::exception& error) {
        ShowExceptionBox(error);
        return 0;
    }
    return DefaultHandler(message, wParam, lParam);
}

LRESULT TControl::DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam) {
    return FOwnClass ? DefWindowProcA(FHandle, message, wParam, lParam)
                     : CallWindowProcA(FSystemProc, FHandle, message, wParam, lParam);
}

bool TControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    return HandleCommonMessage(message, wParam, lParam, result);
}

bool TControl::HandleCommonMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
    // Only the client area is covered; borders keep the system's cursors. TRUE tells the system
    // that the cursor has been set.
    if (message == WM_SETCURSOR && LOWORD(lParam) == HTCLIENT && FCursor != TCursor::crDefault) {
        SetCursor(CursorHandle(FCursor));
        result = TRUE;
        return true;
    }
    if (message == WM_CLOSE && (GetWindowLongPtrA(FHandle, GWL_STYLE) & WS_CHILD)) {
        // A child window never closes itself: a multi-line edit asks its parent to close on Esc,
        // and the default handling would destroy that container with everything in it. The
        // request is the form's to answer.
        const HWND form = GetAncestor(FHandle, GA_ROOT);
        // The request goes to the top-level window; the check keeps a control that is its own root
        // from sending WM_CLOSE to itself.
        if (form && form != FHandle)
            SendMessageA(form, WM_CLOSE, 0, 0);
        result = 0;
        return true;
    }
    return false;
}

bool TControl::HandleNotify(UINT, WPARAM, LPARAM, LRESULT&) {
    return false;
}

std::string TControl::Caption() const {
    if (!FHandle)
        return FCaption;
    const int length = GetWindowTextLengthA(FHandle);
    // The buffer has one extra byte for the terminator, and the text is cut to the count actually
    // copied.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = GetWindowTextA(FHandle, &text[0], length + 1);
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

void TControl::SetCaption(const std::string& caption) {
    FCaption = caption;
    if (FHandle)
        SetWindowTextA(FHandle, caption.c_str());
    // Invalidate and CaptionChanged run even without a handle; Invalidate then does nothing.
    Invalidate();
    CaptionChanged();
}

bool TControl::Enabled() const {
    // Once the window exists, its own enabled state is the answer rather than the stored flag.
    return FHandle ? IsWindowEnabled(FHandle) != FALSE : FEnabled;
}

void TControl::SetEnabled(bool enabled) {
    FEnabled = enabled;
    if (FHandle) {
        EnableWindow(FHandle, enabled ? TRUE : FALSE);
        Invalidate();
    }
}

void TControl::SetVisible(bool visible) {
    FVisible = visible;
    if (FHandle)
        ShowWindow(FHandle, visible ? SW_SHOW : SW_HIDE);
    // Any visibility change makes the parent realign, since a hidden control drops out of
    // ResizedControl-style lookups that skip invisible controls.
    if (FParent)
        FParent->Realign();
}

TColor TControl::Color() const {
    // With ParentColor set, the colour comes from the parent's Color, which may itself follow its
    // own parent.
    return (FParentColor && FParent) ? FParent->Color() : FColor;
}

void TControl::SetColor(TColor color) {
    FColor = color;
    FParentColor = false;
    Invalidate();
}

void TControl::SetFont(const TFont& font) {
    FFont = font;
    if (FHandle)
        ApplyFont();
}

void TControl::ApplyFont() {
    // A new font handle is made from FFont on each call, and TRUE asks the window to redraw with
    // it.
    FFontHandle = CreateFontHandle(FFont);
    SendMessageA(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(FFontHandle.get()), TRUE);
    FontChanged();
    Invalidate();
}

bool TControl::Focused() const {
    return FHandle && GetFocus() == FHandle;
}

void TControl::SetFocus() {
    if (FHandle)
        ::SetFocus(FHandle);
}

void TControl::Invalidate() const {
    if (FHandle)
        InvalidateRect(FHandle, nullptr, TRUE);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    MoveTo({left, top, width, height});
    // Unlike MoveTo, SetBounds also makes the new place the anchor base, measured against the
    // parent's current client size.
    if (FParent)
        SetAnchorBase(FParent->ClientWidth(), FParent->ClientHeight());
    else
        FAnchorPlace = FPlace;
}

void TControl::MoveTo(const TPlace& place) {
    FPlace = place;
    if (!FHandle)
        return;
    // Places are relative to the parent's ChildOrigin, as in CreateHandle.
    const POINT origin = FParent ? FParent->ChildOrigin() : POINT{0, 0};
    SetWindowPos(FHandle, nullptr, origin.x + place.Left, origin.y + place.Top, place.Width, place.Height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

HBRUSH TControl::BackgroundBrush() {
    const TColor color = Color();
    // A new brush is made only when there is none or the effective colour has changed since the
    // last one.
    if (!FBrush || FBrushColor != color) {
        FBrush = CreateSolidBrushFor(color);
        FBrushColor = color;
    }
    return FBrush.get();
}

LRESULT TControl::ControlColor(HDC dc, bool transparentText) {
    SetTextColor(dc, ColorToRGB(FFont.Color));
    SetBkColor(dc, ColorToRGB(Color()));
    SetBkMode(dc, transparentText ? TRANSPARENT : OPAQUE);
    // The brush is returned as an LRESULT, which is the form a WM_CTLCOLOR reply takes.
    return reinterpret_cast<LRESULT>(BackgroundBrush());
}
