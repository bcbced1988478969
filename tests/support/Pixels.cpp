/*
 * Turns what GDI paints into pixel arrays that a test can compare. IconPixels draws an icon on
 * white into a 32-bit top-down DIB section and copies its bits. RenderClient asks a control to
 * paint its client area into a memory bitmap and reads that bitmap back one pixel at a time.
 * BoundsOf finds the box around one colour in such an array. Each function builds its own screen
 * DC, memory DC and bitmap through scoped handle objects.
 */
#include "tests/support/Pixels.h"

#include "winui/system/Handles.h"

#include <algorithm>

namespace {

// Side of the square drawing, so every IconPixels result holds 32 * 32 = 1024 values.
constexpr int IconSide = 32;

} // namespace

std::vector<DWORD> IconPixels(HICON icon) {
    std::vector<DWORD> pixels(IconSide * IconSide);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = IconSide;
    // A negative height makes the DIB top-down, so the first row of bits is the icon's top row.
    info.bmiHeader.biHeight = -IconSide;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    const TWindowDC screen(nullptr);
    const TMemoryDC memory(screen.Handle());
    void* bits = nullptr;
    const TBitmapHandle bitmap(CreateDIBSection(memory.Handle(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // Without a bitmap the result is 1024 zeros rather than an error.
    if (!bitmap)
        return pixels;
    const TSelectObject select(memory.Handle(), bitmap.get());
    // The area is filled white first, so pixels the icon leaves transparent read as white.
    PatBlt(memory.Handle(), 0, 0, IconSide, IconSide, WHITENESS);
    DrawIconEx(memory.Handle(), 0, 0, icon, IconSide, IconSide, 0, nullptr, DI_NORMAL);
    // Drawing may still be queued in GDI; the flush makes it land in bits before they are copied.
    GdiFlush();
    std::copy(static_cast<DWORD*>(bits), static_cast<DWORD*>(bits) + pixels.size(), pixels.begin());
    return pixels;
}

std::vector<COLORREF> RenderClient(HWND control, int& width, int& height) {
    RECT client;
    GetClientRect(control, &client);
    width = client.right;
    height = client.bottom;
    const TWindowDC screen(nullptr);
    const TMemoryDC memory(screen.Handle());
    const TBitmapHandle bitmap(CreateCompatibleBitmap(screen.Handle(), width, height));
    const TSelectObject select(memory.Handle(), bitmap.get());
    SendMessageA(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.Handle()), PRF_CLIENT);
    std::vector<COLORREF> pixels;
    // Pixels go in row-major order, so index y * width + x holds the pixel at (x, y); BoundsOf
    // relies on this order.
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(GetPixel(memory.Handle(), x, y));
    return pixels;
}

RECT BoundsOf(const std::vector<COLORREF>& pixels, int width, COLORREF colour) {
    // Starts inverted, so the first match sets all four edges; with no match, right stays -1 and
    // the box is empty. Edges are inclusive: one match at index 5 with width 4 gives x 1, y 1, so
    // the box is {1, 1, 1, 1}.
    RECT box{width, 1 << 20, -1, -1};
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] != colour)
            continue;
        const int x = static_cast<int>(i % width), y = static_cast<int>(i / width);
        box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x),
               std::max<LONG>(box.bottom, y)};
    }
    return box;
}
