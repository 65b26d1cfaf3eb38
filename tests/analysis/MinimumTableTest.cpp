// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/MinimumTable.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace kurlo {
namespace {

TBandMinima Band(char16_t letter) {
  TBandMinima band;
  band.Letter = letter;
  band.Name = std::u16string(1, letter);
  band.KweeVanWoerden.Method = TMinimumMethod::KweeVanWoerden;
  band.Model.Method = TMinimumMethod::Model;
  return band;
}

TEST(MinimumTable, RowPerBandAndMethod) {
  TBandMinima v = Band(u'V');
  TMinimum kvw;
  kvw.T0 = 2461328.3841024, kvw.Sigma = 0.0000981734, kvw.N = 130, kvw.Z = 61;
  kvw.ClassicSigma = 0.0001234;  // 10.66 s
  kvw.Warning = TMessage::Literal("A gap of 30 min\tbetween the points");
  v.KweeVanWoerden.Minimum = kvw;
  v.KweeVanWoerden.HasPosition = true;
  v.KweeVanWoerden.Scales.HjdUtc = 2461328.3856024;
  v.KweeVanWoerden.Scales.BjdTdb = 2461328.3864114;
  v.KweeVanWoerden.Cycle = TCycle{1000.5, -0.0012345};
  v.Model.Message = TMessage::Literal("The model fit did not converge");
  // The range measured, rounded outwards to 6 decimals: down for its start, up for its end.
  v.Points = 130, v.FirstJd = 2461328.2500231, v.LastJd = 2461328.4739231;
  TBandMinima b = Band(u'B');
  TMinimum model;
  model.T0 = 2461328.38404, model.Sigma = 0.0000954777, model.N = 129;
  model.ClassicSigma = 0.0001;  // not the model's: not shown
  b.Model.Minimum = model;
  b.Model.Cycle = TCycle{1000, 0.00021};
  b.KweeVanWoerden.Message = TMessage::Literal("Only 2 pairs");

  const std::vector<TMinimumRow> rows = MinimumTableRows({v, b});
  ASSERT_EQ(rows.size(), 4u);
  using TCells = std::array<std::string, MinimumColumnCount>;
  EXPECT_EQ(rows[0].Cells, (TCells{"V", "kvw", "2461328.38410", "2461328.38560", "2461328.38641", "0.00010", "8.5",
                                   "10.7", "130", "61", "2461328.250023", "2461328.473924", "1000.5", "-0.00123", "-1.78",
                                   "A gap of 30 min between the points"}));
  EXPECT_TRUE(rows[0].Found);
  EXPECT_EQ(rows[1].Cells, (TCells{"V", "model", "", "", "", "", "", "", "", "", "2461328.250023", "2461328.473924", "", "",
                                   "", "The model fit did not converge"}));
  EXPECT_FALSE(rows[1].Found);
  EXPECT_EQ(rows[3].Cells, (TCells{"B", "model", "2461328.38404", "", "", "0.00010", "8.2", "", "129", "", "", "", "1000",
                                   "0.00021", "0.30", ""}));

  const TCells titles{"Band", "Method", "JD", "HJD", "BJD", "s_d", "s_s", "s_classic_s", "N", "Z", "From", "To", "E", "OC_d", "OC_min", "Note"};
  const std::string tsv = MinimumTableTsv(titles, rows);
  EXPECT_EQ(tsv.substr(0, tsv.find('\n')), "Band\tMethod\tJD\tHJD\tBJD\ts_d\ts_s\ts_classic_s\tN\tZ\tFrom\tTo\tE\tOC_d\tOC_min\tNote");
  EXPECT_NE(tsv.find("\nB\tkvw\t\t\t\t\t\t\t\t\t\t\t\t\t\tOnly 2 pairs\n"), std::string::npos) << tsv;
  EXPECT_EQ(std::count(tsv.begin(), tsv.end(), '\n'), 5);
}

}  // namespace
}  // namespace kurlo
