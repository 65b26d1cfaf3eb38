// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/ReadObservationFile.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "data/AavsoDownloadReader.h"
#include "data/AavsoExtendedReader.h"
#include "data/AstroImageJReader.h"
#include "data/CsvTableReader.h"
#include "data/FileFormat.h"
#include "data/LineStore.h"
#include "data/MunipackReader.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/TextFile.h"

namespace kurlo {

namespace {

// A file's first line without the byte order mark that spreadsheets put before a UTF-8 text.
std::u16string_view WithoutByteOrderMark(std::u16string_view line) {
  return line.starts_with(u'\uFEFF') ? line.substr(1) : line;
}

TFormatRead ListResult() {
  TFormatRead read;
  read.Format = TFileFormat::List;
  return read;
}

template <class TLineAt>
TFormatRead ReadLines(std::size_t count, const TLineAt& lineAt, const TColumnChoice* choice) {
  if (count > std::numeric_limits<std::uint32_t>::max())
    throw EListIndexError(Translatable("ReadObservationFile", "The file has more than %1 lines")
                              .Arg(static_cast<std::int64_t>(std::numeric_limits<std::uint32_t>::max())));
  std::vector<std::u16string_view> first;
  for (std::size_t i = 0; i < std::min(count, DetectionLines); ++i) first.push_back(lineAt(i));
  if (!first.empty()) first[0] = WithoutByteOrderMark(first[0]);
  const std::unique_ptr<TFormatReader> reader = MakeFormatReader(DetectFileFormat(first, choice), choice);
  if (!reader) return ListResult();
  for (std::size_t i = 0; i < count; ++i) reader->Take(i == 0 ? first[0] : lineAt(i), static_cast<std::uint32_t>(i));
  return std::move(reader->Read());
}

}  // namespace

std::unique_ptr<TFormatReader> MakeFormatReader(TFileFormat format, const TColumnChoice* choice) {
  switch (format) {
    case TFileFormat::AavsoExtended: return std::make_unique<TAavsoExtendedReader>();
    case TFileFormat::AavsoDownload: return std::make_unique<TAavsoDownloadReader>(choice);
    case TFileFormat::AstroImageJ: return std::make_unique<TAstroImageJReader>(choice);
    case TFileFormat::Munipack: return std::make_unique<TMunipackReader>(choice);
    case TFileFormat::Csv: return std::make_unique<TCsvTableReader>(choice);
    case TFileFormat::List:
    case TFileFormat::Unknown: break;
  }
  return nullptr;
}

TFormatRead ReadObservationFile(std::span<const std::u16string_view> lines, const TColumnChoice* choice) {
  return ReadLines(lines.size(), [&](std::size_t i) { return lines[i]; }, choice);
}

TFormatRead ReadObservationFile(const TLineList& lines, const TColumnChoice* choice) {
  return ReadLines(lines.Count(), [&](std::size_t i) { return lines[i]; }, choice);
}

TFormatRead ReadObservationFile(TTextFile& file, const TColumnChoice* choice) {
  std::vector<std::u16string> first;
  while (first.size() < DetectionLines && !file.Eof()) file.ReadLine(first.emplace_back());
  if (!first.empty() && first[0].starts_with(u'\uFEFF')) first[0].erase(0, 1);
  const std::vector<std::u16string_view> views(first.begin(), first.end());
  const std::unique_ptr<TFormatReader> reader = MakeFormatReader(DetectFileFormat(views, choice), choice);
  if (!reader) {
    file.Close();
    return ListResult();
  }
  // As many rows ahead as the first lines' bytes promise, and a little more. First lines far
  // shorter than the rest may promise more than the memory holds: then the records grow as read.
  if (!file.Eof() && file.BytesRead() > 0) {
    try {
      reader->ExpectRows(static_cast<std::size_t>(static_cast<double>(file.Size()) /
                                                  static_cast<double>(file.BytesRead()) *
                                                  static_cast<double>(first.size()) * 1.02));
    } catch (const EOutOfMemory&) {
    }
  }
  std::uint32_t index = 0;
  for (const std::u16string& line : first) reader->Take(line, index++);
  std::u16string line;
  while (!file.Eof()) {
    if (index == std::numeric_limits<std::uint32_t>::max())
      throw EListIndexError(Translatable("ReadObservationFile", "\"%1\" has more than %2 lines")
                                .Arg(file.Path())
                                .Arg(static_cast<std::int64_t>(index)));
    file.ReadLine(line);
    reader->Take(line, index++);
  }
  file.Close();
  return std::move(reader->Read());
}

TFormatRead ReadObservationFile(const std::string& path, const TColumnChoice* choice) {
  TTextFile file(path);
  return ReadObservationFile(file, choice);
}

}  // namespace kurlo
