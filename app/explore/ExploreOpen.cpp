// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/ExploreOpen.h"

#include <algorithm>
#include <span>
#include <string_view>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "data/FileFormat.h"
#include "data/TableFields.h"
#include "platform/gui/NativePath.h"
#include "platform/runtime/TextFile.h"

namespace kurlo {

namespace {

// The names a folder is scanned for, and the ones the dialog's filter lists first.
const QStringList Patterns{QStringLiteral("*.txt"), QStringLiteral("*.csv"), QStringLiteral("*.tsv"),
                           QStringLiteral("*.dat"), QStringLiteral("*.tbl"), QStringLiteral("*.xls")};

// An empty line counts as blank, since all_of holds on an empty range. A carriage return left by a
// CR-LF line end counts as blank too.
bool IsBlank(std::u16string_view line) {
  return std::ranges::all_of(line, [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r'; });
}

// The header a table's reader takes: the first line neither blank nor a '#' comment.
std::vector<std::string> HeaderOf(std::span<const std::u16string> lines) {
  for (const std::u16string& line : lines) {
    const std::size_t first = line.find_first_not_of(u" \t");
    // IsBlank is tested first, so `first` indexes the line only when it has a character that is
    // neither space nor tab. A line whose first such character is '#' is a comment.
    if (IsBlank(line) || line[first] == u'#') continue;
    TTableFields fields;
    // The delimiter is chosen from the header line itself. Each field is then converted from
    // UTF-16 to a UTF-8 name.
    fields.Split(line, HeaderDelimiter(line));
    std::vector<std::string> names;
    for (std::size_t i = 0; i < fields.Count(); ++i) {
      const std::u16string_view name = fields[i];
      names.push_back(QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size())).toStdString());
    }
    return names;
  }
  // Every line read was blank or a comment, or there were none: the header is empty.
  return {};
}

}  // namespace

QString ObservationFilesFilter() {
  // The patterns are joined with spaces, e.g. "Observation files (*.txt *.csv *.tsv *.dat *.tbl
  // *.xls)".
  return QCoreApplication::translate("kurlo::ExploreOpen", "Observation files (%1);;All files (*)")
      .arg(Patterns.join(QLatin1Char(' ')));
}

QStringList ObservationFiles(const QStringList& paths) {
  QStringList files;
  for (const QString& path : paths) {
    const QFileInfo info(path);
    // Anything that is not a folder, including a path that does not exist, is kept as given.
    if (!info.isDir()) {
      files << path;
      continue;
    }
    const QDir folder(path);
    // Only readable regular files whose names match the patterns, sorted by name.
    for (const QString& name : folder.entryList(Patterns, QDir::Files | QDir::Readable, QDir::Name))
      files << folder.filePath(name);
  }
  return files;
}

TFileLook LookAt(const QString& path) {
  TTextFile file(NativePath(path).toStdString());
  std::vector<std::u16string> lines;
  while (lines.size() < DetectionLines && !file.Eof()) file.ReadLine(lines.emplace_back());
  // Without this, a byte order mark would count as part of the first line's text.
  if (!lines.empty() && lines.front().starts_with(u'\uFEFF')) lines.front().erase(0, 1);
  const std::vector<std::u16string_view> views(lines.begin(), lines.end());
  TFileLook look;
  look.Format = DetectFileFormat(views);
  // A table whose columns have no usual names reads as a list unless its columns are chosen.
  const TColumnChoice anyChoice;
  // Detecting again with a default column choice separates a table with no usual column names from
  // a true list. Such a table reads as a list only when no columns are chosen.
  look.NeedsColumns = look.Format == TFileFormat::Csv ||
                      (look.Format == TFileFormat::List && DetectFileFormat(views, &anyChoice) == TFileFormat::Csv);
  if (look.NeedsColumns) look.Header = HeaderOf(lines);
  return look;
}

bool OpensThroughFile(const QStringList& paths) {
  // Several paths, or a folder, never open through File.
  if (paths.size() != 1 || QFileInfo(paths.front()).isDir()) return false;
  try {
    const TFileLook look = LookAt(paths.front());
    return look.Format == TFileFormat::List && !look.NeedsColumns;
  } catch (const std::exception&) {
    // A file whose first lines cannot be read goes to File anyway.
    return true;
  }
}

}  // namespace kurlo
