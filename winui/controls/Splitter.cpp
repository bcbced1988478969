/*
 * Dragging the bar resizes one neighbouring control. A left press on the bar looks for a visible
 * sibling that has the same alignment and touches the bar's inner edge. It then records the press
 * point in screen coordinates and that sibling's starting size, and captures the mouse. Each later
 * move resizes the sibling by the distance travelled and realigns the parent. Button up or a loss
 * of capture ends the drag. Painting draws an optional one-pixel bevel and nothing else.
 */
#include "winui/controls/Splitter.h"

#include "winui/forms/LayoutValues.h"
#include "winui/forms/WinControl.h"

#include <algorithm>
#include <windowsx.h>

TSplitter::TSplitter() {
    // The defaults pass through ApplySetting, the same path that layout settings take.
    ApplySetting("Cursor", "crHSplit");
    ApplySetting("Align", "alLeft");
}

void TSplitter::ApplySetting(const std::string& key, const std::string& value) {
    if (key == "Beveled")
        FBeveled = LayoutBool(value);
    else if (key == "MinSize")
        FMinSize = LayoutInt(value);
    else
        TGraphicControl::ApplySetting(key, value);
}

// Only exact edge equality counts as adjacent. For a left-aligned splitter at Left 100, a
// left-aligned control with Left 0 and Width 100 matches, and one with Width 99 does not. An
// alNone or alClient splitter never matches, since none of the four cases applies to it. The first
// match in the parent's Controls order wins.
TControl* TSplitter::ResizedControl() const {
    if (!Parent())
        return nullptr;
    for (TControl* control : Parent()->Controls()) {
        if (control == this || control->Align() != Align() || !control->Visible())
            continue;
        const bool adjacent = (Align() == TAlign::alLeft && control->Left() + control->Width() == Left()) ||
                              (Align() == TAlign::alRight && control->Left() == Left() + Width()) ||
                              (Align() == TAlign::alTop && control->Top() + control->Height() == Top()) ||
                              (Align() == TAlign::alBottom && control->Top() == Top() + Height());
        if (adjacent)
            return control;
    }
    return nullptr;
}

void TSplitter::DragTo(int screenX, int screenY) {
    const bool horizontal = Align() == TAlign::alLeft || Align() == TAlign::alRight;
    int delta = horizontal ? screenX - FDragStart.x : screenY - FDragStart.y;
    // For a right-aligned splitter the sibling lies to its right, so moving right by 20 pixels
    // must shrink the sibling by 20.
    if (Align() == TAlign::alRight || Align() == TAlign::alBottom)
        delta = -delta;
    const RECT area = Parent()->AlignRect();
    const int room = horizontal ? area.right - area.left : area.bottom - area.top;
    // The limit leaves the splitter's own thickness and FMinSize for the far side. With room 500,
    // width 5 and FMinSize 30 the limit is 465. std::max keeps the limit at FMinSize or more, so
    // std::clamp always gets low <= high. With room 40 the limit is 30 and every drag gives size
    // 30.
    const int limit = std::max(FMinSize, room - (horizontal ? Width() : Height()) - FMinSize);
    const int size = std::clamp(FStartSize + delta, FMinSize, limit);
    // Only the size along the drag axis changes. The sibling's other place values are passed back
    // unchanged.
    const TPlace& place = FDragged->Place();
    if (horizontal)
        FDragged->SetBounds(place.Left, place.Top, size, place.Height);
    else
        FDragged->SetBounds(place.Left, place.Top, place.Width, size);
    Parent()->Realign();
}

bool TSplitter::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_LBUTTONDOWN:
        FDragged = ResizedControl();
        if (FDragged) {
            // The press point is kept in screen coordinates, as are the move points in
            // WM_MOUSEMOVE. Client coordinates would shift whenever the splitter itself moves.
            FDragStart = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ClientToScreen(Handle(), &FDragStart);
            const bool horizontal = Align() == TAlign::alLeft || Align() == TAlign::alRight;
            FStartSize = horizontal ? FDragged->Width() : FDragged->Height();
            SetCapture(Handle());
        }
        // The press is consumed even when no sibling was found; then no capture is taken and moves
        // do nothing.
        result = 0;
        return true;
    case WM_MOUSEMOVE:
        // Moves after the capture has passed to another window do not resize.
        if (FDragged && GetCapture() == Handle()) {
            POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ClientToScreen(Handle(), &point);
            DragTo(point.x, point.y);
        }
        result = 0;
        return true;
    case WM_LBUTTONUP:
    // WM_CAPTURECHANGED also ends the drag, so a capture taken by another window cannot leave
    // FDragged set.
    case WM_CAPTURECHANGED:
        if (GetCapture() == Handle())
            ReleaseCapture();
        FDragged = nullptr;
        result = 0;
        return true;
    default:
        (void)wParam;
        return TGraphicControl::HandleMessage(message, wParam, lParam, result);
    }
}

void TSplitter::Paint(HDC dc, const RECT& client) {
    if (!FBeveled)
        return;
    // The bevel is inset one pixel from each side across the bar and stays at least one pixel
    // thick. A width of 5 gives left 1, right 4; a width of 2 gives left 1, right 2.
    RECT rect = client;
    if (Align() == TAlign::alLeft || Align() == TAlign::alRight) {
        rect.left += 1;
        rect.right = rect.left + std::max(1L, rect.right - rect.left - 1);
    } else {
        rect.top += 1;
        rect.bottom = rect.top + std::max(1L, rect.bottom - rect.top - 1);
    }
    Frame3D(dc, rect, clBtnHighlight, clBtnShadow, 1);
}
