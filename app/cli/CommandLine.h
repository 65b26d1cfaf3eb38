// SPDX-License-Identifier: GPL-3.0-or-later
// The command line, read in one place before anything of Qt starts (the options that only print
// need no display): which command runs, the lists it reads, the file it writes, and every
// option's value, parsed and checked. A command gets only values that are right: a wrong command
// line (an unknown option, an option its command does not take, a value that cannot be used) is
// Invalid with one message, and main exits with 2 whichever command it was meant for.
//
// To add an option: a field for its value in TCommandLine; a row in Options (CommandLine.cpp):
// its name, its value's name (nullptr: a flag), the commands that take it, and the function that
// parses and checks the text into the field, throwing what is wrong (the reader adds "--name: ");
// checks between options go into CheckTogether. Then UsageText, the README and both manual pages
// (share/kurlo*.1.in): ManualPageTest wants every option in them and runs their examples here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QSize>
#include <QString>
#include <QStringList>

#include "analysis/AxisTime.h"
#include "analysis/BandMinima.h"
#include "analysis/BandSelection.h"
#include "analysis/Ephemeris.h"
#include "analysis/PeriodSearch.h"
#include "analysis/TimeScales.h"
#include "data/ColumnChoice.h"

namespace kurlo {

struct TCommandLine {
  enum TMode { Window, Explore, Render, Export, Minimum, ExportObservations, OMinusC, Periods, Periodogram, Help, Version, Invalid };
  TMode Mode = Window;
  QStringList Files;   // the lists named, in order: the window's (at most one), or the command's
  QString Output;      // Render: the PNG to write, or the folder that takes one PNG per list;
                       // Export: the picture; ExportObservations: the CSV or AAVSO file
                       // (OMinusC: its one file is the CSV of minima)

  // The options' values, each parsed and checked; empty (or as shown) when not given.
  std::optional<QSize> Size;                 // --size, at least 1x1
  std::optional<double> From, To;            // --from, --to: UT seconds since 1970, both ends
                                             // included; From <= To when both are given
  TBandSelection Bands;                      // --bands: the bands wanted by name; none named: every band
  std::int32_t UtcOffsetMinutes = 0;         // --utc-offset: list time = UT + offset
  std::optional<double> Ra, Dec;             // --ra, --dec, radians (J2000), both or neither
  std::optional<double> Epoch, Period;       // --epoch M0 (JD), --period P (days, above 0); with
                                             // --oc, --period alone counts from the earliest minimum
  TTimeScale EpochScale = TTimeScale::HjdUtc;  // --epoch-scale: the time scale of M0
  std::optional<TColumnChoice> Columns;        // --columns: a table's columns chosen by name
  bool Follow = false;                       // --follow: write again after each change of the list
  bool Title = false;                        // --title: the star and the night above the picture
  bool Legend = false;                       // --legend: the bands' legend in the picture
  bool Stamp = false;                        // --stamp: the last observation's and the writing's time below it
  bool ErrorBars = false;                    // --error-bars: each observation's ±σ drawn as a bar
  TAxisScale TimeAxis = TAxisScale::UtCalendar;  // --time-axis: the scale of the time axis; hjd, bjd with --ra
  // Periods, Periodogram: --min-period, --max-period, --oversample, --frequencies, --method
  // gls|pdm and --multiband; min-period below max-period when both are given.
  TPeriodRequest Search;
  bool Each = false;                         // --each (Periods): every list a star of its own
  // Export: --phase P draws the phase plot on the period P (days), T0 --epoch (JD) or the
  // faintest observation, with a Fourier series of --harmonics n (1 … 10; 3 unless given).
  std::optional<double> Phase;
  int Harmonics = 3;
  QString Observer;                          // --observer: only this observer's observations
  std::u16string StarName;                   // --star-name: the star's name in an AAVSO file
  std::string ObservationType = "CCD";       // --obstype: #OBSTYPE of an AAVSO file, CCD, DSLR or PEP
  bool Quadratic = false;                    // --quadratic: --oc fits M0 + P·E + Q·E²

  std::string Error;   // Invalid: what is wrong, in the user's language once translations are in

  // The first list, or a null string.
  QString File() const { return Files.value(0); }
  std::optional<TSkyPosition> Star() const;
  std::optional<TEphemeris> Ephemeris() const;
  // Whether the option (its name without the dashes) was given.
  bool Given(const char* option) const;

  QStringList GivenOptions;   // the names of the options given, each once
};

TCommandLine ParseCommandLine(int argc, const char* const* argv);

// The name of every option the reader takes, the commands' own included, without the dashes.
QStringList OptionNames();

// A bad argument as a message quotes it: at most about 80 characters, cut with "…".
QString QuotedArgument(const QString& argument);

// The usage text, ending in a line break.
std::string UsageText();
// The name and version, ending in a line break.
std::string VersionText();

}  // namespace kurlo
