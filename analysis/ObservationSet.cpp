// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/ObservationSet.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <unordered_map>
#include <utility>

#include "analysis/ListFeed.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/TextDecoding.h"

namespace kurlo {

namespace {

// A list's index is a uint16_t (TList's constructor, TExploreObservation::List), so 65,536 lists
// fill indices 0 to 65535; AddList refuses the next one.
constexpr std::size_t MaxLists = std::size_t{std::numeric_limits<std::uint16_t>::max()} + 1;

// The index of `name` among `names`, added with a count of 0 when new.
template <class TEntry, class TNew>
std::uint32_t UnionIndex(std::vector<TEntry>& entries, std::unordered_map<std::u16string, std::uint32_t>& indices,
                         const std::u16string& name, const TNew& make) {
  // emplace maps a new name to the next index, entries.size(), and leaves a name already present
  // untouched, so make() runs only for new names. For example, with "V" and "B" held, "V" returns
  // 0 and "R" is added as 2.
  const auto [at, added] = indices.emplace(name, static_cast<std::uint32_t>(entries.size()));
  if (added) entries.push_back(make());
  return at->second;
}

}  // namespace

struct TObservationSet::TList {
  explicit TList(std::uint16_t index) : Feed(index) {}
  TListFeed Feed;
  std::u16string Name;
  bool Shown = true;
};

// A set always holds at least one list: list 0 is made here, and Clear and RemoveList put one
// back.
TObservationSet::TObservationSet() { Lists_.push_back(std::make_unique<TList>(0)); }
TObservationSet::~TObservationSet() = default;
TObservationSet::TObservationSet(TObservationSet&&) noexcept = default;
TObservationSet& TObservationSet::operator=(TObservationSet&&) noexcept = default;

// When this holds, the accessors return list 0's feed's own vectors, so no merged copy is made.
bool TObservationSet::Single() const { return Lists_.size() == 1 && Lists_[0]->Shown; }

// The new list 0 takes the set's UTC offset so that later lines keep the shift; Merge then resums
// FeedStarts_ from the fresh feed.
void TObservationSet::Clear() {
  ++Starts_;
  Lists_.clear();
  Lists_.push_back(std::make_unique<TList>(0));
  Lists_[0]->Feed.SetUtcOffsetMinutes(UtcOffsetMinutes_);
  Merge();
}

void TObservationSet::Append(std::span<const std::u16string_view> lines, TProgress* progress) { Append(0, lines, progress); }
void TObservationSet::Append(const TLineList& lines, TProgress* progress) { Append(0, lines, progress); }
std::size_t TObservationSet::LinesFed() const { return LinesFed(0); }

std::size_t TObservationSet::AddList(std::u16string name) {
  // The check comes before Starts_ is raised, so a refused add changes nothing; below the limit
  // the new index, Lists_.size(), fits in 16 bits.
  if (Lists_.size() == MaxLists)
    throw EListIndexError("a set holds at most " + std::to_string(MaxLists) + " lists");
  ++Starts_;
  Lists_.push_back(std::make_unique<TList>(static_cast<std::uint16_t>(Lists_.size())));
  Lists_.back()->Name = std::move(name);
  Lists_.back()->Feed.SetUtcOffsetMinutes(UtcOffsetMinutes_);
  Merge();
  return Lists_.size() - 1;
}

void TObservationSet::NameList(std::size_t list, std::u16string name) { Lists_.at(list)->Name = std::move(name); }
const std::u16string& TObservationSet::ListName(std::size_t list) const { return Lists_.at(list)->Name; }
std::size_t TObservationSet::ListCount() const { return Lists_.size(); }

TListSummary TObservationSet::List(std::size_t list) const {
  const TList& entry = *Lists_.at(list);
  TListSummary summary;
  summary.Name = entry.Name;
  summary.Shown = entry.Shown;
  summary.LinesFed = entry.Feed.LinesFed();
  summary.Observations = entry.Feed.Observations().size();
  summary.NotShown = entry.Feed.NotShown().size();
  // Nights are distinct floor(JD), and a Julian day starts at noon UT: UtSeconds 0 gives JD
  // 2440587.5 (night 2440587), and 43200 (noon) gives 2440588.0, the next night.
  std::set<std::int64_t> nights;
  for (const TExploreObservation& observation : entry.Feed.Observations())
    nights.insert(static_cast<std::int64_t>(std::floor(JulianDateOf(observation.UtSeconds))));
  summary.Nights = nights.size();
  return summary;
}

void TObservationSet::Append(std::size_t list, std::span<const std::u16string_view> lines, TProgress* progress) {
  TList& entry = *Lists_.at(list);
  try {
    entry.Feed.Append(lines, progress);
  } catch (...) {
    // Merge runs on the failing path too, since the feed keeps the lines fed before the failure
    // and the set must account for them before rethrowing.
    Merge();
    throw;
  }
  Merge();
}

void TObservationSet::Append(std::size_t list, const TLineList& lines, TProgress* progress) {
  TList& entry = *Lists_.at(list);
  try {
    entry.Feed.Append(lines, progress);
  } catch (...) {
    Merge();
    throw;
  }
  Merge();
}

void TObservationSet::Append(std::size_t list, TTextFile& file) {
  TList& entry = *Lists_.at(list);
  try {
    entry.Feed.Append(file);
  } catch (...) {
    Merge();
    throw;
  }
  Merge();
}

void TObservationSet::AppendRecords(std::size_t list, const TFormatRead& read, const std::optional<TSkyPosition>& star) {
  TListFeed& feed = Lists_.at(list)->Feed;
  // Every record is checked before any is fed, so a missing position throws with the list still
  // empty.
  if (!star)
    for (const TObservationRecord& record : read.Records)
      if (record.Scale != TRecordTimeScale::JdUtc)
        throw EConvertError(Translatable("ObservationSet",
                                         "line %1 gives its time as %2: give the star's position (--ra and --dec, or "
                                         "Star…) to turn it into UT")
                                .Arg(static_cast<std::int64_t>(record.Line) + 1)
                                .Arg(record.Scale == TRecordTimeScale::HjdUtc ? "HJD" : "BJD"));
  // Records and faults each come in line order: taken together in that order.
  std::size_t f = 0;
  // Shares the cursor f across calls and feeds each fault whose line is below `line`; a fault on a
  // record's own line therefore follows that record.
  const auto faultsBefore = [&](std::uint32_t line) {
    for (; f < read.Faults.size() && read.Faults[f].Line < line; ++f) {
      std::u16string argument;
      DecodeLineBytes(read.Faults[f].Argument, argument);
      feed.AppendFault(read.Faults[f].Line, read.Faults[f].Reason, std::move(argument));
    }
  };
  for (const TObservationRecord& record : read.Records) {
    faultsBefore(record.Line);
    double jd = record.Time;
    try {
      if (record.Scale == TRecordTimeScale::HjdUtc) jd = JdUtcOfHjd(record.Time, *star);
      if (record.Scale == TRecordTimeScale::BjdTdb) jd = JdUtcOfBjd(record.Time, *star);
    } catch (const Exception&) {
      // A time the conversion throws on becomes a BadTime line not shown, and its record is
      // skipped.
      feed.AppendFault(record.Line, TRowReason::BadTime, u"");
      continue;
    }
    // This inverts JulianDateOf in whole seconds: jd 2440588.0 gives 43200. The 1e15 bound keeps
    // the int64 cast in range, and the isfinite test rejects NaN and infinities.
    const double seconds = std::round((jd - 2440587.5) * 86400.0);
    if (!std::isfinite(seconds) || std::abs(seconds) > 1e15) {
      feed.AppendFault(record.Line, TRowReason::BadTime, u"");
      continue;
    }
    if (record.Star.empty() && !read.Star.empty()) {  // the file's star
      // The record is copied because `read` is const; the copy carries the file's star name.
      TObservationRecord named = record;
      named.Star = read.Star;
      feed.AppendRecord(named, static_cast<std::int64_t>(seconds));
    } else {
      feed.AppendRecord(record, static_cast<std::int64_t>(seconds));
    }
  }
  // This flushes every fault below UINT32_MAX. The loop after it takes any fault whose Line equals
  // UINT32_MAX, which the < test leaves behind.
  faultsBefore(std::numeric_limits<std::uint32_t>::max());
  for (std::size_t i = f; i < read.Faults.size(); ++i) {  // a fault on the very last line index
    std::u16string argument;
    DecodeLineBytes(read.Faults[i].Argument, argument);
    feed.AppendFault(read.Faults[i].Line, read.Faults[i].Reason, std::move(argument));
  }
  Merge();
}

std::size_t TObservationSet::LinesFed(std::size_t list) const { return Lists_.at(list)->Feed.LinesFed(); }

void TObservationSet::ClearList(std::size_t list) {
  ++Starts_;
  Lists_.at(list)->Feed.Clear();
  Merge();
}

void TObservationSet::RemoveList(std::size_t list) {
  // An index out of range is ignored here, unlike the at() lookups elsewhere.
  if (list >= Lists_.size()) return;
  if (Lists_.size() == 1) {
    Clear();
    return;
  }
  ++Starts_;
  Lists_.erase(Lists_.begin() + static_cast<std::ptrdiff_t>(list));
  // The lists after the removed one are renumbered so that their observations' List fields match
  // their new positions: removing list 1 of four turns lists 2 and 3 into 1 and 2.
  for (std::size_t i = list; i < Lists_.size(); ++i) Lists_[i]->Feed.SetList(static_cast<std::uint16_t>(i));
  Merge();
}

void TObservationSet::SetListShown(std::size_t list, bool shown) {
  // Starts_ rises even when `shown` is unchanged.
  ++Starts_;
  Lists_.at(list)->Shown = shown;
  Merge();
}

const TExploreObservations& TObservationSet::Observations() const {
  // With one shown list, EnsureMerged is skipped and the merged vectors stay as last built or
  // cleared.
  if (Single()) return Lists_[0]->Feed.Observations();
  EnsureMerged();
  return Observations_;
}
const std::vector<TNotShown>& TObservationSet::NotShown() const {
  if (Single()) return Lists_[0]->Feed.NotShown();
  EnsureMerged();
  return NotShown_;
}
const std::vector<TBand>& TObservationSet::Bands() const {
  if (Single()) return Lists_[0]->Feed.Bands();
  EnsureMerged();
  return Bands_;
}
const std::vector<TNamedCount>& TObservationSet::Observers() const {
  if (Single()) return Lists_[0]->Feed.Observers();
  EnsureMerged();
  return Observers_;
}
const std::vector<TNamedCount>& TObservationSet::Stars() const {
  if (Single()) return Lists_[0]->Feed.Stars();
  EnsureMerged();
  return Stars_;
}

std::uint64_t TObservationSet::Starts() const { return Starts_; }

std::int32_t TObservationSet::UtcOffsetMinutes() const { return UtcOffsetMinutes_; }

void TObservationSet::SetUtcOffsetMinutes(std::int32_t minutes) {
  for (const auto& list : Lists_) list->Feed.SetUtcOffsetMinutes(minutes);
  UtcOffsetMinutes_ = minutes;
  Merge();
}

// The lists shown, merged: their bands, observers and stars joined by name, the observations
// sorted by time.
void TObservationSet::Merge() {
  // Nothing is built here. Summing the feeds' own Starts detects a feed that started over, such as
  // at a heading marker. With one shown list, Starts_ rises only then, because the set is that
  // feed. With several lists, or a hidden one, every change raises it, since the merge may place
  // observations anywhere. The merge is then marked stale.
  std::uint64_t feedStarts = 0;
  for (const auto& list : Lists_) feedStarts += list->Feed.Starts();
  if (!Single() || feedStarts != FeedStarts_) ++Starts_;
  FeedStarts_ = feedStarts;
  Merged_ = false;
}

// Done on the first look after a change, so that feeding many lists one after the other merges once.
void TObservationSet::EnsureMerged() const {
  if (Merged_) return;
  Merged_ = true;
  Observations_.clear();
  NotShown_.clear();
  Bands_.clear();
  Observers_.clear();
  Stars_.clear();
  // In the single case the vectors are only emptied, which frees the last merge.
  if (Single()) return;
  std::unordered_map<std::u16string, std::uint32_t> bandIndex, observerIndex, starIndex;
  // bandOf[l][i] is the set's index for list l's band i; the same holds for observers and stars.
  std::vector<std::vector<std::uint32_t>> bandOf(Lists_.size()), observerOf(Lists_.size()), starOf(Lists_.size());
  std::size_t total = 0;
  for (std::size_t l = 0; l < Lists_.size(); ++l) {
    const TListFeed& feed = Lists_[l]->Feed;
    // A hidden list's maps stay empty; the second loop skips it too, so they are never read.
    if (!Lists_[l]->Shown) continue;
    for (const TBand& band : feed.Bands())
      bandOf[l].push_back(UnionIndex(Bands_, bandIndex, band.Name, [&band] { return TBand{band.Letter, band.Name, band.Color, 0}; }));
    for (const TNamedCount& name : feed.Observers())
      observerOf[l].push_back(UnionIndex(Observers_, observerIndex, name.Name, [&name] { return TNamedCount{name.Name, 0}; }));
    for (const TNamedCount& name : feed.Stars())
      starOf[l].push_back(UnionIndex(Stars_, starIndex, name.Name, [&name] { return TNamedCount{name.Name, 0}; }));
    NotShown_.insert(NotShown_.end(), feed.NotShown().begin(), feed.NotShown().end());
    total += feed.Observations().size();
  }
  Observations_.reserve(total);
  for (std::size_t l = 0; l < Lists_.size(); ++l) {
    if (!Lists_[l]->Shown) continue;
    // Each observation is taken by value so that its indices can be rewritten to the set's.
    for (TExploreObservation observation : Lists_[l]->Feed.Observations()) {
      // Bands past the 16 bits of an index, over the lists together, are not shown, as in one list.
      if (bandOf[l][observation.Band] > MaxBandIndex) {
        NotShown_.push_back({observation.Line, observation.List, TLineFault::Row, static_cast<std::uint8_t>(TRowReason::TooManyBands),
                             Bands_[bandOf[l][observation.Band]].Name});
        continue;
      }
      observation.Band = static_cast<std::uint16_t>(bandOf[l][observation.Band]);
      observation.Observer = observerOf[l][observation.Observer];
      observation.Star = starOf[l][observation.Star];
      // Counts cover only the observations kept, so a name found only on dropped lines keeps a
      // count of 0.
      ++Bands_[observation.Band].Count;
      ++Observers_[observation.Observer].Count;
      ++Stars_[observation.Star].Count;
      Observations_.push_back(observation);
    }
  }
  // Bands past the index limit are cut. The TooManyBands lines were appended after every list's
  // entries, so they are re-sorted by list and then line to restore the order list by list.
  if (Bands_.size() > MaxBandIndex + 1) {
    Bands_.resize(MaxBandIndex + 1);
    std::stable_sort(NotShown_.begin(), NotShown_.end(), [](const TNotShown& a, const TNotShown& b) {
      return a.List != b.List ? a.List < b.List : a.Line < b.Line;
    });
  }
  // A stable sort keeps the lists' order, and each list's file order, among equal times. A
  // season given night by night is in order already.
  const auto earlier = [](const TExploreObservation& a, const TExploreObservation& b) { return a.UtSeconds < b.UtSeconds; };
  // The check skips the sort's cost when lists already follow one another in time.
  if (!std::is_sorted(Observations_.begin(), Observations_.end(), earlier))
    std::stable_sort(Observations_.begin(), Observations_.end(), earlier);
}

}  // namespace kurlo
