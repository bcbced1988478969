// Counts the heap requests of this test program, so that tests can bound what a reader asks
// for: the largest single request and the bytes requested in all since Reset.
#pragma once

#include <cstddef>

namespace AllocationProbe {
void Reset();
std::size_t LargestRequest();
std::size_t TotalRequested();

// While it lives, every request larger than Bytes fails with std::bad_alloc without reaching
// the heap (and is not counted): a memory that cannot hold what a test asks for.
class RequestLimit {
  public:
    explicit RequestLimit(std::size_t Bytes);
    ~RequestLimit();
    RequestLimit(const RequestLimit&) = delete;
    RequestLimit& operator=(const RequestLimit&) = delete;
};
} // namespace AllocationProbe
