// SPDX-License-Identifier: GPL-3.0-or-later
// The end offsets of the lines in the line store's text, in little room. A file of empty lines
// has as many lines as bytes, and at 8 bytes an end the index alone would take eight times the
// file. So ends are kept by groups of 64 lines: the offset where the group begins and each
// line's end relative to it in 16 bits, 2.125 bytes a line; a group whose lines run past 65,535
// characters keeps its ends whole (8 bytes a line for lines a thousand characters long on
// average). Groups live in blocks of fixed size (big buffers, see BigBuffer.h), so the index
// never moves to grow, but for its first block, which grows from one page to its full size
// while it is small.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/runtime/BigBuffer.h"

namespace kurlo {

class TLineEnds {
public:
  std::size_t size() const { return Groups_ * GroupLines + OpenCount_; }
  bool empty() const { return size() == 0; }
  // The end of line i (i < size()).
  std::size_t operator[](std::size_t i) const {
    const std::size_t g = i / GroupLines;
    const std::size_t j = i % GroupLines;
    if (g == Groups_) return static_cast<std::size_t>(Open_[j]);
    const TGroup& group = Blocks_[g / GroupsPerBlock][g % GroupsPerBlock];
    if (group.Base & WideFlag) [[unlikely]]
      return static_cast<std::size_t>(Wide_[(group.Base & ~WideFlag) + j]);
    return static_cast<std::size_t>(group.Base + group.Ends[j]);
  }
  void push_back(std::size_t end) {
    Open_[OpenCount_++] = end;
    if (OpenCount_ == GroupLines) CloseGroup();
  }
  void clear();
  void swap(TLineEnds& other) noexcept;

  // The most the index takes for this many lines: what a load may need for it.
  static constexpr double BytesPerLine = (8.0 + 2 * 64) / 64;

  static constexpr std::size_t GroupLines = 64;
  // 2,097,120 bytes, just within one 2 MiB huge page; about a million lines a block.
  static constexpr std::size_t GroupsPerBlock = 15420;
  static constexpr std::size_t LinesPerBlock = GroupLines * GroupsPerBlock;
  // The groups the first block has room for at first: a 4 KiB page.
  static constexpr std::size_t FirstGroups = 4096 / (8 + 2 * GroupLines);

private:
  static constexpr std::uint64_t WideFlag = std::uint64_t{1} << 63;
  struct TGroup {
    std::uint64_t Base;  // where the group's first line begins; with WideFlag, its ends' index in Wide_
    std::uint16_t Ends[GroupLines];
  };

  void CloseGroup();

  using TBlock = std::vector<TGroup, TBigBufferAllocator<TGroup>>;  // reserved whole, never regrown
  std::vector<TBlock> Blocks_;
  std::size_t Groups_ = 0;            // complete groups
  std::vector<std::uint64_t> Wide_;   // the ends of the groups too long for 16 bits, 64 each
  std::array<std::uint64_t, GroupLines> Open_{};  // the ends of the group being filled
  std::size_t OpenCount_ = 0;
  std::uint64_t OpenBase_ = 0;        // where the group being filled begins
};

}  // namespace kurlo
