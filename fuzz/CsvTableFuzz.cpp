// SPDX-License-Identifier: GPL-3.0-or-later
// The named-column CSV reader on arbitrary input: the first line is a column choice (as
// --columns gives it; a malformed one is refused with EColumnSpecError and the table is read
// without), the rest the table. After the header (the first line neither blank nor a '#'
// comment), every line not blank is one record or one fault, and the record rules hold
// (FormatReadCheck.h). Only the column choice's refusals escape.
#include <optional>

#include "data/CsvTableReader.h"
#include "fuzz/FormatReadCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kurlo;
  std::vector<std::u16string> lines = fuzz::InputLines(data, size);
  std::optional<TColumnSpec> spec;
  if (!lines.empty()) {
    try {
      spec = ParseColumnSpec(ToUtf8(lines.front()));
    } catch (const EColumnSpecError& e) {
      if (e.Message().empty()) fuzz::Fail("a refused column choice without a message");
    }
    lines.front().clear();  // the table's lines keep their indices
  }
  TCsvTableReader reader(spec ? &*spec : nullptr);
  if (fuzz::Feed(reader, lines)) {
    const std::size_t header = fuzz::HeaderIndex(lines, true);
    const bool tabs = header < lines.size() && HeaderDelimiter(lines[header]) == u'\t';
    fuzz::CheckRows(reader.Read(), lines.size(),
                    [&](std::size_t i) { return i > header && !fuzz::BlankLine(lines[i], tabs); });
  }
  fuzz::ReadDetected(lines, spec ? &*spec : nullptr);
  return 0;
}
