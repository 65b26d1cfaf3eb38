// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/PeriodCommands.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFile>

#include "analysis/CsvField.h"
#include "analysis/ObservationSet.h"
#include "analysis/PeriodSearch.h"
#include "analysis/PeriodTable.h"
#include "analysis/TimeScales.h"
#include "app/cli/CommandInput.h"
#include "app/shared/OutputGuard.h"
#include "platform/gui/Application.h"
#include "platform/runtime/AllCores.h"
#include "platform/runtime/CheckedWrite.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

// The observations of the lists in the range and bands asked for, as one star. Each band is
// known by its filter letter, whichever list it comes from.
TPeriodSeries ReadSeries(const QStringList& lists, const TCommandLine& command) {
  // Without --from the lower bound is the least int64, and without --to the upper bound is the
  // greatest, so every observation passes on that side. Given bounds are rounded inward to whole
  // seconds.
  const std::int64_t from = command.From ? static_cast<std::int64_t>(std::ceil(*command.From)) : std::numeric_limits<std::int64_t>::min();
  const std::int64_t to = command.To ? static_cast<std::int64_t>(std::floor(*command.To)) : std::numeric_limits<std::int64_t>::max();
  const std::optional<TSkyPosition> star = command.Star();
  TPeriodSeries series;
  std::vector<std::u16string> bandNames;
  // Each list is read on its own, so its bands and warnings are its own. The series gathers every
  // list's observations as one star.
  for (const QString& path : lists) {
    const TObservationSet set = ReadObservations(QStringList{path}, command.UtcOffsetMinutes, command.Columns, star);
    WarnOfMissingBands(set, command.Bands);
    for (const TExploreObservation& observation : set.Observations()) {
      const std::u16string& band = set.Bands()[observation.Band].Name;
      if (observation.FainterThan || observation.UtSeconds < from || observation.UtSeconds > to ||
          !command.Bands.Wants(band))
        continue;
      const double jd = JulianDateOf(observation.UtSeconds);
      // With --ra and --dec, the JD is converted to BJD(TDB) for the star's position; otherwise
      // the JD itself is stored.
      series.Time.push_back(star ? TimeScalesOf(jd, *star).BjdTdb : jd);
      series.Magnitude.push_back(observation.Magnitude);
      series.Error.push_back(observation.Error);  // NaN where the file gives none: then all weigh the same
      // A band is the same band in every list by its name.
      const auto known = std::find(bandNames.begin(), bandNames.end(), band);
      // The index is the name's first place in bandNames, taken before the push, so a new name
      // gets the next index. For example, a list with V then B followed by one with B then V gives
      // V=0 and B=1 in both.
      series.Band.push_back(static_cast<std::uint16_t>(known - bandNames.begin()));
      if (known == bandNames.end()) bandNames.push_back(band);
    }
  }
  return series;
}

TPeriodogram Search(const QStringList& lists, const TCommandLine& command) {
  // A periodogram with no peak is an error here. Under --each, that star is then named on stderr
  // instead of giving rows.
  TPeriodogram result = SearchPeriods(ReadSeries(lists, command), command.Search);
  if (result.Peaks.empty())
    throw Exception(QCoreApplication::translate("kurlo::PeriodCommands",
                                                "The periodogram has no peak between the least and the greatest period.")
                        .toStdString());
  return result;
}

int PrintEach(const TCommandLine& command) {
  struct TStar {
    std::string Rows;
    QString Error;
  };
  // There is one slot per file, and each slot is written only by the worker handling its index.
  // Results are printed in the files' order, not the order in which they finished.
  std::vector<TStar> stars(static_cast<std::size_t>(command.Files.size()));
  // RunOnAllCores hands each call a range [begin, end) of file indices.
  RunOnAllCores(stars.size(), 1, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      const QString& path = command.Files[static_cast<qsizetype>(i)];
      try {
        std::ostringstream rows;
        // Each row starts with the file's path as a CSV field and a comma, matching the file
        // column of the header below.
        WritePeakRows(rows, Search({path}, command), CsvField(path.toStdString()) + ',');
        stars[i].Rows = rows.str();
      } catch (...) {
        // A failure is kept as text with its path instead of propagating, so the other files still
        // run and print.
        stars[i].Error = path + QStringLiteral(": ") + TApplication::ExceptionMessage(std::current_exception());
      }
    }
  });
  std::string out = std::string("file,") + PeakCsvHeader + '\n';
  bool any = false;
  for (const TStar& star : stars) {
    // Errors go to stderr in file order.
    if (!star.Error.isEmpty()) SayOnStderr(star.Error);
    any = any || !star.Rows.empty();
    out += star.Rows;
  }
  // When no file gave a row, nothing, not even the header, goes to standard output.
  if (!any) return 1;
  std::cout << out << std::flush;
  return std::cout ? 0 : 1;
}

}  // namespace

int PrintPeriods(const TCommandLine& command) {
  TCommandApplication application;
  try {
    // --each handles failures per file inside PrintEach, so only a failure outside its loop
    // reaches the catch below.
    if (command.Each) return PrintEach(command);
    std::ostringstream csv;
    csv << PeakCsvHeader << '\n';
    // All lists are searched as one series; any failure here ends the command through Failed.
    WritePeakRows(csv, Search(command.Files, command));
    std::cout << csv.str() << std::flush;
    return std::cout ? 0 : 1;
  } catch (...) {
    return Failed(std::current_exception());
  }
}

int WritePeriodogram(const TCommandLine& command) {
  TCommandApplication application;
  try {
    // The lists are only read, and a file there that is not a periodogram stays.
    CheckOutput(command.Output, TOutputFormat::Periodogram, command.Files);
    // Unlike --period, this calls SearchPeriods directly, so a periodogram without peaks is still
    // written.
    const TPeriodogram periodogram = SearchPeriods(ReadSeries(command.Files, command), command.Search);
    std::ostringstream csv;
    WritePeriodogramCsv(csv, periodogram);
    try {
      WriteFileWhole(QFile::encodeName(command.Output).toStdString(), csv.str());
    } catch (const EInOutError& error) {
      // An input/output failure is rethrown with a translated message naming the output and the
      // system's reason. The error code is kept.
      throw EInOutError(QCoreApplication::translate("kurlo::PeriodCommands", "Cannot save the periodogram to \"%1\": %2; nothing was written.")
                            .arg(command.Output, QString::fromLocal8Bit(SystemReason(error.ErrorCode)))
                            .toStdString(),
                        error.ErrorCode);
    }
    return 0;
  } catch (...) {
    return Failed(std::current_exception());
  }
}

}  // namespace kurlo
