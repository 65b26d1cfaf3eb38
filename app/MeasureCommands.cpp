// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MeasureCommands.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>
#include <limits>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include "analysis/BandMinima.h"
#include "analysis/ObservationExport.h"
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

// The AAVSO file's parameters and star name as the options give them; a wrong value is EBadOption.
TAavsoHeader ReadAavsoOptions(const TCommandLine& command) {
  TAavsoHeader header;
  if (!command.ObservationType.isEmpty()) {
    const std::string type = command.ObservationType.toUpper().toStdString();
    if (std::find(std::begin(AavsoObservationTypes), std::end(AavsoObservationTypes), type) == std::end(AavsoObservationTypes))
      throw EBadOption(QCoreApplication::translate("kurlo::MeasureCommands", "--obstype: \"%1\" is none of CCD, DSLR and PEP.")
                           .arg(command.ObservationType)
                           .toStdString());
    header.ObservationType = type;
  }
  if (!command.StarName.isEmpty()) {
    const TMessage problem = AavsoStarIdProblem(command.StarName.toStdU16String());
    if (!problem.Empty()) throw EBadOption(QStringLiteral("--star-name: %1").arg(Translated(problem)).toStdString());
    header.StarId = command.StarName.toStdU16String();
  }
  return header;
}

// The observer of --observer, as an index into the set's observers; throws naming the list's
// observers when none has that code.
std::uint32_t FindObserver(const TObservationSet& set, const QString& code) {
  QStringList names;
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
  std::vector<std::size_t> counts(set.Stars().size());
  for (const TExploreObservation& observation : observations) ++counts[observation.Star];
  const auto most = std::max_element(counts.begin(), counts.end());
  return most == counts.end() ? std::u16string() : set.Stars()[static_cast<std::size_t>(most - counts.begin())].Name;
}

int ExportObservations(const TCommandLine& command) {
  TCommandApplication application;
  try {
    const TMeasureOptions options = ReadOptions(command);
    TAavsoHeader aavso = ReadAavsoOptions(command);
    const bool csvFile = command.Output.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    // The list is only read, and a file there that is not an export of the same format stays.
    CheckOutput(command.Output, csvFile ? TOutputFormat::Csv : TOutputFormat::AavsoExtended, {command.File});
    TLineStore store;
    const TObservationSet set = ReadObservations(command.File, options.UtcOffsetMinutes, store);
    WarnOfMissingBands(set, options.Request.Bands);
    const TMinimumRequest& request = options.Request;
    const std::optional<std::uint32_t> observer =
        command.Observer.isEmpty() ? std::nullopt : std::optional<std::uint32_t>(FindObserver(set, command.Observer));
    std::vector<TExploreObservation> chosen;
    for (const TExploreObservation& observation : set.Observations())
      if (observation.UtSeconds >= request.FromUt && observation.UtSeconds <= request.ToUt &&
          (request.Bands.empty() || request.Bands.find(set.Bands()[observation.Band].Letter) != std::u16string::npos) &&
          (!observer || observation.Observer == *observer))
        chosen.push_back(observation);
    if (chosen.empty()) throw Exception(QCoreApplication::translate("kurlo::MeasureCommands",
                                                                 "No observations of the list lie in the range and bands asked for.")
                                         .toStdString());
    if (const std::vector<std::uint32_t> observers = ObserversOf(chosen); !csvFile && observers.size() > 1)
      throw Exception(QCoreApplication::translate("kurlo::MeasureCommands", "%1; choose one with --observer CODE.")
                          .arg(SeveralObserversText(set, observers))
                          .toStdString());
    if (!aavso.StarId.empty()) aavso.ListStar = MostNamedStar(set, chosen);

    TObservationsExport how;
    how.Star = request.Star;
    how.Aavso = aavso;
    how.Lines = [&store](std::uint32_t line) {
      return line < store.Lines.Count() ? store.Lines[line] : std::u16string_view();
    };
    WriteObservationsFile(command.Output, set, chosen, how);
    return 0;
  } catch (...) {
    return Fail(std::current_exception());
  }
}

TObservationSet ReadObservations(const QString& path, std::int32_t utcOffsetMinutes) {
  TLineStore store;
  return ReadObservations(path, utcOffsetMinutes, store);
}

TObservationSet ReadObservations(const QString& path, std::int32_t utcOffsetMinutes, TLineStore& store) {
  LoadLines(store, QFile::encodeName(path).toStdString());
  TObservationSet set;
  set.SetUtcOffsetMinutes(utcOffsetMinutes);
  set.Append(store.Lines);
  std::int64_t lastNamed = -1;
  WarnNotShown(set, lastNamed);
  return set;
}

void WarnNotShown(const TObservationSet& set, std::int64_t& lastNamed) {
  for (const TNotShown& line : set.NotShown()) {
    if (static_cast<std::int64_t>(line.Line) <= lastNamed) continue;
    std::cerr << "kurlo: "
              << QCoreApplication::translate("kurlo::MeasureCommands", "warning: line %1 is not shown: %2")
                     .arg(QString::number(line.Line + 1), Translated(line.Reason))
                     .toStdString()
              << '\n';
    lastNamed = line.Line;
  }
}

}  // namespace kurlo
