/*
 * Tests TFileStream, a file reader that serves reads through a cache of fixed-size blocks and
 * counts its system reads and the bytes it delivers in Statistics. Each test writes a temporary
 * file, reads it through the stream, and compares the result with Expected, a plain substring
 * model of the same bytes. Together the tests check reads at block edges, which block the cache
 * drops, ReadText stopping at a NUL while moving on as far as a plain read, a size fixed when the
 * file is opened, and long random mixes of all these reads.
 */
#include "base/Exceptions.h"
#include "base/FileStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <vector>

namespace {

// Offsets in the tests are placed at and around multiples of this block size.
constexpr std::int32_t kBlock = TFileStream::kBlockSize;

// Binary mode keeps NULs and line ends as given; the temporary stream closes at the end of the
// statement, before the name is returned.
std::string WriteTempFile(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
    return name;
}

// Bytes that tell their offset apart within 251 bytes, with NULs among them.
std::string PatternBytes(std::size_t size) {
    // Offset i holds (i*7+3) mod 251, so bytes repeat every 251 offsets and some of them are NUL:
    // at offset 143, 143*7+3 = 1004 = 4*251.
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + 3) % 251);
    return bytes;
}

// Removes its file when destroyed; copying is deleted, so the file is removed only once.
class TempFile {
  public:
    TempFile(const std::string& name, const std::string& bytes) : FName(WriteTempFile(name, bytes)) {}
    ~TempFile() { std::remove(FName.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& Name() const { return FName; }

  private:
    std::string FName;
};

// What a plain read of count bytes at offset must give from a file holding bytes.
std::string Expected(const std::string& bytes, std::int64_t offset, std::int32_t count) {
    // A plain read gives nothing at or past the end or for a count of zero or less; otherwise up
    // to count bytes, fewer where the file ends, since substr clamps.
    if (offset >= static_cast<std::int64_t>(bytes.size()) || count <= 0)
        return std::string();
    return bytes.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
}

std::string ReadAt(TFileStream& stream, std::int64_t offset, std::int32_t count) {
    stream.SetPosition(offset);
    // A negative count gets an empty buffer, and only the bytes Read reports are kept.
    std::string buffer(static_cast<std::size_t>(std::max(count, 0)), '\0');
    const std::int32_t got = stream.Read(&buffer[0], count);
    return buffer.substr(0, static_cast<std::size_t>(got));
}

} // namespace

TEST(FileStream, PlainAndExactReads) {
    const TempFile file("stream_test.bin", "0123456789");
    TFileStream stream(file.Name());
    EXPECT_EQ(stream.Size(), 10);
    char buf[16] = {};
    EXPECT_EQ(stream.Read(buf, 4), 4);
    EXPECT_EQ(std::string(buf, 4), "0123");
    EXPECT_EQ(stream.Position(), 4);
    stream.SetPosition(8);
    EXPECT_EQ(stream.Read(buf, 16), 2);
    EXPECT_EQ(stream.Position(), 10);
    EXPECT_EQ(stream.Read(buf, 4), 0);
    stream.SetPosition(100);
    EXPECT_EQ(stream.Read(buf, 4), 0);
    stream.SetPosition(6);
    // A negative position is ignored, so the position stays at 6.
    stream.SetPosition(-1);
    EXPECT_EQ(stream.Position(), 6);
    try {
        // Only 4 bytes remain after offset 6, so an exact read of 5 must raise.
        stream.ReadBuffer(buf, 5);
        FAIL() << "short exact read did not raise";
    } catch (const EReadError& e) {
        EXPECT_STREQ(e.what(), "Stream read error");
    }
    stream.SetPosition(0);
    EXPECT_NO_THROW(stream.ReadBuffer(buf, 10));
    // The reads handed out 20 bytes; the file gave its 10 once, in one system read.
    EXPECT_EQ(stream.Statistics().BytesDelivered, 4 + 2 + 4 + 10);
    // 4 + 2 + 4 + 10: the third 4 is what the short ReadBuffer delivered before raising, while the
    // reads at and beyond the end delivered nothing. BytesRead counts only the 10 bytes taken from
    // the file.
    EXPECT_EQ(stream.BytesRead(), 10);
    // All ten bytes lie in one cached block, so a single system read serves every later read.
    EXPECT_EQ(stream.Statistics().ReadCalls, 1);
}

TEST(FileStream, OpenFailureNamesTheFile) {
    // "." is a directory, so opening it fails too, and the message names it as it was given.
    for (const std::string name : {"no_such_file.bin", "."}) {
        try {
            TFileStream stream(name);
            FAIL() << name << " opened";
        } catch (const EFOpenError& e) {
            EXPECT_EQ(e.Message(), "Cannot open file " + name);
        }
    }
}

TEST(FileStream, ReadsAtTheEdgesOfTheCachedBlocks) {
    const std::string bytes = PatternBytes(3 * kBlock + 100);
    const TempFile file("stream_edges.bin", bytes);
    struct Case {
        const char* what;
        std::int64_t offset;
        std::int32_t count;
        std::int64_t systemReads; // made by this read on a fresh stream
    };
    // Reads up to a block's size load each block they touch, so an unaligned read of a block's
    // length costs two system reads. Longer reads go to the file in one call. Reads at or beyond
    // the end make none, even at the largest position, where offset plus count would overflow.
    const Case cases[] = {
        {"inside the first block", 10, 20, 1},
        {"ending at a block's end", kBlock - 8, 8, 1},
        {"starting at a block's start", kBlock, 8, 1},
        {"across a block boundary", kBlock - 3, 10, 2},
        {"a whole block, aligned", kBlock, kBlock, 1},
        {"a whole block's size, not aligned", kBlock + 1, kBlock, 2},
        {"larger than a block: straight from the file", 1, 2 * kBlock + 7, 1},
        {"larger than the rest of the file", 2 * kBlock, 4 * kBlock, 1},
        {"over the end of the file", 3 * kBlock + 96, 10, 1},
        {"the last byte", 3 * kBlock + 99, 1, 1},
        {"at the end of the file", 3 * kBlock + 100, 4, 0},
        {"beyond the end of the file", 5 * kBlock, 4, 0},
        {"at the largest position", std::numeric_limits<std::int64_t>::max(), 16, 0},
        {"nothing asked", 10, 0, 0},
        {"a negative count", 10, -5, 0},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh stream, so its read count starts at zero.
        TFileStream stream(file.Name());
        EXPECT_EQ(ReadAt(stream, c.offset, c.count), Expected(bytes, c.offset, c.count)) << c.what;
        EXPECT_EQ(stream.Statistics().ReadCalls, c.systemReads) << c.what;
        const std::int64_t delivered = static_cast<std::int64_t>(Expected(bytes, c.offset, c.count).size());
        // A positive count moves the position by the bytes delivered; a count of zero or less
        // leaves it where it was.
        EXPECT_EQ(stream.Position(), c.count > 0 ? c.offset + delivered : c.offset) << c.what;
        EXPECT_EQ(stream.Statistics().BytesDelivered, delivered) << c.what;
    }
}

TEST(FileStream, CachedBlocksServeRepeatedAndBackwardReads) {
    const std::string bytes = PatternBytes(20 * kBlock);
    const TempFile file("stream_cache.bin", bytes);
    TFileStream stream(file.Name());
    // Forwards, then back over the same blocks: the file is read once.
    for (std::int64_t at : {100, 3000, 5000, 2500, 40, 4100})
        EXPECT_EQ(ReadAt(stream, at, 16), Expected(bytes, at, 16)) << at;
    EXPECT_EQ(stream.Statistics().ReadCalls, 3);
    EXPECT_EQ(stream.BytesRead(), 3 * kBlock);

    // More distinct blocks than the cache holds push out the one used longest ago.
    for (int block = 3; block < 3 + TFileStream::kBlockCount; ++block)
        ReadAt(stream, std::int64_t{block} * kBlock, 4);
    const std::int64_t before = stream.Statistics().ReadCalls;
    // The most recently loaded block serves this read without a system read.
    EXPECT_EQ(ReadAt(stream, std::int64_t{3 + TFileStream::kBlockCount - 1} * kBlock + 8, 4),
              Expected(bytes, std::int64_t{3 + TFileStream::kBlockCount - 1} * kBlock + 8, 4));
    EXPECT_EQ(stream.Statistics().ReadCalls, before) << "the block used last is still held";
    EXPECT_EQ(ReadAt(stream, 50, 4), Expected(bytes, 50, 4));
    EXPECT_EQ(stream.Statistics().ReadCalls, before + 1) << "the first block was dropped";
}

TEST(FileStream, ReadTextDeliversUpToTheFirstNulAndMovesAsAPlainRead) {
    std::string bytes(2 * kBlock + 300, 'x');
    bytes[50] = '\0';          // a NUL inside the first block
    bytes[kBlock + 5] = '\0';  // one just behind the first block's end
    bytes[kBlock + 10] = '\0'; // another behind it
    const TempFile file("stream_text.bin", bytes);
    struct Case {
        const char* what;
        std::int64_t offset;
        std::int32_t count;
        std::int32_t expected; // bytes delivered, the NUL included
        std::int64_t behind;   // the position after the read: as a plain read leaves it
    };
    // ReadText delivers up to and including the first NUL, yet the position moves as far as a
    // plain read of count would: from kBlock+6 with 3*kBlock asked, the NUL at kBlock+10 gives 5
    // bytes and the position goes to the file's end.
    const Case cases[] = {
        {"NUL inside the window", 40, 256, 11, 40 + 256},
        {"NUL as the window's last byte", 40, 11, 11, 40 + 11},
        {"no NUL inside the window", 60, 256, 256, 60 + 256},
        {"NUL in the next block", kBlock - 20, 256, 26, kBlock - 20 + 256},
        {"NUL first", 50, 256, 1, 50 + 256},
        {"window larger than a block", kBlock + 6, 3 * kBlock, 5, 2 * kBlock + 300},
        {"window larger than a block, ending inside the file", 40, kBlock + 100, 11, 40 + kBlock + 100},
        {"window without NUL over the file's end", 2 * kBlock + 200, 256, 100, 2 * kBlock + 300},
        {"at the end of the file", 2 * kBlock + 300, 256, 0, 2 * kBlock + 300},
        {"at the largest position", std::numeric_limits<std::int64_t>::max(), 256, 0,
         std::numeric_limits<std::int64_t>::max()},
        {"nothing asked", 40, 0, 0, 40},
    };
    for (const Case& c : cases) {
        TFileStream stream(file.Name());
        // Warm the cache at another place, so that both the first and the later paths run.
        for (bool warm : {false, true}) {
            // The warming read is at c.offset itself, so the second pass finds the window's first
            // block already held.
            if (warm)
                ReadAt(stream, c.offset, 1);
            stream.SetPosition(c.offset);
            // At least one byte, so data() points into storage even when nothing is asked; the '?'
            // fill shows bytes that were not written.
            std::vector<char> buffer(static_cast<std::size_t>(std::max(c.count, 1)), '?');
            const std::int32_t got = stream.ReadText(buffer.data(), c.count);
            ASSERT_EQ(got, c.expected) << c.what << (warm ? ", cached" : "");
            // The min keeps substr from raising at the largest position.
            EXPECT_EQ(std::string(buffer.data(), static_cast<std::size_t>(got)),
                      bytes.substr(static_cast<std::size_t>(std::min<std::int64_t>(c.offset, bytes.size())),
                                   static_cast<std::size_t>(got)))
                << c.what;
            EXPECT_EQ(stream.Position(), c.behind) << c.what;
        }
    }
}

TEST(FileStream, ReadTextSkipsTheRestOfItsWindowWithoutReadingIt) {
    std::string bytes = PatternBytes(3 * kBlock);
    bytes[kBlock - 10] = '\0';
    const TempFile file("stream_text_skip.bin", bytes);
    TFileStream stream(file.Name());
    stream.SetPosition(kBlock - 20);
    char name[256];
    // The NUL at kBlock-10 ends the text after 11 bytes, though the window reaches 236 bytes into
    // the next block.
    ASSERT_EQ(stream.ReadText(name, 256), 11);
    EXPECT_EQ(stream.Position(), kBlock - 20 + 256);
    EXPECT_EQ(stream.Statistics().ReadCalls, 1) << "the window's part in the second block is not read";
    char next[4];
    // A plain read after the skipped window starts at the right place and loads the second block
    // only now.
    ASSERT_EQ(stream.Read(next, 4), 4);
    EXPECT_EQ(std::string(next, 4), bytes.substr(kBlock - 20 + 256, 4));
}

TEST(FileStream, SizeIsTakenAtOpening) {
    const std::string bytes = PatternBytes(3000);
    const std::string name = WriteTempFile("stream_changed.bin", bytes);
    {
        TFileStream stream(name);
        // The file grows: the stream reads it as it was.
        std::ofstream(name, std::ios::binary | std::ios::app) << std::string(5000, 'g');
        // The stream keeps the size it saw at opening and stops reading there, though the file now
        // holds 8000 bytes.
        EXPECT_EQ(stream.Size(), 3000);
        EXPECT_EQ(ReadAt(stream, 2990, 100), Expected(bytes, 2990, 100));
        EXPECT_EQ(ReadAt(stream, 3000, 100), "");
    }
    {
        TFileStream stream(name);
        // The file shrinks: reads get what is left, and never raise.
        std::filesystem::resize_file(name, 1000);
        // Opened after the growth, this stream sees 8000 bytes. After the shrink, plain reads give
        // only what is left, while an exact read still raises because it cannot be filled.
        EXPECT_EQ(stream.Size(), 8000);
        EXPECT_EQ(ReadAt(stream, 990, 100), Expected(bytes, 990, 10));
        EXPECT_EQ(ReadAt(stream, 2500, 100), "");
        stream.SetPosition(2500);
        char buffer[4];
        EXPECT_THROW(stream.ReadBuffer(buffer, 4), EReadError);
    }
    std::remove(name.c_str());
}

// Random reads of every kind against a plain model of the file.
TEST(FileStream, AgreesWithTheFileUnderRandomReads) {
    const std::string bytes = PatternBytes(9 * kBlock + 123);
    const TempFile file("stream_random.bin", bytes);
    TFileStream stream(file.Name());
    // The fixed seed makes every run repeat the same 20000 steps.
    std::mt19937 random(20240217);
    std::int64_t position = 0;
    for (int step = 0; step < 20000; ++step) {
        const int kind = static_cast<int>(random() % 4);
        if (kind == 0) {
            // Targets run from half a block before the start to past the file's end. The stream
            // ignores negative ones, so the model keeps its old position for them.
            const std::int64_t to = static_cast<std::int64_t>(random() % (11 * kBlock)) - kBlock / 2;
            stream.SetPosition(to);
            if (to >= 0)
                position = to;
            ASSERT_EQ(stream.Position(), position) << step;
            continue;
        }
        // One read in eight asks for up to three blocks, so reads larger than a block are mixed
        // with short cached ones.
        const std::int32_t count = random() % 8 == 0 ? static_cast<std::int32_t>(random() % (3 * kBlock))
                                                     : static_cast<std::int32_t>(random() % 300);
        // One byte more, so data() points into storage when the count is zero.
        std::vector<char> buffer(static_cast<std::size_t>(count) + 1);
        std::string expected = Expected(bytes, position, count);
        // Every read moves on as far as a plain read; a text read delivers less.
        position += static_cast<std::int64_t>(expected.size());
        if (kind == 3) {
            const std::size_t nul = expected.find('\0');
            if (nul != std::string::npos)
                expected.resize(nul + 1);
            ASSERT_EQ(stream.ReadText(buffer.data(), count), static_cast<std::int32_t>(expected.size()))
                << step;
        } else if (kind == 2 && expected.size() != static_cast<std::size_t>(count)) {
            // A short exact read must raise, yet still leave the available bytes in the buffer and
            // the position moved past them, as the checks below require. An exact read that can be
            // filled is done by Read in the branch below.
            ASSERT_THROW(stream.ReadBuffer(buffer.data(), count), EReadError) << step;
        } else {
            ASSERT_EQ(stream.Read(buffer.data(), count), static_cast<std::int32_t>(expected.size())) << step;
        }
        // The buffer must hold exactly the expected bytes, cut at the NUL for a text read.
        ASSERT_EQ(std::string(buffer.data(), expected.size()), expected) << step;
        ASSERT_EQ(stream.Position(), position) << step;
    }
}
