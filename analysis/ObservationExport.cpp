// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/ObservationExport.h"

#include <cmath>
#include <chrono>
#include <cstdio>
#include <string_view>

#include "analysis/NumberText.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/TextDecoding.h"

namespace kurlo {

namespace {

std::string Fixed6(double value) { return FixedText(value, 6); }

std::string UtText(std::int64_t utSeconds) {
  using namespace std::chrono;
  const sys_seconds time{seconds{utSeconds}};
  const sys_days day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss<seconds> clock{time - day};
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<long long>(clock.hours().count()), static_cast<long long>(clock.minutes().count()),
                static_cast<long long>(clock.seconds().count()));
  return text;
}

std::string CsvField(const std::string& text) {
  std::string field = text;
  if (!field.empty() && (field[0] == '=' || field[0] == '+' || field[0] == '-' || field[0] == '@' || field[0] == '\t'))
    field.insert(field.begin(), '\'');
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

TMessage LinePrefix(const TExploreObservation& observation) {
  return Translatable("DecodeBlock", "Line %1: ").Arg(std::int64_t{observation.Line} + 1);
}

TMessage LineError(const TExploreObservation& observation, TMessage what) {
  return TMessage::Joined(LinePrefix(observation), std::move(what));
}

// A name as an AAVSO field: ASCII without the delimiter, at most `limit` characters. `field` is
// the field's name, capitalised as within a sentence ("the observer code").
std::string AavsoName(const TExploreObservation& observation, std::u16string_view name, const TMessage& field,
                      std::size_t limit) {
  for (char16_t c : name)
    if (c < 32 || c > 126 || c == u',')
      throw EConvertError(LineError(
          observation,
          Translatable("ObservationExport", "%1 \"%2\" cannot be written in an AAVSO file (ASCII without commas)")
              .Arg(field)
              .Arg(ToUtf8(name))));
  if (name.empty() || name.size() > limit)
    throw EConvertError(LineError(
        observation, Translatable("ObservationExport", "%1 \"%2\" must have 1 to %3 characters in an AAVSO file")
                         .Arg(field)
                         .Arg(ToUtf8(name))
                         .Arg(static_cast<std::int64_t>(limit))));
  return ToUtf8(name);
}

}  // namespace

void WriteObservationsCsv(std::ostream& out, const TObservationSet& set,
                          std::span<const TExploreObservation> observations,
                          const std::optional<TSkyPosition>& star) {
  out << ObservationCsvHeader << '\n';
  for (const TExploreObservation& observation : observations) {
    const double jd = JulianDateOf(observation.UtSeconds);
    std::string hjd, bjd;
    if (star) {
      try {
        const TTimeScales scales = TimeScalesOf(jd, *star);
        hjd = Fixed6(scales.HjdUtc);
        bjd = Fixed6(scales.BjdTdb);
      } catch (Exception& e) {
        e.PrependMessage(LinePrefix(observation));
        throw;
      }
    }
    out << observation.Line + 1 << ',' << UtText(observation.UtSeconds) << ',' << Fixed6(jd) << ',' << hjd << ','
        << bjd << ',' << (observation.FainterThan ? "<" : "") << ShortestText(observation.Magnitude) << ','
        << CsvField(ToUtf8(set.Bands()[observation.Band].Name)) << ','
        << CsvField(ToUtf8(set.Stars()[observation.Star].Name)) << ','
        << CsvField(ToUtf8(set.Observers()[observation.Observer].Name)) << ','
        << (std::isnan(observation.Error) ? std::string() : ShortestText(observation.Error)) << ','
        << CsvField(ToUtf8(set.ListName(observation.List))) << '\n';
  }
}

void WriteObservationsAavso(std::ostream& out, const TObservationSet& set,
                            std::span<const TExploreObservation> observations, const TAavsoHeader& header) {
  if (observations.empty())
    throw EConvertError(Translatable("ObservationExport", "There are no observations to write"));
  const std::uint32_t observer = observations.front().Observer;
  for (const TExploreObservation& observation : observations)
    if (observation.Observer != observer)
      throw EConvertError(LineError(observation, Translatable("ObservationExport",
                                                              "an AAVSO file holds one observer's observations; this "
                                                              "line is \"%1\"'s, the first is \"%2\"'s")
                                                     .Arg(ToUtf8(set.Observers()[observation.Observer].Name))
                                                     .Arg(ToUtf8(set.Observers()[observer].Name))));
  const std::string code = AavsoName(observations.front(), set.Observers()[observer].Name,
                                     Translatable("ObservationExport", "the observer code"), 30);
  out << "#TYPE=Extended\n#OBSCODE=" << code << "\n#SOFTWARE=" << header.Software << "\n#DELIM=,\n#DATE=JD\n#OBSTYPE="
      << header.ObservationType << "\n#NAME,DATE,MAG,MERR,FILT,TRANS,MTYPE,CNAME,CMAG,KNAME,KMAG,AIRMASS,GROUP,CHART,NOTES\n";
  for (const TExploreObservation& observation : observations) {
    std::string magnitude = ShortestText(observation.Magnitude);
    if (magnitude.find_first_of("eE") != std::string::npos || magnitude.empty())
      throw EConvertError(LineError(
          observation,
          Translatable("ObservationExport", "the magnitude %1 cannot be written in an AAVSO file").Arg(magnitude)));
    if (magnitude.find('.') == std::string::npos) magnitude += ".0";   // the format asks for a decimal point
    if (magnitude.size() > 8)
      throw EConvertError(LineError(
          observation,
          Translatable("ObservationExport", "the magnitude %1 is longer than the 8 characters of an AAVSO file")
              .Arg(magnitude)));
    const TBand& band = set.Bands()[observation.Band];
    const std::string filter = band.Name == u"C" || band.Name == u"c" ? "CV" : ToUtf8(band.Name);
    if (observation.FainterThan) magnitude.insert(0, 1, '<');
    const std::u16string_view star = set.Stars()[observation.Star].Name;
    // The star begins the row, and a line beginning with '#' is a parameter or a comment.
    if (star.starts_with(u'#'))
      throw EConvertError(LineError(
          observation,
          Translatable("ObservationExport", "the star name \"%1\" cannot begin with # in an AAVSO file").Arg(ToUtf8(star))));
    out << AavsoName(observation, star, Translatable("ObservationExport", "the star name"), 30) << ','
        << Fixed6(JulianDateOf(observation.UtSeconds)) << ',' << magnitude << ','
        << (std::isnan(observation.Error) ? std::string("na") : ShortestText(observation.Error)) << ',' << filter
        << ",NO,STD,na,na,na,na,na,na,na,na\n";
  }
}

}  // namespace kurlo
