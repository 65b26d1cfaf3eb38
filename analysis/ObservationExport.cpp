// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/ObservationExport.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <string_view>

#include "analysis/CsvField.h"
#include "analysis/AavsoStarName.h"
#include "analysis/NumberText.h"
#include "data/DecodeObservation.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/TextDecoding.h"
#include "platform/runtime/TextToFloat.h"

namespace kurlo {

namespace {

// Six decimals of a day are steps of 0.0864 seconds.
std::string Fixed6(double value) { return FixedText(value, 6); }

// The filter codes of the AAVSO's list of bands, which FILTER must be one of.
constexpr std::string_view AavsoFilters[] = {"U",  "B",  "V",  "R",   "I",   "J",     "H",     "K",  "TG", "TB", "TR", "CV",
                                             "CR", "SZ", "SU", "SG",  "SR",  "SI",    "STU",   "STV", "STB", "STY", "STHBW",
                                             "STHBN", "MA", "MB", "MI", "ZS", "Y", "HA", "HAC", "O", "RJ", "IJ"};

// A band's filter code: a list's C (c) is CV, any other name a code of the list in any case, written
// as the list writes it; empty for a band with no code (Vis. is a visual estimate's).
std::string AavsoFilter(const std::u16string& name) {
  // C and c are mapped to CV before the list is searched.
  if (name == u"C" || name == u"c") return "CV";
  std::string code;
  for (char16_t c : name) {
    // Any non-ASCII character means the band has no code.
    if (c > 0x7F) return {};
    // ASCII letters are upper-cased, so "tg" matches TG; a name such as "Vis." matches nothing and
    // gives an empty code.
    code += static_cast<char>(c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c);
  }
  return std::find(std::begin(AavsoFilters), std::end(AavsoFilters), code) != std::end(AavsoFilters) ? code : std::string();
}

std::string UtText(std::int64_t utSeconds) {
  using namespace std::chrono;
  const sys_seconds time{seconds{utSeconds}};
  // floor, not truncation, puts a time before 1970 on the previous day with a non-negative time of
  // day: −1 s gives 1969-12-31T23:59:59.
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

TMessage LinePrefix(const TExploreObservation& observation) {
  // Line is counted from 0 and shown from 1.
  return Translatable("DecodeBlock", "Line %1: ").Arg(std::int64_t{observation.Line} + 1);
}

TMessage LineError(const TExploreObservation& observation, TMessage what) {
  return TMessage::Joined(LinePrefix(observation), std::move(what));
}

// What keeps `name` from standing as an AAVSO field: ASCII without the delimiter, not beginning
// with # (a data line that does would read as a comment), 1 to `limit` characters. `field` is the
// field's name, capitalised as within a sentence ("the observer code").
TMessage AavsoNameProblem(std::u16string_view name, const TMessage& field, std::size_t limit) {
  // The checks run in order: characters, then length, then the leading #. The first problem found
  // is returned, and an empty message means there is none.
  for (char16_t c : name)
    if (c < 32 || c > 126 || c == u',')
      return Translatable("ObservationExport", "%1 \"%2\" cannot be written in an AAVSO file (ASCII without commas)")
          .Arg(field)
          .Arg(ToUtf8(name));
  if (name.empty() || name.size() > limit)
    return Translatable("ObservationExport", "%1 \"%2\" must have 1 to %3 characters in an AAVSO file")
        .Arg(field)
        .Arg(ToUtf8(name))
        .Arg(static_cast<std::int64_t>(limit));
  if (name.front() == u'#')
    return Translatable("ObservationExport", "%1 \"%2\" cannot begin with # in an AAVSO file (a line that does is a comment)")
        .Arg(field)
        .Arg(ToUtf8(name));
  return {};
}

std::string AavsoName(const TExploreObservation& observation, std::u16string_view name, const TMessage& field,
                      std::size_t limit) {
  TMessage problem = AavsoNameProblem(name, field, limit);
  // The error carries the observation's line number.
  if (!problem.Empty()) throw EConvertError(LineError(observation, std::move(problem)));
  return ToUtf8(name);
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The magnitude field's number as the line writes it, when it is a plain decimal number: an
// optional sign, digits, and no point or a point with digits after it. A + is left out.
std::optional<std::string> PlainDecimal(std::u16string_view text) {
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  std::string plain;
  // A minus sign is kept and a plus dropped: "+12.30" gives "12.30".
  if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) {
    if (text.front() == u'-') plain += '-';
    text.remove_prefix(1);
  }
  std::size_t digits = 0;
  while (digits < text.size() && IsDigit(text[digits])) ++digits;
  if (digits == 0) return std::nullopt;
  if (digits < text.size()) {
    // A point needs digits after it, so "12." is refused; "-.5" already failed for having no
    // digits before the point.
    if (text[digits] != u'.' || digits + 1 == text.size()) return std::nullopt;
    for (std::size_t i = digits + 1; i < text.size(); ++i)
      if (!IsDigit(text[i])) return std::nullopt;
  }
  // Only ASCII digits and at most one point remain, so narrowing each char16_t to char loses
  // nothing.
  for (char16_t c : text) plain += static_cast<char>(c);
  return plain;
}

std::string MagnitudeText(const TExploreObservation& observation, const TListLineText& lines) {
  if (lines) {
    try {
      const std::u16string_view line = lines(observation.Line);
      TObservationFields fields;
      TakeObservationFields(line, fields);
      std::size_t position = 0;
      TColor color = clBlack;
      if (!line.empty() && FilterColor(fields.Magnitude(), position, color)) {
        const std::u16string_view number = fields.Magnitude().substr(0, position - 1);
        // The line's own text is used only when it reads back as exactly the stored magnitude, so
        // written digits such as a trailing zero survive (12.30, not 12.3). Otherwise the code
        // falls back to the shortest text.
        if (std::optional<std::string> plain = PlainDecimal(number); plain && TextToFloat(number) == observation.Magnitude)
          return *plain;
      }
    } catch (const Exception&) {
      // The line now reads otherwise (a followed list written anew): the number stands.
    }
  }
  return ShortestText(observation.Magnitude);
}

}  // namespace

void WriteObservationsCsv(std::ostream& out, const TObservationSet& set,
                          std::span<const TExploreObservation> observations,
                          const std::optional<TSkyPosition>& star, const TListLineText& lines) {
  out << ObservationCsvHeader << '\n';
  for (const TExploreObservation& observation : observations) {
    const double jd = JulianDateOf(observation.UtSeconds);
    std::string hjd, bjd;
    if (star) {
      try {
        // Errors from the time-scale conversion get the line prefix and are rethrown. Without a
        // star position, the hjd and bjd columns stay empty.
        const TTimeScales scales = TimeScalesOf(jd, *star);
        hjd = Fixed6(scales.HjdUtc);
        bjd = Fixed6(scales.BjdTdb);
      } catch (Exception& e) {
        e.PrependMessage(LinePrefix(observation));
        throw;
      }
    }
    // Only observations from list 0 get the line source; the others write their stored magnitude.
    // Line numbers are written counting from 1.
    out << observation.Line + 1 << ',' << UtText(observation.UtSeconds) << ',' << Fixed6(jd) << ',' << hjd << ','
        << bjd << ',' << (observation.FainterThan ? "<" : "") << MagnitudeText(observation, observation.List == 0 ? lines : TListLineText{}) << ','
        << CsvField(ToUtf8(set.Bands()[observation.Band].Name)) << ','
        << CsvField(ToUtf8(set.Stars()[observation.Star].Name)) << ','
        << CsvField(ToUtf8(set.Observers()[observation.Observer].Name)) << ','
        << (std::isnan(observation.Error) ? std::string() : ShortestText(observation.Error)) << ','
        << CsvField(ToUtf8(set.ListName(observation.List))) << '\n';
  }
}

void WriteObservationsAavso(std::ostream& out, const TObservationSet& set,
                            std::span<const TExploreObservation> observations, const TAavsoHeader& header,
                            const TListLineText& lines) {
  // The checks up to the header run before anything is written, so a failure there leaves `out`
  // untouched. Later per-observation checks throw after earlier lines have been written.
  if (observations.empty())
    throw EConvertError(Translatable("ObservationExport", "There are no observations to write"));
  if (std::find(std::begin(AavsoObservationTypes), std::end(AavsoObservationTypes), header.ObservationType) ==
      std::end(AavsoObservationTypes))
    throw EConvertError(
        Translatable("ObservationExport", "the observation type \"%1\" is none of CCD, DSLR and PEP").Arg(header.ObservationType));
  const std::uint32_t observer = observations.front().Observer;
  for (const TExploreObservation& observation : observations)
    if (observation.Observer != observer)
      throw EConvertError(LineError(observation, Translatable("ObservationExport",
                                                              "an AAVSO file holds one observer's observations; this "
                                                              "line is \"%1\"'s, the first is \"%2\"'s")
                                                     .Arg(ToUtf8(set.Observers()[observation.Observer].Name))
                                                     .Arg(ToUtf8(set.Observers()[observer].Name))));
  // The observer code passes the same name checks as a star name, with 1 to 30 characters.
  const std::string code = AavsoName(observations.front(), set.Observers()[observer].Name,
                                     Translatable("ObservationExport", "the observer code"), 30);
  // The name each star of the list is reported under, found once.
  std::vector<std::optional<std::u16string>> starIds(set.Stars().size());
  out << "#TYPE=Extended\n#OBSCODE=" << code << "\n#SOFTWARE=" << header.Software << "\n#DELIM=,\n#DATE=JD\n#OBSTYPE="
      << header.ObservationType << "\n#NAME,DATE,MAG,MERR,FILT,TRANS,MTYPE,CNAME,CMAG,KNAME,KMAG,AIRMASS,GROUP,CHART,NOTES\n";
  for (const TExploreObservation& observation : observations) {
    std::string magnitude = MagnitudeText(observation, observation.List == 0 ? lines : TListLineText{});
    // An exponent form, or an empty text from a failed conversion, cannot be written in the field.
    if (magnitude.find_first_of("eE") != std::string::npos || magnitude.empty())
      throw EConvertError(LineError(
          observation,
          Translatable("ObservationExport", "the magnitude %1 cannot be written in an AAVSO file").Arg(magnitude)));
    if (magnitude.find('.') == std::string::npos) magnitude += ".0";   // the format asks for a decimal point
    // A fainter-than estimate is the magnitude with "<" before it, within the field's 8 characters.
    if (observation.FainterThan) magnitude.insert(0, 1, '<');
    // The length is counted after the "<" is added: "<12.345" has 7 characters, while "<-12.3456"
    // has 9 and is refused.
    if (magnitude.size() > 8)
      throw EConvertError(LineError(
          observation,
          Translatable("ObservationExport", "the magnitude %1 is longer than the 8 characters of an AAVSO file")
              .Arg(magnitude)));
    const TBand& band = set.Bands()[observation.Band];
    const std::string filter = AavsoFilter(band.Name);
    if (filter.empty())
      throw EConvertError(LineError(observation, Translatable("ObservationExport",
                                                              "the band \"%1\" has no AAVSO filter code, which an "
                                                              "AAVSO Extended file needs (U, B, V, R, I, TG, CV, …)")
                                                     .Arg(ToUtf8(band.Name))));
    // This is a reference into the cache, so each star index has its name chosen only once.
    std::optional<std::u16string>& starId = starIds[observation.Star];
    if (!starId) {
      const std::u16string& name = set.Stars()[observation.Star].Name;
      // The header's StarId replaces only the name of the star equal to header.ListStar; every
      // other star uses AavsoStarName.
      starId = !header.StarId.empty() && name == header.ListStar ? header.StarId : AavsoStarName(name);
    }
    // The star name is checked on every line, so an error names the first line of that star.
    out << AavsoName(observation, *starId, Translatable("ObservationExport", "the star name"), 30) << ','
        << Fixed6(JulianDateOf(observation.UtSeconds)) << ',' << magnitude << ','
        << (std::isnan(observation.Error) ? std::string("na") : ShortestText(observation.Error)) << ',' << filter
        << ",NO,STD,na,na,na,na,na,na,na,na\n";
  }
}

TMessage AavsoStarIdProblem(std::u16string_view name) {
  // These are the same checks and 30-character limit the export applies to each star name, so a
  // name can be tested before writing.
  return AavsoNameProblem(name, Translatable("ObservationExport", "the star name"), 30);
}

std::vector<std::uint32_t> ObserversOf(std::span<const TExploreObservation> observations) {
  std::vector<std::uint32_t> observers;
  std::vector<bool> seen;
  for (const TExploreObservation& observation : observations) {
    // seen grows to cover the highest observer index met so far.
    if (observation.Observer >= seen.size()) seen.resize(observation.Observer + 1);
    if (seen[observation.Observer]) continue;
    seen[observation.Observer] = true;
    // Observers are listed in order of first appearance: 3, 1, 3 gives {3, 1}.
    observers.push_back(observation.Observer);
  }
  return observers;
}

}  // namespace kurlo
