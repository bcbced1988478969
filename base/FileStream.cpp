#include "base/FileStream.h"

#include "base/Exceptions.h"

#include <algorithm>
#include <cstring>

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
    // Random access: the reads jump between tables, read-ahead would fetch pages nothing reads.
    HANDLE handle =
        CreateFileA(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_RANDOM_ACCESS, nullptr);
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

// One system read at offset; 0 at the end of the file or on failure. A seek, where the file
// pointer stands elsewhere, and a plain read: under Wine a read with an OVERLAPPED offset also
// reports its completion to the server, a round trip that costs more than the read itself.
std::int32_t TFileStream::ReadAt(std::int64_t offset, void* buffer, std::int32_t count) {
    const HANDLE handle = static_cast<HANDLE>(FHandle);
    LARGE_INTEGER at;
    at.QuadPart = offset;
    DWORD done = 0;
    if (offset != FFilePointer && !SetFilePointerEx(handle, at, nullptr, FILE_BEGIN)) {
        FFilePointer = -1;
        return 0;
    }
    if (!ReadFile(handle, buffer, static_cast<DWORD>(count), &done, nullptr)) {
        FFilePointer = -1;
        return 0;
    }
    FFilePointer = offset + done;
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
    // The reads jump between tables: read-ahead would fetch pages that nothing reads.
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
    FHandle = fd;
    FSize = info.st_size;
}

TFileStream::~TFileStream() {
    ::close(FHandle);
}

// One system read at offset (repeated only when a signal interrupts it); 0 at the end of
// the file or on failure.
std::int32_t TFileStream::ReadAt(std::int64_t offset, void* buffer, std::int32_t count) {
    for (;;) {
        const ssize_t got = ::pread(FHandle, buffer, static_cast<size_t>(count), offset);
        if (got >= 0)
            return static_cast<std::int32_t>(got);
        if (errno != EINTR)
            return 0;
    }
}

#endif

std::int32_t TFileStream::ReadFromFile(std::int64_t offset, void* buffer, std::int32_t count) {
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    std::int32_t total = 0;
    while (total < count) {
        const std::int32_t got = ReadAt(offset + total, bytes + total, count - total);
        ++FStatistics.ReadCalls;
        if (got <= 0)
            break;
        total += got;
    }
    FStatistics.BytesRead += total;
    return total;
}

const TFileStream::Block& TFileStream::BlockAt(std::int64_t offset) {
    if (FLastBlock->Offset == offset)
        return *FLastBlock;
    Block* victim = &FBlocks[0];
    for (Block& block : FBlocks) {
        if (block.Offset == offset)
            return MakeLast(block);
        if (block.LastUse < victim->LastUse)
            victim = &block;
    }
    const auto wanted = static_cast<std::int32_t>(std::min<std::int64_t>(kBlockSize, FSize - offset));
    victim->Offset = offset;
    victim->Length = ReadFromFile(offset, victim->Bytes.data(), wanted);
    return MakeLast(*victim);
}

const TFileStream::Block& TFileStream::MakeLast(Block& block) {
    block.LastUse = ++FUseClock;
    if (&block != FLastBlock) {
        FPreviousBlock = FLastBlock;
        FLastBlock = &block;
    }
    return block;
}

namespace {

// The number of bytes up to and with the first NUL among count bytes, or count.
std::int32_t LengthToNul(const std::uint8_t* bytes, std::int32_t count) {
    const void* nul = std::memchr(bytes, 0, static_cast<std::size_t>(count));
    return nul != nullptr ? static_cast<std::int32_t>(static_cast<const std::uint8_t*>(nul) - bytes) + 1
                          : count;
}

} // namespace

// count bytes from the position on, block by block (up to a NUL with toNul); fewer only when
// the file turned out shorter than it was at opening.
std::int32_t TFileStream::ReadCached(std::uint8_t* buffer, std::int32_t count, bool toNul) {
    std::int32_t done = 0;
    while (done < count) {
        const std::int64_t at = FPosition + done;
        const Block& block = BlockAt(at - at % kBlockSize);
        const auto inBlock = static_cast<std::int32_t>(at - block.Offset);
        if (inBlock >= block.Length)
            break;
        const std::uint8_t* from = block.Bytes.data() + inBlock;
        const std::int32_t available = std::min(count - done, block.Length - inBlock);
        const std::int32_t part = toNul ? LengthToNul(from, available) : available;
        std::memcpy(buffer + done, from, static_cast<std::size_t>(part));
        done += part;
        if (toNul && from[part - 1] == 0)
            break;
    }
    return done;
}

std::int32_t TFileStream::ReadThroughCache(void* buffer, std::int32_t count, bool toNul) {
    if (count <= 0 || FPosition >= FSize)
        return 0;
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    const auto wanted = static_cast<std::int32_t>(std::min<std::int64_t>(count, FSize - FPosition));
    std::int32_t got = 0;
    if (wanted <= kBlockSize) {
        got = ReadCached(bytes, wanted, toNul);
    } else {
        got = ReadFromFile(FPosition, bytes, wanted);
        if (toNul && got > 0)
            got = LengthToNul(bytes, got);
    }
    FPosition += got;
    FStatistics.BytesDelivered += got;
    return got;
}

std::int32_t TFileStream::ReadText(char* buffer, std::int32_t count) {
    const std::int64_t start = FPosition;
    const std::int32_t got = ReadToNul(buffer, count);
    // The bytes behind the NUL are skipped, not read: no system read for them.
    if (got > 0 && buffer[got - 1] == '\0')
        FPosition = start + std::min<std::int64_t>(count, FSize - start);
    return got;
}

std::int32_t TFileStream::ReadToNul(char* buffer, std::int32_t count) {
    if (count > 0 && FPosition < FSize) {
        if (const Block* block = RecentBlock(FPosition + 1)) {
            const std::uint8_t* from = block->Bytes.data() + (FPosition - block->Offset);
            const auto available = static_cast<std::int32_t>(
                std::min<std::int64_t>(count, block->Offset + block->Length - FPosition));
            const std::int32_t length = LengthToNul(from, available);
            if (from[length - 1] == 0 || length == count)
                return Deliver(buffer, *block, length);
        }
    }
    return ReadThroughCache(buffer, count, true);
}

void TFileStream::ReadBuffer(void* buffer, std::int32_t count) {
    if (Read(buffer, count) != count)
        throw EReadError();
}

void TFileStream::SetPosition(std::int64_t offset) {
    if (offset >= 0)
        FPosition = offset;
}
