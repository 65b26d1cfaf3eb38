// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/TableReader.h"

#include <algorithm>

#include "data/IsoDateTime.h"
#include "platform/runtime/TextDecoding.h"

namespace kurlo {

namespace {

bool StartsWithName(std::string_view name, std::string_view prefix) {
  if (name.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = name[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

void TTableReader::Take(std::u16string_view line, std::uint32_t index) {
  if (HaveHeader_) {
    if (IsRow(line, index)) TakeRow(line, index);
    return;
  }
  std::size_t first = 0;
  while (first < line.size() && (line[first] == u' ' || line[first] == u'\t' || line[first] == u'\r')) ++first;
  if (first == line.size()) return;
  if (line[first] == u'#' && CommentsBeforeHeader()) return;
  Delimiter_ = HeaderDelimiter(line);
  Fields_.Split(line, Delimiter_);
  Layout_ = Layout(Fields_);
  HaveHeader_ = true;
  Needed_ = static_cast<std::size_t>(std::max(Layout_.Time.Index, Layout_.Magnitude.Index) + 1);
  Limit_ = static_cast<std::size_t>(std::max({Layout_.Time.Index, Layout_.Magnitude.Index, Layout_.Error.Index,
                                              Layout_.Band.Index, Layout_.Observer.Index, Layout_.Star.Index}) +
                                    1);
}

void TTableReader::TakeRow(std::u16string_view line, std::uint32_t index) {
  Fields_.Split(line, Delimiter_, Limit_);
  const std::size_t count = Fields_.Count();
  if (count == 0) return;
  if (count < Needed_) return Fault(index, TRowReason::TooFewFields, std::to_string(count));
  TObservationRecord& record = NewRecord(index);
  const std::u16string_view time = Fields_[static_cast<std::size_t>(Layout_.Time.Index)];
  if (time.empty()) return DropRecord(index, TRowReason::MissingField, Layout_.Time.Name);
  const bool timeRead = Layout_.IsoTime ? IsoDateTimeToJd(time, record.Time) : ReadNumber(time, record.Time);
  if (!timeRead) return DropRecord(index, TRowReason::BadTime, FaultText(time));
  record.Time += Layout_.TimeOffset;
  record.Scale = Layout_.Scale;
  const std::u16string_view magnitude = Fields_[static_cast<std::size_t>(Layout_.Magnitude.Index)];
  if (const std::optional<TRowReason> why = ReadMagnitude(magnitude, record))
    return DropRecord(index, *why, *why == TRowReason::MissingField ? Layout_.Magnitude.Name : FaultText(magnitude));
  if (Layout_.Error.Found()) {
    const std::u16string_view error = Fields_[static_cast<std::size_t>(Layout_.Error.Index)];
    if (const std::optional<TRowReason> why = ReadError(error, record)) return DropRecord(index, *why, FaultText(error));
  }
  if (Layout_.Band.Found())
    AssignBandName(record.Band, Fields_[static_cast<std::size_t>(Layout_.Band.Index)]);
  else
    record.Band = Layout_.FixedBand;
  if (Layout_.Observer.Found()) AssignUtf8(record.Observer, Fields_[static_cast<std::size_t>(Layout_.Observer.Index)]);
  if (Layout_.Star.Found()) AssignUtf8(record.Star, Fields_[static_cast<std::size_t>(Layout_.Star.Index)]);
}

TTableColumn TTableReader::Find(const TTableFields& header, std::initializer_list<std::u16string_view> names) {
  for (std::u16string_view name : names)
    for (std::size_t i = 0; i < header.Count(); ++i)
      if (SameName(header[i], name)) return {static_cast<int>(i), ToUtf8(header[i])};
  return {};
}

TTableColumn TTableReader::Named(const TTableFields& header, const std::string& name, const char* key) {
  for (std::size_t i = 0; i < header.Count(); ++i)
    if (ToUtf8(header[i]) == name) return {static_cast<int>(i), name};
  const std::u16string wide = Wide(name);
  const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 128; });
  if (ascii)
    for (std::size_t i = 0; i < header.Count(); ++i)
      if (SameName(header[i], wide)) return {static_cast<int>(i), ToUtf8(header[i])};
  throw EColumnChoiceError(Translatable("TableReader", "The column \"%1\" chosen for %2 is not in the file's header")
                             .Arg(name)
                             .Arg(std::string(key)));
}

TTableColumn TTableReader::Choose(const TTableFields& header, const std::optional<std::string>& named,
                                  const char* key, std::initializer_list<std::u16string_view> names) const {
  if (named) return Named(header, *named, key);
  return Find(header, names);
}

std::u16string TTableReader::Wide(const std::string& text) {
  std::u16string wide;
  DecodeLineBytes(text, wide);
  return wide;
}

void TTableReader::ChooseTimeScale(TTableLayout& layout) const {
  if (Columns_ && Columns_->TimeScale) {
    layout.IsoTime = *Columns_->TimeScale == TChoiceTimeScale::Iso;
    layout.Scale = *Columns_->TimeScale == TChoiceTimeScale::Hjd   ? TRecordTimeScale::HjdUtc
                   : *Columns_->TimeScale == TChoiceTimeScale::Bjd ? TRecordTimeScale::BjdTdb
                                                              : TRecordTimeScale::JdUtc;
    return;
  }
  if (Columns_ && Columns_->Time) return;  // a time column chosen by name is a JD(UTC) unless said otherwise
  if (StartsWithName(layout.Time.Name, "HJD")) layout.Scale = TRecordTimeScale::HjdUtc;
  if (StartsWithName(layout.Time.Name, "BJD")) layout.Scale = TRecordTimeScale::BjdTdb;
}

void TTableReader::RequireTimeAndMagnitude(const TTableLayout& layout, const char* timeNames,
                                           const char* magnitudeNames) {
  if (!layout.Time.Found())
    throw EColumnChoiceError(
        Translatable("TableReader", "The file's header has no time column (%1); choose one with time=COLUMN")
            .Arg(std::string(timeNames)));
  if (!layout.Magnitude.Found())
    throw EColumnChoiceError(
        Translatable("TableReader", "The file's header has no magnitude column (%1); choose one with mag=COLUMN")
            .Arg(std::string(magnitudeNames)));
}

}  // namespace kurlo
