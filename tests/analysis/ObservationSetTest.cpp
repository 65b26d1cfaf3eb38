// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/ObservationSet.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "data/CalendarTime.h"
#include "data/DecodeBlock.h"
#include "data/DecodeObservation.h"
#include "data/LineStore.h"
#include "data/LoadLines.h"
#include "data/SplitFields.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/TextDecoding.h"
#include "tests/support/BlockRules.h"
#include "tests/support/RecordingProgress.h"
#include "tests/support/TempDir.h"
#include "platform/runtime/TextFile.h"

namespace kurlo {
namespace {

// A line not shown and its reason in English.
struct TLineReason {
  // Line is the 0-based index of the line in the list; Reason is the message's English text.
  std::uint32_t Line = 0;
  std::string Reason;
};

// What a set holds, in plain values, so that two sets compare field by field.
struct TSetContents {
  // Observations and NotShown are in line order; Bands, Observers and Stars are in order of first
  // appearance, each with its count.
  std::vector<TExploreObservation> Observations;
  std::vector<TLineReason> NotShown;
  std::vector<TBand> Bands;
  std::vector<TNamedCount> Observers;
  std::vector<TNamedCount> Stars;
};

TSetContents ContentsOf(const TObservationSet& set) {
  std::vector<TLineReason> notShown;
  // Reasons are turned into text so that the set's messages and the from-scratch ones compare as
  // strings.
  for (const TNotShown& line : set.NotShown()) notShown.push_back({line.Line, line.Reason().Text()});
  return {{set.Observations().begin(), set.Observations().end()}, notShown, set.Bands(), set.Observers(), set.Stars()};
}

void ExpectSame(const TSetContents& got, const TSetContents& want) {
  // A fatal ASSERT in this helper returns only from ExpectSame, not from the test, so the caller's
  // loop goes on.
  ASSERT_EQ(got.Observations.size(), want.Observations.size());
  for (std::size_t i = 0; i < got.Observations.size(); ++i) {
    SCOPED_TRACE("observation " + std::to_string(i));
    const TExploreObservation& g = got.Observations[i];
    const TExploreObservation& w = want.Observations[i];
    // Every field is compared, UtSeconds exactly, so an offset applied twice or not at all shows
    // up here.
    EXPECT_EQ(g.Line, w.Line);
    EXPECT_EQ(g.UtSeconds, w.UtSeconds);
    EXPECT_EQ(g.Magnitude, w.Magnitude);
    EXPECT_EQ(g.Color, w.Color);
    EXPECT_EQ(g.Band, w.Band);
    EXPECT_EQ(g.Observer, w.Observer);
    EXPECT_EQ(g.Star, w.Star);
  }
  ASSERT_EQ(got.NotShown.size(), want.NotShown.size());
  for (std::size_t i = 0; i < got.NotShown.size(); ++i) {
    EXPECT_EQ(got.NotShown[i].Line, want.NotShown[i].Line);
    EXPECT_EQ(got.NotShown[i].Reason, want.NotShown[i].Reason);
  }
  ASSERT_EQ(got.Bands.size(), want.Bands.size());
  for (std::size_t i = 0; i < got.Bands.size(); ++i) {
    EXPECT_EQ(got.Bands[i].Letter, want.Bands[i].Letter);
    EXPECT_EQ(got.Bands[i].Color, want.Bands[i].Color);
    EXPECT_EQ(got.Bands[i].Count, want.Bands[i].Count);
  }
  // The same check runs for observers and then for stars, through pointers to each pair of
  // vectors. Names compare as UTF-8 so that gtest can print them on failure.
  for (auto [g, w] : {std::pair{&got.Observers, &want.Observers}, std::pair{&got.Stars, &want.Stars}}) {
    ASSERT_EQ(g->size(), w->size());
    for (std::size_t i = 0; i < g->size(); ++i) {
      EXPECT_EQ(ToUtf8((*g)[i].Name), ToUtf8((*w)[i].Name));
      EXPECT_EQ((*g)[i].Count, (*w)[i].Count);
    }
  }
}

// The set worked out from scratch by the rules, one line at a time and without the set's code:
// the block from the last heading marker to the last end marker after it (or from the first
// line, or to the last), each block line decoded on its own.
std::uint32_t IndexOf(std::vector<TNamedCount>& names, std::u16string_view name) {
  // Linear search by exact text. A new name is appended with count 0 and the caller raises the
  // count, so index order is order of first appearance.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i].Name == name) return static_cast<std::uint32_t>(i);
  names.push_back({std::u16string(name), 0});
  return static_cast<std::uint32_t>(names.size() - 1);
}

TSetContents FromScratch(const std::vector<std::u16string>& lines, std::int32_t offsetMinutes) {
  // test::BlockOf gives the half-open range [start, end) of the block's lines.
  const auto [start, end] = test::BlockOf(lines);
  TSetContents set;
  for (std::size_t i = start; i < end; ++i) {
    const auto line = static_cast<std::uint32_t>(i);
    TObservation decoded;
    // The checks run in the order whose reason is kept: DecodeObservation's error first, then the
    // calendar time, then the band letter. A refused line is counted nowhere.
    try {
      decoded = DecodeObservation(lines[i]);
    } catch (const Exception& error) {
      set.NotShown.push_back({line, error.Text().Text()});
      continue;
    }
    const std::vector<std::u16string> fields = SplitFields(lines[i]);
    std::int64_t seconds = 0;
    TMessage reason;
    // fields[1] is the date and time; DecodeCalendarTime gives local seconds or fills reason.
    if (!DecodeCalendarTime(fields[1], seconds, reason)) {
      set.NotShown.push_back({line, reason.Text()});
      continue;
    }
    std::size_t position = 0;
    TColor color = clBlack;
    // FilterColor leaves position just past the band letter in fields[2], so fields[2][position -
    // 1] is the letter used below.
    if (!FilterColor(fields[2], position, color)) {
      set.NotShown.push_back({line, "no filter letter in '" + ToUtf8(fields[2]) + "'"});
      continue;
    }
    TExploreObservation o;
    o.Line = line;
    // Local time to UT: with offset 540, 10:32:04 local is 01:32:04 UT; with -330 it is 16:02:04
    // UT.
    o.UtSeconds = seconds - std::int64_t{offsetMinutes} * 60;
    o.Magnitude = decoded.Magnitude;
    o.Color = decoded.Color;
    std::size_t band = 0;
    while (band < set.Bands.size() && set.Bands[band].Letter != fields[2][position - 1]) ++band;
    if (band == set.Bands.size()) set.Bands.push_back({fields[2][position - 1], std::u16string(1, fields[2][position - 1]), color, 0});
    ++set.Bands[band].Count;
    o.Band = static_cast<std::uint16_t>(band);
    o.Observer = IndexOf(set.Observers, fields[3]);
    ++set.Observers[o.Observer].Count;
    o.Star = IndexOf(set.Stars, fields[0]);
    ++set.Stars[o.Star].Count;
    set.Observations.push_back(o);
  }
  return set;
}

// The views point into the strings of lines[from, to), so lines must outlive them.
std::vector<std::u16string_view> Views(const std::vector<std::u16string>& lines, std::size_t from, std::size_t to) {
  return {lines.begin() + static_cast<std::ptrdiff_t>(from), lines.begin() + static_cast<std::ptrdiff_t>(to)};
}

struct TListCase {
  const char* Name;
  std::vector<std::u16string> Lines;
};

const std::u16string Title = u"Photoelectric observations of V1234 Cyg";
const std::u16string Heading = u"---- V1234 Cyg";
const std::u16string End = u"------------------------------";

// EveryLineNotShownSaysWhy takes EveryReason as Lists[7], so its position in this vector matters.
const std::vector<TListCase> Lists = {
    {"BothMarkers",
     {Title, Heading, u"V1234Cyg 20261014103204 11.19V KTA", u"V1234Cyg 20261014103445 11.62B KTA",
      u"V1234Cyg 20261014103626 10.95R MSO", End, u"3 observations"}},
    {"NoMarkerAtAll",
     {u"V1234Cyg 20261014103204 11.19V KTA", u"V1234Cyg 20261014103445 11.62B KTA", u"a note",
      u"V1234Cyg 20261014103626 10.95R MSO"}},
    {"EndMarkerOnly", {u"V1234Cyg 20261014103204 11.19V KTA", u"V1234Cyg 20261014103445 11.62B KTA", End, u"total 2"}},
    {"HeadingAfterObservations",
     {u"SSCyg 20261014103204 11.19V KTA", u"SSCyg 20261014103445 11.62B ABC", Heading,
      u"V1234Cyg 20261014103626 10.95R MSO", u"V1234Cyg 20261014103807 10.73I KTA"}},
    {"HeadingAfterEnd",
     {Heading, u"V1234Cyg 20261014103204 11.19V KTA", End, u"footer", Heading, u"V1234Cyg 20261015103204 11.20V ABC",
      u"V1234Cyg 20261015103445 11.60B KTA"}},
    // A second end marker takes the lines after the first into the block, the first end marker
    // with them (it decodes as an observation line: star "------", or fails as one).
    {"TwoEndMarkers",
     {Title, Heading, u"V1234Cyg 20261014103204 11.19V KTA", End, u"V1234Cyg 20261014103445 11.62U NEW",
      u"Other 20261014103626 10.95c KTA", u"------ 20261014103807 10.73I KTA", u"footer", End, u"total"}},
    {"ThreeEndMarkersAndStillWriting",
     {Heading, u"V1234Cyg 20261014103204 11.19V KTA", End, u"V1234Cyg 20261014103445 11.62B ABC", End,
      u"V1234Cyg 20261014103626 10.95R DEF", End, u"V1234Cyg 20261014103807 10.73C GHI", u"\"V1234 Cyg\" 20261014104000 10.70I \"K \"\"T\"\" A\""}},
    {"EveryReason",
     {Heading, u"V1234Cyg 20261014103204 11.19V KTA", u"V1234Cyg 20261014103445 11.62B", u"",
      u"V1234Cyg 20261014103626 <13.5V KTA", u"V1234Cyg 2026101410362 10.95R KTA", u"V1234Cyg 20261314103626 10.95R KTA",
      u"V1234Cyg 20261014103626 9.8B KTA", u"V1234Cyg 20261014103626 10.95 KTA", u"V1234Cyg 2026101410:362 10.95R KTA",
      u"V1234Cyg 20261014103626 1E999V KTA", u"V1234Cyg 20230229103626 10.95R KTA", u"V1234Cyg 20261014235959 10.95R KTA",
      End}},
    {"EmptyAndMarkersOnly", {Heading, End, Heading, End, End}},
};

// After every line, fed one at a time, in bulk or from a line list, the set is the one worked
// out from scratch on the lines so far.
TEST(ObservationSetTest, GrowingListMatchesTheSetFromScratchAfterEveryLine) {
  for (const TListCase& list : Lists) {
    SCOPED_TRACE(list.Name);
    // Offsets of 0, +9 h and −5 h 30 min.
    for (std::int32_t offset : {0, 540, -330}) {
      SCOPED_TRACE("offset " + std::to_string(offset));
      TObservationSet oneByOne;
      oneByOne.SetUtcOffsetMinutes(offset);
      TLineList store;
      for (std::size_t n = 1; n <= list.Lines.size(); ++n) {
        SCOPED_TRACE("lines fed " + std::to_string(n));
        const std::vector<std::u16string_view> next = Views(list.Lines, n - 1, n);
        // Each Append gets only the next line. A heading or end marker arriving later can move the
        // block's bounds over lines already fed, and the set must follow.
        oneByOne.Append(next);
        ASSERT_EQ(oneByOne.LinesFed(), n);
        // The from-scratch set on the first n lines is the reference for all three ways of
        // feeding.
        const TSetContents want = FromScratch({list.Lines.begin(), list.Lines.begin() + static_cast<std::ptrdiff_t>(n)}, offset);
        ExpectSame(ContentsOf(oneByOne), want);

        TObservationSet atOnce;
        atOnce.SetUtcOffsetMinutes(offset);
        atOnce.Append(Views(list.Lines, 0, n));
        ExpectSame(ContentsOf(atOnce), want);

        // The store grows by one line each time, and a fresh set takes it whole.
        store.Append(list.Lines[n - 1]);
        TObservationSet fromStore;
        fromStore.SetUtcOffsetMinutes(offset);
        fromStore.Append(store);
        ExpectSame(ContentsOf(fromStore), want);
      }
      // In two parts, split at every line: fed by the store in two steps.
      for (std::size_t split = 0; split <= list.Lines.size(); ++split) {
        TObservationSet twoParts;
        TLineList part;
        for (std::size_t i = 0; i < split; ++i) part.Append(list.Lines[i]);
        // The second Append gets the whole store again, the first split lines included. The result
        // must still match, so lines already fed must not be taken twice.
        twoParts.Append(part);
        for (std::size_t i = split; i < list.Lines.size(); ++i) part.Append(list.Lines[i]);
        twoParts.Append(part);
        // The offset is set only after all the lines are in, so it must move the times already
        // held.
        twoParts.SetUtcOffsetMinutes(offset);
        ExpectSame(ContentsOf(twoParts), FromScratch(list.Lines, offset));
      }
    }
  }
}

// A list longer than the slices the set decodes on two threads, with its markers and bad lines
// near the slices' edges: in one go, fed in three uneven parts, and read from its file a slice
// at a time (CR LF line ends, no LF after the last line), it is the set from scratch.
TEST(ObservationSetTest, LongListAcrossSlicesMatchesTheSetFromScratch) {
  // An observer and a star quoted with doubled quotes, so that quoting also crosses the slices.
  const std::u16string observers[] = {u"KTA", u"MSO", u"\"K \"\"T\"\" A\"", u"YOK", u"SUZUKI"};
  const std::u16string stars[] = {u"V1234Cyg", u"\"V1234 Cyg\"", u"\"V\"\"1\""};
  const std::u16string letters = u"VBRICUc";
  std::vector<std::u16string> lines;
  for (std::size_t i = 0; i < 230'000; ++i) {
    // 65'537 is just past the first slice of 65'536 lines and 131'071 just before the second
    // slice's end. 140'000 and 140'001 are two end markers in a row.
    if (i == 65'537 || i == 200'000) {
      lines.push_back(Heading);
    } else if (i == 70'000 || i == 131'071 || i == 140'000 || i == 140'001 || i == 210'000) {
      lines.push_back(End);
    } else if (i % 997 == 5) {
      lines.push_back(u"V1234Cyg 20261014103204 <13.5V KTA");
    } else if (i % 1009 == 7) {
      lines.push_back(u"V1234Cyg 20261014246204 13.5V KTA");
    } else {
      // Each part of the time stays two digits: day 10 to 12, hour 10 to 23, minute 10 to 59,
      // second 10 to 59. For i = 0 it is 20261010101010.
      const std::size_t second = i % 86400;
      std::string time = "202610" + std::to_string(10 + i / 86400) + std::to_string(10 + second / 3600 % 14) +
                         std::to_string(10 + second / 60 % 50) + std::to_string(10 + second % 50);
      // Stars change every 7 lines over three spellings, and bands cycle through VBRICUc, C and c
      // both included. Every fifth line's observer rotates; the others change every 3000 lines.
      lines.push_back(stars[i / 7 % 3] + u" " + std::u16string(time.begin(), time.end()) + u" 11.2" +
                      letters[i % 7] + u" " + observers[i % 5 == 0 ? i / 5 % 5 : i / 3000 % 5]);
    }
  }
  // 131'072 is exactly two slices; 205'000 stops after the heading at 200'000 and before the end
  // marker at 210'000.
  for (std::size_t n : {std::size_t{131'072}, std::size_t{205'000}, lines.size()}) {
    SCOPED_TRACE("lines " + std::to_string(n));
    const std::vector<std::u16string> head(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(n));
    const TSetContents want = FromScratch(head, 60);
    // Guards the reference itself, since a block of few lines would make the comparison weak.
    ASSERT_GT(want.Observations.size(), 1000u);
    TObservationSet atOnce;
    atOnce.SetUtcOffsetMinutes(60);
    atOnce.Append(Views(head, 0, n));
    ExpectSame(ContentsOf(atOnce), want);

    TObservationSet inParts;
    TLineList store;
    for (std::size_t i = 0; i < n; ++i) {
      store.Append(head[i]);
      // Fed at three uneven points, the last at the final line; the offset is set only afterwards.
      if (i == 1000 || i == 140'000 || i == n - 1) inParts.Append(store);
    }
    inParts.SetUtcOffsetMinutes(60);
    ExpectSame(ContentsOf(inParts), want);

    std::string bytes;
    // UTF-8 with CR LF between lines and none after the last, so the last line must still count
    // and LinesFed must equal n.
    for (std::size_t i = 0; i < n; ++i) bytes += ToUtf8(head[i]) + (i + 1 < n ? "\r\n" : "");
    const test::TTempDir folder;
    TTextFile file(folder.Write("list.txt", bytes));
    TObservationSet fromFile;
    fromFile.SetUtcOffsetMinutes(60);
    // Reads the file into list 0.
    fromFile.Append(0, file);
    EXPECT_EQ(fromFile.LinesFed(), n);
    ExpectSame(ContentsOf(fromFile), want);
  }
}

// On a list File loads (CR LF, blanks, commas and tabs between the fields, a night past 0h UT),
// the set from File's store holds File's own observations, each on a calendar time after the
// one before, across midnight too.
TEST(ObservationSetTest, FromFilesStoreHoldsFilesObservationsInTimeOrder) {
  TLineStore store;
  // LoadLines fills the store and returns its block. DecodeBlock gives File's own observations,
  // which are the reference here.
  const TDataBlock block = LoadLines(store, KURLO_FIXTURES "/past-midnight.txt");
  const TObservationList file = DecodeBlock(store, block);
  TObservationSet set;
  // The set takes the store's whole line list and must find the same block by itself.
  set.Append(store.Lines);
  EXPECT_EQ(set.LinesFed(), store.Lines.Count());
  EXPECT_TRUE(set.NotShown().empty());
  ASSERT_EQ(set.Observations().size(), file.size());
  ASSERT_EQ(file.size(), 40u);
  for (std::size_t i = 0; i < file.size(); ++i) {
    const TExploreObservation& o = set.Observations()[i];
    EXPECT_EQ(static_cast<std::int32_t>(o.Line), file[i].Line);
    EXPECT_EQ(o.Magnitude, file[i].Magnitude);
    EXPECT_EQ(o.Color, file[i].Color);
    // UtSeconds modulo a day is the time of day in seconds, to match File's Hours rounded to the
    // second.
    EXPECT_EQ(o.UtSeconds % 86400, static_cast<std::int64_t>(std::lround(file[i].Hours * 3600)));
    if (i > 0) {
      // Each observation is 271 s after the one before. The last is 39 × 271 = 10569 s after
      // 22:40:00, which is 01:36:09 UT on the 15th, past midnight.
      EXPECT_EQ(o.UtSeconds - set.Observations()[i - 1].UtSeconds, 271);
    }
  }
  EXPECT_EQ(set.Observations().front().UtSeconds, 1792017600);  // 2026-10-14 22:40:00 UT
  EXPECT_EQ(set.Observations().back().UtSeconds, 1792017600 + 39 * 271);
  // MSO appears first; the other observer holds the remaining 26 of 40.
  ASSERT_EQ(set.Observers().size(), 2u);
  EXPECT_EQ(set.Observers()[0].Name, u"MSO");
  EXPECT_EQ(set.Observers()[0].Count, 14u);
  EXPECT_EQ(set.Observers()[1].Count, 26u);
  ASSERT_EQ(set.Bands().size(), 4u);
  for (const TBand& band : set.Bands()) EXPECT_EQ(band.Count, 10u);
}

// A long feed tells its progress slice by slice; cancelled, the set holds the lines before the
// slice and goes on from there.
TEST(ObservationSetTest, LongFeedTellsProgressAndStopsCleanlyWhenCancelled) {
  std::vector<std::u16string> lines = {Heading};
  for (std::size_t i = 1; i < 200'000; ++i)
    lines.push_back(i % 1000 == 0 ? u"bad" : u"V1234Cyg 20261014103204 11.19V KTA");
  const std::vector<std::u16string_view> views = Views(lines, 0, lines.size());

  test::TRecordingProgress progress;
  TObservationSet whole;
  whole.Append(views, &progress);
  // One report per slice of 65'536 lines, then one at the end, each giving lines done and total.
  const std::vector<std::pair<std::uint64_t, std::uint64_t>> steps = {
      {65'536, 200'000}, {131'072, 200'000}, {196'608, 200'000}, {200'000, 200'000}};
  EXPECT_EQ(progress.Seen, steps);

  test::TRecordingProgress cancelling;
  // Cancelled at 131'072, the second slice's end. Append throws ECancelled, and the set keeps the
  // two slices fed, as if only those lines had been given.
  cancelling.CancelAt = 131'072;
  TObservationSet set;
  EXPECT_THROW(set.Append(views, &cancelling), ECancelled);
  EXPECT_EQ(set.LinesFed(), 131'072u);
  ExpectSame(ContentsOf(set), FromScratch({lines.begin(), lines.begin() + 131'072}, 0));
  // Feeding the rest from LinesFed() on gives the same set as the feed that was not cancelled.
  set.Append(std::span(views).subspan(set.LinesFed()));
  ExpectSame(ContentsOf(set), ContentsOf(whole));
}

TEST(ObservationSetTest, EveryLineNotShownSaysWhy) {
  const std::vector<std::u16string>& lines = Lists[7].Lines;
  TObservationSet set;
  set.Append(Views(lines, 0, lines.size()));
  const std::vector<std::pair<std::uint32_t, std::string>> want = {
      {2, "expected 4 fields, found 3 (list index 3 out of bounds)"},
      {3, "expected 4 fields, found 0 (list index 0 out of bounds)"},
      {4, "'<13.5' is not a valid number"},
      {5, "not a real date: '2026101410362' has 13 characters, not the 14 digits of YYYYMMDDhhmmss"},
      {6, "not a real date: month 13 in '20261314103626'"},
      {7, "no filter letter in '9.8B'"},
      {8, "no filter letter in '10.95'"},
      {9, "':3' is not a valid number"},  // the minutes, converted first
      {10, "'1E999' is beyond the range of a floating-point number"},
      {11, "not a real date: day 29 of month 02 (2023-02 has 28 days) in '20230229103626'"},
  };
  ASSERT_EQ(set.NotShown().size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(set.NotShown()[i].Line, want[i].first);
    EXPECT_EQ(set.NotShown()[i].Reason().Text(), want[i].second);
  }
  ASSERT_EQ(set.Observations().size(), 2u);
  EXPECT_EQ(set.Observations()[0].Line, 1u);
  EXPECT_EQ(set.Observations()[1].Line, 12u);
}

TEST(ObservationSetTest, NamesAndBandsInOrderOfFirstAppearanceWithCounts) {
  const std::vector<std::u16string> lines = {
      Heading,
      u"V1234Cyg 20261014103204 11.19V KTA",
      u"V1234Cyg 20261014103445 11.62B MSO",
      u"\"V1234 Cyg\" 20261014103626 10.95V KTA",
      u"V1234Cyg 20261014103807 10.73c \"A, B\"",
      u"V1234Cyg 20261014103807 10.73 KTA",  // not shown: its observer is not counted
      u"V1234Cyg 20261014104000 11.20V MSO",
  };
  TObservationSet set;
  set.Append(Views(lines, 0, lines.size()));
  ASSERT_EQ(set.Bands().size(), 3u);
  EXPECT_EQ(set.Bands()[0].Letter, u'V');
  EXPECT_EQ(set.Bands()[0].Color, clGreen);
  EXPECT_EQ(set.Bands()[0].Count, 3u);
  EXPECT_EQ(set.Bands()[1].Letter, u'B');
  EXPECT_EQ(set.Bands()[1].Count, 1u);
  EXPECT_EQ(set.Bands()[2].Letter, u'c');
  EXPECT_EQ(set.Bands()[2].Color, clGray);
  ASSERT_EQ(set.Observers().size(), 3u);
  EXPECT_EQ(set.Observers()[0].Name, u"KTA");
  EXPECT_EQ(set.Observers()[0].Count, 2u);
  EXPECT_EQ(set.Observers()[1].Name, u"MSO");
  EXPECT_EQ(set.Observers()[1].Count, 2u);
  EXPECT_EQ(set.Observers()[2].Name, u"A, B");
  ASSERT_EQ(set.Stars().size(), 2u);
  EXPECT_EQ(set.Stars()[0].Name, u"V1234Cyg");
  EXPECT_EQ(set.Stars()[0].Count, 4u);
  EXPECT_EQ(set.Stars()[1].Name, u"V1234 Cyg");
  const TExploreObservation& third = set.Observations()[2];
  EXPECT_EQ(third.Line, 3u);
  EXPECT_EQ(third.Band, 0u);
  EXPECT_EQ(third.Observer, 0u);
  EXPECT_EQ(third.Star, 1u);
  EXPECT_EQ(third.Magnitude, 10.95);
}

TEST(ObservationSetTest, UtcOffsetMovesEveryTimeNowAndLater) {
  const std::vector<std::u16string> lines = {Heading, u"V1234Cyg 20261015063000 11.19V KTA", End,
                                             u"V1234Cyg 20261015064000 11.20V KTA", End,
                                             u"V1234Cyg 20261015065000 11.21V KTA"};
  TObservationSet set;
  set.Append(Views(lines, 0, 4));
  set.SetUtcOffsetMinutes(540);  // JST: 06:30 in the list is 21:30 UT the day before
  EXPECT_EQ(set.UtcOffsetMinutes(), 540);
  set.Append(Views(lines, 4, 6));
  ASSERT_EQ(set.Observations().size(), 2u);
  // 06:30 local on the 15th is 1792045800 − 540 × 60 = 1792013400.
  EXPECT_EQ(set.Observations()[0].UtSeconds, 1792013400);  // 2026-10-14 21:30:00 UT
  EXPECT_EQ(set.Observations()[1].UtSeconds, 1792014000);
  set.SetUtcOffsetMinutes(-330);
  // Changing the offset moves the times already held: going from +540 to −330 adds 870 minutes.
  EXPECT_EQ(set.Observations()[0].UtSeconds, 1792013400 + (540 + 330) * 60);
  set.SetUtcOffsetMinutes(0);
  EXPECT_EQ(set.Observations()[0].UtSeconds, 1792045800);  // 2026-10-15 06:30:00
  // 06:30 UT is 0.2708333 of a day after 0h on 2026-10-15, which is JD 2461328.5.
  EXPECT_DOUBLE_EQ(JulianDateOf(set.Observations()[0].UtSeconds), 2461328.770833333);
}

TEST(ObservationSetTest, ClearStartsOver) {
  // A heading, one observation, an end marker and a text after it.
  const std::vector<std::u16string> lines = {Heading, u"V1234Cyg 20261015063000 11.19V KTA", End, u"x"};
  TObservationSet set;
  set.SetUtcOffsetMinutes(60);
  set.Append(Views(lines, 0, lines.size()));
  // Clear empties the lines fed and everything derived from them, but keeps the UTC offset.
  set.Clear();
  EXPECT_EQ(set.LinesFed(), 0u);
  EXPECT_TRUE(set.Observations().empty());
  EXPECT_TRUE(set.NotShown().empty());
  EXPECT_TRUE(set.Bands().empty());
  EXPECT_TRUE(set.Observers().empty());
  EXPECT_TRUE(set.Stars().empty());
  set.Append(Views(lines, 1, 2));  // no heading marker now: the block starts at the first line
  ASSERT_EQ(set.Observations().size(), 1u);
  EXPECT_EQ(set.Observations()[0].Line, 0u);
  EXPECT_EQ(set.Observations()[0].UtSeconds, 1792045800 - 3600);  // the offset stays
}

}  // namespace
}  // namespace kurlo
