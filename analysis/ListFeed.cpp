// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/ListFeed.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

#include "analysis/BandColors.h"
#include "analysis/ExploreLine.h"
#include "platform/runtime/TextDecoding.h"
#include "platform/runtime/BigBuffer.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/ParallelFor.h"
#include "platform/runtime/Progress.h"
#include "platform/runtime/TextFile.h"

namespace kurlo {

namespace {

// Lines decoded together on two threads before they are taken in order: enough for
// ParallelFor to share them, few enough that their results take a few megabytes.
constexpr std::size_t SliceLines = ParallelSteps;
// Line indices are kept in 32 bits.
constexpr std::size_t MaxLines = std::size_t{std::numeric_limits<std::uint32_t>::max()} + 1;


template <class T>
void AppendAll(std::vector<T>& to, std::vector<T>& from) {
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
  from.clear();
}

void AppendAll(TExploreObservations& to, TExploreObservations& from) {
  to.append(from);
  from.clear();
}


}  // namespace

std::uint32_t TListFeed::TNames::Index(std::u16string_view name, bool pending) {
  if (HasLast_ && name == Last_) return LastIndex_;
  auto found = Indices_.find(name);
  if (found == Indices_.end()) {
    const std::size_t index = Shown.size() + Pending_.size();
    if (pending)
      Pending_.emplace_back(name);
    else
      Shown.push_back({std::u16string(name), 0});
    found = Indices_.emplace(std::u16string(name), static_cast<std::uint32_t>(index)).first;
  }
  Last_.assign(name);
  LastIndex_ = found->second;
  HasLast_ = true;
  return found->second;
}

void TListFeed::TNames::Commit() {
  for (std::u16string& name : Pending_) Shown.push_back({std::move(name), 0});
  Pending_.clear();
}

void TListFeed::TNames::Clear() {
  HasLast_ = false;
  Shown.clear();
  Indices_.clear();
  Pending_.clear();
}

void TListFeed::Clear() {
  Records_ = false;
  PaletteBands_ = 0;
  StartBlock();
  LinesFed_ = 0;
}




void TListFeed::SetUtcOffsetMinutes(std::int32_t minutes) {
  if (Records_) {  // their times are UT already
    UtcOffsetMinutes_ = minutes;
    return;
  }
  const std::int64_t shift = (std::int64_t{minutes} - UtcOffsetMinutes_) * 60;
  for (TExploreObservation& observation : Observations_) observation.UtSeconds -= shift;
  for (TExploreObservation& observation : PendingObservations_) observation.UtSeconds -= shift;
  UtcOffsetMinutes_ = minutes;
}

void TListFeed::SetList(std::uint16_t list) {
  List_ = list;
  for (TExploreObservation& observation : Observations_) observation.List = list;
  for (TExploreObservation& observation : PendingObservations_) observation.List = list;
  for (TNotShown& line : NotShown_) line.List = list;
  for (TNotShown& line : PendingNotShown_) line.List = list;
}

void TListFeed::Append(std::span<const std::u16string_view> lines, TProgress* progress) {
  TDecoded decoded;
  AppendLines(lines.size(), [lines](std::size_t i) { return lines[i]; }, progress, decoded);
}

void TListFeed::Append(const TLineList& lines, TProgress* progress) {
  const std::size_t from = LinesFed_;
  TDecoded decoded;
  AppendLines(
      lines.Count() > from ? lines.Count() - from : 0, [&lines, from](std::size_t i) { return lines[from + i]; },
      progress, decoded);
}

// A slice of lines at a time, in storage kept from slice to slice: the file's lines are never
// held all at once, and the memory of one slice is faulted in once.
void TListFeed::Append(TTextFile& file) {
  TLineList slice;
  TDecoded decoded;
  while (!file.Eof()) {
    slice.Clear();
    for (std::size_t n = 0; n < SliceLines && !file.Eof(); ++n) slice.AppendLine(file);
    AppendLines(slice.Count(), [&slice](std::size_t i) { return slice[i]; }, nullptr, decoded);
  }
}

// Slice by slice: the lines of a slice are decoded on two threads, then taken in order here.
template <class TLineAt>
void TListFeed::AppendLines(std::size_t count, const TLineAt& lineAt, TProgress* progress, TDecoded& decoded) {
  if (count == 0) return;
  if (count > MaxLines - LinesFed_)
    throw EListIndexError(Translatable("ObservationSet", "The list has more than %1 lines, more than the view can count")
                              .Arg(static_cast<std::int64_t>(MaxLines)));
  // Room for every line to be an observation, so a long feed grows its storage once.
  TExploreObservations& into = EndSeen_ ? PendingObservations_ : Observations_;
  into.reserve(into.size() + count);
  // Huge pages for the slice's results, as for the observations: fresh memory costs a fault a page.
  if (decoded.size() < std::min(count, SliceLines)) decoded.resize(std::min(count, SliceLines));
  for (std::size_t first = 0; first < count; first += SliceLines) {
    if (progress && first > 0) progress->Step(first, count);
    const std::size_t slice = std::min(SliceLines, count - first);
    const TParallelOutcome outcome = ParallelFor(
        slice, [&decoded, &lineAt, first](std::size_t i) { DecodeExploreLine(lineAt(first + i), decoded[i]); });
    if (outcome.Error) std::rethrow_exception(outcome.Error);  // out of memory: nothing else escapes
    for (std::size_t i = 0; i < slice; ++i) {
      Take(decoded[i], lineAt(first + i), LinesFed_);
      ++LinesFed_;
    }
  }
  if (progress) progress->Step(count, count);
}

void TListFeed::StartBlock() {
  ++Starts_;
  EndSeen_ = false;
  Observations_.clear();
  NotShown_.clear();
  Bands_.clear();
  RecordBands_.clear();
  Observers_.Clear();
  Stars_.Clear();
  PendingObservations_.clear();
  PendingNotShown_.clear();
  PendingBands_.clear();
}

void TListFeed::TakePending() {
  Observers_.Commit();
  Stars_.Commit();
  AppendAll(Bands_, PendingBands_);
  for (const TExploreObservation& observation : PendingObservations_) Count(observation);
  AppendAll(Observations_, PendingObservations_);
  AppendAll(NotShown_, PendingNotShown_);
}

void TListFeed::Count(const TExploreObservation& observation) {
  ++Bands_[observation.Band].Count;
  ++Observers_.Shown[observation.Observer].Count;
  ++Stars_.Shown[observation.Star].Count;
}

std::uint16_t TListFeed::BandIndex(char16_t letter, TColor color, bool pending) {
  for (std::size_t i = 0; i < Bands_.size(); ++i)
    if (Bands_[i].Letter == letter) return static_cast<std::uint16_t>(i);
  for (std::size_t i = 0; i < PendingBands_.size(); ++i)
    if (PendingBands_[i].Letter == letter) return static_cast<std::uint16_t>(Bands_.size() + i);
  if (!pending) {
    Bands_.push_back({letter, std::u16string(1, letter), color, 0});
    return static_cast<std::uint16_t>(Bands_.size() - 1);
  }
  PendingBands_.push_back({letter, std::u16string(1, letter), color, 0});
  return static_cast<std::uint16_t>(Bands_.size() + PendingBands_.size() - 1);
}

void TListFeed::Take(TExploreLine& line, std::u16string_view text, std::size_t index) {
  if (line.Kind == TExploreLine::TKind::HeadingMarker) {
    StartBlock();
    return;
  }
  if (line.EndMarker) {
    // The block now ends before this line: the lines since the last end marker join it.
    if (EndSeen_) TakePending();
    EndSeen_ = true;
  }
  // The end marker itself is decoded too: a later end marker takes it into the block.
  const bool pending = EndSeen_;
  const auto lineIndex = static_cast<std::uint32_t>(index);
  if (line.Kind == TExploreLine::TKind::NotShown) {
    (pending ? PendingNotShown_ : NotShown_).push_back({lineIndex, List_, line.Fault, line.Found, line.Text});
    return;
  }
  TExploreObservation observation;
  observation.Line = lineIndex;
  observation.List = List_;
  observation.UtSeconds = line.ListSeconds - std::int64_t{UtcOffsetMinutes_} * 60;
  observation.Magnitude = line.Magnitude;
  observation.Color = line.Color;
  observation.Band = BandIndex(line.Letter, line.Color, pending);
  if (line.NamesCopied) {
    std::u16string star, observer;
    ExploreLineNames(text, star, observer);
    observation.Observer = Observers_.Index(observer, pending);
    observation.Star = Stars_.Index(star, pending);
  } else {
    observation.Observer = Observers_.Index(line.Observer, pending);
    observation.Star = Stars_.Index(line.Star, pending);
  }
  if (pending) {
    PendingObservations_.push_back(observation);
  } else {
    Observations_.push_back(observation);
    Count(observation);
  }
}

namespace {

std::u16string Utf16(const std::string& text) {
  std::u16string out;
  DecodeLineBytes(text, out);
  return out;
}

}  // namespace

void TListFeed::AppendRecord(const TObservationRecord& record, std::int64_t utSeconds) {
  Records_ = true;
  TExploreObservation observation;
  observation.Line = record.Line;
  observation.List = List_;
  observation.UtSeconds = utSeconds;
  observation.Magnitude = record.Magnitude;
  observation.FainterThan = record.FainterThan;
  observation.Error = static_cast<float>(record.Error);
  std::u16string band = record.Band.empty() ? std::u16string(u"?") : Utf16(record.Band);
  const auto [at, added] = RecordBands_.try_emplace(band, Bands_.size());
  const std::size_t index = at->second;
  if (added) {
    // A band's index has 16 bits: the rows of any band after those are not shown.
    if (index > MaxBandIndex) {
      RecordBands_.erase(at);
      return AppendFault(record.Line, TRowReason::TooManyBands, std::move(band));
    }
    const std::optional<TColor> named = NamedBandColor(band);
    Bands_.push_back({band[0], band, named ? *named : PaletteBandColor(PaletteBands_++), 0});
  }
  observation.Band = static_cast<std::uint16_t>(index);
  observation.Color = Bands_[index].Color;
  observation.Observer = Observers_.Index(Utf16(record.Observer), false);
  observation.Star = Stars_.Index(Utf16(record.Star), false);
  Observations_.push_back(observation);
  Count(observation);
  ++LinesFed_;
}

void TListFeed::AppendFault(std::uint32_t line, TRowReason reason, std::u16string argument) {
  Records_ = true;
  NotShown_.push_back({line, List_, TLineFault::Row, static_cast<std::uint8_t>(reason), std::move(argument)});
  ++LinesFed_;
}

}  // namespace kurlo
