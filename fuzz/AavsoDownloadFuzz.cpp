// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of an AAVSO download on arbitrary lines: after the header (the first line not blank), every
// line not blank is one record or one fault, and the record rules hold (FormatReadCheck.h).
// Only the refusal of a header without the columns needed escapes.
#include "data/AavsoDownloadReader.h"
#include "fuzz/FormatReadCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kurlo;
  const std::vector<std::u16string> lines = fuzz::InputLines(data, size);
  TAavsoDownloadReader reader;
  if (fuzz::Feed(reader, lines)) {
    const std::size_t header = fuzz::HeaderIndex(lines, false);
    const bool tabs = header < lines.size() && HeaderDelimiter(lines[header]) == u'\t';
    fuzz::CheckRows(reader.Read(), lines.size(),
                    [&](std::size_t i) { return i > header && !fuzz::BlankLine(lines[i], tabs); });
  }
  fuzz::ReadDetected(lines, nullptr);
  return 0;
}
