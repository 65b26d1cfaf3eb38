// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/BandMinima.h"

#include <algorithm>
#include <cmath>

#include "analysis/KweeVanWoerden.h"
#include "analysis/NumberText.h"
#include "platform/runtime/TextDecoding.h"

namespace kurlo {

namespace {

// T0 in the scales, and its cycle in the ephemeris; a failure of either becomes the message.
void Place(TMethodMinimum& found, const TMinimumRequest& request) {
  // T0 as the method returned it, in JD(UTC).
  const double t0 = found.Minimum->T0;
  try {
    if (request.Star) {
      found.Scales = TimeScalesOf(t0, *request.Star);
      found.HasPosition = true;
    } else {
      // Without a position, HasPosition stays false, and the CSV leaves hjd_utc and bjd_tdb empty.
      found.Scales = TerrestrialTimes(t0);
    }
    if (request.Ephemeris) {
      // E is counted in the ephemeris's own scale; for an HJD or BJD epoch without the star's
      // position no Cycle is set, so e and o_c_d stay empty.
      if (request.EphemerisScale == TTimeScale::JdUtc)
        found.Cycle = CycleOf(*request.Ephemeris, t0);
      else if (found.HasPosition)
        found.Cycle = CycleOf(*request.Ephemeris, request.EphemerisScale == TTimeScale::HjdUtc ? found.Scales.HjdUtc
                                                                                              : found.Scales.BjdTdb);
    }
  } catch (const Exception& e) {
    // A failure here drops the result and its profile too, so the method counts as not found and
    // MinimaMessages reports Message rather than a warning.
    found.Minimum.reset();
    found.Profile.reset();
    found.Message = e.Text();
  }
}

// Runs one method on a band's points. `find` fills Minimum (and Profile for the model), and any
// Exception it throws becomes Message, which is why FindMinima does not throw for a band.
template <class TFind>
TMethodMinimum Measure(TMinimumMethod method, const std::vector<TLightPoint>& points, const TMinimumRequest& request,
                       const TFind& find) {
  TMethodMinimum found;
  found.Method = method;
  // An empty range gets its message without calling the method.
  if (points.empty()) {
    found.Message = Translatable("BandMinima", "No observations of the band lie in the range");
    return found;
  }
  try {
    find(found);
  } catch (const Exception& e) {
    found.Message = e.Text();
    return found;
  }
  // Scales and cycle are worked out only for a minimum that was found.
  Place(found, request);
  return found;
}

std::string Fixed6(double value) { return FixedText(value, 6); }

}  // namespace

// Any value other than Model reads as "kvw".
const char* MethodName(TMinimumMethod method) { return method == TMinimumMethod::Model ? "model" : "kvw"; }

std::vector<TBandMinima> FindMinima(const TObservationSet& set, const TMinimumRequest& request) {
  std::vector<TBandMinima> minima;
  for (std::size_t b = 0; b < set.Bands().size(); ++b) {
    const char16_t letter = set.Bands()[b].Letter;
    // An unwanted band gets no entry at all; a wanted name the set lacks simply never matches
    // here.
    if (!request.Bands.Wants(set.Bands()[b].Name)) continue;
    std::vector<TLightPoint> points;
    // Only the band's measured points (no fainter-than limits) inside the inclusive UT range are
    // kept, with the time converted to JD(UTC).
    for (const TExploreObservation& observation : set.Observations())
      if (observation.Band == b && !observation.FainterThan && observation.UtSeconds >= request.FromUt &&
          observation.UtSeconds <= request.ToUt)
        points.push_back({JulianDateOf(observation.UtSeconds), observation.Magnitude});
    TBandMinima band;
    band.Band = static_cast<std::uint16_t>(b);
    band.Letter = letter;
    band.Name = set.Bands()[b].Name;
    band.Points = points.size();
    if (!points.empty()) {
      band.FirstJd = points.front().Time;
      band.LastJd = points.back().Time;
      // The loop takes the minimum and maximum, so the range does not depend on the order of the
      // set's observations.
      for (const TLightPoint& point : points) {
        band.FirstJd = std::min(band.FirstJd, point.Time);
        band.LastJd = std::max(band.LastJd, point.Time);
      }
    }
    // Both methods run on the same points and fail independently.
    band.KweeVanWoerden = Measure(TMinimumMethod::KweeVanWoerden, points, request,
                                  [&](TMethodMinimum& found) { found.Minimum = KweeVanWoerden(points); });
    band.Model = Measure(TMinimumMethod::Model, points, request, [&](TMethodMinimum& found) {
      const TProfileFit fit = FitEclipseProfile(points);
      found.Minimum = fit.Minimum;
      found.Profile = fit.Profile;
    });
    // Set only when both methods found a minimum.
    band.Disagree = band.KweeVanWoerden.Minimum && band.Model.Minimum &&
                    Disagree(*band.KweeVanWoerden.Minimum, *band.Model.Minimum);
    minima.push_back(std::move(band));
  }
  return minima;
}

std::string MeasuredFromText(const TBandMinima& band) {
  // Rounding down at the 6th decimal keeps the start at or before the first point: 2459000.1234567
  // gives 2459000.123456. MeasuredToText rounds up the same way.
  return band.Points ? Fixed6(std::floor(band.FirstJd * 1e6) / 1e6) : std::string();
}

std::string MeasuredToText(const TBandMinima& band) {
  return band.Points ? Fixed6(std::ceil(band.LastJd * 1e6) / 1e6) : std::string();
}

std::size_t WriteMinimaCsv(std::ostream& out, const std::vector<TBandMinima>& minima) {
  out << "band,method,jd_utc,hjd_utc,bjd_tdb,sigma_d,n,from_jd_utc,to_jd_utc,e,o_c_d\n";
  std::size_t rows = 0;
  for (const TBandMinima& band : minima)
    for (const TMethodMinimum* found : {&band.KweeVanWoerden, &band.Model}) {
      // A method without a minimum writes no row; its reason goes to MinimaMessages.
      if (!found->Minimum) continue;
      out << ToUtf8(band.Name) << ',' << MethodName(found->Method) << ','
          << Fixed6(found->Minimum->T0) << ',' << (found->HasPosition ? Fixed6(found->Scales.HjdUtc) : "") << ','
          << (found->HasPosition ? Fixed6(found->Scales.BjdTdb) : "") << ',' << SignificantText(found->Minimum->Sigma, 6) << ',' << found->Minimum->N
          << ',' << MeasuredFromText(band) << ',' << MeasuredToText(band) << ','
          << (found->Cycle ? ShortestText(found->Cycle->E) : "") << ',' << (found->Cycle ? Fixed6(found->Cycle->OMinusC) : "")
          << '\n';
      // Counts data rows only, not the header.
      ++rows;
    }
  return rows;
}

std::vector<TMessage> MinimaMessages(const std::vector<TBandMinima>& minima) {
  std::vector<TMessage> messages;
  for (const TBandMinima& band : minima) {
    const std::string letter = ToUtf8(band.Name);
    for (const TMethodMinimum* found : {&band.KweeVanWoerden, &band.Model}) {
      // A found minimum reports its warning, a missing one its reason; an empty note adds no line.
      const TMessage& note = found->Minimum ? found->Minimum->Warning : found->Message;
      if (!note.Empty())
        messages.push_back(TMessage::Joined(TMessage::Literal(letter + " " + MethodName(found->Method) + ": "), note));
    }
    // The disagreement line follows the band's method lines.
    if (band.Disagree)
      messages.push_back(
          Translatable("BandMinima", "%1: the two methods differ by more than 3 combined standard errors").Arg(letter));
  }
  return messages;
}

}  // namespace kurlo
