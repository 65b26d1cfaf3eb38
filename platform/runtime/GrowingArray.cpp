// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/runtime/GrowingArray.h"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

#include "platform/runtime/BigBuffer.h"

namespace kurlo {

namespace {

std::size_t RoundUp(std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit * unit; }

std::size_t PageSize() {
  static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return page;
}

// A fresh mapping of `bytes` (a whole number of pages); 2 MiB aligned and advised to use huge
// pages when it is that large.
void* MapFresh(std::size_t bytes) {
  constexpr int protection = PROT_READ | PROT_WRITE;
  constexpr int flags = MAP_PRIVATE | MAP_ANONYMOUS;
  if (bytes < SmallestHugePageRequest) {
    void* data = ::mmap(nullptr, bytes, protection, flags, -1, 0);
    if (data == MAP_FAILED) throw std::bad_alloc();
    return data;
  }
  // Map a huge page more and cut off what lies before and after the aligned part.
  void* mapped = ::mmap(nullptr, bytes + HugePageBytes, protection, flags, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = RoundUp(start, HugePageBytes);
  if (aligned > start) ::munmap(mapped, aligned - start);
  const std::uintptr_t end = start + bytes + HugePageBytes;
  if (end > aligned + bytes) ::munmap(reinterpret_cast<void*>(aligned + bytes), end - (aligned + bytes));
  void* data = reinterpret_cast<void*>(aligned);
  AdviseHugePages(data, bytes);  // advice only: without huge pages it works the same
  return data;
}

}  // namespace

TGrowingMapping::~TGrowingMapping() {
  if (Data_) ::munmap(Data_, Bytes_);
}

void TGrowingMapping::Grow(std::size_t bytes, std::size_t kept) {
  if (bytes <= Bytes_) return;
  const std::size_t length = RoundUp(bytes, bytes < SmallestHugePageRequest ? PageSize() : HugePageBytes);
  void* data = MapFresh(length);
  if (Data_) {
    // The kept pages move onto the start of the fresh mapping, in place of its own.
    const std::size_t moved = RoundUp(kept, PageSize());
    if (moved > 0 &&
        ::mremap(Data_, moved, moved, MREMAP_MAYMOVE | MREMAP_FIXED, data) == MAP_FAILED) {
      ::munmap(data, length);
      throw std::bad_alloc();
    }
    if (Bytes_ > moved) ::munmap(static_cast<char*>(Data_) + moved, Bytes_ - moved);
    // The moved pages keep their mapping's advice, which a small one never had.
    if (length >= SmallestHugePageRequest) AdviseHugePages(data, length);
  }
  Data_ = data;
  Bytes_ = length;
}

}  // namespace kurlo
