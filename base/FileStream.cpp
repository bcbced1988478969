#include "FileStream.h"

#include "Exceptions.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef _WIN32

TFileStream::TFileStream(const std::string& fileName) {
    HANDLE handle =
        CreateFileA(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw EFOpenError(fileName);
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle, &size)) {
        CloseHandle(handle);
        throw EFOpenError(fileName);
    }
    FHandle = handle;
    FSize = size.QuadPart;
}

TFileStream::~TFileStream() {
    CloseHandle(static_cast<HANDLE>(FHandle));
}

std::int32_t TFileStream::ReadAt(std::int64_t offset, void* buffer, std::int32_t count) {
    OVERLAPPED at = {};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD done = 0;
    if (!ReadFile(static_cast<HANDLE>(FHandle), buffer, static_cast<DWORD>(count), &done, &at))
        return 0;
    return static_cast<std::int32_t>(done);
}

#else

TFileStream::TFileStream(const std::string& fileName) {
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw EFOpenError(fileName);
    struct stat info;
    // A directory opens on POSIX but not on Windows; refuse it the same way.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        throw EFOpenError(fileName);
    }
    FHandle = fd;
    FSize = info.st_size;
}

TFileStream::~TFileStream() {
    ::close(FHandle);
}

std::int32_t TFileStream::ReadAt(std::int64_t offset, void* buffer, std::int32_t count) {
    std::int32_t total = 0;
    auto* bytes = static_cast<char*>(buffer);
    while (total < count) {
        const ssize_t got =
            ::pread(FHandle, bytes + total, static_cast<size_t>(count - total), offset + total);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        total += static_cast<std::int32_t>(got);
    }
    return total;
}

#endif

std::int32_t TFileStream::Read(void* buffer, std::int32_t count) {
    if (count <= 0 || FPosition >= FSize)
        return 0;
    const std::int32_t got = ReadAt(FPosition, buffer, count);
    FPosition += got;
    FBytesRead += got;
    return got;
}

void TFileStream::ReadBuffer(void* buffer, std::int32_t count) {
    if (Read(buffer, count) != count)
        throw EReadError();
}

void TFileStream::SetPosition(std::int64_t offset) {
    if (offset >= 0)
        FPosition = offset;
}
