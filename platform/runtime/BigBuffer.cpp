#include "platform/runtime/BigBuffer.h"

#include <cstdint>

#include <sys/mman.h>

namespace kurlo {

namespace {

constexpr std::size_t HugePage = std::size_t{2} << 20;
constexpr std::size_t SmallestMapped = std::size_t{1} << 20;

std::size_t RoundUp(std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit * unit; }

}  // namespace

void* AllocateBigBuffer(std::size_t bytes) {
  if (bytes < SmallestMapped) return ::operator new(bytes);
  if (bytes > static_cast<std::size_t>(-1) / 2) throw std::bad_alloc();
  const std::size_t length = RoundUp(bytes, HugePage);
  // Map a huge page more than needed, then return the unaligned head and the tail.
  const std::size_t mapped = length + HugePage;
  void* start = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (start == MAP_FAILED) throw std::bad_alloc();
  const auto address = reinterpret_cast<std::uintptr_t>(start);
  const std::uintptr_t aligned = RoundUp(address, HugePage);
  if (aligned > address) ::munmap(start, aligned - address);
  if (const std::size_t tail = address + mapped - (aligned + length); tail > 0)
    ::munmap(reinterpret_cast<void*>(aligned + length), tail);
  void* data = reinterpret_cast<void*>(aligned);
  ::madvise(data, length, MADV_HUGEPAGE);  // advice only: without huge pages it works the same
  return data;
}

void FreeBigBuffer(void* data, std::size_t bytes) noexcept {
  if (!data) return;
  if (bytes < SmallestMapped) return ::operator delete(data);
  ::munmap(data, RoundUp(bytes, HugePage));
}

void AdviseHugePages(void* data, std::size_t bytes) noexcept {
  const auto begin = RoundUp(reinterpret_cast<std::uintptr_t>(data), HugePage);
  const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) / HugePage * HugePage;
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace kurlo
