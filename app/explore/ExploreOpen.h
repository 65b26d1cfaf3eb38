// SPDX-License-Identifier: GPL-3.0-or-later
// What the Explore window opens: the observation files a drop or a folder names, and what it
// learns of a file from its first lines before reading it (its format, and a table's header for
// the choice of its columns).
#pragma once

#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "data/ObservationRecord.h"

namespace kurlo {

// The file dialog's filter: the observation files first, then every file.
QString ObservationFilesFilter();

// The paths with each folder among them replaced by its observation files (the names the
// filter takes, hidden files left out) in the order of their names; files stay as given.
QStringList ObservationFiles(const QStringList& paths);

struct TFileLook {
  TFileFormat Format = TFileFormat::List;
  // A plain table (a CSV or TSV header, told apart from a list by its columns): its columns are
  // chosen before it is read.
  bool NeedsColumns = false;
  std::vector<std::string> Header;  // the table's column names, UTF-8
};

// Reads the file's first lines (DetectionLines). Throws EInOutError when it cannot be read.
TFileLook LookAt(const QString& path);

// Whether the paths are one file in the list format, which the window opens through File as
// always (a file that cannot be read goes there too, and File says why).
bool OpensThroughFile(const QStringList& paths);

}  // namespace kurlo
