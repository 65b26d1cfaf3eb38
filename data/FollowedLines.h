// SPDX-License-Identifier: GPL-3.0-or-later
// The text of the lines a followed list hands on, kept beside the store that File filled from
// the same list.
//
// A line the store holds the same (the same index, the same text) is not kept a second time: it
// is read from the store. So when the list must be read again from its start (an editor's save,
// a program that writes the list anew for each measurement, a truncation), only the lines that
// differ from the store's and those past its end take memory, as the lines appended after File's
// load do; a list read again unchanged costs nothing here. The store must not change while it is
// referred to (Reset again after File loads another list). No Qt.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "data/LineEnds.h"
#include "data/LineStore.h"
#include "platform/runtime/GrowingArray.h"

namespace kurlo {

class TFollowedLines {
public:
  // The lines handed on from now on are those with index `first` on; the store (none: nullptr)
  // holds the list's lines as File read them.
  void Reset(const TLineList* store, std::size_t first);
  // The line with index End().
  void Append(std::u16string_view line);

  // The index of the first line handed on, and the one past the last.
  std::size_t First() const { return First_; }
  std::size_t End() const { return End_; }
  // Line `index` as handed on; none outside First() … End() − 1.
  std::optional<std::u16string_view> Line(std::size_t index) const;
  // The lines whose text is kept here (they differ from the store's, or it has none there).
  std::size_t Kept() const { return Ends_.size(); }

private:
  void Keep(std::u16string_view line);
  std::u16string_view KeptLine(std::size_t k) const;

  const TLineList* Store_ = nullptr;
  std::size_t First_ = 0;
  std::size_t End_ = 0;
  // The lines kept, in index order: first those within the store that differ from its lines
  // (their indices in Differ_), then every line from TailFirst_ on. Their text grows without
  // being copied (a burst of lines appended at once would otherwise hold its text twice while it
  // moves), and a Reset gives its memory back.
  TGrowingArray<char16_t> Text_;
  TLineEnds Ends_;
  std::vector<std::size_t> Differ_;
  std::size_t TailFirst_ = 0;
};

}  // namespace kurlo
