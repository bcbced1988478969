#include "tests/support/Screenshot.h"

#include "tests/support/MessagePump.h"

#include "winui/system/Handles.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <vector>

void PaintNow(HWND window) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpMessages();
    GdiFlush();
}

std::string SaveScreenshot(HWND window, const std::string& name) {
    const char* folder = std::getenv("PELK_SCREENSHOTS");
    if (!folder || !*folder)
        return "";
    // Painted now, without running any other message: a test may call this from inside a
    // modal run, where other messages would run its next steps too early.
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    GdiFlush();
    RECT bounds;
    GetWindowRect(window, &bounds);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    const int stride = (width * 3 + 3) / 4 * 4;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const TBitmapHandle picture(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!picture)
        throw std::runtime_error("cannot create the screenshot bitmap");
    {
        // The screen as it shows the window: Wine's PrintWindow and window DCs leave the child
        // windows out, and a modal dialog is only complete on the screen.
        const TWindowDC screen(nullptr);
        const TMemoryDC memory(screen.Handle());
        const TSelectObject select(memory.Handle(), picture.get());
        if (!BitBlt(memory.Handle(), 0, 0, width, height, screen.Handle(), bounds.left, bounds.top, SRCCOPY))
            throw std::runtime_error("cannot copy the window's picture");
    }
    GdiFlush();

    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = file.bfOffBits + static_cast<DWORD>(stride * height);
    const std::string path = std::string(folder) + "\\" + name + ".bmp";
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof(file));
    out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof(info.bmiHeader));
    out.write(static_cast<const char*>(bits), static_cast<std::streamsize>(stride) * height);
    if (!out)
        throw std::runtime_error("cannot write " + path);
    return path;
}
