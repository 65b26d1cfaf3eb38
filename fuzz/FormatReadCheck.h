// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets of the observation-file readers check on any input: every row line is
// read as exactly one record or one fault, in line order, and no other line gives a record; a
// record holds finite numbers, its magnitude text reads back as its magnitude and has no '<',
// its error is none or positive, its band is named; every fault's message can be built. The
// same lines read through the one entry point (detection first) hold to the record rules too.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/ColumnChoice.h"
#include "data/FormatReader.h"
#include "data/ReadObservationFile.h"
#include "data/RowFaultMessage.h"
#include "data/TableFields.h"
#include "fuzz/FuzzCheck.h"
#include "platform/runtime/TextDecoding.h"
#include "platform/runtime/TextToFloat.h"

namespace kurlo::fuzz {

// The input's lines: split at LF, CRs dropped, each decoded as a file's line is.
inline std::vector<std::u16string> InputLines(const std::uint8_t* data, std::size_t size) {
  std::vector<std::u16string> lines;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t lf = std::min(bytes.find('\n', start), bytes.size());
    std::string line(bytes.substr(start, lf - start));
    std::erase(line, '\r');
    DecodeLineBytes(line, lines.emplace_back());
    start = lf + 1;
  }
  return lines;
}

// Only blanks: spaces and CRs, and tabs unless the tab separates the fields.
inline bool BlankLine(std::u16string_view line, bool tabSeparates) {
  for (char16_t c : line)
    if (c != u' ' && c != u'\r' && (tabSeparates || c != u'\t')) return false;
  return true;
}

inline void CheckRecord(const TObservationRecord& r) {
  if (!std::isfinite(r.Time) || !std::isfinite(r.Magnitude)) Fail("a record's time or magnitude is not finite");
  if (r.MagnitudeText.empty() || r.MagnitudeText.find('<') != std::string::npos)
    Fail("a record's magnitude text is empty or holds '<'");
  const std::u16string text(r.MagnitudeText.begin(), r.MagnitudeText.end());
  if (TextToFloat(text) != r.Magnitude) Fail("a record's magnitude text does not read back as its magnitude");
  if (!std::isnan(r.Error) && !(r.Error > 0 && std::isfinite(r.Error))) Fail("an error that is neither none nor positive");
  if (r.Band.empty()) Fail("a record without a band name");
}

inline void CheckRecordsAndFaults(const TFormatRead& read, std::size_t lineCount) {
  for (const TObservationRecord& r : read.Records) CheckRecord(r);
  for (std::size_t i = 0; i < read.Records.size(); ++i)
    if (read.Records[i].Line >= lineCount || (i > 0 && read.Records[i].Line <= read.Records[i - 1].Line))
      Fail("records out of line order or beyond the lines");
  for (std::size_t i = 0; i < read.Faults.size(); ++i) {
    if (read.Faults[i].Line >= lineCount || (i > 0 && read.Faults[i].Line <= read.Faults[i - 1].Line))
      Fail("faults out of line order or beyond the lines");
    if (RowFaultMessage(read.Faults[i]).Text().empty()) Fail("a fault without a message");
  }
}

// Every line for which isRow holds is one record or one fault; a record stands only on such a
// line; a fault may also stand on another line (a parameter of the file).
inline void CheckRows(const TFormatRead& read, std::size_t lineCount, const std::function<bool(std::size_t)>& isRow) {
  CheckRecordsAndFaults(read, lineCount);
  std::size_t r = 0, f = 0;
  for (std::size_t line = 0; line < lineCount; ++line) {
    const bool record = r < read.Records.size() && read.Records[r].Line == line;
    const bool fault = f < read.Faults.size() && read.Faults[f].Line == line;
    if (record && fault) Fail("a line is both a record and a fault");
    if (record && !isRow(line)) Fail("a record on a line that is no row");
    if (isRow(line) && !record && !fault) Fail("a row neither read nor a fault");
    r += record;
    f += fault;
  }
}

// The lines through a reader; false when its header was refused (EColumnChoiceError).
inline bool Feed(TFormatReader& reader, const std::vector<std::u16string>& lines) {
  try {
    for (std::size_t i = 0; i < lines.size(); ++i) reader.Take(lines[i], static_cast<std::uint32_t>(i));
  } catch (const EColumnChoiceError&) {
    return false;
  }
  return true;
}

// The lines through detection and the entry point.
inline void ReadDetected(const std::vector<std::u16string>& lines, const TColumnChoice* choice) {
  const std::vector<std::u16string_view> views(lines.begin(), lines.end());
  try {
    CheckRecordsAndFaults(ReadObservationFile(views, choice), lines.size());
  } catch (const EColumnChoiceError&) {
  }
}

// The index of the header of a table: the first line neither blank nor, where comments may
// precede it, a '#' comment; lines.size() when there is none.
inline std::size_t HeaderIndex(const std::vector<std::u16string>& lines, bool comments) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (BlankLine(lines[i], false)) continue;
    const std::size_t first = lines[i].find_first_not_of(u" \t\r");
    if (comments && lines[i][first] == u'#') continue;
    return i;
  }
  return lines.size();
}


// A table reader's rows on the lines: after the header (HeaderIndex), every line not blank, where
// a tab is no blank when the header is tab-separated; notRow, if given, takes out more lines.
// Nothing is checked when the reader refused the header.
inline void CheckTableRows(TFormatReader& reader, const std::vector<std::u16string>& lines, bool comments,
                           const std::function<bool(std::size_t line)>& notRow = {}) {
  if (!Feed(reader, lines)) return;
  const std::size_t header = HeaderIndex(lines, comments);
  const bool tabs = header < lines.size() && HeaderDelimiter(lines[header]) == u'\t';
  CheckRows(reader.Read(), lines.size(), [&](std::size_t i) {
    return i > header && !BlankLine(lines[i], tabs) && !(notRow && notRow(i));
  });
}

}  // namespace kurlo::fuzz
