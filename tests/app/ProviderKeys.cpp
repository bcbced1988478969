#include "tests/app/ProviderKeys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

void WriteClassesValue(const std::string& path, const char* name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS)
        << path;
    EXPECT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS)
        << path;
    RegCloseKey(key);
}

void WriteClassesText(const std::string& path, const char* name, const std::string& text, DWORD type) {
    WriteClassesValue(path, name, type, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

void WriteClassesDword(const std::string& path, const char* name, std::uint32_t value) {
    const DWORD data = value;
    WriteClassesValue(path, name, REG_DWORD, &data, sizeof data);
}

std::optional<std::uint32_t> ReadClassesDword(const std::string& path, const char* name) {
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegGetValueA(HKEY_CLASSES_ROOT, path.c_str(), name, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

bool ClassesKeyExists(const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

void DeleteClassesTree(const std::string& path) {
    ASSERT_EQ(RegDeleteTreeA(HKEY_CLASSES_ROOT, path.c_str()), ERROR_SUCCESS) << path;
    RegDeleteKeyA(HKEY_CLASSES_ROOT, path.c_str()); // where the tree's deletion left the key itself
    ASSERT_FALSE(ClassesKeyExists(path)) << path;
}

void AddProvider(const std::string& clsid, const std::string& description, const std::string& progId,
                 const std::string& server) {
    const std::string key = "CLSID\\" + clsid;
    WriteClassesText(key, nullptr, progId);
    WriteClassesText(key + "\\OLE DB Provider", nullptr, description);
    WriteClassesText(key + "\\ProgID", nullptr, progId);
    WriteClassesText(key + "\\InprocServer32", nullptr, server);
}

void SaveScreenshot(HWND window, const std::string& name) {
    const char* folder = std::getenv("PELK_SCREENSHOTS");
    if (!folder || !*folder)
        return;
    // Wine's PrintWindow draws no child windows: paint everything now and copy the screen.
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    GdiFlush();
    RECT bounds{};
    GetWindowRect(window, &bounds);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, bounds.left, bounds.top, SRCCOPY);
    GdiFlush();
    const DWORD imageSize = static_cast<DWORD>(width * height * 4);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + imageSize;
    // A host path (as the test script gives it) is reached through Wine's drive Z:.
    const std::string directory = folder[0] == '/' ? std::string("Z:") + folder : std::string(folder);
    std::ofstream out(directory + "/" + name + ".bmp", std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    out.write(static_cast<const char*>(bits), imageSize);
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}
