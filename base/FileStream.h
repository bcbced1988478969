// A read-only file stream that denies other processes no access.
// Plain reads never raise; exact reads raise EReadError when the file ends early.
//
// The PE reader makes hundreds of reads of a few bytes each, and on Windows (under Wine
// above all) every system read costs tens of microseconds. So the stream keeps a few
// aligned blocks of the file in memory and serves every read that fits in a block from
// them: a DLL costs a handful of system reads instead of one per field.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

// What the stream has done with the file so far.
struct TStreamStatistics {
    std::int64_t ReadCalls = 0;      // system read calls made
    std::int64_t BytesRead = 0;      // bytes those calls took from the file
    std::int64_t BytesDelivered = 0; // bytes the stream's reads handed to their callers
};

class TFileStream {
  public:
    // The cache: kBlockCount blocks of kBlockSize bytes, each at an offset that is a multiple
    // of kBlockSize, the least recently used one replaced first. A read longer than a block
    // goes to the file directly.
    static constexpr std::int32_t kBlockSize = 2048;
    static constexpr int kBlockCount = 8;

    // Opens an existing file for reading; raises EFOpenError("Cannot open file <name>").
    explicit TFileStream(const std::string& fileName);
    ~TFileStream();
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    // Reads up to count bytes at the position and returns how many it read. The stream
    // reads the file as the Size() bytes it had when it was opened.
    std::int32_t Read(void* buffer, std::int32_t count) {
        // Most reads are a few bytes inside a block that one of the last two reads used.
        if (count > 0 && FPosition < FSize)
            if (const Block* block = RecentBlock(FPosition + count))
                return Deliver(buffer, *block, count);
        return ReadThroughCache(buffer, count, false);
    }
    // Reads exactly count bytes or raises EReadError("Stream read error").
    void ReadBuffer(void* buffer, std::int32_t count);
    // As Read, for a text read from a window of which only the bytes up to its NUL count: it
    // delivers the bytes up to and with the first NUL, and leaves the position where Read
    // would, behind the whole window (or at the end of the file).
    std::int32_t ReadText(char* buffer, std::int32_t count);

    // Moves to an absolute offset; a negative one is refused and the position stays.
    void SetPosition(std::int64_t offset);
    std::int64_t Position() const { return FPosition; }
    // The file's length, taken when the file was opened.
    std::int64_t Size() const { return FSize; }
    // Bytes taken from the file by system reads so far (a cached byte counts once).
    std::int64_t BytesRead() const { return FStatistics.BytesRead; }
    const TStreamStatistics& Statistics() const { return FStatistics; }

  private:
    struct Block {
        std::int64_t Offset = -1; // -1: holds nothing yet
        std::int32_t Length = 0;  // bytes the file gave; fewer than kBlockSize at its end
        std::uint64_t LastUse = 0;
        std::array<std::uint8_t, kBlockSize> Bytes;
    };

    static_assert(kBlockCount >= 2, "the last two blocks used are kept apart");

    bool Holds(const Block& block, std::int64_t end) const {
        return FPosition >= block.Offset && end <= block.Offset + block.Length;
    }
    // The one of the two blocks used last that holds the bytes from the position to end, now
    // the last; nullptr when neither does.
    const Block* RecentBlock(std::int64_t end) {
        if (Holds(*FLastBlock, end))
            return FLastBlock;
        if (!Holds(*FPreviousBlock, end))
            return nullptr;
        std::swap(FLastBlock, FPreviousBlock);
        FLastBlock->LastUse = ++FUseClock;
        return FLastBlock;
    }
    std::int32_t Deliver(void* buffer, const Block& block, std::int32_t count) {
        std::memcpy(buffer, block.Bytes.data() + (FPosition - block.Offset), static_cast<std::size_t>(count));
        FPosition += count;
        FStatistics.BytesDelivered += count;
        return count;
    }
    // The bytes up to and with the first NUL among the next count; the position behind them.
    std::int32_t ReadToNul(char* buffer, std::int32_t count);
    std::int32_t ReadThroughCache(void* buffer, std::int32_t count, bool toNul);
    std::int32_t ReadCached(std::uint8_t* buffer, std::int32_t count, bool toNul);
    const Block& BlockAt(std::int64_t offset);
    const Block& MakeLast(Block& block);
    // One system read (more only where the system hands out less than asked before the end).
    std::int32_t ReadFromFile(std::int64_t offset, void* buffer, std::int32_t count);
    std::int32_t ReadAt(std::int64_t offset, void* buffer, std::int32_t count);

#ifdef _WIN32
    void* FHandle = nullptr;
    // Where the system's file pointer stands (-1: not known), so that a read right behind the
    // last one needs no seek.
    std::int64_t FFilePointer = 0;
#else
    int FHandle = -1;
#endif
    std::int64_t FPosition = 0;
    std::int64_t FSize = 0;
    TStreamStatistics FStatistics;
    std::uint64_t FUseClock = 0;
    std::array<Block, kBlockCount> FBlocks;
    // The block used last (it has the highest LastUse) and the one used before it.
    Block* FLastBlock = &FBlocks[0];
    Block* FPreviousBlock = &FBlocks[1];
};
