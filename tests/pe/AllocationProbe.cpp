/*
 * Replaces the program's global new and delete so that every heap request passes through Allocate.
 * Allocate refuses any request above the current limit, then records the largest request and the
 * running total, and passes the request to malloc. RequestLimit sets that limit and restores the
 * unlimited value when it ends.
 */
#include "tests/pe/AllocationProbe.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace {
std::atomic<std::size_t> largest{0};
std::atomic<std::size_t> total{0};
std::atomic<std::size_t> limit{std::numeric_limits<std::size_t>::max()};

void* Allocate(std::size_t size) {
    // The limit is checked first, so a refused request is never counted.
    if (size > limit)
        throw std::bad_alloc();
    std::size_t seen = largest.load();
    // Raises largest only. If another thread changed it, compare_exchange reloads seen and the
    // loop retries.
    while (size > seen && !largest.compare_exchange_weak(seen, size)) {
    }
    total += size;
    // Zero-byte requests ask malloc for 1 byte so that new never gets a null block for size 0.
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}
} // namespace

void AllocationProbe::Reset() {
    largest = 0;
    total = 0;
}
std::size_t AllocationProbe::LargestRequest() {
    return largest;
}
std::size_t AllocationProbe::TotalRequested() {
    return total;
}

AllocationProbe::RequestLimit::RequestLimit(std::size_t Bytes) {
    limit = Bytes;
}
// Restores the unlimited value, not the limit that held before.
AllocationProbe::RequestLimit::~RequestLimit() {
    limit = std::numeric_limits<std::size_t>::max();
}

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        // The nothrow form turns the bad_alloc from a refused or failed request into nullptr.
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
// The size is ignored because free needs only the block.
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
