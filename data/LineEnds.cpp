// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/LineEnds.h"

#include <algorithm>
#include <utility>

namespace kurlo {

void TLineEnds::CloseGroup() {
  // The first block starts small and grows to its full size as the lines come, so that a short
  // list takes a page for its index, not a huge page; every later block is reserved whole.
  if (Groups_ % GroupsPerBlock == 0) {
    const std::size_t room = Blocks_.empty() ? FirstGroups : GroupsPerBlock;
    Blocks_.emplace_back().reserve(room);
  }
  TBlock& block = Blocks_.back();
  if (block.size() == block.capacity()) block.reserve(std::min(GroupsPerBlock, block.capacity() * 2));
  TGroup& group = block.emplace_back();
  if (Open_[GroupLines - 1] - OpenBase_ <= 0xFFFF) {
    group.Base = OpenBase_;
    for (std::size_t j = 0; j < GroupLines; ++j) group.Ends[j] = static_cast<std::uint16_t>(Open_[j] - OpenBase_);
  } else {
    group.Base = WideFlag | Wide_.size();
    Wide_.insert(Wide_.end(), Open_.begin(), Open_.end());
  }
  ++Groups_;
  OpenBase_ = Open_[GroupLines - 1];
  OpenCount_ = 0;
}

void TLineEnds::clear() {
  Blocks_.clear();
  Groups_ = 0;
  Wide_.clear();
  OpenCount_ = 0;
  OpenBase_ = 0;
}

void TLineEnds::swap(TLineEnds& other) noexcept {
  Blocks_.swap(other.Blocks_);
  std::swap(Groups_, other.Groups_);
  Wide_.swap(other.Wide_);
  Open_.swap(other.Open_);
  std::swap(OpenCount_, other.OpenCount_);
  std::swap(OpenBase_, other.OpenBase_);
}

}  // namespace kurlo
