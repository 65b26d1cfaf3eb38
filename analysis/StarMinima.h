// SPDX-License-Identifier: GPL-3.0-or-later
// A star's table of minima: each time of minimum measured (band, method, T0 in JD(UTC), HJD(UTC)
// and BJD(TDB), σ, the list it came from) and the published ones taken in (time, σ, primary or
// secondary, where published), as CSV with the header
//   origin,band,method,jd_utc,hjd_utc,bjd_tdb,sigma_d,type,source
// (origin "own" or "published"; a time or σ not known is an empty cell; type p, s or empty;
// numbers as the shortest text that reads back the same). A star's table is such a file of minima
// for `kurlo --oc` too.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/BandMinima.h"
#include "analysis/EphemerisFit.h"
#include "data/CsvTable.h"
#include "platform/runtime/Message.h"

namespace kurlo {

struct TStarMinimum {
  bool Published = false;
  std::string Band, Method;               // own minima: the band's name and "kvw" or "model"
  double JdUtc = NAN, HjdUtc = NAN, BjdTdb = NAN;
  double Sigma = NAN;                     // days
  char Type = 0;                          // 'p', 's', or 0: by its place in the ephemeris
  std::string Source;                     // own: the list's path; published: where

  // The time in a scale; NaN when not known in it.
  double Time(TTimeScale scale) const;
};

// The table as its CSV, every line ended by CR LF (RFC 4180).
std::string StarMinimaCsv(const std::vector<TStarMinimum>& minima);
// Throws EConvertError naming the line of a row that cannot be read.
std::vector<TStarMinimum> ReadStarMinima(std::string_view text);

// The found results of a measurement as own minima of the list `source`.
std::vector<TStarMinimum> OwnMinima(const std::vector<TBandMinima>& found, const std::string& source);
// Keeps a measurement of the JD(UTC) range [from, to]: the own minima of the same list and band
// in that range (an earlier measurement of the same eclipse) give way to the new ones.
void KeepMinima(std::vector<TStarMinimum>& table, const std::vector<TStarMinimum>& measured, double from, double to);

// Published minima from a CSV with a header: the time in the column `time` (taken in `scale`) or
// bjd_tdb, hjd_utc or jd_utc, σ in `sigma` or `sigma_d` (days), `type` p or s, `source`. A row
// that cannot be read is left out with its line and reason.
struct TPublishedMinima {
  std::vector<TStarMinimum> Minima;
  std::vector<std::pair<std::size_t, TMessage>> Bad;   // 1-based line, why
};
// Throws EConvertError when the header names no time column.
TPublishedMinima ReadPublishedMinima(const TCsvTable& table, TTimeScale scale);

// A minimum of the table placed in an ephemeris whose epoch is in `scale`. A minimum kept with
// its JD(UTC) alone (measured before the star's position was known) gets its HJD and BJD from
// `star` when given; those still without a time in the scale, and own minima by another method
// than `method`, are left out.
struct TOMinusCPoint {
  std::size_t Row = 0;          // in the table
  TTiming Timing;               // E, the time, σ
  double OMinusC = 0;           // days
  bool Secondary = false;
  bool Published = false;
};
std::vector<TOMinusCPoint> OMinusCPoints(const std::vector<TStarMinimum>& table, const TEphemeris& ephemeris,
                                         TTimeScale scale, std::string_view method,
                                         const std::optional<TSkyPosition>& star = std::nullopt);

}  // namespace kurlo
