/*
 * Hands out fixed-size blocks carved from chunks, keeping one singly linked free list per size;
 * each free block holds the link to the next in its own first bytes. Allocate refills an empty
 * list by carving a whole new chunk into blocks of that size, and Release pushes a block onto the
 * list its size selects. One mutex guards every list and the chunk register. The free functions
 * share one process-wide Pools, except in an address-sanitizer build, where each block goes to the
 * general allocator.
 */
#include "SmallBlocks.h"

#include <array>
#include <mutex>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VENNORY_SMALL_BLOCKS_EACH_ON_ITS_OWN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VENNORY_SMALL_BLOCKS_EACH_ON_ITS_OWN 1
#endif
#endif

namespace SmallBlocks {

namespace {

struct FreeBlock {
    FreeBlock* next;
};

} // namespace

struct Pools::State {
    mutable std::mutex mutex;
    // The list is picked by size / 8, so the pooled sizes 8 to 128 use slots 1 to 16.
    std::array<FreeBlock*, kLargest / 8 + 1> free{};
    std::vector<void*> chunks;
};

Pools::Pools() : state_(std::make_unique<State>()) {}

Pools::~Pools()
{
    for (void* chunk : state_->chunks)
        ::operator delete(chunk);
}

void* Pools::Allocate(std::size_t size)
{
    const std::lock_guard lock(state_->mutex);
    FreeBlock*& free = state_->free[size / 8];
    if (free == nullptr) {
        char* chunk = static_cast<char*>(::operator new(kChunkBytes));
        state_->chunks.push_back(chunk);
        // Handed out from the chunk's start, as the general allocator would.
        for (std::size_t at = kChunkBytes / size * size; at >= size; at -= size) {
            auto* block = reinterpret_cast<FreeBlock*>(chunk + at - size);
            block->next = free;
            free = block;
        }
    }
    FreeBlock* block = free;
    free = block->next;
    return block;
}

void Pools::Release(void* block, std::size_t size) noexcept
{
    if (block == nullptr)
        return;
    const std::lock_guard lock(state_->mutex);
    auto* freed = static_cast<FreeBlock*>(block);
    // The block's own first bytes become the link, so a released block must be at least
    // pointer-sized and its size must match the size it was allocated with.
    freed->next = state_->free[size / 8];
    state_->free[size / 8] = freed;
}

std::size_t Pools::ChunkCount() const
{
    const std::lock_guard lock(state_->mutex);
    return state_->chunks.size();
}

#ifndef VENNORY_SMALL_BLOCKS_EACH_ON_ITS_OWN
namespace {

Pools& ThePools()
{
    // Never destroyed: cells of tables that outlive main are freed after it.
    static Pools* pools = new Pools;
    return *pools;
}

} // namespace
#endif

void* Allocate(std::size_t size)
{
#ifdef VENNORY_SMALL_BLOCKS_EACH_ON_ITS_OWN
    return ::operator new(size);
#else
    return ThePools().Allocate(size);
#endif
}

void Release(void* block, std::size_t size) noexcept
{
#ifdef VENNORY_SMALL_BLOCKS_EACH_ON_ITS_OWN
    ::operator delete(block, size);
#else
    ThePools().Release(block, size);
#endif
}

} // namespace SmallBlocks
