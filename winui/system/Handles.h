// Owning wrappers for the Win32 handles of the layer: each one is released exactly once.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <type_traits>

// Takes void* so one deleter serves fonts, brushes and bitmaps. unique_ptr calls a deleter only
// for a non-null handle.
struct TGdiObjectDeleter {
    void operator()(void* object) const { DeleteObject(static_cast<HGDIOBJ>(object)); }
};
struct TIconDeleter {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
struct TImageListDeleter {
    void operator()(HIMAGELIST list) const { ImageList_Destroy(list); }
};
struct TRegKeyDeleter {
    void operator()(HKEY key) const { RegCloseKey(key); }
};
struct TWindowDeleter {
    void operator()(HWND window) const { DestroyWindow(window); }
};

using TFontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, TGdiObjectDeleter>;
using TBrushHandle = std::unique_ptr<std::remove_pointer_t<HBRUSH>, TGdiObjectDeleter>;
using TBitmapHandle = std::unique_ptr<std::remove_pointer_t<HBITMAP>, TGdiObjectDeleter>;
using TIconHandle = std::unique_ptr<std::remove_pointer_t<HICON>, TIconDeleter>;
using TImageListHandle = std::unique_ptr<std::remove_pointer_t<HIMAGELIST>, TImageListDeleter>;
using TRegKeyHandle = std::unique_ptr<std::remove_pointer_t<HKEY>, TRegKeyDeleter>;
using TWindowHandle = std::unique_ptr<std::remove_pointer_t<HWND>, TWindowDeleter>;

// Selects a GDI object into a device context for one scope.
class TSelectObject {
  public:
    // Keeps the object that was selected before and selects it back on destruction. Declare this
    // after the handle of the selected object, so it is destroyed first and the object is no
    // longer selected when it is deleted.
    TSelectObject(HDC dc, HGDIOBJ object) : FDC(dc), FOld(SelectObject(dc, object)) {}
    ~TSelectObject() { SelectObject(FDC, FOld); }
    // Copying is deleted so the old object is restored exactly once.
    TSelectObject(const TSelectObject&) = delete;
    TSelectObject& operator=(const TSelectObject&) = delete;

  private:
    HDC FDC;
    HGDIOBJ FOld;
};

// A window's device context for one scope.
class TWindowDC {
  public:
    // The window is kept because ReleaseDC must name the window whose DC GetDC returned.
    explicit TWindowDC(HWND window) : FWindow(window), FDC(GetDC(window)) {}
    ~TWindowDC() { ReleaseDC(FWindow, FDC); }
    // Copying is deleted so each DC is released once.
    TWindowDC(const TWindowDC&) = delete;
    TWindowDC& operator=(const TWindowDC&) = delete;
    HDC Handle() const { return FDC; }

  private:
    HWND FWindow;
    HDC FDC;
};

// A memory device context compatible with another one.
class TMemoryDC {
  public:
    // A DC from CreateCompatibleDC is freed with DeleteDC, not ReleaseDC.
    explicit TMemoryDC(HDC compatible) : FDC(CreateCompatibleDC(compatible)) {}
    ~TMemoryDC() { DeleteDC(FDC); }
    TMemoryDC(const TMemoryDC&) = delete;
    TMemoryDC& operator=(const TMemoryDC&) = delete;
    HDC Handle() const { return FDC; }

  private:
    HDC FDC;
};
