// SPDX-License-Identifier: GPL-3.0-or-later
// Storage for the few large buffers that a load fills front to back once: the text of a long
// file, its line ends, its observations.
//
// Memory fresh from the system costs a page fault per 4 KiB page when first touched, and on
// some virtual machines a fault costs many microseconds. So a request of at least 1 MiB is
// 2 MiB aligned, a whole number of 2 MiB long, and the kernel is asked to back it with huge
// pages: one fault per 2 MiB. (std::allocator with the same advice leaves each buffer's
// unaligned head and tail on 4 KiB pages, which made the first load of a long list slower by
// more than a tenth.) Smaller requests go to operator new. A buffer's contents are unspecified
// when it is handed out, as with operator new.
#pragma once

#include <cstddef>
#include <new>

namespace kurlo {

// The huge page, and the smallest request that is placed on huge pages.
inline constexpr std::size_t HugePageBytes = std::size_t{2} << 20;
inline constexpr std::size_t SmallestHugePageRequest = std::size_t{1} << 20;

void* AllocateBigBuffer(std::size_t bytes);  // throws std::bad_alloc
void FreeBigBuffer(void* data, std::size_t bytes) noexcept;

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
