// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/ColumnSpec.h"

namespace kurlo {

namespace {

// Drops spaces and tabs at both ends, leaving inner blanks.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Single quotes around a key, item or value for the error messages.
std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

TColumnSpec ParseColumnSpec(std::string_view text) {
  TColumnSpec spec;
  // Blank input is refused at once, before any item is split.
  if (Trimmed(text).empty())
    throw EColumnSpecError(Translatable("ColumnSpec", "The column choice is empty; give it as time=JD,mag=Magnitude"));
  std::size_t start = 0;
  // The <= runs one more pass for the text after the last comma, so a trailing comma yields an
  // empty item that throws.
  while (start <= text.size()) {
    // Without a further comma, find gives npos and std::min turns it into the text's end.
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view item = Trimmed(text.substr(start, comma - start));
    start = comma + 1;
    // Only the first '=' splits, so later ones stay in the column name.
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos)
      throw EColumnSpecError(
          Translatable("ColumnSpec", "%1 in the column choice is not of the form key=column").Arg(Quoted(item)));
    const std::string_view key = Trimmed(item.substr(0, equals));
    const std::string_view value = Trimmed(item.substr(equals + 1));
    if (value.empty())
      throw EColumnSpecError(Translatable("ColumnSpec", "%1 in the column choice names no column").Arg(Quoted(item)));
    // time-scale words are compared exactly: jd, hjd, bjd or iso in lower case.
    if (key == "time-scale") {
      if (spec.TimeScale)
        throw EColumnSpecError(Translatable("ColumnSpec", "%1 is given twice in the column choice").Arg(Quoted(key)));
      if (value == "jd") spec.TimeScale = TSpecTimeScale::Jd;
      else if (value == "hjd") spec.TimeScale = TSpecTimeScale::Hjd;
      else if (value == "bjd") spec.TimeScale = TSpecTimeScale::Bjd;
      else if (value == "iso") spec.TimeScale = TSpecTimeScale::Iso;
      else
        throw EColumnSpecError(
            Translatable("ColumnSpec", "time-scale must be jd, hjd, bjd or iso, not %1").Arg(Quoted(value)));
      continue;
    }
    // Keys are case-sensitive; an unknown key leaves slot null.
    std::optional<std::string>* slot = key == "time"       ? &spec.Time
                                       : key == "mag"      ? &spec.Magnitude
                                       : key == "err"      ? &spec.Error
                                       : key == "band"     ? &spec.Band
                                       : key == "observer" ? &spec.Observer
                                       : key == "star"     ? &spec.Star
                                                           : nullptr;
    if (!slot)
      throw EColumnSpecError(Translatable("ColumnSpec", "%1 is not a column key; the keys are time, mag, err, band, "
                                                        "observer, star and time-scale")
                                 .Arg(Quoted(key)));
    // An empty value was refused above, so a set slot means the key came twice.
    if (*slot)
      throw EColumnSpecError(Translatable("ColumnSpec", "%1 is given twice in the column choice").Arg(Quoted(key)));
    *slot = std::string(value);
  }
  return spec;
}

}  // namespace kurlo
