// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PeriodCommands.h"

#include <charconv>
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
#include <QSaveFile>

#include "analysis/CsvField.h"
#include "analysis/ObservationSet.h"
#include "analysis/PeriodSearch.h"
#include "analysis/PeriodTable.h"
#include "analysis/SkyCoordinates.h"
#include "analysis/TimeScales.h"
#include "analysis/TimeText.h"
#include "app/MeasureCommands.h"
#include "app/OutputGuard.h"
#include "platform/gui/Application.h"
#include "platform/gui/TranslatedMessage.h"
#include "platform/gui/Translations.h"
#include "platform/runtime/AllCores.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

// An option's value that cannot be used: the command line is wrong (exit 2).
class EBadOption : public Exception {
public:
  using Exception::Exception;
};

struct TSearchOptions {
  TPeriodRequest Request;
  std::int64_t FromUt = std::numeric_limits<std::int64_t>::min();
  std::int64_t ToUt = std::numeric_limits<std::int64_t>::max();
  std::u16string Bands;
  std::optional<TSkyPosition> Star;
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

// A positive number of the option, written with a point.
double PositiveNumber(const char* option, const QString& text) {
  const std::string value = text.toStdString();
  double number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(number) || !(number > 0))
    throw EBadOption(QCoreApplication::translate("kurlo::PeriodCommands", "--%1: \"%2\" is not a positive number.").arg(QLatin1String(option), text).toStdString());
  return number;
}

TSearchOptions ReadOptions(const TCommandLine& command) {
  TSearchOptions options;
  TPeriodRequest& request = options.Request;
  if (!command.MinPeriod.isEmpty()) request.Grid.MinPeriod = PositiveNumber("min-period", command.MinPeriod);
  if (!command.MaxPeriod.isEmpty()) request.Grid.MaxPeriod = PositiveNumber("max-period", command.MaxPeriod);
  if (!command.MaxPeriod.isEmpty() && !(request.Grid.MinPeriod < request.Grid.MaxPeriod))
    throw EBadOption(QCoreApplication::translate("kurlo::PeriodCommands", "--min-period must be below --max-period.").toStdString());
  if (!command.Oversample.isEmpty()) request.Grid.Oversample = PositiveNumber("oversample", command.Oversample);
  if (!command.Frequencies.isEmpty()) {
    bool ok = false;
    const qulonglong count = command.Frequencies.toULongLong(&ok);
    if (!ok || count < 2)
      throw EBadOption(QCoreApplication::translate("kurlo::PeriodCommands", "--frequencies: \"%1\" is not a whole number of at least 2.").arg(command.Frequencies).toStdString());
    request.Grid.Frequencies = count;
  }
  if (command.Method.isEmpty() || command.Method == QLatin1String("gls"))
    request.Method = TPeriodMethod::LombScargle;
  else if (command.Method == QLatin1String("pdm"))
    request.Method = TPeriodMethod::PhaseDispersion;
  else
    throw EBadOption(QCoreApplication::translate("kurlo::PeriodCommands", "--method: \"%1\" is neither gls nor pdm.").arg(command.Method).toStdString());
  request.Multiband = command.Multiband;
  if (command.Multiband && request.Method != TPeriodMethod::LombScargle)
    throw EBadOption(QCoreApplication::translate("kurlo::PeriodCommands", "--multiband is a form of --method gls.").toStdString());
  if (!command.From.isEmpty())
    options.FromUt = static_cast<std::int64_t>(std::ceil(ParseOption("from", command.From, ParseTimeArgument)));
  if (!command.To.isEmpty()) options.ToUt = static_cast<std::int64_t>(std::floor(ParseOption("to", command.To, ParseTimeArgument)));
  if (options.FromUt > options.ToUt) throw EBadOption(QCoreApplication::translate("kurlo::PeriodCommands", "--from lies after --to: the range holds no time.").toStdString());
  options.Bands = command.Bands.toStdU16String();
  if (!command.UtcOffset.isEmpty()) options.UtcOffsetMinutes = ParseOption("utc-offset", command.UtcOffset, ParseUtcOffset);
  if (!command.Ra.isEmpty())
    options.Star = TSkyPosition{ParseOption("ra", command.Ra, ParseRightAscension), ParseOption("dec", command.Dec, ParseDeclination)};
  return options;
}

// The observations of the lists in the range and bands asked for, as one star. Each band is
// known by its filter letter, whichever list it comes from.
TPeriodSeries ReadSeries(const QStringList& lists, const TSearchOptions& options) {
  TPeriodSeries series;
  for (const QString& path : lists) {
    const TObservationSet set = ReadObservations(path, options.UtcOffsetMinutes);
    for (const TExploreObservation& observation : set.Observations()) {
      const char16_t letter = set.Bands()[observation.Band].Letter;
      if (observation.UtSeconds < options.FromUt || observation.UtSeconds > options.ToUt ||
          (!options.Bands.empty() && options.Bands.find(letter) == std::u16string::npos))
        continue;
      const double jd = JulianDateOf(observation.UtSeconds);
      series.Time.push_back(options.Star ? TimeScalesOf(jd, *options.Star).BjdTdb : jd);
      series.Magnitude.push_back(observation.Magnitude);
      series.Band.push_back(static_cast<std::uint16_t>(letter));
    }
  }
  return series;
}

TPeriodogram Search(const QStringList& lists, const TSearchOptions& options) {
  TPeriodogram result = SearchPeriods(ReadSeries(lists, options), options.Request);
  if (result.Peaks.empty()) throw Exception(QCoreApplication::translate("kurlo::PeriodCommands", "The periodogram has no peak between the least and the greatest period.").toStdString());
  return result;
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

// The messages are in the user's language: Qt's translators need an application object, and a
// QCoreApplication needs no display.
struct TCommandApplication {
  TCommandApplication() : Arguments{const_cast<char*>("kurlo")}, Application(Count, Arguments) {
    TApplication::SetApplicationNames();
    InstallTranslations(Application);
  }
  int Count = 1;
  char* Arguments[1];
  QCoreApplication Application;
};

int PrintEach(const QStringList& lists, const TSearchOptions& options) {
  struct TStar {
    std::string Rows;
    std::string Error;
  };
  std::vector<TStar> stars(static_cast<std::size_t>(lists.size()));
  RunOnAllCores(stars.size(), 1, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      const QString& path = lists[static_cast<qsizetype>(i)];
      try {
        std::ostringstream rows;
        WritePeakRows(rows, Search({path}, options), CsvField(path.toStdString()) + ',');
        stars[i].Rows = rows.str();
      } catch (...) {
        stars[i].Error = (path + QStringLiteral(": ") + TApplication::ExceptionMessage(std::current_exception())).toStdString();
      }
    }
  });
  std::string out = std::string("file,") + PeakCsvHeader + '\n';
  bool any = false;
  for (const TStar& star : stars) {
    if (!star.Error.empty()) std::cerr << "kurlo: " << star.Error << '\n';
    any = any || !star.Rows.empty();
    out += star.Rows;
  }
  if (!any) return 1;
  std::cout << out << std::flush;
  return std::cout ? 0 : 1;
}

}  // namespace

int PrintPeriods(const TCommandLine& command) {
  TCommandApplication application;
  try {
    const TSearchOptions options = ReadOptions(command);
    if (command.Each) return PrintEach(command.Lists, options);
    std::ostringstream csv;
    csv << PeakCsvHeader << '\n';
    WritePeakRows(csv, Search(command.Lists, options));
    std::cout << csv.str() << std::flush;
    return std::cout ? 0 : 1;
  } catch (...) {
    return Fail(std::current_exception());
  }
}

int WritePeriodogram(const TCommandLine& command) {
  TCommandApplication application;
  try {
    const TSearchOptions options = ReadOptions(command);
    // The lists are only read, and a file there that is not a periodogram stays.
    CheckOutput(command.Output, TOutputFormat::Periodogram, command.Lists);
    const TPeriodogram periodogram = SearchPeriods(ReadSeries(command.Lists, options), options.Request);
    std::ostringstream csv;
    WritePeriodogramCsv(csv, periodogram);
    const std::string bytes = csv.str();
    QSaveFile file(command.Output);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) || !file.commit())
      throw EInOutError(QCoreApplication::translate("kurlo::PeriodCommands", "Cannot save the periodogram to \"%1\": %2; nothing was written.")
                            .arg(command.Output, file.errorString())
                            .toStdString(),
                        0);
    return 0;
  } catch (...) {
    return Fail(std::current_exception());
  }
}

}  // namespace kurlo
