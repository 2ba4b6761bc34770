/*
 * Replaces the global operator new and delete so that the heap can be read as two running numbers.
 * The forms of new end in take, which allocates and adds to both counters; the forms of delete end
 * in give, which takes the block's bytes off again and frees it. Both sides must measure a block
 * the same way, or liveBytes drifts.
 */
#include "HeapCount.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> allocations{0};

void* take(std::size_t size, std::size_t alignment) {
    // malloc(0) may give null, which would read here as failure, while new owes a valid pointer
    // even for an empty request.
    if (size == 0) size = 1;
    // The plain forms pass alignment 0 and so use malloc. aligned_alloc gets a multiple of the
    // alignment: 100 bytes at 64 become (100 + 63) / 64 * 64 = 128.
    void* block = alignment <= alignof(std::max_align_t)
                      ? std::malloc(size)
                      : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (!block) return nullptr;
    // The usable size, which is what free gives back: the count then stays exact whatever delete is told.
    liveBytes.fetch_add(malloc_usable_size(block), std::memory_order_relaxed);
    allocations.fetch_add(1, std::memory_order_relaxed);
    return block;
}

void give(void* block) noexcept {
    if (!block) return;
    // Must come before the free, after which the block's size may not be asked for.
    liveBytes.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
    std::free(block);
}

void* takeOrThrow(std::size_t size, std::size_t alignment) {
    void* block = take(size, alignment);
    if (!block) throw std::bad_alloc();
    return block;
}

}  // namespace

namespace bench {

std::size_t heapBytes() {
    // Relaxed order is enough for a tally: no other memory is published through it.
    return liveBytes.load(std::memory_order_relaxed);
}

std::size_t heapAllocations() {
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace bench

void* operator new(std::size_t size) {
    return takeOrThrow(size, 0);
}
void* operator new[](std::size_t size) {
    return takeOrThrow(size, 0);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return take(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return take(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return takeOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return takeOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return take(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return take(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* block) noexcept {
    give(block);
}
void operator delete[](void* block) noexcept {
    give(block);
}
void operator delete(void* block, std::size_t) noexcept {
    give(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    give(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    give(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    give(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    give(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    give(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    give(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    give(block);
}
