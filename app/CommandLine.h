// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: kurlo [FILE], kurlo --explore [FILE], kurlo --render OUT.png FILE,
// kurlo --render OUTDIR FILE…, kurlo --export OUT.png|svg|pdf [--size WxH] [--from T] [--to T]
// [--bands LETTERS] [--utc-offset ±hh:mm] [--follow] FILE, kurlo --minimum [options] FILE,
// kurlo --export-observations OUT.csv|OUT.txt [options] FILE,
// kurlo --oc --period P [--epoch M0] [--quadratic] MINIMA.csv, --help and --version. It is read
// before anything of Qt starts, so the options that only print need no display.
#pragma once

#include <string>

#include <QString>
#include <QStringList>

namespace kurlo {

struct TCommandLine {
  enum TMode { Window, Explore, Render, Export, Minimum, ExportObservations, OMinusC, Help, Version, Invalid };
  TMode Mode = Window;
  QString File;        // the list to open (Window, Explore: may be empty), the first list to
                       // render, or the list to draw, measure or export
  QStringList Lists;   // Render: every list to draw, one or more
  QString Output;      // Render: the PNG to write, or the folder that takes one PNG per list;
                       // Export: the picture; ExportObservations: the CSV or AAVSO file
  // Export, Minimum and ExportObservations: the options as given (empty: not given); their
  // values are checked when the command runs.
  QString Size, From, To, Bands, UtcOffset, Ra, Dec;
  bool Follow = false;  // Export: write the picture again after each change of the list
  // OMinusC: the ephemeris that counts the cycles, as given (Epoch empty: the earliest minimum),
  // and whether a quadratic term is fitted; File is the CSV of minima.
  QString Period, Epoch;
  bool Quadratic = false;
  std::string Error;   // Invalid: what is wrong
};

TCommandLine ParseCommandLine(int argc, const char* const* argv);

// The usage text, ending in a line break.
std::string UsageText();
// The name and version, ending in a line break.
std::string VersionText();

}  // namespace kurlo
