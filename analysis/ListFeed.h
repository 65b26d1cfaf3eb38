// SPDX-License-Identifier: GPL-3.0-or-later
// One list's lines as the observation set takes them (see ObservationSet.h for the rules of the
// block and its markers): its shown observations in file order, its lines not shown, and its
// own bands, observers and stars, whose indices its observations carry. The set merges the
// feeds of several lists. No Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analysis/ObservationTypes.h"
#include "data/ObservationRecord.h"
#include "data/LineStore.h"
#include "platform/runtime/BigBuffer.h"

namespace kurlo {

class TProgress;
class TTextFile;

class TListFeed {
public:
  explicit TListFeed(std::uint16_t list = 0) : List_(list) {}
  void Clear();
  void Append(std::span<const std::u16string_view> lines, TProgress* progress);
  void Append(const TLineList& lines, TProgress* progress);
  // The file's lines from where it stands to its end, read a slice at a time.
  void Append(TTextFile& file);
  std::size_t LinesFed() const { return LinesFed_; }
  std::uint64_t Starts() const { return Starts_; }  // the block started afresh (Clear, a heading marker)
  const TExploreObservations& Observations() const { return Observations_; }
  const std::vector<TNotShown>& NotShown() const { return NotShown_; }
  const std::vector<TBand>& Bands() const { return Bands_; }
  const std::vector<TNamedCount>& Observers() const { return Observers_.Shown; }
  const std::vector<TNamedCount>& Stars() const { return Stars_.Shown; }
  void SetUtcOffsetMinutes(std::int32_t minutes);
  std::int32_t UtcOffsetMinutes() const { return UtcOffsetMinutes_; }
  void SetList(std::uint16_t list);

  // A file in another format: the observations of its records (each at its UT, which the UTC
  // offset does not move) and its rows not read, taken in line order instead of lines. The
  // feed then holds nothing else.
  void AppendRecord(const TObservationRecord& record, std::int64_t utSeconds);
  void AppendFault(std::uint32_t line, TRowReason reason, std::u16string argument);
  bool HoldsRecords() const { return Records_; }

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

  using TDecoded = std::vector<TExploreLine, TBigBufferAllocator<TExploreLine>>;
  template <class TLineAt>
  void AppendLines(std::size_t count, const TLineAt& lineAt, TProgress* progress, TDecoded& decoded);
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
  std::unordered_map<std::u16string, std::size_t> RecordBands_;  // a record's band name: its index in Bands_
  TNames Observers_;
  TNames Stars_;
  // The lines after the last end marker, decoded, with the bands first met on them.
  TExploreObservations PendingObservations_;
  std::vector<TNotShown> PendingNotShown_;
  std::vector<TBand> PendingBands_;
  std::uint16_t List_ = 0;
  std::uint64_t Starts_ = 0;
  bool Records_ = false;  // fed records, not lines
  std::size_t PaletteBands_ = 0;  // bands so far without a named colour
};

}  // namespace kurlo
