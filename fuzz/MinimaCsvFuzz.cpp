// SPDX-License-Identifier: GPL-3.0-or-later
// The files of minima on arbitrary input: the CSV table (every row as wide as the header, the
// lines in order; a table written back field by field reads back the same), the minima of
// `kurlo --oc` (finite times, positive σ), a star's table of minima (read back from what it
// writes) and published minima (finite times; each row a minimum or a bad line). Only
// EConvertError escapes the readers.
#include <cmath>
#include <string>
#include <string_view>

#include "analysis/MinimaCsv.h"
#include "analysis/StarMinima.h"
#include "data/CsvTable.h"
#include "fuzz/FuzzCheck.h"
#include "platform/runtime/Errors.h"

namespace {

using namespace kurlo;

bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

std::string Written(const TCsvTable& table) {
  std::string text;
  auto line = [&text](const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) text += (i ? "," : "") + CsvField(cells[i]);
    text += "\r\n";
  };
  line(table.Header);
  for (const auto& row : table.Rows) line(row);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TCsvTable table = ReadCsvTable(text);
  std::size_t lastLine = 0;
  for (std::size_t r = 0; r < table.Rows.size(); ++r) {
    if (table.Rows[r].size() != table.Header.size()) fuzz::Fail("a row not as wide as the header");
    if (table.Lines[r] <= lastLine) fuzz::Fail("the rows' lines out of order");
    lastLine = table.Lines[r];
  }
  // A header of two or more columns: no row written back is a blank line, so each reads back.
  if (table.Header.size() >= 2) {
    const TCsvTable back = ReadCsvTable(Written(table));
    if (back.Header != table.Header || back.Rows != table.Rows) fuzz::Fail("a table written back reads otherwise");
  }

  try {
    for (const TTimingInput& m : ReadMinimaCsv(table).Minima)
      if (!std::isfinite(m.Time) || !(std::isnan(m.Sigma) || m.Sigma > 0)) fuzz::Fail("a minimum read that is no time");
  } catch (const EConvertError&) {
  }
  try {
    const std::vector<TStarMinimum> minima = ReadStarMinima(text);
    const std::vector<TStarMinimum> again = ReadStarMinima(StarMinimaCsv(minima));
    if (again.size() != minima.size()) fuzz::Fail("a table of minima written back has other rows");
    for (std::size_t i = 0; i < minima.size(); ++i)
      if (again[i].Published != minima[i].Published || again[i].Band != minima[i].Band ||
          again[i].Method != minima[i].Method || again[i].Source != minima[i].Source || again[i].Type != minima[i].Type ||
          !Same(again[i].JdUtc, minima[i].JdUtc) || !Same(again[i].HjdUtc, minima[i].HjdUtc) ||
          !Same(again[i].BjdTdb, minima[i].BjdTdb) || !Same(again[i].Sigma, minima[i].Sigma))
        fuzz::Fail("a minimum of the table written back reads otherwise");
  } catch (const EConvertError&) {
  }
  try {
    const TPublishedMinima published = ReadPublishedMinima(table, TTimeScale::HjdUtc);
    if (published.Minima.size() + published.Bad.size() != table.Rows.size()) fuzz::Fail("a published row lost");
    for (const TStarMinimum& m : published.Minima)
      if (!std::isfinite(m.HjdUtc) && !std::isfinite(m.BjdTdb) && !std::isfinite(m.JdUtc))
        fuzz::Fail("a published minimum without a time");
  } catch (const EConvertError&) {
  }
  return 0;
}
