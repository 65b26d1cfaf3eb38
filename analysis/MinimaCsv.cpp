// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/MinimaCsv.h"

#include <charconv>
#include <cmath>

#include "analysis/NumberText.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

// The message names the file's line from table.Lines and the column by its header title.
EConvertError CellError(const TCsvTable& table, std::size_t row, std::size_t column, TMessage what) {
  return EConvertError(Translatable("MinimaCsv", "Line %1, column %2: %3")
                           .Arg(std::to_string(table.Lines[row]))
                           .Arg(table.Header[column])
                           .Arg(std::move(what)));
}

double Number(const TCsvTable& table, std::size_t row, std::size_t column) {
  const std::string& cell = table.Rows[row][column];
  double value = NAN;
  // A leading + is skipped because from_chars does not accept one: "+1.5" reads as 1.5.
  const char* begin = cell.data() + (!cell.empty() && cell[0] == '+');
  const auto [end, error] = std::from_chars(begin, cell.data() + cell.size(), value);
  // This rejects an empty cell, anything after the number (such as "1.5x" or a trailing blank),
  // and the infinities or NaN that from_chars can read.
  if (cell.empty() || error != std::errc() || end != cell.data() + cell.size() || !std::isfinite(value))
    throw CellError(table, row, column, Translatable("MinimaCsv", "'%1' is not a number").Arg(cell));
  return value;
}

// 17 significant digits are enough for any double to read back as the same value.
std::string Digits17(double value) { return SignificantText(value, 17); }

}  // namespace

TMinimaRead ReadMinimaCsv(const TCsvTable& table) {
  std::optional<std::size_t> time;
  // The names are tried in order of preference. A column that exists but has an empty cell is
  // passed over for the next; with no rows, the first column present counts as filled.
  for (const char* name : {"bjd_tdb", "hjd_utc", "jd_utc"}) {
    const std::optional<std::size_t> column = table.Column(name);
    if (!column) continue;
    bool filled = true;
    for (const auto& row : table.Rows) filled = filled && !row[*column].empty();
    if (filled) {
      time = column;
      break;
    }
  }
  if (!time)
    throw EConvertError(Translatable(
        "MinimaCsv", "The file has no time column: its header names none of bjd_tdb, hjd_utc and jd_utc that every row fills"));
  const std::optional<std::size_t> sigma = table.Column("sigma_d"), type = table.Column("type");
  TMinimaRead read;
  read.TimeColumn = table.Header[*time];
  for (std::size_t r = 0; r < table.Rows.size(); ++r) {
    TTimingInput minimum;
    minimum.Time = Number(table, r, *time);
    // An empty sigma cell leaves Sigma as TTimingInput sets it.
    if (sigma && !table.Rows[r][*sigma].empty()) {
      minimum.Sigma = Number(table, r, *sigma);
      // Written as !(σ > 0) so that zero and negative values are both rejected.
      if (!(minimum.Sigma > 0))
        throw CellError(table, r, *sigma, Translatable("MinimaCsv", "a σ must be a positive number of days"));
    }
    if (type) {
      const std::string& cell = table.Rows[r][*type];
      // An empty cell, p or P leaves Secondary as it is; any other text throws.
      if (cell == "s" || cell == "S")
        minimum.Secondary = true;
      else if (!cell.empty() && cell != "p" && cell != "P")
        throw CellError(table, r, *type, Translatable("MinimaCsv", "the type is p (primary) or s (secondary), not '%1'").Arg(cell));
    }
    read.Minima.push_back(minimum);
  }
  return read;
}

void WriteOMinusCCsv(std::ostream& out, const TEphemerisFit& fit, const std::vector<TTiming>& minima,
                     const TEphemeris& given) {
  // q and sigma_q are written as empty cells when the fit has no Q.
  out << "m0,sigma_m0,p,sigma_p,q,sigma_q,n,chi2\n"
      << Digits17(fit.Ephemeris.Epoch) << ',' << Digits17(fit.SigmaM0) << ',' << Digits17(fit.Ephemeris.Period) << ','
      << Digits17(fit.SigmaP) << ',' << (fit.Q ? Digits17(*fit.Q) : "") << ',' << (fit.SigmaQ ? Digits17(*fit.SigmaQ) : "")
      << ',' << fit.N << ',' << Digits17(fit.Chi2) << "\n\ne,time,o_c_d,sigma_d\n";
  for (const TTiming& m : minima) {
    // A zero, negative, NaN or infinite σ is written as an empty cell.
    const bool hasSigma = m.Sigma > 0 && std::isfinite(m.Sigma);
    // O − C is taken against `given`, not the fitted ephemeris: Epoch 2450000, Period 0.5 and E
    // 10.5 give C = 2450005.25.
    out << Digits17(m.E) << ',' << Digits17(m.Time) << ',' << Digits17(m.Time - (given.Epoch + given.Period * m.E)) << ','
        << (hasSigma ? Digits17(m.Sigma) : "") << '\n';
  }
}

}  // namespace kurlo
