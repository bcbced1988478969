// The judgement that a table of 4-byte entries runs past the end of the file, against a walk
// over its entries.
#include "pe/TableBounds.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Entry by entry, as the reader's seeks and exact reads meet them.
bool WalkFindsAnEntryPastTheEnd(std::int32_t first, std::int64_t count, std::int64_t fileSize) {
    // The walk is only used for counts up to 1500, so visiting each entry stays cheap.
    for (std::int64_t i = 0; i < count; ++i) {
        // Offsets are summed in unsigned 32-bit arithmetic and read back as signed. They wrap as
        // the stream's 32-bit offsets do: 0x7FFFFFFC + 4 becomes -2^31.
        const auto offset =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(first) + 4u * static_cast<std::uint32_t>(i));
        // Negative offsets never count as past the end. The 64-bit sum keeps offset + 4 from
        // overflowing at 0x7FFFFFFC.
        if (offset >= 0 && offset + std::int64_t{4} > fileSize)
            return true;
    }
    return false;
}

constexpr std::int64_t kTwoTo31 = std::int64_t{1} << 31;

} // namespace

TEST(TableBounds, NamedLayouts) {
    struct Case {
        const char* what;
        std::int32_t first;
        std::int64_t count, fileSize;
        bool pastTheEnd;
    };
    // The cases work out as follows. 92 + 2·4 = 100 ends exactly at the end, while 93 overshoots.
    // From -400, 125 entries end at 96 + 4 = 100, but entry 126 starts at 100. At 0x7FFFFFF0, four
    // entries end by 2^31 and the rest wrap negative. From 0 or from -8, 2^31 - 1 entries pass 200
    // MB long before wrapping.
    const Case cases[] = {
        {"no entries", 1 << 30, 0, 100, false},
        {"the last entry ends at the end", 92, 2, 100, false},
        {"the last entry ends one byte past it", 93, 2, 100, true},
        {"an empty file", 0, 1, 0, true},
        {"negative offsets only", -400, 100, 100, false},
        {"climbing from negative offsets into the file only", -400, 125, 100, false},
        {"climbing from negative offsets past the end", -400, 126, 100, true},
        {"at the largest offset of a smaller file", 0x7FFFFFFC, 1, kTwoTo31 - 1, true},
        {"at the largest offset of a file that holds it", 0x7FFFFFFC, 1, kTwoTo31, false},
        {"climbing over the largest offset into the negative ones", 0x7FFFFFF0, 1000, kTwoTo31 + 4, false},
        {"a file of 5 GB holds every offset the stream takes", 0, std::int64_t{1} << 31, 5 * kTwoTo31 / 2,
         false},
        {"2^31 - 1 entries from offset 0 cross the end of a 200 MB file", 0, kTwoTo31 - 1, 200 << 20, true},
        {"2^31 - 1 entries from a negative offset wrap to the start and cross the end", -8, kTwoTo31 - 1,
         200 << 20, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TableBounds::EntryPastTheEnd(c.first, c.count, c.fileSize), c.pastTheEnd) << c.what;
}

TEST(TableBounds, AgreesWithAWalkOverTheEntries) {
    // Fixed seed, so every run draws the same cases and any failure can be repeated.
    std::mt19937 random(31);
    // A value within 2000 of at, on either side, to crowd cases around each boundary.
    const auto near = [&random](std::int64_t at) {
        return at + static_cast<std::int64_t>(random() % 4001) - 2000;
    };
    int pastTheEnd = 0;
    for (int round = 0; round < 30000; ++round) {
        // File sizes are tiny, around 4000, around 2^31, or up to about 2^33. Negative draws are
        // clamped to 0.
        const std::int64_t sizes[] = {static_cast<std::int64_t>(random() % 64), near(4000), near(kTwoTo31),
                                      static_cast<std::int64_t>(random()) * 2};
        const std::int64_t fileSize = std::max<std::int64_t>(sizes[random() % 4], 0);
        // Starts near the file end, 0, the largest and smallest int32, or anywhere. The uint32
        // cast wraps them into int32.
        const std::int64_t firsts[] = {near(fileSize), near(0), near(kTwoTo31 - 1), near(-kTwoTo31),
                                       static_cast<std::int64_t>(random())};
        const auto first = static_cast<std::int32_t>(static_cast<std::uint32_t>(firsts[random() % 5]));
        // A quarter of rounds use 0 to 3 entries, to cover the empty and tiny tables.
        const std::int64_t count = random() % 4 == 0 ? random() % 4 : random() % 1500;
        const bool walked = WalkFindsAnEntryPastTheEnd(first, count, fileSize);
        // ASSERT stops at the first disagreement and reports its inputs.
        ASSERT_EQ(TableBounds::EntryPastTheEnd(first, count, fileSize), walked)
            << "first " << first << ", count " << count << ", file size " << fileSize;
        pastTheEnd += walked;
    }
    // Both judgements come often.
    EXPECT_GT(pastTheEnd, 3000);
    EXPECT_LT(pastTheEnd, 27000);
}
