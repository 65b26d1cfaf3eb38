// SPDX-License-Identifier: GPL-3.0-or-later
// The block of a list as the Explore view's rules give it, worked out apart from the code that
// keeps it (TObservationSet): for the tests and the fuzz target that check that code against it.
// The block starts after the last heading marker "---- V" (or at the first line) and ends before
// the last end marker "------" after it (or at the end of the list).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kurlo::test {

struct TBlockLines {
  std::size_t Start = 0;  // the block's first line (0-based)
  std::size_t End = 0;    // one past its last line; End <= Start: no block line
};

inline TBlockLines BlockOf(const std::vector<std::u16string>& lines) {
  TBlockLines block;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].starts_with(u"---- V")) block.Start = i + 1;
  block.End = lines.size();
  for (std::size_t i = block.Start; i < lines.size(); ++i)
    if (lines[i].starts_with(u"------")) block.End = i;
  return block;
}

}  // namespace kurlo::test
