// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/PeriodTable.h"

#include <charconv>
#include <cmath>

namespace kurlo {

namespace {

// `digits` significant digits, as %.Ng writes them, in the C locale.
void Put(std::string& line, double value, int digits) {
  if (std::isnan(value)) return;
  char text[40];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits).ptr;
  line.append(text, end);
}

}  // namespace

void WritePeakRows(std::ostream& out, const TPeriodogram& periodogram, const std::string& prefix) {
  std::string line;
  for (std::size_t i = 0; i < periodogram.Peaks.size(); ++i) {
    const TPeriodPeak& peak = periodogram.Peaks[i];
    line = prefix + std::to_string(i + 1) + ',';
    Put(line, peak.Period, 12);
    line += ',';
    Put(line, peak.Frequency, 12);
    line += ',';
    Put(line, peak.Power, 10);
    line += ',';
    Put(line, peak.FalseAlarm, 4);
    line += ',';
    Put(line, peak.SigmaPeriod, 3);
    line += '\n';
    out << line;
  }
}

void WritePeriodogramCsv(std::ostream& out, const TPeriodogram& periodogram) {
  out << PeriodogramCsvHeader << '\n';
  std::string block;
  for (std::size_t k = 0; k < periodogram.Power.size(); ++k) {
    Put(block, periodogram.Grid.At(k), 17);
    block += ',';
    Put(block, periodogram.Power[k], 17);
    block += '\n';
    if (block.size() > (1 << 16)) {
      out << block;
      block.clear();
    }
  }
  out << block;
}

}  // namespace kurlo
