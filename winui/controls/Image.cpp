/*
 * Keeps its own copy of an icon and paints it at the system icon size or stretched to the client,
 * optionally centred. With AutoSize set, a new icon resizes the control to the icon's size.
 */
#include "winui/controls/Image.h"

#include "winui/forms/LayoutValues.h"

void TImage::ApplySetting(const std::string& key, const std::string& value) {
    if (key == "Stretch")
        FStretch = LayoutBool(value);
    else if (key == "Center")
        FCenter = LayoutBool(value);
    else if (key == "AutoSize")
        FAutoSize = LayoutBool(value);
    else
        TGraphicControl::ApplySetting(key, value);
}

void TImage::SetIcon(HICON icon) {
    // A null icon leaves FIcon empty, so Paint draws nothing.
    FIcon.reset(icon ? CopyIcon(icon) : nullptr);
    ICONINFO info{};
    if (FAutoSize && FIcon && GetIconInfo(FIcon.get(), &info)) {
        // GetIconInfo hands back two new bitmaps; wrapping them in handles releases them when this
        // block ends.
        const TBitmapHandle mask(info.hbmMask);
        const TBitmapHandle color(info.hbmColor);
        BITMAP bitmap{};
        GetObjectA(info.hbmMask, sizeof(bitmap), &bitmap);
        // A monochrome icon has no colour bitmap, and its mask stacks two halves; for example, a
        // 32×64 mask gives a height of 32.
        SetBounds(Left(), Top(), bitmap.bmWidth, color ? bitmap.bmHeight : bitmap.bmHeight / 2);
    }
    Invalidate();
}

void TImage::Paint(HDC dc, const RECT& client) {
    if (!FIcon)
        return;
    const int width = FStretch ? client.right : GetSystemMetrics(SM_CXICON);
    const int height = FStretch ? client.bottom : GetSystemMetrics(SM_CYICON);
    // For example, a 40-pixel-wide client with a 32-pixel icon draws it at x 4.
    const int x = FCenter ? (client.right - width) / 2 : 0;
    const int y = FCenter ? (client.bottom - height) / 2 : 0;
    DrawIconEx(dc, x, y, FIcon.get(), width, height, 0, nullptr, DI_NORMAL);
}
