// SPDX-License-Identifier: GPL-3.0-or-later
// The observations of a list as the Explore view shows them, and as the time of minimum, the
// observation export and following a growing list use them.
//
// The block is found as File finds it (the last heading marker "---- V" and the last end marker
// "------" decide), except where a marker is missing: with no end marker after the last heading
// marker the block runs to the last line fed so far, and with no heading marker it starts at the
// first line. Every block line is decoded as File decodes it (DecodeObservation: same magnitude,
// filter colour and fields) and also its full date-time YYYYMMDDhhmmss as a calendar time, checked
// as a real date. A block line that File would stop at, whose date is not a real date, or that has
// no recognised filter letter is not shown: it is kept with its line and the reason.
//
// Lines are fed in file order, all at once or as a list grows; only the new lines are decoded. A
// marker that arrives late moves the block as the rules above say: a heading marker starts it
// afresh after itself; a later end marker with no heading marker between ends it later, taking
// in the lines after the end marker before (that marker line among them, decoded like any other
// line), so those lines are kept decoded until then. A long feed decodes its lines on two
// threads (ParallelFor), slice by slice, and takes them in order. No Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analysis/ExploreLine.h"
#include "data/LineStore.h"
#include "platform/runtime/Color.h"
#include "platform/runtime/GrowingArray.h"
#include "platform/runtime/Message.h"

namespace kurlo {

class TProgress;

// One shown observation.
struct TExploreObservation {
  std::uint32_t Line = 0;       // 0-based index of its line in the file
  std::int64_t UtSeconds = 0;   // UT, seconds since 1970-01-01 00:00:00 (the list's time less the UTC offset)
  double Magnitude = 0;         // as DecodeObservation gives it
  TColor Color = clBlack;       // the filter's colour
  std::uint16_t Band = 0;       // index into TObservationSet::Bands()
  std::uint32_t Observer = 0;   // index into TObservationSet::Observers()
  std::uint32_t Star = 0;       // index into TObservationSet::Stars()
};

// The shown observations, in storage that grows without copying them: a followed list grows
// by a line at a time, and a vector's copy of a million observations took a third of a second.
using TExploreObservations = TGrowingArray<TExploreObservation>;

// A band present in the set: the filter letter found by FilterColor and its colour.
struct TBand {
  char16_t Letter = 0;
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

class TObservationSet {
public:
  // Starts over: no lines fed.
  void Clear();
  // Feeds the next lines of the file, in order: lines[i] is the line with index LinesFed() + i.
  // The lines need to live only for the call. Throws EListIndexError beyond 2^32 lines in all.
  // `progress`, if given, is told the lines fed of these every slice of 65,536 lines and at the
  // end; it may throw ECancelled. A failure (that, a cancel, or running out of memory) leaves
  // the set holding the lines fed before it.
  void Append(std::span<const std::u16string_view> lines, TProgress* progress = nullptr);
  // Feeds the lines of a list from index LinesFed() on, straight from its text: the store File
  // filled (Explore on the list File loaded need not read the file again), or a list that grows
  // as its file does. Lines already fed are not read again; Clear() first for another list.
  void Append(const TLineList& lines, TProgress* progress = nullptr);
  // Lines fed so far.
  std::size_t LinesFed() const;

  // The observations of the block, in file order.
  // Like a vector's, its data() may move as lines are fed.
  const TExploreObservations& Observations() const;
  // The block lines not shown, in file order.
  const std::vector<TNotShown>& NotShown() const;
  // The bands, observers and stars of the shown observations, in order of first appearance.
  const std::vector<TBand>& Bands() const;
  const std::vector<TNamedCount>& Observers() const;
  const std::vector<TNamedCount>& Stars() const;

  // The times in the list are UT plus this offset (for example +540 for JST); 0 unless set.
  // Setting it moves every UtSeconds, now and for lines fed later. Any value is taken;
  // ParseUtcOffset (TimeText.h) reads the ±hh:mm a user types, within 18 hours.
  void SetUtcOffsetMinutes(std::int32_t minutes);
  std::int32_t UtcOffsetMinutes() const;

private:
  // Names (observers or stars), each given an index once (no more names than lines, so 32 bits
  // hold them). Names first met on lines after the block's end wait in Pending_ until a later
  // end marker takes those lines into the block.
  class TNames {
  public:
    std::uint32_t Index(std::u16string_view name, bool pending);
    void Commit();  // the waiting entries join Shown, in the order they were met
    void Clear();
    std::vector<TNamedCount> Shown;

  private:
    struct THash {
      using is_transparent = void;
      std::size_t operator()(std::u16string_view name) const { return std::hash<std::u16string_view>{}(name); }
    };
    std::unordered_map<std::u16string, std::uint32_t, THash, std::equal_to<>> Indices_;
    std::vector<std::u16string> Pending_;
    // The name last asked for: a list names the same star and observer line after line.
    std::u16string Last_;
    std::uint32_t LastIndex_ = 0;
    bool HasLast_ = false;
  };

  template <class TLineAt>
  void AppendLines(std::size_t count, const TLineAt& lineAt, TProgress* progress);
  void Take(TExploreLine& line, std::u16string_view text, std::size_t index);
  void StartBlock();
  void TakePending();
  std::uint16_t BandIndex(char16_t letter, TColor color, bool pending);
  void Count(const TExploreObservation& observation);

  std::size_t LinesFed_ = 0;
  std::int32_t UtcOffsetMinutes_ = 0;
  bool EndSeen_ = false;  // an end marker since the block started: lines now wait in Pending…
  TExploreObservations Observations_;
  std::vector<TNotShown> NotShown_;
  std::vector<TBand> Bands_;
  TNames Observers_;
  TNames Stars_;
  // The lines after the last end marker, decoded, with the bands first met on them.
  TExploreObservations PendingObservations_;
  std::vector<TNotShown> PendingNotShown_;
  std::vector<TBand> PendingBands_;
};

}  // namespace kurlo
