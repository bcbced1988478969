// Counts the heap requests of this test program, so that tests can bound what a reader asks
// for: the largest single request and the bytes requested in all since Reset.
#pragma once

#include <cstddef>

namespace AllocationProbe {
void Reset();
std::size_t LargestRequest();
std::size_t TotalRequested();
} // namespace AllocationProbe
