// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/TablePreview.h"

#include "data/TableFields.h"
#include "platform/runtime/TextDecoding.h"
#include "platform/runtime/TextFile.h"

namespace kurlo {

namespace {

std::vector<std::string> FieldsOf(const TTableFields& fields) {
  std::vector<std::string> out;
  out.reserve(fields.Count());
  for (std::size_t i = 0; i < fields.Count(); ++i) out.push_back(ToUtf8(fields[i]));
  return out;
}

bool Blank(std::u16string_view line) {
  return line.find_first_not_of(u" \t\r") == std::u16string_view::npos;
}

}  // namespace

TTablePreview ReadTablePreview(const std::string& path, std::size_t rows) {
  TTablePreview preview;
  TTextFile file(path);
  std::u16string line;
  TTableFields fields;
  char16_t delimiter = u',';
  bool first = true;
  while (preview.Rows.size() < rows && !file.Eof()) {
    file.ReadLine(line);
    std::u16string_view text = line;
    if (first && text.starts_with(u'\uFEFF')) text.remove_prefix(1);
    first = false;
    if (Blank(text)) continue;
    if (preview.Header.empty()) {
      if (text[text.find_first_not_of(u" \t\r")] == u'#') continue;
      delimiter = HeaderDelimiter(text);
      fields.Split(text, delimiter);
      preview.Header = FieldsOf(fields);
      continue;
    }
    fields.Split(text, delimiter);
    preview.Rows.push_back(FieldsOf(fields));
  }
  return preview;
}

}  // namespace kurlo
