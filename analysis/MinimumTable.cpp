// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/MinimumTable.h"

#include <cmath>

#include "analysis/NumberText.h"
#include "platform/runtime/TextDecoding.h"

namespace kurlo {

namespace {

// A cell may not break the tab-separated text: tabs and line ends become blanks.
std::string Cell(std::string text) {
  for (char& c : text)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return text;
}

}  // namespace

// Each band gives two rows, Kwee-van Woerden's and then the model's. Cells that are never set stay
// empty strings.
std::vector<TMinimumRow> MinimumTableRows(const std::vector<TBandMinima>& minima) {
  std::vector<TMinimumRow> rows;
  for (const TBandMinima& band : minima)
    for (const TMethodMinimum* found : {&band.KweeVanWoerden, &band.Model}) {
      TMinimumRow row;
      auto& cells = row.Cells;
      cells[mcBand] = ToUtf8(band.Name);
      cells[mcMethod] = MethodName(found->Method);
      cells[mcFromJd] = MeasuredFromText(band);
      cells[mcToJd] = MeasuredToText(band);
      if (found->Minimum) {
        const TMinimum& minimum = *found->Minimum;
        row.Found = true;
        // The band's disagreement is copied only into rows that have a result.
        row.Disagree = band.Disagree;
        cells[mcJdUtc] = FixedText(minimum.T0, 5);
        if (found->HasPosition) {
          cells[mcHjdUtc] = FixedText(found->Scales.HjdUtc, 5);
          cells[mcBjdTdb] = FixedText(found->Scales.BjdTdb, 5);
        }
        cells[mcSigmaDays] = FixedText(minimum.Sigma, 5);
        // Seconds use 86400 per day; the O − C minutes below use 1440 per day.
        cells[mcSigmaSeconds] = FixedText(minimum.Sigma * 86400, 1);
        cells[mcN] = std::to_string(minimum.N);
        if (found->Method == TMinimumMethod::KweeVanWoerden) {
          cells[mcZ] = std::to_string(minimum.Z);
          if (std::isfinite(minimum.ClassicSigma)) cells[mcClassicSigmaSeconds] = FixedText(minimum.ClassicSigma * 86400, 1);
        }
        if (found->Cycle) {
          // A whole cycle is written without decimals and a half cycle with one, as 1000 and
          // 1000.5.
          cells[mcE] = found->Cycle->E == std::floor(found->Cycle->E) ? FixedText(found->Cycle->E, 0)
                                                                      : FixedText(found->Cycle->E, 1);
          cells[mcOMinusCDays] = FixedText(found->Cycle->OMinusC, 5);
          cells[mcOMinusCMinutes] = FixedText(found->Cycle->OMinusC * 1440, 2);
        }
        row.Note = minimum.Warning;
      } else {
        // Without a minimum, the row's note is the message saying why none was found.
        row.Note = found->Message;
      }
      // The cell takes the note's Text(), cleaned so that it cannot split a tab-separated line.
      cells[mcNote] = Cell(row.Note.Text());
      rows.push_back(std::move(row));
    }
  return rows;
}

std::string MinimumTableTsv(const std::array<std::string, MinimumColumnCount>& titles,
                            const std::vector<TMinimumRow>& rows) {
  std::string text;
  auto line = [&text](const std::array<std::string, MinimumColumnCount>& cells) {
    // Every cell, titles included, passes through Cell, and a tab comes before each cell except
    // the first.
    for (std::size_t i = 0; i < cells.size(); ++i) text += (i ? "\t" : "") + Cell(cells[i]);
    text += '\n';
  };
  line(titles);
  for (const TMinimumRow& row : rows) line(row.Cells);
  return text;
}

}  // namespace kurlo
