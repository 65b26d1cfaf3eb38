// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/FollowedLines.h"

#include <algorithm>

namespace kurlo {

void TFollowedLines::Reset(const TLineList* store, std::size_t first) {
  Store_ = store;
  First_ = first;
  End_ = first;
  Text_ = TGrowingArray<char16_t>();
  Ends_.clear();
  Differ_ = std::vector<std::size_t>();
  TailFirst_ = std::max(first, store ? store->Count() : 0);
}

void TFollowedLines::Append(std::u16string_view line) {
  const std::size_t index = End_;
  if (index < TailFirst_) {
    if (index >= Store_->Count() || (*Store_)[index] != line) {
      Keep(line);
      Differ_.push_back(index);
    }
  } else {
    Keep(line);
  }
  End_ = index + 1;
}

void TFollowedLines::Keep(std::u16string_view line) {
  Text_.append(std::span<const char16_t>(line.data(), line.size()));
  Ends_.push_back(Text_.size());
}

std::u16string_view TFollowedLines::KeptLine(std::size_t k) const {
  const std::size_t begin = k == 0 ? 0 : Ends_[k - 1];
  return std::u16string_view(Text_.data() + begin, Ends_[k] - begin);
}

std::optional<std::u16string_view> TFollowedLines::Line(std::size_t index) const {
  if (index < First_ || index >= End_) return std::nullopt;
  if (index >= TailFirst_) return KeptLine(Differ_.size() + (index - TailFirst_));
  const auto found = std::lower_bound(Differ_.begin(), Differ_.end(), index);
  if (found != Differ_.end() && *found == index) return KeptLine(static_cast<std::size_t>(found - Differ_.begin()));
  if (index < Store_->Count()) return (*Store_)[index];
  return std::nullopt;  // the store holds a shorter list now
}

}  // namespace kurlo
