// SPDX-License-Identifier: GPL-3.0-or-later
// The C-Munipack reader on arbitrary lines: after the header (the first line not blank) and
// its information line, every line not blank is one record or one fault, and the record rules
// hold (FormatReadCheck.h). Only the refusal of a header without the columns needed escapes.
#include "data/MunipackReader.h"
#include "fuzz/FormatReadCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kurlo;
  const std::vector<std::u16string> lines = fuzz::InputLines(data, size);
  TMunipackReader reader;
  if (fuzz::Feed(reader, lines)) {
    const std::size_t header = fuzz::HeaderIndex(lines, false);
    std::size_t information = lines.size();  // the first line after the header not blank
    for (std::size_t i = header + 1; i < lines.size() && information == lines.size(); ++i)
      if (!fuzz::BlankLine(lines[i], true)) information = i;
    const bool tabs = header < lines.size() && HeaderDelimiter(lines[header]) == u'\t';
    const TFormatRead& read = reader.Read();
    // The information line is a row when it begins with a number's first character.
    const auto numberFirst = [&](std::size_t i) {
      const std::size_t first = lines[i].find_first_not_of(u" \t");
      return first != std::u16string::npos && std::u16string_view(u"0123456789+-.").find(lines[i][first]) != std::u16string_view::npos;
    };
    fuzz::CheckRows(read, lines.size(), [&](std::size_t i) {
      return i > header && (i != information || numberFirst(i)) && !fuzz::BlankLine(lines[i], tabs);
    });
  }
  fuzz::ReadDetected(lines, nullptr);
  return 0;
}
