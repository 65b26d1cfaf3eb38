// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: kurlo [FILE], kurlo --explore [FILE], kurlo --render OUT.png FILE,
// kurlo --render OUTDIR FILE…, kurlo --export OUT.png|svg|pdf [--size WxH] [--from T] [--to T]
// [--bands LETTERS] [--utc-offset ±hh:mm] [--follow] FILE, kurlo --minimum [options] FILE,
// kurlo --export-observations OUT.csv|OUT.txt [options] FILE, kurlo --period [options] FILE…,
// kurlo --periodogram OUT.csv [options] FILE…, --help and --version. It is read
// before anything of Qt starts, so the options that only print need no display.
#pragma once

#include <string>

#include <QString>
#include <QStringList>

namespace kurlo {

struct TCommandLine {
  enum TMode { Window, Explore, Render, Export, Minimum, ExportObservations, Period, Periodogram, Help, Version, Invalid };
  TMode Mode = Window;
  QString File;        // the list to open (Window, Explore: may be empty), the first list to
                       // render, or the list to draw, measure or export
  QStringList Lists;   // Render: every list to draw, one or more; Period, Periodogram: every
                       // list to search
  QString Output;      // Render: the PNG to write, or the folder that takes one PNG per list;
                       // Export: the picture; ExportObservations: the CSV or AAVSO file
  // Export, Minimum and ExportObservations: the options as given (empty: not given); their
  // values are checked when the command runs.
  QString Size, From, To, Bands, UtcOffset, Ra, Dec;
  bool Follow = false;  // Export: write the picture again after each change of the list
  // Period and Periodogram: the search's options as given (empty: not given).
  QString MinPeriod, MaxPeriod, Oversample, Frequencies, Method;
  bool Multiband = false;
  bool Each = false;    // Period: each list a star of its own
  std::string Error;   // Invalid: what is wrong
};

TCommandLine ParseCommandLine(int argc, const char* const* argv);

// The usage text, ending in a line break.
std::string UsageText();
// The name and version, ending in a line break.
std::string VersionText();

}  // namespace kurlo
