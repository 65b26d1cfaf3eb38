// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/MeasureCommands.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <span>
#include <sstream>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include "analysis/BandMinima.h"
#include "analysis/EphemerisFit.h"
#include "analysis/MinimaCsv.h"
#include "analysis/ObservationExport.h"
#include "analysis/ObservationSet.h"
#include "app/cli/CommandInput.h"
#include "app/shared/ObservationsFile.h"
#include "app/shared/OutputGuard.h"
#include "data/CsvTable.h"
#include "data/LineStore.h"
#include "platform/gui/NativePath.h"
#include "platform/gui/TranslatedMessage.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

// The range, the bands, the star's position and the ephemeris of the command line.
TMinimumRequest RequestOf(const TCommandLine& command) {
  // The bounds become whole UT seconds: the start is rounded up and the end down, so a fractional
  // bound never admits a second outside it. For example, --from 100.2 --to 200.8 gives 101 through
  // 200. Without --from or --to, that field keeps the value TMinimumRequest starts with.
  TMinimumRequest request;
  if (command.From) request.FromUt = static_cast<std::int64_t>(std::ceil(*command.From));
  if (command.To) request.ToUt = static_cast<std::int64_t>(std::floor(*command.To));
  request.Bands = command.Bands;
  request.Star = command.Star();
  request.Ephemeris = command.Ephemeris();
  request.EphemerisScale = command.EpochScale;
  return request;
}

// The observer of --observer, as an index into the set's observers; throws naming the list's
// observers when none has that code.
std::uint32_t FindObserver(const TObservationSet& set, const QString& code) {
  QStringList names;
  // Stops at the first observer whose name equals the code exactly, as QString's == compares. The
  // names passed on the way are gathered only to fill the message when no observer matches.
  for (std::size_t i = 0; i < set.Observers().size(); ++i) {
    const QString name = QString::fromStdU16String(set.Observers()[i].Name);
    if (name == code) return static_cast<std::uint32_t>(i);
    names << name;
  }
  throw Exception(QCoreApplication::translate("kurlo::MeasureCommands", "The list has no observer \"%1\"; its observers: %2.")
                      .arg(code, names.join(QStringLiteral(", ")))
                      .toStdString());
}

// The star most of the observations name.
std::u16string MostNamedStar(const TObservationSet& set, std::span<const TExploreObservation> observations) {
  // There is one counter per star of the set, indexed by each observation's Star. A tie goes to
  // the star listed first, because std::max_element keeps the first greatest. A set with no stars
  // gives an empty name.
  std::vector<std::size_t> counts(set.Stars().size());
  for (const TExploreObservation& observation : observations) ++counts[observation.Star];
  const auto most = std::max_element(counts.begin(), counts.end());
  return most == counts.end() ? std::u16string() : set.Stars()[static_cast<std::size_t>(most - counts.begin())].Name;
}

}  // namespace

int PrintMinima(const TCommandLine& command) {
  TCommandApplication application;
  try {
    const TMinimumRequest request = RequestOf(command);
    const TObservationSet set = ReadObservations(command.Files, command.UtcOffsetMinutes, command.Columns, command.Star());
    WarnOfMissingBands(set, request.Bands);
    const std::vector<TBandMinima> minima = FindMinima(set, request);
    // Each message the minima carry goes to stderr, translated, before anything reaches standard
    // output. Standard output therefore holds nothing but the CSV.
    for (const TMessage& message : MinimaMessages(minima)) SayOnStderr(Translated(message));
    // The CSV is built in memory first. When WriteMinimaCsv returns zero, nothing at all is
    // printed on standard output and the exit code is 1.
    std::ostringstream csv;
    if (WriteMinimaCsv(csv, minima) == 0) {
      SayOnStderr(QCoreApplication::translate("kurlo::MeasureCommands", "no time of minimum found in the range"));
      return 1;
    }
    // The flush makes a failed write show in the stream state checked next, and that failure
    // becomes exit code 1.
    std::cout << csv.str() << std::flush;
    return std::cout ? 0 : 1;
  } catch (...) {
    // Every exception, including one not derived from Exception, ends in Failed, whose result is
    // the exit code.
    return Failed(std::current_exception());
  }
}

int PrintOMinusC(const TCommandLine& command) {
  TCommandApplication application;
  try {
    QFile file(command.File());
    if (!file.open(QIODevice::ReadOnly))
      throw Exception(QStringLiteral("%1: %2").arg(command.File(), file.errorString()).toStdString());
    const QByteArray text = file.readAll();
    // readAll reports a read error only through file.error(), so this check is what keeps a partly
    // read file from being fitted.
    if (file.error() != QFileDevice::NoError)
      throw Exception(QStringLiteral("%1: %2").arg(command.File(), file.errorString()).toStdString());
    TMinimaRead read;
    try {
      // The whole text is parsed as one CSV table, then read as minima.
      read = ReadMinimaCsv(ReadCsvTable(std::string_view(text.constData(), static_cast<std::size_t>(text.size()))));
    } catch (Exception& e) {
      // The file's path is put before the message and the same exception is rethrown, so Failed
      // reports which file was at fault.
      e.PrependMessage(TMessage::Literal(command.File().toStdString() + ": "));
      throw;
    }
    // The ephemeris built from --period, --epoch and the minima read is the reference for both the
    // cycle count and the fit.
    const TEphemeris given = GivenEphemeris(read.Minima, *command.Period, command.Epoch);
    const std::vector<TTiming> counted = CountCycles(read.Minima, given);
    const TEphemerisFit fit = FitEphemeris(counted, given, command.Quadratic);
    std::ostringstream csv;
    // The fit, the counted timings and the given ephemeris go together to the writer, which gives
    // each minimum's row from them.
    WriteOMinusCCsv(csv, fit, counted, given);
    std::cout << csv.str() << std::flush;
    return std::cout ? 0 : 1;
  } catch (...) {
    return Failed(std::current_exception());
  }
}

int ExportObservations(const TCommandLine& command) {
  TCommandApplication application;
  try {
    const TMinimumRequest request = RequestOf(command);
    // The format follows the output name alone. A name ending in .csv, in any case, gives CSV; any
    // other name gives the AAVSO Extended format.
    const bool csvFile = command.Output.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    // The list is only read, and a file there that is not an export of the same format stays.
    CheckOutput(command.Output, csvFile ? TOutputFormat::Csv : TOutputFormat::AavsoExtended, command.Files);
    // The store keeps the lists' lines while the set is read. The export's Lines function below
    // reads them back by line number, so the store must outlive the write.
    TLineStore store;
    const TObservationSet set =
        ReadObservations(command.Files, command.UtcOffsetMinutes, command.Columns, command.Star(), &store);
    WarnOfMissingBands(set, request.Bands);
    // Without --observer every observer is kept. With it, FindObserver throws before anything is
    // chosen when the code is unknown.
    const std::optional<std::uint32_t> observer =
        command.Observer.isEmpty() ? std::nullopt : std::optional<std::uint32_t>(FindObserver(set, command.Observer));
    std::vector<TExploreObservation> chosen;
    // An observation is kept when its UT second lies in the range (both ends included), its band's
    // name is wanted and, with --observer, its observer is the one found.
    for (const TExploreObservation& observation : set.Observations())
      if (observation.UtSeconds >= request.FromUt && observation.UtSeconds <= request.ToUt &&
          request.Bands.Wants(set.Bands()[observation.Band].Name) &&
          (!observer || observation.Observer == *observer))
        chosen.push_back(observation);
    // The lists in the order given, each in its line order.
    std::stable_sort(chosen.begin(), chosen.end(), [](const TExploreObservation& a, const TExploreObservation& b) {
      // Sorts by list index, then by line number. std::stable_sort keeps the set's order among
      // observations equal in both.
      return a.List != b.List ? a.List < b.List : a.Line < b.Line;
    });
    // This throws before any output is touched, so no file is written when nothing is chosen.
    if (chosen.empty())
      throw Exception(QCoreApplication::translate("kurlo::MeasureCommands",
                                                  "No observations of the list lie in the range and bands asked for.")
                          .toStdString());
    // Only the AAVSO format is limited to one observer; a CSV may mix several. For example, chosen
    // rows from two observers with an output not ending in .csv stop here, naming them.
    if (const std::vector<std::uint32_t> observers = ObserversOf(chosen); !csvFile && observers.size() > 1)
      throw Exception(QCoreApplication::translate("kurlo::MeasureCommands", "%1; choose one with --observer CODE.")
                          .arg(SeveralObserversText(set, observers))
                          .toStdString());
    TObservationsExport how;
    how.Star = request.Star;
    how.Aavso.ObservationType = command.ObservationType;
    // A star name given on the command line becomes the export's star identifier. The star most of
    // the chosen observations name in the list is passed alongside it.
    if (!command.StarName.empty()) {
      how.Aavso.StarId = command.StarName;
      how.Aavso.ListStar = MostNamedStar(set, chosen);
    }
    // A line number beyond the store gives an empty line rather than an index past the end.
    how.Lines = [&store](std::uint32_t line) {
      return line < store.Lines.Count() ? store.Lines[line] : std::u16string_view();
    };
    // The writer receives the path that WriteUnderNativeName passes it, not command.Output itself.
    WriteUnderNativeName(command.Output, [&](const QString& writable) { WriteObservationsFile(writable, set, chosen, how); });
    return 0;
  } catch (...) {
    return Failed(std::current_exception());
  }
}

}  // namespace kurlo
