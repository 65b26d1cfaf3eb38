// SPDX-License-Identifier: GPL-3.0-or-later
// One line of a list as the Explore view takes it: a heading marker, or a line decoded as File
// decodes it together with its calendar time and names, or the reason it cannot be shown.
// Lines are independent of each other, so a long list decodes them on two threads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/Color.h"
#include "platform/runtime/Message.h"

namespace kurlo {

struct TExploreLine {
  enum class TKind : std::uint8_t { Shown, NotShown, HeadingMarker };
  TKind Kind = TKind::NotShown;
  bool EndMarker = false;    // begins with "------"; decoded like any other line all the same
  bool NamesCopied = false;  // a name is a quoted field with doubled quotes: Star and Observer
                             // are empty, the line's fields must be taken again for them
  char16_t Letter = 0;       // the filter letter
  TColor Color = clBlack;
  double Magnitude = 0;
  std::int64_t ListSeconds = 0;  // the date-time as written, seconds since 1970
  std::u16string_view Star;      // views into the line
  std::u16string_view Observer;
  TMessage Reason;  // why a line is not shown
};

// Decodes the line into `out`, which may hold an earlier line's result.
void DecodeExploreLine(std::u16string_view line, TExploreLine& out);

// The star and the observer of a line whose names DecodeExploreLine did not hand out as views
// (NamesCopied).
void ExploreLineNames(std::u16string_view line, std::u16string& star, std::u16string& observer);

}  // namespace kurlo
