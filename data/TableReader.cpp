// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/TableReader.h"

#include <algorithm>

#include "data/IsoDateTime.h"
#include "platform/runtime/ParallelFor.h"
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

namespace {

// Rows read one by one below this many in a batch: a second thread would cost more than it saves.
constexpr std::size_t ParallelRows = 8192;

}  // namespace

void TTableReader::TakeLines(std::span<const std::u16string_view> lines, std::uint32_t first) {
  std::size_t i = 0;
  for (; i < lines.size() && !HaveHeader_; ++i) Take(lines[i], first + static_cast<std::uint32_t>(i));
  if (lines.size() - i < ParallelRows) {
    for (; i < lines.size(); ++i) Take(lines[i], first + static_cast<std::uint32_t>(i));
    return;
  }
  TakeRows(lines.subspan(i), first + static_cast<std::uint32_t>(i));
}

void TTableReader::TakeRows(std::span<const std::u16string_view> lines, std::uint32_t first) {
  const std::size_t n = lines.size();
  Rows_.resize(n);
  for (std::size_t i = 0; i < n; ++i) Rows_[i] = IsRow(lines[i], first + static_cast<std::uint32_t>(i));
  auto& records = Read_.Records;
  const std::size_t base = records.size();
  if (base + n > records.capacity()) ExpectRows(std::max(base + n, records.capacity() * 2));
  records.resize(base + n);
  Outcomes_.resize(n);
  // Each thread has its own copy of the step, and so its own fields.
  struct TStep {
    const TTableReader* Reader;
    std::span<const std::u16string_view> Lines;
    TObservationRecord* Records;
    TRowOutcome* Outcomes;
    const std::uint8_t* Rows;
    std::uint32_t First;
    mutable TTableFields Fields;
    void operator()(std::size_t i) const {
      Records[i].Line = First + static_cast<std::uint32_t>(i);
      Outcomes[i] = Rows[i] ? Reader->ReadRow(Lines[i], Fields, Records[i]) : TRowOutcome{TRowOutcome::TKind::Blank};
    }
  };
  const TParallelOutcome outcome =
      ParallelFor(n, TStep{this, lines, records.data() + base, Outcomes_.data(), Rows_.data(), first, {}}, ParallelRows);
  if (outcome.Error) {
    records.resize(base);
    std::rethrow_exception(outcome.Error);
  }
  // The records moved up over the rows that gave none, in line order, and the faults beside them.
  std::size_t kept = base;
  for (std::size_t i = 0; i < n; ++i) {
    TRowOutcome& row = Outcomes_[i];
    if (row.Kind == TRowOutcome::TKind::Record) {
      if (kept != base + i) records[kept] = std::move(records[base + i]);
      ++kept;
    } else if (row.Kind == TRowOutcome::TKind::Fault) {
      Fault(first + static_cast<std::uint32_t>(i), row.Reason, std::move(row.Argument));
    }
  }
  records.resize(kept);
}

void TTableReader::TakeRow(std::u16string_view line, std::uint32_t index) {
  TObservationRecord& record = NewRecord(index);
  TRowOutcome row = ReadRow(line, Fields_, record);
  if (row.Kind == TRowOutcome::TKind::Record) return;
  Read_.Records.pop_back();
  if (row.Kind == TRowOutcome::TKind::Fault) Fault(index, row.Reason, std::move(row.Argument));
}

TTableReader::TRowOutcome TTableReader::ReadRow(std::u16string_view line, TTableFields& fields,
                                                TObservationRecord& record) const {
  using TKind = TRowOutcome::TKind;
  const auto fault = [](TRowReason reason, std::string argument) {
    return TRowOutcome{TKind::Fault, reason, std::move(argument)};
  };
  fields.Split(line, Delimiter_, Limit_);
  const std::size_t count = fields.Count();
  if (count == 0) return {TKind::Blank};
  if (count < Needed_) return fault(TRowReason::TooFewFields, std::to_string(count));
  const std::u16string_view time = fields[static_cast<std::size_t>(Layout_.Time.Index)];
  if (time.empty()) return fault(TRowReason::MissingField, Layout_.Time.Name);
  const bool timeRead = Layout_.IsoTime ? IsoDateTimeToJd(time, record.Time) : ReadNumber(time, record.Time);
  if (!timeRead) return fault(TRowReason::BadTime, FaultText(time));
  record.Time += Layout_.TimeOffset;
  record.Scale = Layout_.Scale;
  const std::u16string_view magnitude = fields[static_cast<std::size_t>(Layout_.Magnitude.Index)];
  if (const std::optional<TRowReason> why = ReadMagnitude(magnitude, record))
    return fault(*why, *why == TRowReason::MissingField ? Layout_.Magnitude.Name : FaultText(magnitude));
  if (Layout_.Error.Found()) {
    const std::u16string_view error = fields[static_cast<std::size_t>(Layout_.Error.Index)];
    if (const std::optional<TRowReason> why = ReadError(error, record)) return fault(*why, FaultText(error));
  }
  if (Layout_.Band.Found())
    AssignBandName(record.Band, fields[static_cast<std::size_t>(Layout_.Band.Index)]);
  else
    record.Band = Layout_.FixedBand;
  if (Layout_.Observer.Found()) AssignUtf8(record.Observer, fields[static_cast<std::size_t>(Layout_.Observer.Index)]);
  if (Layout_.Star.Found()) AssignUtf8(record.Star, fields[static_cast<std::size_t>(Layout_.Star.Index)]);
  return {TKind::Record};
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
