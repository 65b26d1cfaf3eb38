// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/FileFormat.h"

#include "data/AavsoDownloadReader.h"
#include "data/AavsoExtendedReader.h"
#include "data/AstroImageJReader.h"
#include "data/CsvTableReader.h"
#include "data/MunipackReader.h"
#include "data/TableFields.h"

namespace kurlo {

namespace {

bool IsBlank(std::u16string_view line) {
  for (char16_t c : line)
    if (c != u' ' && c != u'\t' && c != u'\r') return false;
  return true;
}

std::u16string_view WithoutLeadingBlanks(std::u16string_view line) {
  while (!line.empty() && (line.front() == u' ' || line.front() == u'\t')) line.remove_prefix(1);
  return line;
}

bool HasNumber(const TTableFields& fields) {
  for (std::size_t i = 0; i < fields.Count(); ++i) {
    double value = 0;
    if (ReadNumber(fields[i], value)) return true;
  }
  return false;
}

}  // namespace

TFileFormat DetectFileFormat(std::span<const std::u16string_view> firstLines, const TColumnChoice* choice) {
  for (std::u16string_view line : firstLines)
    if (TAavsoExtendedReader::IsTypeLine(line)) return TFileFormat::AavsoExtended;
  for (std::u16string_view line : firstLines)
    if (line.starts_with(u"---- V") || line.starts_with(u"------")) return TFileFormat::List;
  for (std::u16string_view line : firstLines) {
    if (IsBlank(line) || WithoutLeadingBlanks(line).starts_with(u"#")) continue;
    const char16_t delimiter = HeaderDelimiter(line);
    TTableFields header;
    header.Split(line, delimiter);
    if (delimiter == WhitespaceDelimiter) return TMunipackReader::IsHeader(header) ? TFileFormat::Munipack : TFileFormat::List;
    if (delimiter != u';' && TAavsoDownloadReader::IsHeader(header)) return TFileFormat::AavsoDownload;
    if (TAstroImageJReader::IsHeader(header)) return TFileFormat::AstroImageJ;
    if (header.Count() >= 2 && !HasNumber(header) && (choice || TCsvTableReader::HasUsualColumns(header)))
      return TFileFormat::Csv;
    return TFileFormat::List;
  }
  return TFileFormat::List;
}

}  // namespace kurlo
