// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/AavsoExtendedReader.h"

#include "platform/runtime/TextDecoding.h"

namespace kurlo {

namespace {

constexpr std::size_t FieldCount = 15;
enum : std::size_t { StarId, Date, Magnitude, MagnitudeError, Filter };

std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && (text.front() == u' ' || text.front() == u'\t' || text.front() == u'\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t' || text.back() == u'\r')) text.remove_suffix(1);
  return text;
}

// The parameter's value when the line is "#KEY=value" (blanks around either allowed).
bool Parameter(std::u16string_view line, std::u16string_view key, std::u16string_view& value) {
  line = Trimmed(line);
  if (line.empty() || line.front() != u'#') return false;
  const std::size_t equals = line.find(u'=');
  if (equals == std::u16string_view::npos || !SameName(Trimmed(line.substr(1, equals - 1)), key)) return false;
  value = Trimmed(line.substr(equals + 1));
  return true;
}

}  // namespace

bool TAavsoExtendedReader::IsTypeLine(std::u16string_view line) {
  std::u16string_view value;
  return Parameter(line, u"TYPE", value) && SameName(value, u"EXTENDED");
}

void TAavsoExtendedReader::TakeParameter(std::u16string_view line, std::uint32_t index) {
  std::u16string_view value;
  if (Parameter(line, u"OBSCODE", value)) {
    Observer_ = ToUtf8(value);
  } else if (Parameter(line, u"DELIM", value)) {
    static constexpr struct {
      std::u16string_view Word;
      char16_t Delimiter;
    } Words[] = {{u"comma", u','}, {u"tab", u'\t'}, {u"semicolon", u';'}, {u"semi-colon", u';'},
                 {u"exclamation", u'!'}, {u"pipe", u'|'}};
    for (const auto& word : Words)
      if (SameName(value, word.Word)) {
        Delimiter_ = word.Delimiter;
        return;
      }
    if (value.size() == 1 && value[0] > u' ' && value[0] < 127 && value[0] != u'#')
      Delimiter_ = value[0];
    else
      Fault(index, TRowReason::BadParameter, FaultText(Trimmed(line)));
  } else if (Parameter(line, u"DATE", value)) {
    DateType_.clear();
    if (SameName(value, u"JD")) {
      Scale_ = TRecordTimeScale::JdUtc;
    } else if (SameName(value, u"HJD")) {
      Scale_ = TRecordTimeScale::HjdUtc;
    } else {
      DateType_ = value.empty() ? std::string("(empty)") : FaultText(value);
      Fault(index, TRowReason::UnknownDateType, DateType_);
    }
  }
}

void TAavsoExtendedReader::Take(std::u16string_view line, std::uint32_t index) {
  const std::u16string_view text = Trimmed(line);
  if (text.empty()) return;
  if (text.front() == u'#') return TakeParameter(text, index);
  Fields_.Split(line, Delimiter_);
  if (Fields_.Count() < FieldCount) return Fault(index, TRowReason::TooFewFields, std::to_string(Fields_.Count()));
  if (!DateType_.empty()) return Fault(index, TRowReason::UnknownDateType, DateType_);
  TObservationRecord& record = NewRecord(index);
  const std::u16string_view date = Fields_[Date];
  if (date.empty() || SameName(date, u"na")) return DropRecord(index, TRowReason::MissingField, "DATE");
  if (!ReadNumber(date, record.Time)) return DropRecord(index, TRowReason::BadTime, FaultText(date));
  record.Scale = Scale_;
  if (const std::optional<TRowReason> why = ReadMagnitude(Fields_[Magnitude], record))
    return DropRecord(index, *why, *why == TRowReason::MissingField ? "MAGNITUDE" : FaultText(Fields_[Magnitude]));
  if (const std::optional<TRowReason> why = ReadError(Fields_[MagnitudeError], record))
    return DropRecord(index, *why, FaultText(Fields_[MagnitudeError]));
  record.Band = BandName(Fields_[Filter]);
  record.Observer = Observer_;
  if (!SameName(Fields_[StarId], u"na")) record.Star = ToUtf8(Fields_[StarId]);
}

}  // namespace kurlo
