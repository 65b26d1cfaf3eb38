// SPDX-License-Identifier: GPL-3.0-or-later
// What the reader of each observation format shares: it is given the file's lines one at a time,
// in order, and fills a TFormatRead; and the reading of the fields every format has (a time, a
// magnitude with its '<', an error, a band), each giving a fault's reason instead of throwing.
//
// The records grow in steps; before each step the memory it takes is asked of the system
// (RequireMemory, as File asks before loading a list), so that a huge table is refused with
// EOutOfMemory instead of driving the machine into swapping.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/ObservationRecord.h"

namespace kurlo {

class TFormatReader {
public:
  virtual ~TFormatReader() = default;
  // The file's next line (its line end removed), `index` its 0-based index.
  virtual void Take(std::u16string_view line, std::uint32_t index) = 0;
  // What has been read so far; complete after the last line.
  TFormatRead& Read() { return Read_; }
  // The rows the file will likely give (from its size): room for them is taken at once, so that
  // the records need not move as they grow. Throws EOutOfMemory as NewRecord does.
  void ExpectRows(std::size_t rows);

protected:
  explicit TFormatReader(TFileFormat format) { Read_.Format = format; }
  // A new record at the end, for the row on `line`.
  TObservationRecord& NewRecord(std::uint32_t line);
  // Drops the last record (its row turned out bad) and keeps the fault instead.
  void DropRecord(std::uint32_t line, TRowReason reason, std::string argument);
  void Fault(std::uint32_t line, TRowReason reason, std::string argument);

  TFormatRead Read_;
};

// A field's text for a fault's argument: UTF-8, cut to 40 characters.
std::string FaultText(std::u16string_view field);

// A number in the notation of TextToFloat, whatever the locale; false when it is not one.
bool ReadNumber(std::u16string_view text, double& value);

// The magnitude field into the record: "<13.5" is a fainter-than estimate of 13.5, and
// MagnitudeText is the digits without the '<'. Returns the reason when the field is not a
// magnitude (BadMagnitude) or is empty or "na" (MissingField).
std::optional<TRowReason> ReadMagnitude(std::u16string_view field, TObservationRecord& record);
// The error field into the record: empty or "na" is no error (NaN), and so is 0, which gives no
// weight to compute with. A negative error or a text that is not a number is BadError.
std::optional<TRowReason> ReadError(std::u16string_view field, TObservationRecord& record);
// A band's short name as the file gives it ("V", "Vis.", "TG"), blanks dropped; "?" for an empty
// field or "na".
std::string BandName(std::u16string_view field);
void AssignBandName(std::string& band, std::u16string_view field);
// The text as UTF-8 into `out` (ToUtf8, without a temporary for the usual ASCII name).
void AssignUtf8(std::string& out, std::u16string_view text);

}  // namespace kurlo
