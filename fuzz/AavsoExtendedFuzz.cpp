// SPDX-License-Identifier: GPL-3.0-or-later
// The AAVSO Extended reader on arbitrary lines: every line neither blank nor beginning with '#'
// is one record or one fault, and the record rules hold (FormatReadCheck.h). Only the tool's
// errors escape: none is expected at all, a bad line being a fault.
#include "data/AavsoExtendedReader.h"
#include "fuzz/FormatReadCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kurlo;
  const std::vector<std::u16string> lines = fuzz::InputLines(data, size);
  TAavsoExtendedReader reader;
  if (!fuzz::Feed(reader, lines)) fuzz::Fail("the reader refused a header it has none of");
  fuzz::CheckRows(reader.Read(), lines.size(), [&](std::size_t i) {
    const std::size_t first = lines[i].find_first_not_of(u" \t\r");
    return first != std::u16string::npos && lines[i][first] != u'#';
  });
  fuzz::ReadDetected(lines, nullptr);
  return 0;
}
