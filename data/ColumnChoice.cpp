// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/ColumnChoice.h"

#include <utility>

namespace kurlo {

namespace {

// Only spaces and tabs, and only at the ends.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Wraps a key, item or value in single quotes for the messages.
std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

TColumnChoice ParseColumnChoice(std::string_view text) {
  TColumnChoice choice;
  // Blank input is rejected here; otherwise the loop would report an empty item as not of the form
  // key=column.
  if (Trimmed(text).empty())
    throw EColumnChoiceError(Translatable("ColumnChoice", "The column choice is empty; give it as time=JD,mag=Magnitude"));
  std::size_t start = 0;
  // Using <= yields the text after the last comma as one more item, even when empty: "time=JD,"
  // ends with an empty item and throws.
  while (start <= text.size()) {
    // std::min turns npos into the text's end, so the last item runs to it.
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view item = Trimmed(text.substr(start, comma - start));
    start = comma + 1;
    // Split at the first '=': "mag=a=b" gives key mag and column a=b.
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos)
      throw EColumnChoiceError(
          Translatable("ColumnChoice", "%1 in the column choice is not of the form key=column").Arg(Quoted(item)));
    const std::string_view key = Trimmed(item.substr(0, equals));
    const std::string_view value = Trimmed(item.substr(equals + 1));
    if (value.empty())
      throw EColumnChoiceError(Translatable("ColumnChoice", "%1 in the column choice names no column").Arg(Quoted(item)));
    // Keys and time-scale values are matched exactly, with case: "HJD" is refused.
    if (key == "time-scale") {
      if (choice.TimeScale)
        throw EColumnChoiceError(Translatable("ColumnChoice", "%1 is given twice in the column choice").Arg(Quoted(key)));
      if (value == "jd") choice.TimeScale = TChoiceTimeScale::Jd;
      else if (value == "hjd") choice.TimeScale = TChoiceTimeScale::Hjd;
      else if (value == "bjd") choice.TimeScale = TChoiceTimeScale::Bjd;
      else if (value == "iso") choice.TimeScale = TChoiceTimeScale::Iso;
      else
        throw EColumnChoiceError(
            Translatable("ColumnChoice", "time-scale must be jd, hjd, bjd or iso, not %1").Arg(Quoted(value)));
      // A time scale has no column slot, so the lookup below is skipped.
      continue;
    }
    std::optional<std::string>* slot = key == "time"       ? &choice.Time
                                       : key == "mag"      ? &choice.Magnitude
                                       : key == "err"      ? &choice.Error
                                       : key == "band"     ? &choice.Band
                                       : key == "observer" ? &choice.Observer
                                       : key == "star"     ? &choice.Star
                                                           : nullptr;
    if (!slot)
      throw EColumnChoiceError(Translatable("ColumnChoice", "%1 is not a column key; the keys are time, mag, err, band, "
                                                        "observer, star and time-scale")
                                 .Arg(Quoted(key)));
    // Empty values were refused above, so a set slot can only come from an earlier item with the
    // same key.
    if (*slot)
      throw EColumnChoiceError(Translatable("ColumnChoice", "%1 is given twice in the column choice").Arg(Quoted(key)));
    *slot = std::string(value);
  }
  return choice;
}

// Keys are written in the array's order, then time-scale, so equal choices give equal texts.
std::string ColumnChoiceText(const TColumnChoice& choice) {
  std::string text;
  const auto add = [&text](const char* key, std::string_view value) {
    // Commas go only between items, so a choice naming nothing gives an empty string.
    if (!text.empty()) text += ',';
    text.append(key).append("=").append(value);
  };
  const std::pair<const char*, const std::optional<std::string>*> columns[] = {
      {"time", &choice.Time},   {"mag", &choice.Magnitude},       {"err", &choice.Error},
      {"band", &choice.Band},   {"observer", &choice.Observer},   {"star", &choice.Star}};
  for (const auto& [key, value] : columns)
    if (*value) add(key, **value);
  if (choice.TimeScale) {
    // All four scales are handled, each written with the word the parser reads.
    switch (*choice.TimeScale) {
      case TChoiceTimeScale::Jd: add("time-scale", "jd"); break;
      case TChoiceTimeScale::Hjd: add("time-scale", "hjd"); break;
      case TChoiceTimeScale::Bjd: add("time-scale", "bjd"); break;
      case TChoiceTimeScale::Iso: add("time-scale", "iso"); break;
    }
  }
  return text;
}

}  // namespace kurlo
