// SPDX-License-Identifier: GPL-3.0-or-later
// The named-column CSV reader on arbitrary input: the first line is a column choice (as
// --columns gives it; a malformed one is refused with EColumnChoiceError and the table is read
// without), the rest the table. After the header (the first line neither blank nor a '#'
// comment), every line not blank is one record or one fault, and the record rules hold
// (FormatReadCheck.h). Only the column choice's refusals escape.
#include <optional>

#include "data/CsvTableReader.h"
#include "fuzz/FormatReadCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kurlo;
  std::vector<std::u16string> lines = fuzz::InputLines(data, size);
  std::optional<TColumnChoice> choice;
  if (!lines.empty()) {
    try {
      choice = ParseColumnChoice(ToUtf8(lines.front()));
    } catch (const EColumnChoiceError& e) {
      if (e.Message().empty()) fuzz::Fail("a refused column choice without a message");
    }
    lines.front().clear();  // the table's lines keep their indices
  }
  TCsvTableReader reader(choice ? &*choice : nullptr);
  fuzz::CheckTableRows(reader, lines, true);
  fuzz::ReadDetected(lines, choice ? &*choice : nullptr);
  return 0;
}
