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
// threads (ParallelFor), slice by slice, and takes them in order.
//
// A set may hold several lists (a season: one list a night), each fed on its own as above and
// all taken as one star. Its observations are then the lists' merged in time order; among equal
// times the lower list comes first, and within a list the file order. A set of one list is
// exactly that list as above (in file order). Bands, observers and stars are the union of
// the lists', in order of first appearance list by list; each observation and each line not
// shown names its list. A list hidden (SetListShown) adds nothing until shown again. No Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/ObservationTypes.h"
#include "analysis/TimeScales.h"
#include "data/ObservationRecord.h"
#include "data/LineStore.h"

namespace kurlo {

class TProgress;
class TListFeed;
class TTextFile;

// One list of a set, as the Lists panel shows it.
struct TListSummary {
  std::u16string Name;          // as the caller named it (the file's path)
  bool Shown = true;
  std::size_t LinesFed = 0;
  std::size_t Observations = 0; // shown observations of the list
  std::size_t NotShown = 0;
  std::size_t Nights = 0;       // the Julian day numbers its observations fall on (a night runs noon to noon UT)
};

class TObservationSet {
public:
  TObservationSet();
  ~TObservationSet();
  TObservationSet(TObservationSet&&) noexcept;
  TObservationSet& operator=(TObservationSet&&) noexcept;

  // Starts over: one list (index 0, unnamed), no lines fed.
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
  // Lines fed so far (of list 0).
  std::size_t LinesFed() const;

  // Several lists. A set starts with list 0; AddList adds the next (its index returned, at most
  // 65,536 lists) and names it. The calls above feed list 0; these feed the list given.
  std::size_t AddList(std::u16string name);
  void NameList(std::size_t list, std::u16string name);
  std::size_t ListCount() const;
  TListSummary List(std::size_t list) const;
  const std::u16string& ListName(std::size_t list) const;
  void Append(std::size_t list, std::span<const std::u16string_view> lines, TProgress* progress = nullptr);
  void Append(std::size_t list, const TLineList& lines, TProgress* progress = nullptr);
  // The lines of an opened file in the list format, from where it stands to its end, fed as
  // they are read: a command that needs only the set never holds the file's lines all at once.
  void Append(std::size_t list, TTextFile& file);
  std::size_t LinesFed(std::size_t list) const;
  // A file in another format read into a list (instead of lines, which it must not have been
  // fed): each record an observation at its time turned into UT (HJD(UTC) and BJD(TDB) with the
  // star's position), each fault a line not shown. Throws EConvertError asking for the star's
  // position when a record's time is HJD or BJD and `star` is empty (the list then holds
  // nothing). A time that cannot be turned (outside the years ERFA's series hold) is a line not
  // shown. The UTC offset does not move these times.
  void AppendRecords(std::size_t list, const TFormatRead& read, const std::optional<TSkyPosition>& star);

  // The list starts over (its file was replaced): no lines fed.
  void ClearList(std::size_t list);
  // Removes the list; the lists after it move down by one. The last list left is cleared instead.
  void RemoveList(std::size_t list);
  // A hidden list's observations, bands, names and lines not shown are left out of the set.
  void SetListShown(std::size_t list, bool shown);

  // The observations of the block in file order; of several lists shown, merged as above (the
  // merge is made on the first look after a change: these are for one thread at a time).
  // Like a vector's, its data() may move as lines are fed.
  const TExploreObservations& Observations() const;
  // The block lines not shown, list by list, each in file order.
  const std::vector<TNotShown>& NotShown() const;
  // The bands, observers and stars of the shown observations, in order of first appearance.
  const std::vector<TBand>& Bands() const;
  const std::vector<TNamedCount>& Observers() const;
  const std::vector<TNamedCount>& Stars() const;
  // Counts the times the set started afresh (Clear, a heading marker, a list added, removed,
  // shown, hidden or started over, any feed of a set of several lists, whose merge may put new
  // observations anywhere): while it stays the same, the lists above only grew at their ends
  // (a count may rise).
  std::uint64_t Starts() const;

  // The times in the lists are UT plus this offset (for example +540 for JST); 0 unless set.
  // Setting it moves every UtSeconds, now and for lines fed later. Any value is taken;
  // ParseUtcOffset (TimeText.h) reads the ±hh:mm a user types, within 18 hours.
  void SetUtcOffsetMinutes(std::int32_t minutes);
  std::int32_t UtcOffsetMinutes() const;

private:
  struct TList;
  void Merge();
  bool Single() const;  // one list, shown: the set is that list's feed as it is

  std::vector<std::unique_ptr<TList>> Lists_;
  std::uint64_t Starts_ = 0;
  std::uint64_t FeedStarts_ = 0;  // the lists' own starts, summed, at the last merge
  std::int32_t UtcOffsetMinutes_ = 0;
  // The merge of several lists (unused with one), made when first looked at after a change.
  void EnsureMerged() const;
  mutable bool Merged_ = false;
  mutable TExploreObservations Observations_;
  mutable std::vector<TNotShown> NotShown_;
  mutable std::vector<TBand> Bands_;
  mutable std::vector<TNamedCount> Observers_;
  mutable std::vector<TNamedCount> Stars_;
};

}  // namespace kurlo
