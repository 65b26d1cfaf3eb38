// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MeasureCommands.h"

#include <climits>
#include <cmath>
#include <exception>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFile>

#include "analysis/BandMinima.h"
#include "analysis/ObservationSet.h"
#include "analysis/SkyCoordinates.h"
#include "analysis/TimeText.h"
#include "app/OutputGuard.h"
#include "app/explore/ObservationsFile.h"
#include "data/LineStore.h"
#include "data/LoadLines.h"
#include "platform/gui/TranslatedMessage.h"
#include "platform/gui/Application.h"
#include "platform/gui/Translations.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

// An option's value that cannot be used: the command line is wrong (exit 2).
class EBadOption : public Exception {
public:
  using Exception::Exception;
};

// The options of both commands, read and checked.
struct TMeasureOptions {
  TMinimumRequest Request;   // the range, the bands and the star's position
  std::int32_t UtcOffsetMinutes = 0;
};

template <class TParse>
auto ParseOption(const char* option, const QString& text, const TParse& parse) {
  try {
    return parse(text.toStdString());
  } catch (const Exception& e) {
    throw EBadOption(QStringLiteral("--%1: %2").arg(QLatin1String(option), Translated(e.Text())).toStdString());
  }
}

TMeasureOptions ReadOptions(const TCommandLine& command) {
  TMeasureOptions options;
  TMinimumRequest& request = options.Request;
  if (!command.From.isEmpty())
    request.FromUt = static_cast<std::int64_t>(std::ceil(ParseOption("from", command.From, ParseTimeArgument)));
  if (!command.To.isEmpty())
    request.ToUt = static_cast<std::int64_t>(std::floor(ParseOption("to", command.To, ParseTimeArgument)));
  if (request.FromUt > request.ToUt)
    throw EBadOption(QCoreApplication::translate("kurlo::MeasureCommands", "--from lies after --to: the range holds no time.")
                         .toStdString());
  request.Bands = command.Bands.toStdU16String();
  if (!command.UtcOffset.isEmpty()) options.UtcOffsetMinutes = ParseOption("utc-offset", command.UtcOffset, ParseUtcOffset);
  if (!command.Ra.isEmpty())
    request.Star = TSkyPosition{ParseOption("ra", command.Ra, ParseRightAscension),
                                ParseOption("dec", command.Dec, ParseDeclination)};
  return options;
}

void WarnOfMissingBands(const TObservationSet& set, const std::u16string& letters) {
  for (char16_t letter : letters) {
    bool present = false;
    for (const TBand& band : set.Bands()) present = present || band.Letter == letter;
    if (!present)
      std::cerr << "kurlo: "
                << QCoreApplication::translate("kurlo::MeasureCommands", "warning: the list has no band %1")
                       .arg(QString(QChar(letter)))
                       .toStdString()
                << '\n';
  }
}

int Fail(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const EBadOption& e) {
    std::cerr << "kurlo: " << e.Message() << '\n';
    return 2;
  } catch (...) {
    std::cerr << "kurlo: " << TApplication::ExceptionMessage(std::current_exception()).toStdString() << '\n';
    return 1;
  }
}

// The commands' messages are in the user's language: Qt's translators need an application
// object, and a QCoreApplication needs no display. It sets the user's locale, which the files and
// tables written do not follow (analysis/NumberText.h).
struct TCommandApplication {
  TCommandApplication() : Arguments{const_cast<char*>("kurlo")}, Application(Count, Arguments) {
    TApplication::SetApplicationNames();
    InstallTranslations(Application);
  }
  int Count = 1;
  char* Arguments[1];
  QCoreApplication Application;
};

}  // namespace

int PrintMinima(const TCommandLine& command) {
  TCommandApplication application;
  try {
    const TMeasureOptions options = ReadOptions(command);
    const TObservationSet set = ReadObservations(command.File, options.UtcOffsetMinutes);
    WarnOfMissingBands(set, options.Request.Bands);
    const std::vector<TBandMinima> minima = FindMinima(set, options.Request);
    for (const TMessage& message : MinimaMessages(minima))
      std::cerr << "kurlo: " << Translated(message).toStdString() << '\n';
    std::ostringstream csv;
    if (WriteMinimaCsv(csv, minima) == 0) {
      std::cerr << "kurlo: " << QCoreApplication::translate("kurlo::MeasureCommands", "no time of minimum found in the range").toStdString() << '\n';
      return 1;
    }
    std::cout << csv.str() << std::flush;
    return std::cout ? 0 : 1;
  } catch (...) {
    return Fail(std::current_exception());
  }
}

int ExportObservations(const TCommandLine& command) {
  TCommandApplication application;
  try {
    const TMeasureOptions options = ReadOptions(command);
    const bool csvFile = command.Output.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    // The list is only read, and a file there that is not an export of the same format stays.
    CheckOutput(command.Output, csvFile ? TOutputFormat::Csv : TOutputFormat::AavsoExtended, {command.File});
    const TObservationSet set = ReadObservations(command.File, options.UtcOffsetMinutes);
    WarnOfMissingBands(set, options.Request.Bands);
    const TMinimumRequest& request = options.Request;
    std::vector<TExploreObservation> chosen;
    for (const TExploreObservation& observation : set.Observations())
      if (observation.UtSeconds >= request.FromUt && observation.UtSeconds <= request.ToUt &&
          (request.Bands.empty() || request.Bands.find(set.Bands()[observation.Band].Letter) != std::u16string::npos))
        chosen.push_back(observation);
    if (chosen.empty()) throw Exception(QCoreApplication::translate("kurlo::MeasureCommands",
                                                                 "No observations of the list lie in the range and bands asked for.")
                                         .toStdString());

    WriteObservationsFile(command.Output, set, chosen, request.Star);
    return 0;
  } catch (...) {
    return Fail(std::current_exception());
  }
}

TObservationSet ReadObservations(const QString& path, std::int32_t utcOffsetMinutes) {
  TLineStore store;
  LoadLines(store, QFile::encodeName(path).toStdString());
  TObservationSet set;
  set.SetUtcOffsetMinutes(utcOffsetMinutes);
  set.Append(store.Lines);
  TNotShownTold told;
  WarnNotShown(set, told);
  return set;
}

void WarnNotShown(const TObservationSet& set, TNotShownTold& told) {
  constexpr std::size_t NamedAtMost = 20;
  const std::vector<TNotShown>& notShown = set.NotShown();
  if (notShown.size() < told.Seen) told = {};  // read again from the start
  std::size_t more = 0;
  for (std::size_t i = told.Seen; i < notShown.size(); ++i) {
    if (told.Named == NamedAtMost) {
      more = notShown.size() - i;
      break;
    }
    const TNotShown& line = notShown[i];
    std::cerr << "kurlo: "
              << QCoreApplication::translate("kurlo::MeasureCommands", "warning: line %1 is not shown: %2")
                     .arg(QString::number(line.Line + 1), Translated(line.Reason()))
                     .toStdString()
              << '\n';
    ++told.Named;
  }
  if (more > 0) {
    const int count = static_cast<int>(std::min<std::size_t>(more, INT_MAX));
    std::cerr << "kurlo: "
              << QCoreApplication::translate("kurlo::MeasureCommands", "and %n more lines not shown", nullptr, count)
                     .toStdString()
              << '\n';
  }
  told.Seen = notShown.size();
}

}  // namespace kurlo
