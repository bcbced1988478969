// Pictures of what a window or an icon paints, as pixels a test can compare.
#pragma once

#include <windows.h>

#include <vector>

// The icon drawn at 32 x 32 on white, one 0x00RRGGBB value per pixel, rows top to bottom.
std::vector<DWORD> IconPixels(HICON icon);

// The control's own painting of its client area, one COLORREF per pixel, rows top to bottom.
std::vector<COLORREF> RenderClient(HWND control, int& width, int& height);

// The bounding box of the pixels of one colour; empty when there is none.
RECT BoundsOf(const std::vector<COLORREF>& pixels, int width, COLORREF colour);
