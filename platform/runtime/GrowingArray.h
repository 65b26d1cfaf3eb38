// SPDX-License-Identifier: GPL-3.0-or-later
// A contiguous array of plain elements that grows without copying them.
//
// std::vector copies every element to fresh memory when it outgrows its room; for the million
// observations of a followed list that is a third of a second spent on one appended line. Here
// the elements live in an anonymous mapping of their own, and growing moves that mapping's pages
// to a larger one (mremap): the kernel rewrites page tables, the elements stay where they are in
// physical memory, and only the room added is new. Room never written costs address space, not
// memory. As with a vector, growing may move data(), so pointers into it last until the next
// push_back, Append or Reserve.
//
// Requests of at least 1 MiB are 2 MiB aligned and asked for huge pages, as BigBuffer's are, so
// that filling them costs a fault per 2 MiB. Elements must be trivially copyable (they are moved
// as bytes) and need no destructor.
#pragma once

#include <algorithm>
#include <cstddef>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

namespace kurlo {

// The mapping under a TGrowingArray: `Bytes` of memory at `Data`, or none.
class TGrowingMapping {
public:
  TGrowingMapping() = default;
  TGrowingMapping(const TGrowingMapping&) = delete;
  TGrowingMapping& operator=(const TGrowingMapping&) = delete;
  TGrowingMapping(TGrowingMapping&& other) noexcept { Swap(other); }
  TGrowingMapping& operator=(TGrowingMapping&& other) noexcept {
    TGrowingMapping gone(std::move(other));
    Swap(gone);
    return *this;
  }
  ~TGrowingMapping();

  // At least `bytes` of room, the first `kept` bytes unchanged (moved, never copied); throws
  // std::bad_alloc, leaving the mapping as it was.
  void Grow(std::size_t bytes, std::size_t kept);

  void* Data() const { return Data_; }
  std::size_t Bytes() const { return Bytes_; }

private:
  void Swap(TGrowingMapping& other) noexcept {
    std::swap(Data_, other.Data_);
    std::swap(Bytes_, other.Bytes_);
  }
  void* Data_ = nullptr;
  std::size_t Bytes_ = 0;
};

template <class T>
class TGrowingArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "elements are moved as bytes");

public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  TGrowingArray() = default;
  TGrowingArray(TGrowingArray&& other) noexcept : Mapping_(std::move(other.Mapping_)), Size_(std::exchange(other.Size_, 0)) {}
  TGrowingArray& operator=(TGrowingArray&& other) noexcept {
    Mapping_ = std::move(other.Mapping_);
    Size_ = std::exchange(other.Size_, 0);
    return *this;
  }

  std::size_t size() const { return Size_; }
  std::size_t capacity() const { return Mapping_.Bytes() / sizeof(T); }
  bool empty() const { return Size_ == 0; }

  T* data() { return static_cast<T*>(Mapping_.Data()); }
  const T* data() const { return static_cast<const T*>(Mapping_.Data()); }
  T* begin() { return data(); }
  T* end() { return data() + Size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + Size_; }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }
  const T& front() const { return data()[0]; }
  const T& back() const { return data()[Size_ - 1]; }

  // Room for `count` elements in all; half as much again, so a list growing a line at a time
  // seldom has to grow the mapping.
  void reserve(std::size_t count) {
    if (count <= capacity()) return;
    if (count > static_cast<std::size_t>(-1) / 2 / sizeof(T)) throw std::bad_array_new_length();
    Mapping_.Grow((count + count / 2) * sizeof(T), Size_ * sizeof(T));
  }
  void push_back(const T& element) {
    if (Size_ == capacity()) reserve(Size_ + 1);
    data()[Size_++] = element;
  }
  void append(std::span<const T> elements) {
    reserve(Size_ + elements.size());
    std::copy(elements.begin(), elements.end(), data() + Size_);
    Size_ += elements.size();
  }
  // Keeps the room.
  void clear() { Size_ = 0; }

private:
  TGrowingMapping Mapping_;
  std::size_t Size_ = 0;
};

}  // namespace kurlo
