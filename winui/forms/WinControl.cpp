/*
 * Gives windowed controls their window class, child layout, stacking order, notification routing
 * and painting. A WM_SIZE runs Realign, which first docks the children by their Align value inside
 * AlignRect and then moves the anchored ones by the change in client size. Notifications that a
 * child window sends to this parent go first to that child's own TControl. Windows of the own
 * class erase and paint themselves through BackgroundBrush and Paint.
 */
#include "winui/forms/WinControl.h"

#include "winui/forms/LayoutValues.h"

#include <algorithm>

const char* TWinControl::OwnClassName() {
    // The static's initializer runs once, so the class is registered on the first call only. The
    // class has no background brush, which leaves erasing to WM_ERASEBKGND in HandleMessage;
    // CS_HREDRAW and CS_VREDRAW repaint the whole window when it is resized.
    static const char* const name = [] {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = TControl::OwnWindowProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.lpszClassName = "PelkControl";
        RegisterClassExA(&windowClass);
        return "PelkControl";
    }();
    return name;
}

void TWinControl::ApplySetting(const std::string& key, const std::string& value) {
    if (key == "BorderWidth")
        FBorderWidth = LayoutInt(value);
    else
        TControl::ApplySetting(key, value);
}

int TWinControl::ClientWidth() const {
    RECT client{};
    // Before the window exists, the size from the layout is used. Once it exists, ChildOrigin's
    // inset comes off both sides: a client 200 wide with an x origin of 2 gives 196.
    if (!Handle())
        return DesignClientSize().cx;
    GetClientRect(Handle(), &client);
    return client.right - 2 * ChildOrigin().x;
}

int TWinControl::ClientHeight() const {
    RECT client{};
    if (!Handle())
        return DesignClientSize().cy;
    GetClientRect(Handle(), &client);
    return client.bottom - 2 * ChildOrigin().y;
}

RECT TWinControl::AlignRect() const {
    // BorderWidth is kept free on every side, so a 200 x 100 client with BorderWidth 4 gives {4,
    // 4, 196, 96}.
    return {FBorderWidth, FBorderWidth, ClientWidth() - FBorderWidth, ClientHeight() - FBorderWidth};
}

void TWinControl::Realign() {
    // FAligning stops a nested Realign while the children are being moved; nothing is laid out
    // before the window exists.
    if (!Handle() || FAligning)
        return;
    FAligning = true;
    AlignChildren();
    AnchorChildren();
    FAligning = false;
}

void TWinControl::AlignChildren() {
    const RECT rect = AlignRect();
    // Each pass cuts its strips off the remaining rectangle: top first, then bottom, then left and
    // right between those strips, and whatever is left goes to alClient. In 300 x 200, with a
    // 30-high alTop and a 50-wide alLeft, the left control gets the place (0, 30, 50, 170) and an
    // alClient gets (50, 30, 250, 170). Hidden controls take no room.
    int left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
    auto aligned = [this](TAlign align) {
        std::vector<TControl*> list;
        for (TControl* control : FControls)
            if (control->Align() == align && control->Visible())
                list.push_back(control);
        return list;
    };
    auto byTop = aligned(TAlign::alTop);
    // Sorting by the current place keeps the controls' visual order; the stable sort keeps list
    // order on ties.
    std::stable_sort(byTop.begin(), byTop.end(),
                     [](TControl* a, TControl* b) { return a->Top() < b->Top(); });
    for (TControl* control : byTop) {
        control->MoveTo({left, top, std::max(0, right - left), control->Height()});
        top += control->Height();
    }
    auto byBottom = aligned(TAlign::alBottom);
    std::stable_sort(byBottom.begin(), byBottom.end(), [](TControl* a, TControl* b) {
        // Sorted by bottom edge, lowest first, so the lowest control takes the bottom-most strip.
        return a->Top() + a->Height() > b->Top() + b->Height();
    });
    for (TControl* control : byBottom) {
        bottom -= control->Height();
        control->MoveTo({left, bottom, std::max(0, right - left), control->Height()});
    }
    auto byLeft = aligned(TAlign::alLeft);
    std::stable_sort(byLeft.begin(), byLeft.end(),
                     [](TControl* a, TControl* b) { return a->Left() < b->Left(); });
    for (TControl* control : byLeft) {
        control->MoveTo({left, top, control->Width(), std::max(0, bottom - top)});
        left += control->Width();
    }
    auto byRight = aligned(TAlign::alRight);
    std::stable_sort(byRight.begin(), byRight.end(), [](TControl* a, TControl* b) {
        return a->Left() + a->Width() > b->Left() + b->Width();
    });
    for (TControl* control : byRight) {
        right -= control->Width();
        control->MoveTo({right, top, control->Width(), std::max(0, bottom - top)});
    }
    for (TControl* control : aligned(TAlign::alClient))
        control->MoveTo({left, top, std::max(0, right - left), std::max(0, bottom - top)});
}

void TWinControl::AnchorChildren() {
    const int width = ClientWidth();
    const int height = ClientHeight();
    for (TControl* control : FControls) {
        if (control->Align() != TAlign::alNone)
            continue;
        const TAnchors& anchors = control->Anchors();
        if (!anchors.Right && !anchors.Bottom)
            continue;
        // The place is worked out from AnchorPlace and from the change since AnchorParentWidth and
        // AnchorParentHeight, not from the current place. Anchored right only, a parent that grows
        // from 400 to 500 moves the control 100 to the right; anchored left and right, the control
        // widens by 100, never to less than 0.
        TPlace place = control->AnchorPlace();
        const int dx = width - control->AnchorParentWidth();
        const int dy = height - control->AnchorParentHeight();
        if (anchors.Right) {
            if (anchors.Left)
                place.Width = std::max(0, place.Width + dx);
            else
                place.Left += dx;
        }
        if (anchors.Bottom) {
            if (anchors.Top)
                place.Height = std::max(0, place.Height + dy);
            else
                place.Top += dy;
        }
        control->MoveTo(place);
    }
}

void TWinControl::ArrangeZOrder() {
    std::vector<TControl*> windowed;
    std::vector<TControl*> graphic;
    for (TControl* control : FControls)
        (control->IsGraphic() ? graphic : windowed).push_back(control);
    std::stable_sort(windowed.begin(), windowed.end(), [](TControl* a, TControl* b) {
        // A negative TabOrder sorts after every control that has one set.
        const int ta = a->TabOrder() < 0 ? 1 << 30 : a->TabOrder();
        const int tb = b->TabOrder() < 0 ? 1 << 30 : b->TabOrder();
        return ta < tb;
    });
    // Each window goes to the bottom in turn, so the first one sent ends on top: windowed
    // controls in tab order (the dialog manager's tab cycle follows it), then the graphic ones
    // beneath them, a later one above an earlier one (a label above the bevel it sits on).
    std::reverse(graphic.begin(), graphic.end());
    for (auto* list : {&windowed, &graphic})
        for (TControl* control : *list)
            SetWindowPos(control->Handle(), HWND_BOTTOM, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool TWinControl::ReflectNotification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    HWND child = nullptr;
    switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
    case WM_HSCROLL:
    case WM_VSCROLL:
        child = reinterpret_cast<HWND>(lParam);
        break;
    case WM_NOTIFY:
        child = reinterpret_cast<NMHDR*>(lParam)->hwndFrom;
        break;
    case WM_DRAWITEM:
        child = reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem;
        break;
    default:
        return false;
    }
    // A WM_COMMAND from a menu or accelerator carries no window in lParam, so it is left to the
    // normal handling.
    if (!child)
        return false;
    TControl* control = FromHandle(child);
    if (control && control != this && control->HandleNotify(message, wParam, lParam, result))
        return true;
    // A child that has a TControl but declines the message is not passed on; HandleChildNotify
    // sees only windows without a TControl.
    return !control && HandleChildNotify(message, wParam, lParam, result);
}

bool TWinControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Reflection comes first, so a notification that a child has handled never reaches this
    // window's own handling.
    if (ReflectNotification(message, wParam, lParam, result))
        return true;
    switch (message) {
    case WM_SIZE:
        Realign();
        break;
    case WM_ERASEBKGND:
        if (IsOwnClass()) {
            RECT client;
            GetClientRect(Handle(), &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, BackgroundBrush());
            // Returning 1 tells Windows the background is erased; windows of other classes keep
            // their own class's erasing.
            result = 1;
            return true;
        }
        break;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        if (IsOwnClass()) {
            PaintOwnWindow(
                Handle(), BackgroundBrush(), [this](HDC dc, const RECT& r) { Paint(dc, r); },
                message == WM_PRINTCLIENT ? reinterpret_cast<HDC>(wParam) : nullptr);
            return true;
        }
        break;
    default:
        break;
    }
    return TControl::HandleMessage(message, wParam, lParam, result);
}

void PaintOwnWindow(HWND window, HBRUSH background, const std::function<void(HDC, const RECT&)>& paint,
                    HDC printDC) {
    RECT client;
    GetClientRect(window, &client);
    // WM_PRINTCLIENT comes without a WM_ERASEBKGND, so the background is filled here. On the
    // BeginPaint path, BeginPaint sends the erase message when the region needs erasing.
    if (printDC) {
        FillRect(printDC, &client, background);
        paint(printDC, client);
        return;
    }
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(window, &ps);
    // Paint gets the whole client rectangle, and GDI clips the drawing to the update region;
    // EndPaint validates that region so WM_PAINT is not sent again.
    paint(dc, client);
    EndPaint(window, &ps);
}
