#include "platform/runtime/BigBuffer.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <utility>

#include <sys/mman.h>

namespace kurlo {

namespace {

constexpr std::size_t HugePage = std::size_t{2} << 20;
constexpr std::size_t SmallestMapped = std::size_t{1} << 20;
// A kept mapping serves a request at least this fraction of its length, so a small buffer
// does not pin a huge one.
constexpr std::size_t MostWaste = 4;

std::size_t RoundUp(std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit * unit; }

struct TMapping {
  void* Data = nullptr;
  std::size_t Length = 0;
};

// The freed mappings kept for reuse, the most recently freed last.
class TMappingCache {
public:
  // The smallest kept mapping that fits `length` without too much waste, or none.
  TMapping Take(std::size_t length) {
    std::lock_guard lock(Mutex_);
    std::size_t best = Count_;
    for (std::size_t i = 0; i < Count_; ++i)
      if (Slots_[i].Length >= length && Slots_[i].Length / MostWaste <= length &&
          (best == Count_ || Slots_[i].Length < Slots_[best].Length))
        best = i;
    if (best == Count_) return {};
    return RemoveAt(best);
  }

  // Keeps the mapping. When all slots are in use the smallest of the kept ones and the new one
  // (the oldest of equals) is pushed out instead and returned: large buffers are the ones whose
  // pages are costly to fault in again.
  TMapping Put(TMapping mapping) {
    std::lock_guard lock(Mutex_);
    if (Count_ < Slots_.size()) {
      Slots_[Count_++] = mapping;
      return {};
    }
    std::size_t smallest = 0;
    for (std::size_t i = 1; i < Count_; ++i)
      if (Slots_[i].Length < Slots_[smallest].Length) smallest = i;
    if (mapping.Length < Slots_[smallest].Length) return mapping;
    const TMapping out = RemoveAt(smallest);
    Slots_[Count_++] = mapping;
    return out;
  }

  std::size_t TakeAll(std::array<TMapping, BigBufferCacheSlots>& all) {
    std::lock_guard lock(Mutex_);
    all = Slots_;
    return std::exchange(Count_, 0);
  }

  std::size_t Count() {
    std::lock_guard lock(Mutex_);
    return Count_;
  }

private:
  // Takes slot i out, keeping the others in the order they were freed. Mutex_ is held.
  TMapping RemoveAt(std::size_t i) {
    const TMapping removed = Slots_[i];
    for (; i + 1 < Count_; ++i) Slots_[i] = Slots_[i + 1];
    --Count_;
    return removed;
  }

  std::mutex Mutex_;
  std::array<TMapping, BigBufferCacheSlots> Slots_{};
  std::size_t Count_ = 0;
};

// Never destroyed, so that buffers freed by static objects at exit still find it.
TMappingCache& Cache() {
  static TMappingCache* const cache = new TMappingCache;
  return *cache;
}

void Unmap(TMapping mapping) {
  if (mapping.Data) ::munmap(mapping.Data, mapping.Length);
}

void* MapAligned(std::size_t length) {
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

}  // namespace

void* AllocateBigBuffer(std::size_t bytes) {
  if (bytes < SmallestMapped) return ::operator new(bytes);
  if (bytes > static_cast<std::size_t>(-1) / 2) throw std::bad_alloc();
  const std::size_t length = RoundUp(bytes, HugePage);
  if (const TMapping kept = Cache().Take(length); kept.Data) {
    // The rest of a longer mapping is returned, so the buffer is exactly `length` long again.
    if (kept.Length > length)
      ::munmap(static_cast<char*>(kept.Data) + length, kept.Length - length);
    return kept.Data;
  }
  return MapAligned(length);
}

void FreeBigBuffer(void* data, std::size_t bytes) noexcept {
  if (!data) return;
  if (bytes < SmallestMapped) return ::operator delete(data);
  const TMapping mapping{data, RoundUp(bytes, HugePage)};
  ::madvise(mapping.Data, mapping.Length, MADV_FREE);
  Unmap(Cache().Put(mapping));
}

void ReleaseBigBufferCache() noexcept {
  std::array<TMapping, BigBufferCacheSlots> all;
  const std::size_t count = Cache().TakeAll(all);
  for (std::size_t i = 0; i < count; ++i) Unmap(all[i]);
}

std::size_t BigBufferCacheCount() noexcept { return Cache().Count(); }

void AdviseHugePages(void* data, std::size_t bytes) noexcept {
  const auto begin = RoundUp(reinterpret_cast<std::uintptr_t>(data), HugePage);
  const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) / HugePage * HugePage;
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace kurlo
