// SPDX-License-Identifier: GPL-3.0-or-later
// A set tells 65,536 bands apart (a band's index has 16 bits): a file, or several files together,
// naming more have the rows of the bands after those shown as lines not shown, each with its
// reason, and every observation shown keeps the band its row names.
#include "analysis/ObservationSet.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/ReadObservationFile.h"
#include "platform/runtime/TextDecoding.h"

namespace kurlo {
namespace {

// A download of one row per band, the bands named B<first>…B<first + count − 1>.
TFormatRead Download(int first, int count) {
  std::vector<std::u16string> lines{u"JD,Magnitude,Band,Observer Code"};
  for (int i = 0; i < count; ++i)
    DecodeLineBytes("2461327.5," + std::to_string(10 + (i % 100) / 100.0) + ",B" + std::to_string(first + i) + ",KTA",
                    lines.emplace_back());
  const std::vector<std::u16string_view> views(lines.begin(), lines.end());
  return ReadObservationFile(views, nullptr);
}

// Each observation's band is the one its row names: row r of a list that starts at `first[list]`.
void ExpectBandsOfTheirRows(const TObservationSet& set, const std::vector<int>& first) {
  for (const TExploreObservation& o : set.Observations()) {
    ASSERT_LT(o.Band, set.Bands().size());
    std::u16string name;
    DecodeLineBytes("B" + std::to_string(first[o.List] + int(o.Line) - 1), name);
    ASSERT_EQ(set.Bands()[o.Band].Name, name);
  }
}

TEST(ManyBands, PastTheIndexTheRowsAreNotShown) {
  const struct {
    const char* Case;
    std::vector<std::pair<int, int>> Lists;  // first band, bands
    std::size_t Shown, NotShown;
  } cases[] = {
      {"as many as an index holds", {{0, 65536}}, 65536, 0},
      {"one more in one file", {{0, 65537}}, 65536, 1},
      {"more over two files", {{0, 40000}, {40000, 40000}}, 65536, 14464},
      {"the same bands in two files", {{0, 40000}, {0, 40000}}, 80000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    TObservationSet set;
    std::vector<int> first;
    for (std::size_t l = 0; l < c.Lists.size(); ++l) {
      if (l > 0) set.AddList(u"more.csv");
      set.AppendRecords(l, Download(c.Lists[l].first, c.Lists[l].second), std::nullopt);
      first.push_back(c.Lists[l].first);
    }
    EXPECT_EQ(set.Observations().size(), c.Shown);
    ASSERT_EQ(set.NotShown().size(), c.NotShown);
    EXPECT_LE(set.Bands().size(), MaxBandIndex + 1);
    ExpectBandsOfTheirRows(set, first);
    for (std::size_t i = 0; i < set.NotShown().size(); ++i) {
      EXPECT_NE(set.NotShown()[i].Reason().Text().find("65,536 bands"), std::string::npos);
      if (i > 0) EXPECT_LT(set.NotShown()[i - 1].Line, set.NotShown()[i].Line);  // in file order
    }
  }
}

}  // namespace
}  // namespace kurlo
