#include "winui/system/VersionInfo.h"

#include <cstdio>
#include <cstring>

namespace {

// The buffer of the first read (version blocks are mostly 1 to 3 KiB). A block that takes at most
// a quarter of it was read whole, with the room after it that the text conversions of
// VerQueryValueA use (as much again as the block), as in a buffer of the size query's size.
const std::size_t FirstReadSize = 16 * 1024;

// The block's own length, its first 16-bit word in either layout.
std::size_t BlockLength(const std::vector<char>& block) {
    WORD length = 0;
    std::memcpy(&length, block.data(), sizeof length);
    return length;
}

} // namespace

// Each call of the version API loads the file as an image (under Wine: a mapping with a
// protection change per section), so the block is read in one call into a buffer that holds it
// whole; only a block too large for that buffer takes the size query first.
TVersionInfo::TVersionInfo(const std::string& fileName) {
    std::vector<char> block(FirstReadSize);
    if (!GetFileVersionInfoA(fileName.c_str(), 0, static_cast<DWORD>(block.size()), block.data())) {
        const DWORD error = GetLastError();
        if (error != ERROR_INSUFFICIENT_BUFFER && error != ERROR_MORE_DATA)
            return; // no file, no resource: the size query would say 0 as well
    } else if (4 * BlockLength(block) <= block.size()) {
        FBlock = std::move(block);
        return;
    }
    DWORD unused = 0;
    const DWORD size = GetFileVersionInfoSizeA(fileName.c_str(), &unused);
    if (size == 0)
        return;
    block.assign(size, '\0');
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
