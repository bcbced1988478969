// Whether a table that the reader reads entry by entry with exact reads provably runs past the
// end of the file, so that the reader can fail at once instead of reading towards the end.
#pragma once

#include <algorithm>
#include <cstdint>

namespace TableBounds {

// A table of Count 4-byte entries, entry i at the offset First + 4 × i in 32-bit arithmetic
// that wraps, each reached by a seek of its own: true when one of them stands at an offset
// the stream takes (not negative) and ends past FileSize, where its exact read must fail.
// Entries at negative offsets are read wherever the stream stands and are not judged here.
inline bool EntryPastTheEnd(std::int32_t First, std::int64_t Count, std::int64_t FileSize) {
    constexpr std::int64_t kOffsets = std::int64_t{1} << 31; // the offsets 0 .. 2^31 - 1
    // An entry at this offset or behind it ends past the end of the file.
    const std::int64_t firstShort = std::max<std::int64_t>(FileSize - 3, 0);
    if (Count <= 0 || firstShort >= kOffsets)
        return false;
    // Every entry's offset has First's remainder modulo 4: the first short one it can be.
    const auto start = static_cast<std::uint32_t>(First);
    const std::int64_t reachable = firstShort + ((start - static_cast<std::uint32_t>(firstShort)) & 3u);
    if (reachable >= kOffsets)
        return false;
    if (start >= firstShort && start < kOffsets)
        return true;
    // The entries climb from First (through the negative offsets and the wrap, if need be)
    // and enter the short offsets at reachable.
    const std::uint32_t steps = (static_cast<std::uint32_t>(reachable) - start) / 4;
    return steps < Count;
}

} // namespace TableBounds
