// SPDX-License-Identifier: GPL-3.0-or-later
// The results of a time-of-minimum run as the rows of a table: one per band and method, each
// cell as text (times with 5 decimals of a day, as published; the range measured with 6), and the same rows as
// tab-separated text for the clipboard. The column titles are the caller's (the window's are
// translated).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "analysis/BandMinima.h"

namespace kurlo {

enum TMinimumColumn : std::size_t {
  mcBand,            // the filter letter
  mcMethod,          // "kvw" or "model" (MethodName)
  mcJdUtc,           // T0, 5 decimals
  mcHjdUtc,          // empty without the star's position
  mcBjdTdb,
  mcSigmaDays,       // 5 decimals
  mcSigmaSeconds,    // 1 decimal
  mcClassicSigmaSeconds,  // Kwee-van Woerden's 1956 error, 1 decimal; empty for the model or where not real
  mcN,
  mcZ,               // Kwee-van Woerden's pairs; empty for the model
  mcFromJd,          // the first and the last point measured, JD(UTC), 6 decimals rounded
  mcToJd,            // outwards (MeasuredFromText): --from and --to measure them again
  mcE,               // the cycle, "1000" or "1000.5"; empty without an ephemeris
  mcOMinusCDays,     // 5 decimals
  mcOMinusCMinutes,  // 2 decimals
  mcNote,            // why there is no result, what may bias it, or that the methods disagree
  MinimumColumnCount
};

struct TMinimumRow {
  std::array<std::string, MinimumColumnCount> Cells;   // UTF-8; the note in English
  TMessage Note;                                      // the note, to be shown in the user's language
  bool Found = false;                                 // a T0 in this row; else mcNote says why not
  bool Disagree = false;                              // the band's two methods differ by > 3 σ
};

std::vector<TMinimumRow> MinimumTableRows(const std::vector<TBandMinima>& minima);

// The titles and then each row (its cells as they are), cells separated by tabs, every line ended by a line feed.
std::string MinimumTableTsv(const std::array<std::string, MinimumColumnCount>& titles,
                            const std::vector<TMinimumRow>& rows);

}  // namespace kurlo
