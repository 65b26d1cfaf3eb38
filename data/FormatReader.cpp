// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/FormatReader.h"

#include <algorithm>
#include <cmath>

#include "data/TableFields.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/MemoryBudget.h"
#include "platform/runtime/TextDecoding.h"
#include "platform/runtime/TextToFloat.h"

namespace kurlo {

namespace {

// Beside the record itself, what its names may take on the heap at worst in a usual file.
constexpr std::size_t HeapPerRecord = 64;
constexpr std::size_t FirstStep = 4096;

bool IsNa(std::u16string_view field) { return field.empty() || SameName(field, u"na"); }

}  // namespace

void TFormatReader::ExpectRows(std::size_t rows) {
  std::vector<TObservationRecord>& records = Read_.Records;
  if (rows <= records.capacity()) return;
  // The vector's old storage lives on while the records move to the new one.
  RequireMemory(rows * (sizeof(TObservationRecord) + HeapPerRecord) + records.capacity() * sizeof(TObservationRecord),
                Translatable("FormatReader", "Reading %1 observations").Arg(FormatCount(rows)));
  records.reserve(rows);
}

TObservationRecord& TFormatReader::NewRecord(std::uint32_t line) {
  std::vector<TObservationRecord>& records = Read_.Records;
  if (records.size() == records.capacity()) [[unlikely]]
    ExpectRows(std::max(FirstStep, records.capacity() * 2));
  TObservationRecord& record = records.emplace_back();
  record.Line = line;
  return record;
}

void TFormatReader::DropRecord(std::uint32_t line, TRowReason reason, std::string argument) {
  Read_.Records.pop_back();
  Fault(line, reason, std::move(argument));
}

void TFormatReader::Fault(std::uint32_t line, TRowReason reason, std::string argument) {
  Read_.Faults.push_back({line, reason, std::move(argument)});
}

std::string FaultText(std::u16string_view field) {
  constexpr std::size_t Limit = 40;
  if (field.size() <= Limit) return ToUtf8(field);
  std::size_t cut = Limit;
  if (field[cut - 1] >= 0xD800 && field[cut - 1] <= 0xDBFF) --cut;  // not half a character
  return ToUtf8(field.substr(0, cut)) + "…";
}

bool ReadNumber(std::u16string_view text, double& value) {
  if (text.empty()) return false;
  try {
    value = TextToFloat(text);
  } catch (const EConvertError&) {
    return false;
  } catch (const EMathError&) {
    return false;
  }
  return std::isfinite(value);
}

std::optional<TRowReason> ReadMagnitude(std::u16string_view field, TObservationRecord& record) {
  if (IsNa(field)) return TRowReason::MissingField;
  record.FainterThan = field.front() == u'<';
  if (record.FainterThan) {
    field.remove_prefix(1);
    while (!field.empty() && field.front() == u' ') field.remove_prefix(1);
  }
  if (!ReadNumber(field, record.Magnitude)) return TRowReason::BadMagnitude;
  while (!field.empty() && field.back() == u' ') field.remove_suffix(1);
  record.MagnitudeText.assign(field.begin(), field.end());  // the number's characters are ASCII
  return std::nullopt;
}

std::optional<TRowReason> ReadError(std::u16string_view field, TObservationRecord& record) {
  if (IsNa(field)) {
    record.Error = std::nan("");
    return std::nullopt;
  }
  double error = 0;
  if (!ReadNumber(field, error) || error < 0) return TRowReason::BadError;
  record.Error = error > 0 ? error : std::nan("");
  return std::nullopt;
}

std::string BandName(std::u16string_view field) {
  std::string band;
  AssignBandName(band, field);
  return band;
}

void AssignBandName(std::string& band, std::u16string_view field) {
  if (IsNa(field))
    band = "?";
  else
    AssignUtf8(band, field);
}

void AssignUtf8(std::string& out, std::u16string_view text) {
  char ascii[64];
  if (text.size() <= sizeof ascii) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] >= 0x80) {
        out = ToUtf8(text);
        return;
      }
      ascii[i] = static_cast<char>(text[i]);
    }
    out.assign(ascii, text.size());
    return;
  }
  out = ToUtf8(text);
}

}  // namespace kurlo
