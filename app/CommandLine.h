// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: kurlo [FILE], kurlo --explore [FILE], kurlo --render OUT.png FILE,
// kurlo --render OUTDIR FILE…, kurlo --export OUT.png|svg|pdf [--size WxH] [--from T] [--to T]
// [--bands LETTERS] [--utc-offset ±hh:mm] [--follow] FILE, kurlo --minimum [options] FILE,
// kurlo --export-observations OUT.csv|OUT.txt [options] [--observer CODE] [--star-name NAME]
// [--obstype CCD|DSLR|PEP] FILE, --help and --version. It is read
// before anything of Qt starts, so the options that only print need no display.
#pragma once

#include <string>

#include <QString>
#include <QStringList>

namespace kurlo {

struct TCommandLine {
  enum TMode { Window, Explore, Render, Export, Minimum, ExportObservations, Help, Version, Invalid };
  TMode Mode = Window;
  QString File;        // the list to open (Window, Explore: may be empty), the first list to
                       // render, or the list to draw, measure or export
  QStringList Lists;   // Render: every list to draw, one or more
  QString Output;      // Render: the PNG to write, or the folder that takes one PNG per list;
                       // Export: the picture; ExportObservations: the CSV or AAVSO file
  // Export, Minimum and ExportObservations: the options as given (empty: not given); their
  // values are checked when the command runs.
  QString Size, From, To, Bands, UtcOffset, Ra, Dec;
  // ExportObservations: one observer's observations; for an AAVSO file (OUT.txt) also the name
  // its star is reported under and the observation type (empty: not given).
  QString Observer, StarName, ObservationType;
  bool Follow = false;  // Export: write the picture again after each change of the list
  std::string Error;   // Invalid: what is wrong
};

TCommandLine ParseCommandLine(int argc, const char* const* argv);

// The usage text, ending in a line break.
std::string UsageText();
// The name and version, ending in a line break.
std::string VersionText();

}  // namespace kurlo
