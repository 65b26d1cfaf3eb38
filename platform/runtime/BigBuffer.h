// Storage for large buffers that are filled front to back, such as the text of a long file.
//
// Memory fresh from the system costs a page fault per 4 KiB page when first touched, and the
// kernel zeroes every page it hands out; on some virtual machines a fault costs many
// microseconds. So a request of at least 1 MiB is mapped on its own, 2 MiB aligned, and the
// kernel is asked to back it with huge pages (one fault per 2 MiB). A freed mapping is not
// returned at once: a few are kept (the largest, when there are more), their pages marked free
// for the kernel to take back whenever it needs memory (MADV_FREE), and a later request that
// fits one reuses it without faults or zeroing while the kernel has left its pages in place. This is what makes loading a
// second long list cost no more memory traffic than the first. Smaller requests go to operator
// new. A buffer's contents are unspecified when it is handed out, as with operator new.
#pragma once

#include <cstddef>
#include <new>

namespace kurlo {

void* AllocateBigBuffer(std::size_t bytes);  // throws std::bad_alloc
void FreeBigBuffer(void* data, std::size_t bytes) noexcept;

// Returns the kept mappings to the system (for a test, or before going idle for long).
void ReleaseBigBufferCache() noexcept;
// How many freed mappings are kept for reuse at most, and how many are kept now.
inline constexpr std::size_t BigBufferCacheSlots = 8;
std::size_t BigBufferCacheCount() noexcept;

// Asks for huge pages on the 2 MiB-aligned interior of memory allocated elsewhere and not yet
// touched (for example a vector just reserved). Changes nothing but the page size.
void AdviseHugePages(void* data, std::size_t bytes) noexcept;

// A standard allocator over AllocateBigBuffer.
template <class T>
struct TBigBufferAllocator {
  using value_type = T;

  TBigBufferAllocator() = default;
  template <class U>
  TBigBufferAllocator(const TBigBufferAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateBigBuffer(n * sizeof(T)));
  }
  void deallocate(T* data, std::size_t n) noexcept { FreeBigBuffer(data, n * sizeof(T)); }

  template <class U>
  bool operator==(const TBigBufferAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace kurlo
