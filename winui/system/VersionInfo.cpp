#include "winui/system/VersionInfo.h"

#include <cstdio>

TVersionInfo::TVersionInfo(const std::string& fileName) {
    DWORD unused = 0;
    const DWORD size = GetFileVersionInfoSizeA(fileName.c_str(), &unused);
    if (size == 0)
        return;
    std::vector<char> block(size);
    if (GetFileVersionInfoA(fileName.c_str(), 0, size, block.data()))
        FBlock = std::move(block);
}

std::string TVersionInfo::StringValue(const char* name) const {
    if (!Valid())
        return std::string();
    void* data = nullptr;
    UINT length = 0;
    auto* block = const_cast<char*>(FBlock.data());
    if (!VerQueryValueA(block, "\\VarFileInfo\\Translation", &data, &length) || length < 4)
        return std::string();
    const auto* translation = static_cast<const WORD*>(data);
    char path[64];
    std::snprintf(path, sizeof path, "\\StringFileInfo\\%04X%04X\\%s", translation[0], translation[1], name);
    if (!VerQueryValueA(block, path, &data, &length) || length == 0)
        return std::string();
    // The length counts the terminating NUL where there is one; never read past it.
    const char* text = static_cast<const char*>(data);
    std::string value(text, length);
    const auto nul = value.find('\0');
    return nul == std::string::npos ? value : value.substr(0, nul);
}

const VS_FIXEDFILEINFO* TVersionInfo::FixedFileInfo() const {
    if (!Valid())
        return nullptr;
    void* data = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(const_cast<char*>(FBlock.data()), "\\", &data, &length) ||
        length < sizeof(VS_FIXEDFILEINFO))
        return nullptr;
    return static_cast<const VS_FIXEDFILEINFO*>(data);
}

std::string TVersionInfo::FileVersion() const {
    std::string version = StringValue("FileVersion");
    const VS_FIXEDFILEINFO* fixed = version.empty() ? FixedFileInfo() : nullptr;
    if (!fixed)
        return version;
    char text[48];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", static_cast<int>(HIWORD(fixed->dwFileVersionMS)),
                  static_cast<int>(LOWORD(fixed->dwFileVersionMS)),
                  static_cast<int>(HIWORD(fixed->dwFileVersionLS)),
                  static_cast<int>(LOWORD(fixed->dwFileVersionLS)));
    return text;
}
