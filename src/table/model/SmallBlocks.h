#pragma once
#include <cstddef>
#include <memory>
#include <new>

// Blocks of a few bytes without the allocator's own bookkeeping. A long table holds one
// cell object and one short vector of cell pointers per row: millions of allocations of
// 8 to 96 bytes, each of which the general allocator pads by 8 to 24 bytes. Blocks come
// from chunks that are never returned to the system (a freed block serves the next
// allocation of its size), and one lock guards them all: tables are built on one thread,
// but nothing may break if another thread builds one.
//
// The sanitizer build allocates each block on its own, so that the address sanitizer
// still sees every use of a freed cell.
namespace SmallBlocks {

inline constexpr std::size_t kLargest = 128;
// The blocks of one size are carved from chunks of this many bytes.
inline constexpr std::size_t kChunkBytes = 64 * 1024;

// A block of `size` bytes, for sizes that are Pooled.
void* Allocate(std::size_t size);
void Release(void* block, std::size_t size) noexcept;

// The chunks and free blocks behind Allocate, on their own for tests.
class Pools {
public:
    Pools();
    ~Pools(); // returns the chunks
    Pools(const Pools&) = delete;
    Pools& operator=(const Pools&) = delete;

    void* Allocate(std::size_t size);
    void Release(void* block, std::size_t size) noexcept;
    std::size_t ChunkCount() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Whether blocks of this size come from the chunks.
constexpr bool Pooled(std::size_t size) { return size > 0 && size <= kLargest && size % 8 == 0; }

} // namespace SmallBlocks

// An allocator for vectors that are mostly short: their storage of up to kLargest bytes
// comes from SmallBlocks, longer storage from the general allocator.
template <typename T>
struct SmallBlockAllocator {
    using value_type = T;

    SmallBlockAllocator() = default;
    template <typename U>
    SmallBlockAllocator(const SmallBlockAllocator<U>&) noexcept
    {}

    T* allocate(std::size_t count)
    {
        const std::size_t bytes = count * sizeof(T);
        if (SmallBlocks::Pooled(bytes))
            return static_cast<T*>(SmallBlocks::Allocate(bytes));
        return std::allocator<T>().allocate(count);
    }
    void deallocate(T* storage, std::size_t count) noexcept
    {
        const std::size_t bytes = count * sizeof(T);
        if (SmallBlocks::Pooled(bytes))
            SmallBlocks::Release(storage, bytes);
        else
            std::allocator<T>().deallocate(storage, count);
    }

    template <typename U>
    bool operator==(const SmallBlockAllocator<U>&) const noexcept
    {
        return true;
    }
};
