// A read-only file stream that denies other processes no access.
// Plain reads never raise; exact reads raise EReadError when the file ends early.
#pragma once

#include <cstdint>
#include <string>

class TFileStream {
  public:
    // Opens an existing file for reading; raises EFOpenError("Cannot open file <name>").
    explicit TFileStream(const std::string& fileName);
    ~TFileStream();
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    // Reads up to count bytes at the position and returns how many it read.
    std::int32_t Read(void* buffer, std::int32_t count);
    // Reads exactly count bytes or raises EReadError("Stream read error").
    void ReadBuffer(void* buffer, std::int32_t count);

    // Moves to an absolute offset; a negative one is refused and the position stays.
    void SetPosition(std::int64_t offset);
    std::int64_t Position() const { return FPosition; }
    // The file's length, taken when the file was opened.
    std::int64_t Size() const { return FSize; }
    // Bytes delivered by all reads so far.
    std::int64_t BytesRead() const { return FBytesRead; }

  private:
    std::int32_t ReadAt(std::int64_t offset, void* buffer, std::int32_t count);

#ifdef _WIN32
    void* FHandle = nullptr;
#else
    int FHandle = -1;
#endif
    std::int64_t FPosition = 0;
    std::int64_t FSize = 0;
    std::int64_t FBytesRead = 0;
};
