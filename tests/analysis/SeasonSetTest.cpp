// SPDX-License-Identifier: GPL-3.0-or-later
// Several lists in one observation set: merged by time with each list in its file order, the
// bands, observers and stars joined by name, every observation and line not shown naming its list,
// hidden and removed lists left out. The expected sets are worked out here from the lists alone.
#include "analysis/ObservationSet.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/TextDecoding.h"

namespace kurlo {
namespace {

// A night's list: its block lines, one observation or bad line each.
using TLines = std::vector<std::u16string>;

std::vector<std::u16string_view> Views(const TLines& lines) { return {lines.begin(), lines.end()}; }

// What one merged observation must be: its list, its 0-based line, its band's, observer's and
// star's names.
struct TWant {
  std::uint16_t List;
  std::uint32_t Line;
  std::u16string Band, Observer, Star;
};

// The lines' observations with their UT (the digits as written, offset 0), merged by a stable
// sort on the time alone: a list before a later one on a tie, each list in its file order.
std::vector<TWant> MergedByHand(const std::vector<TLines>& lists, const std::vector<bool>& shown) {
  std::vector<std::pair<std::u16string, TWant>> all;  // (date-time text, observation)
  for (std::size_t l = 0; l < lists.size(); ++l) {
    if (!shown[l]) continue;
    for (std::size_t i = 0; i < lists[l].size(); ++i) {
      const std::u16string& line = lists[l][i];
      if (line.starts_with(u"---- V") || line.find(u"bad") != std::u16string::npos) continue;
      // star, date-time, magnitude with its letter, observer; blank-separated in these fixtures
      const std::size_t a = line.find(u' '), b = line.find(u' ', a + 1), c = line.find(u' ', b + 1);
      const std::u16string magnitude = line.substr(b + 1, c - b - 1);
      all.push_back({line.substr(a + 1, b - a - 1),
                     {static_cast<std::uint16_t>(l), static_cast<std::uint32_t>(i), magnitude.substr(magnitude.size() - 1),
                      line.substr(c + 1), line.substr(0, a)}});
    }
  }
  std::stable_sort(all.begin(), all.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<TWant> want;
  for (const auto& entry : all) want.push_back(entry.second);
  return want;
}

void ExpectMerged(const TObservationSet& set, const std::vector<TWant>& want) {
  ASSERT_EQ(set.Observations().size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("observation " + std::to_string(i));
    const TExploreObservation& got = set.Observations()[i];
    EXPECT_EQ(got.List, want[i].List);
    EXPECT_EQ(got.Line, want[i].Line);
    EXPECT_EQ(ToUtf8(set.Bands()[got.Band].Name), ToUtf8(want[i].Band));
    EXPECT_EQ(ToUtf8(set.Observers()[got.Observer].Name), ToUtf8(want[i].Observer));
    EXPECT_EQ(ToUtf8(set.Stars()[got.Star].Name), ToUtf8(want[i].Star));
    if (i > 0) EXPECT_LE(set.Observations()[i - 1].UtSeconds, got.UtSeconds);
  }
  // Each band, observer and star once, its count that of the observations carrying it.
  for (const auto* names : {&set.Observers(), &set.Stars()}) {
    std::size_t total = 0;
    for (std::size_t n = 0; n < names->size(); ++n) {
      total += (*names)[n].Count;
      for (std::size_t m = 0; m < n; ++m) EXPECT_NE((*names)[m].Name, (*names)[n].Name);
    }
    EXPECT_EQ(total, want.size());
  }
  std::size_t inBands = 0;
  for (const TBand& band : set.Bands()) inBands += band.Count;
  EXPECT_EQ(inBands, want.size());
}

const std::u16string Heading = u"---- V";

struct TCase {
  const char* Name;
  std::vector<TLines> Lists;
  std::vector<bool> Shown;
};

const TCase Cases[] = {
    {"two nights, one after the other",
     {{Heading, u"XCas 20261014220000 11.00V KTA", u"XCas 20261014230000 11.50B KTA"},
      {Heading, u"XCas 20261015220000 11.10V AB", u"XCas 20261015230000 11.60R AB"}},
     {true, true}},
    {"interleaved, ties to the lower list, a list out of time order kept in file order",
     {{Heading, u"XCas 20261014220000 11.00V KTA", u"XCas 20261014230000 11.50V KTA", u"XCas 20261014221500 11.20V KTA"},
      {Heading, u"XCas 20261014220000 11.05B AB", u"XCas 20261014224500 11.30B AB"},
      {Heading, u"X_Cas 20261014223000 11.40V KTA"}},
     {true, true, true}},
    {"a hidden list adds nothing, not even its names",
     {{Heading, u"XCas 20261014220000 11.00V KTA"}, {Heading, u"Other 20261014210000 11.00U NEW"},
      {Heading, u"XCas 20261014230000 11.00V AB"}},
     {true, false, true}},
    {"lines not shown and an empty list",
     {{Heading, u"XCas 20261014220000 11.00V KTA", u"bad line"}, {Heading}, {Heading, u"bad", u"XCas 20261014210000 12.00V KTA"}},
     {true, true, true}},
};

TEST(SeasonSetTest, ListsMergeByTimeEachInFileOrder) {
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    TObservationSet set;
    for (std::size_t l = 0; l < c.Lists.size(); ++l) {
      const std::size_t list = l == 0 ? 0 : set.AddList(u"night-" + std::u16string(1, char16_t(u'0' + l)));
      ASSERT_EQ(list, l);
      const std::vector<std::u16string_view> views = Views(c.Lists[l]);
      set.Append(list, views);
    }
    for (std::size_t l = 0; l < c.Lists.size(); ++l) set.SetListShown(l, c.Shown[l]);
    ExpectMerged(set, MergedByHand(c.Lists, c.Shown));
    // Lines not shown: list by list, each naming its list and line.
    std::vector<std::pair<std::uint16_t, std::uint32_t>> wantNotShown, gotNotShown;
    for (std::size_t l = 0; l < c.Lists.size(); ++l)
      for (std::size_t i = 0; i < c.Lists[l].size(); ++i)
        if (c.Shown[l] && c.Lists[l][i].find(u"bad") != std::u16string::npos)
          wantNotShown.emplace_back(static_cast<std::uint16_t>(l), static_cast<std::uint32_t>(i));
    for (const TNotShown& line : set.NotShown()) gotNotShown.emplace_back(line.List, line.Line);
    EXPECT_EQ(gotNotShown, wantNotShown);
    // Shown again, every list counts; the summaries count each list's own.
    for (std::size_t l = 0; l < c.Lists.size(); ++l) set.SetListShown(l, true);
    ExpectMerged(set, MergedByHand(c.Lists, std::vector<bool>(c.Lists.size(), true)));
    for (std::size_t l = 0; l < c.Lists.size(); ++l) {
      std::size_t observations = 0;
      for (const TWant& w : MergedByHand(c.Lists, std::vector<bool>(c.Lists.size(), true))) observations += w.List == l;
      EXPECT_EQ(set.List(l).Observations, observations);
    }
  }
}

// A list removed leaves the others as if it had never been added; a list that grows joins the
// merge at its time; a list that starts over drops its observations alone.
TEST(SeasonSetTest, ListsRemovedGrowingAndStartingOver) {
  const std::vector<TLines> lists = {{Heading, u"XCas 20261014220000 11.00V KTA"},
                                     {Heading, u"XCas 20261014213000 11.10V KTA", u"XCas 20261014233000 11.20B AB"},
                                     {Heading, u"XCas 20261014230000 11.30V NEW"}};
  TObservationSet set;
  for (std::size_t l = 0; l < lists.size(); ++l) {
    const std::size_t list = l == 0 ? 0 : set.AddList(u"night");
    set.Append(list, Views(lists[l]));
  }
  set.RemoveList(1);
  ExpectMerged(set, MergedByHand({lists[0], lists[2]}, {true, true}));

  const TLines grown = {Heading, u"XCas 20261014220000 11.00V KTA", u"XCas 20261014234500 11.40V KTA"};
  set.Append(0, std::vector<std::u16string_view>{grown[2]});
  ExpectMerged(set, MergedByHand({grown, lists[2]}, {true, true}));
  EXPECT_EQ(set.LinesFed(0), 3u);

  set.ClearList(0);
  ExpectMerged(set, MergedByHand({TLines{}, lists[2]}, {true, true}));
  set.RemoveList(0);  // one list left: as that list alone, now list 0
  ExpectMerged(set, MergedByHand({lists[2]}, {true}));
  EXPECT_EQ(set.List(0).Nights, 1u);
}

// Nights are Julian days, noon to noon UT: an evening and the morning after are one night.
TEST(SeasonSetTest, NightsRunNoonToNoon) {
  const struct {
    TLines Lines;
    std::size_t Nights;
  } cases[] = {
      {{Heading, u"XCas 20261014200000 11.0V KTA", u"XCas 20261015035959 11.0V KTA"}, 1},
      {{Heading, u"XCas 20261015115959 11.0V KTA", u"XCas 20261015120000 11.0V KTA"}, 2},
      {{Heading, u"XCas 20261014200000 11.0V KTA", u"XCas 20261016200000 11.0V KTA", u"XCas 20261020200000 11.0V KTA"}, 3},
      {{Heading}, 0},
  };
  for (const auto& c : cases) {
    TObservationSet set;
    set.Append(Views(c.Lines));
    EXPECT_EQ(set.List(0).Nights, c.Nights) << ToUtf8(c.Lines.back());
  }
}

}  // namespace
}  // namespace kurlo
