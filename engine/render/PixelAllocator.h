#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <memory>
#include <new>

namespace engine {

// Decoded pictures of some size get pages of their own, given back whole when
// freed: they are made on the decode workers at moments of their timing and
// freed once uploaded, and from the shared heap they would leave holes where
// that timing put them, the next textures' storage not fitting them, and the
// heap's high-water mark (kept by the host's heap settings) creeping up.
template <typename T>
struct PixelAllocator {
    using value_type = T;
    static constexpr std::size_t kOwnPagesFrom = 256 * 1024;

    PixelAllocator() = default;
    template <typename U>
    PixelAllocator(const PixelAllocator<U>&) {}

    T* allocate(std::size_t count) {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < kOwnPagesFrom) return std::allocator<T>().allocate(count);
        void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED) throw std::bad_alloc();
        return static_cast<T*>(pages);
    }
    void deallocate(T* block, std::size_t count) {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < kOwnPagesFrom) {
            std::allocator<T>().deallocate(block, count);
        } else {
            munmap(block, bytes);
        }
    }
    template <typename U>
    bool operator==(const PixelAllocator<U>&) const { return true; }
};

} // namespace engine
