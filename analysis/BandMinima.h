// SPDX-License-Identifier: GPL-3.0-or-later
// The time of minimum of each band of an observation set over a chosen time range, by both
// methods, with T0 in the published time scales and its place in an ephemeris. Each band is
// measured on its own.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/BandSelection.h"
#include "analysis/EclipseProfile.h"
#include "analysis/Ephemeris.h"
#include "analysis/Minimum.h"
#include "analysis/ObservationSet.h"
#include "analysis/TimeScales.h"

namespace kurlo {

enum class TTimeScale : std::uint8_t { JdUtc, HjdUtc, BjdTdb };

struct TMinimumRequest {
  std::int64_t FromUt = std::numeric_limits<std::int64_t>::min();   // UT seconds, both ends included
  std::int64_t ToUt = std::numeric_limits<std::int64_t>::max();
  TBandSelection Bands;                                             // the bands wanted by name; none named: every band
  std::optional<TSkyPosition> Star;                                 // for HJD and BJD
  std::optional<TEphemeris> Ephemeris;                              // for E and O − C
  TTimeScale EphemerisScale = TTimeScale::HjdUtc;                   // the scale of its epoch
};

enum class TMinimumMethod : std::uint8_t { KweeVanWoerden, Model };

// "kvw" or "model", as the command line's CSV names them.
const char* MethodName(TMinimumMethod method);

struct TMethodMinimum {
  TMinimumMethod Method = TMinimumMethod::KweeVanWoerden;
  std::optional<TMinimum> Minimum;     // T0 as JD(UTC); empty when Message says why there is none
  TMessage Message;
  TTimeScales Scales;                  // of T0; HjdUtc and BjdTdb only when HasPosition
  bool HasPosition = false;
  std::optional<TEclipseProfile> Profile;   // the model fit's curve
  std::optional<TCycle> Cycle;              // with an ephemeris in a scale that is known
};

struct TBandMinima {
  std::uint16_t Band = 0;              // index into the set's Bands()
  char16_t Letter = 0;
  std::u16string Name;                 // the band's short name ("V", "Vis.")
  std::size_t Points = 0;              // the band's observations in the range
  double FirstJd = 0, LastJd = 0;      // JD(UTC) of the first and the last of them (with Points > 0)
  TMethodMinimum KweeVanWoerden, Model;
  bool Disagree = false;               // both found, and more than 3 combined σ apart
};

// One entry per band wanted that the set has, in the set's band order. A band whose name is
// wanted but absent from the set is left out; FindMinima never throws for a band, its methods
// carry the message instead.
std::vector<TBandMinima> FindMinima(const TObservationSet& set, const TMinimumRequest& request);

// The first and the last point measured as JD(UTC) text with 6 decimals, rounded outwards, so
// that a range from the one to the other measures the same points again; empty without points.
std::string MeasuredFromText(const TBandMinima& band);
std::string MeasuredToText(const TBandMinima& band);

// The CSV of `kurlo --minimum`: the header
// band,method,jd_utc,hjd_utc,bjd_tdb,sigma_d,n,from_jd_utc,to_jd_utc,e,o_c_d and a row per band (by
// its name) and method found (times with 6 decimals, σ with 6 significant digits; hjd_utc and bjd_tdb empty
// without the star's position; from_jd_utc and to_jd_utc the first and last point measured, rounded
// outwards, so that --from and --to repeat the measurement; e and o_c_d, in days, empty without a cycle in
// the ephemeris). Returns the rows written, the header aside.
std::size_t WriteMinimaCsv(std::ostream& out, const std::vector<TBandMinima>& minima);

// What kept a method from a result, or what may bias it, one line each ("V kvw: …").
std::vector<TMessage> MinimaMessages(const std::vector<TBandMinima>& minima);

}  // namespace kurlo
