// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/runtime/BigBuffer.h"

#include <cstdint>
#include <cstdlib>

#include <sys/mman.h>

namespace kurlo {

namespace {

std::size_t RoundUp(std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit * unit; }

}  // namespace

void* AllocateBigBuffer(std::size_t bytes) {
  if (bytes < SmallestHugePageRequest) return ::operator new(bytes);
  if (bytes > static_cast<std::size_t>(-1) / 2) throw std::bad_alloc();
  const std::size_t length = RoundUp(bytes, HugePageBytes);
  void* data = std::aligned_alloc(HugePageBytes, length);
  if (!data) throw std::bad_alloc();
  ::madvise(data, length, MADV_HUGEPAGE);  // advice only: without huge pages it works the same
  return data;
}

void FreeBigBuffer(void* data, std::size_t bytes) noexcept {
  if (bytes < SmallestHugePageRequest) return ::operator delete(data);
  std::free(data);
}

void AdviseHugePages(void* data, std::size_t bytes) noexcept {
  const auto begin = RoundUp(reinterpret_cast<std::uintptr_t>(data), HugePageBytes);
  const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) / HugePageBytes * HugePageBytes;
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace kurlo
