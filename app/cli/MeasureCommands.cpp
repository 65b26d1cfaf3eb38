// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/MeasureCommands.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>
#include <vector>

#include <QCoreApplication>
#include <QFile>

#include "analysis/BandMinima.h"
#include "analysis/EphemerisFit.h"
#include "analysis/MinimaCsv.h"
#include "analysis/ObservationSet.h"
#include "app/cli/CommandInput.h"
#include "app/shared/ObservationsFile.h"
#include "app/shared/OutputGuard.h"
#include "data/CsvTable.h"
#include "platform/gui/NativePath.h"
#include "platform/gui/TranslatedMessage.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

// The range, the bands, the star's position and the ephemeris of the command line.
TMinimumRequest RequestOf(const TCommandLine& command) {
  TMinimumRequest request;
  if (command.From) request.FromUt = static_cast<std::int64_t>(std::ceil(*command.From));
  if (command.To) request.ToUt = static_cast<std::int64_t>(std::floor(*command.To));
  request.Bands = command.Bands;
  request.Star = command.Star();
  request.Ephemeris = command.Ephemeris();
  request.EphemerisScale = command.EpochScale;
  return request;
}

}  // namespace

int PrintMinima(const TCommandLine& command) {
  TCommandApplication application;
  try {
    const TMinimumRequest request = RequestOf(command);
    const TObservationSet set = ReadObservations(command.Files, command.UtcOffsetMinutes, command.Columns, command.Star());
    WarnOfMissingBands(set, request.Bands);
    const std::vector<TBandMinima> minima = FindMinima(set, request);
    for (const TMessage& message : MinimaMessages(minima)) SayOnStderr(Translated(message));
    std::ostringstream csv;
    if (WriteMinimaCsv(csv, minima) == 0) {
      SayOnStderr(QCoreApplication::translate("kurlo::MeasureCommands", "no time of minimum found in the range"));
      return 1;
    }
    std::cout << csv.str() << std::flush;
    return std::cout ? 0 : 1;
  } catch (...) {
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
    if (file.error() != QFileDevice::NoError)
      throw Exception(QStringLiteral("%1: %2").arg(command.File(), file.errorString()).toStdString());
    TMinimaRead read;
    try {
      read = ReadMinimaCsv(ReadCsvTable(std::string_view(text.constData(), static_cast<std::size_t>(text.size()))));
    } catch (Exception& e) {
      e.PrependMessage(TMessage::Literal(command.File().toStdString() + ": "));
      throw;
    }
    const TEphemeris given = GivenEphemeris(read.Minima, *command.Period, command.Epoch);
    const std::vector<TTiming> counted = CountCycles(read.Minima, given);
    const TEphemerisFit fit = FitEphemeris(counted, given, command.Quadratic);
    std::ostringstream csv;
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
    const bool csvFile = command.Output.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    // The list is only read, and a file there that is not an export of the same format stays.
    CheckOutput(command.Output, csvFile ? TOutputFormat::Csv : TOutputFormat::AavsoExtended, command.Files);
    const TObservationSet set = ReadObservations(command.Files, command.UtcOffsetMinutes, command.Columns, command.Star());
    WarnOfMissingBands(set, request.Bands);
    std::vector<TExploreObservation> chosen;
    for (const TExploreObservation& observation : set.Observations())
      if (observation.UtSeconds >= request.FromUt && observation.UtSeconds <= request.ToUt &&
          (request.Bands.empty() || request.Bands.find(set.Bands()[observation.Band].Letter) != std::u16string::npos))
        chosen.push_back(observation);
    // The lists in the order given, each in its line order.
    std::stable_sort(chosen.begin(), chosen.end(), [](const TExploreObservation& a, const TExploreObservation& b) {
      return a.List != b.List ? a.List < b.List : a.Line < b.Line;
    });
    if (chosen.empty())
      throw Exception(QCoreApplication::translate("kurlo::MeasureCommands",
                                                  "No observations of the list lie in the range and bands asked for.")
                          .toStdString());
    WriteUnderNativeName(command.Output,
                         [&](const QString& writable) { WriteObservationsFile(writable, set, chosen, request.Star); });
    return 0;
  } catch (...) {
    return Failed(std::current_exception());
  }
}

}  // namespace kurlo
