// SPDX-License-Identifier: GPL-3.0-or-later
// What the observation set holds (ObservationSet.h): a shown observation, a band, a name with its
// count, a line not shown. No Qt.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "analysis/ExploreLine.h"
#include "platform/runtime/Color.h"
#include "platform/runtime/GrowingArray.h"
#include "platform/runtime/Message.h"

namespace kurlo {

// One shown observation.
struct TExploreObservation {
  std::uint32_t Line = 0;       // 0-based index of its line in the file
  std::int64_t UtSeconds = 0;   // UT, seconds since 1970-01-01 00:00:00 (the list's time less the UTC offset)
  double Magnitude = 0;         // as DecodeObservation gives it
  TColor Color = clBlack;       // the filter's colour
  std::uint16_t Band = 0;       // index into TObservationSet::Bands()
  std::uint32_t Observer = 0;   // index into TObservationSet::Observers()
  std::uint32_t Star = 0;       // index into TObservationSet::Stars()
  std::uint16_t List = 0;       // index into TObservationSet's lists: the file it comes from
  bool FainterThan = false;     // an upper limit ("<13.5"): drawn open, left out of every computation
  float Error = NAN;            // the magnitude's 1σ error; NaN when the file gives none
};
// The greatest index Band holds.
inline constexpr std::size_t MaxBandIndex = 0xFFFF;
// A million observations are kept: the fields fill 48 bytes.
static_assert(sizeof(TExploreObservation) <= 48, "an observation of a million-line list stays small");

// The shown observations, in storage that grows without copying them: a followed list grows
// by a line at a time, and a vector's copy of a million observations took a third of a second.
using TExploreObservations = TGrowingArray<TExploreObservation>;

// A band present in the set: the filter letter found by FilterColor and its colour.
struct TBand {
  char16_t Letter = 0;          // the first character of Name: the filter letter of a list
  std::u16string Name;          // the short name: "V", "B", "Vis.", "TG", "CV"
  TColor Color = clBlack;
  std::size_t Count = 0;        // shown observations in this band
};

// A name (observer or star) as written in the list, with the shown observations that carry it.
struct TNamedCount {
  std::u16string Name;
  std::size_t Count = 0;
};

// A block line that is not shown. The reason is kept compact, a code and the text it concerns, and
// worded only when shown: a list may have a million such lines.
struct TNotShown {
  std::uint32_t Line = 0;       // 0-based index of the line in the file
  std::uint16_t List = 0;       // the file, as TExploreObservation::List
  TLineFault Fault = TLineFault::None;
  std::uint8_t Found = 0;       // the fields found, for TLineFault::TooFewFields
  std::u16string Text;          // the text at fault
  // DecodeObservation's message where File would stop at the line ("expected 4 fields, found 3
  // (list index 3 out of bounds)", "'<13.5' is not a valid number"), DecodeCalendarTime's
  // "not a real date: month 13 in '20261314103204'", or "no filter letter in '9.8B'".
  TMessage Reason() const { return LineFaultMessage(Fault, Text, Found); }
};

// The Julian date (UTC) of a UT time in seconds since 1970-01-01 00:00:00.
constexpr double JulianDateOf(std::int64_t utSeconds) { return 2440587.5 + static_cast<double>(utSeconds) / 86400.0; }

}  // namespace kurlo
