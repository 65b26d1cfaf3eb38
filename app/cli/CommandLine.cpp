// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/CommandLine.h"

#include <array>
#include <cmath>
#include <span>
#include <string_view>
#include <vector>

#include <QCoreApplication>
#include <QRegularExpression>

#include "analysis/ObservationExport.h"
#include "analysis/SkyCoordinates.h"
#include "analysis/TimeText.h"
#include "platform/gui/NativePath.h"
#include "platform/gui/TranslatedMessage.h"
#include "platform/runtime/Errors.h"

#ifndef KURLO_VERSION
// Used when the build defines no KURLO_VERSION.
#define KURLO_VERSION "unknown"
#endif

namespace kurlo {

namespace {

// The tables' texts are marked with QT_TRANSLATE_NOOP in this same "kurlo::CommandLine" context,
// so Tr finds their translations at run time.
QString Tr(const char* text) { return QCoreApplication::translate("kurlo::CommandLine", text); }

// A wrong command line, with its message.
class EWrongCommandLine : public Exception {
public:
  // The message is stored as UTF-8. Read and ParseCommandLine read it back with Message().
  explicit EWrongCommandLine(const QString& message) : Exception(message.toStdString()) {}
};

// The commands an option belongs to, as a set of modes.
using TModes = unsigned;
// Each mode sets bit 1u << mode, so every TMode value must stay below the bit width of unsigned.
// Membership is then tested as modes & (1u << mode).
constexpr TModes Of(std::initializer_list<TCommandLine::TMode> modes) {
  TModes set = 0;
  for (TCommandLine::TMode mode : modes) set |= 1u << mode;
  return set;
}

// The commands, in the order messages list them. A new command: its TMode, a row here and its
// case in main.cpp.
struct TCommandRow {
  // Mode is the value that TCommandLine::Mode takes when this command is chosen.
  TCommandLine::TMode Mode;
  // Option is the name without dashes, matched against the word after "--" or "-".
  const char* Option;
  int MaxFiles;              // how many lists it reads at most (at least one: NeedsList)
  const char* NeedsList;     // the message when no list is named
  const char* NeedsOutput;   // the message when the option's value is empty; nullptr: a flag
};

// This is far above any real file count, so for commands with AnyNumber the MaxFiles check never
// fails.
constexpr int AnyNumber = 1 << 30;

// The row order is the order CommandsTaking names the commands in messages. Explore has no
// NeedsList because it accepts zero files. Minimum, Periods and OMinusC have no NeedsOutput, so
// they are flags that take no value.
const std::array<TCommandRow, 8> Commands{{
    {TCommandLine::Render, "render", AnyNumber, QT_TRANSLATE_NOOP("kurlo::CommandLine", "--render needs the observation list to draw."),
     QT_TRANSLATE_NOOP("kurlo::CommandLine", "--render needs the name of the PNG file to write.")},
    {TCommandLine::Explore, "explore", AnyNumber, nullptr, nullptr},
    {TCommandLine::Export, "export", AnyNumber, QT_TRANSLATE_NOOP("kurlo::CommandLine", "--export needs the observation list to draw."),
     QT_TRANSLATE_NOOP("kurlo::CommandLine", "--export needs the name of the picture to write.")},
    {TCommandLine::Minimum, "minimum", AnyNumber, QT_TRANSLATE_NOOP("kurlo::CommandLine", "--minimum needs the observation list to read."),
     nullptr},
    {TCommandLine::ExportObservations, "export-observations", AnyNumber,
     QT_TRANSLATE_NOOP("kurlo::CommandLine", "--export-observations needs the observation list to read."),
     QT_TRANSLATE_NOOP("kurlo::CommandLine", "--export-observations needs the name of the file to write.")},
    {TCommandLine::Periods, "period", AnyNumber, QT_TRANSLATE_NOOP("kurlo::CommandLine", "--period needs the observation lists to search."),
     nullptr},
    {TCommandLine::Periodogram, "periodogram", AnyNumber,
     QT_TRANSLATE_NOOP("kurlo::CommandLine", "--periodogram needs the observation lists to search."),
     QT_TRANSLATE_NOOP("kurlo::CommandLine", "--periodogram needs the name of the CSV file to write.")},
    {TCommandLine::OMinusC, "oc", 1, QT_TRANSLATE_NOOP("kurlo::CommandLine", "--oc needs the CSV file of the times of minimum."),
     nullptr},
}};

// The commands that draw or measure a range of a list's observations.
constexpr TModes Searching = Of({TCommandLine::Periods, TCommandLine::Periodogram});
// Ranged includes both searching commands, so --from, --to, --bands and the other range options
// also go with --period and --periodogram.
constexpr TModes Ranged = Of({TCommandLine::Export, TCommandLine::Minimum, TCommandLine::ExportObservations}) | Searching;

// The value's text: UTF-8 for the parsers of analysis/.
std::string Utf8(const QString& text) { return text.toStdString(); }

// A time of the range, to the millisecond: a Julian date with 8 decimals or more names the
// second it means, which its binary value misses by a few microseconds.
double ReadTime(const QString& text) { return std::round(ParseTimeArgument(Utf8(text)) * 1000) / 1000; }

// The pattern accepts one to five digits on each side of x, X or ×, so each side is at most 99999
// and fits an int. "0x10" matches the pattern but fails the check below.
QSize ReadSize(const QString& text) {
  const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^(\\d{1,5})[xX×](\\d{1,5})$")).match(text);
  if (!match.hasMatch())
    throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "\"%1\" is not a size: write WxH in pixels, for example 1200x800").arg(QuotedArgument(text)));
  const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
  if (size.width() < 1 || size.height() < 1)
    throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "\"%1\" holds no pixel: a picture is at least 1x1").arg(text));
  return size;
}

double ReadJulianDate(const QString& text) {
  bool ok = false;
  const double jd = text.trimmed().toDouble(&ok);
  // Years 0000 to 9999, as a time argument's Julian date.
  if (!ok || !std::isfinite(jd) || jd < 1721057.5 || jd > 5373484.5)
    throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "\"%1\" is not a Julian date (M0, for example 2461328.3840)").arg(QuotedArgument(text)));
  return jd;
}

// ReadPeriod serves --period, --min-period, --max-period and --phase. Zero, negative, infinite and
// NaN values are all rejected.
double ReadPeriod(const QString& text) {
  bool ok = false;
  const double days = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(days) || days <= 0)
    throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "\"%1\" is not a period in days above 0").arg(QuotedArgument(text)));
  return days;
}

double ReadOversampling(const QString& text) {
  bool ok = false;
  const double factor = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(factor) || factor <= 0)
    throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "\"%1\" is not a number above 0").arg(QuotedArgument(text)));
  return factor;
}

std::size_t ReadFrequencies(const QString& text) {
  bool ok = false;
  const qulonglong count = text.trimmed().toULongLong(&ok);
  // Counts of 0 and 1 are rejected as well as text that is not a whole number.
  if (!ok || count < 2)
    throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "\"%1\" is not a whole number of at least 2").arg(QuotedArgument(text)));
  return static_cast<std::size_t>(count);
}

// Only the exact lowercase words are accepted, so "GLS" is an error.
TPeriodMethod ReadMethod(const QString& text) {
  if (text == QLatin1String("gls")) return TPeriodMethod::LombScargle;
  if (text == QLatin1String("pdm")) return TPeriodMethod::PhaseDispersion;
  throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "\"%1\" is not a method: write gls (Lomb-Scargle) or pdm (phase dispersion)")
                              .arg(QuotedArgument(text)));
}

TTimeScale ReadTimeScale(const QString& text) {
  if (text == QLatin1String("jd")) return TTimeScale::JdUtc;
  if (text == QLatin1String("hjd")) return TTimeScale::HjdUtc;
  if (text == QLatin1String("bjd")) return TTimeScale::BjdTdb;
  throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "\"%1\" is not a time scale: write jd (JD, UTC), hjd (HJD, UTC) or bjd (BJD, TDB)")
                              .arg(QuotedArgument(text)));
}

// AxisScaleOfName decides which names are valid, and this message lists only the four it is
// expected to know.
TAxisScale ReadAxisScale(const QString& text) {
  if (const std::optional<TAxisScale> scale = AxisScaleOfName(text.toStdString())) return *scale;
  throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "\"%1\" is not a time axis: write ut (the UT calendar), jd (JD, UTC), hjd (HJD, UTC) or bjd (BJD, TDB)")
                              .arg(QuotedArgument(text)));
}

TBandSelection ReadBands(const QString& text) { return ParseBandSelection(text.toStdU16String()); }

// A malformed choice becomes a wrong command line here. A well-formed choice that names a column a
// table lacks fails only later, when the file is read (see Failed).
TColumnChoice ReadColumns(const QString& text) {
  try {
    return ParseColumnChoice(Utf8(text));
  } catch (const EColumnChoiceError& error) {
    throw EWrongCommandLine(Translated(error.Text()));
  }
}

// Text that is empty or only spaces is rejected, but the value is stored as given, not trimmed.
QString ReadObserver(const QString& text) {
  if (text.trimmed().isEmpty()) throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "give the observer's code, for example KTA"));
  return text;
}

// This throws EConvertError rather than EWrongCommandLine, so the second catch in Read translates
// its text and adds the option name.
std::u16string ReadStarName(const QString& text) {
  const TMessage problem = AavsoStarIdProblem(text.toStdU16String());
  if (!problem.Empty()) throw EConvertError(problem);
  return text.toStdU16String();
}

// The text is upper-cased before the comparison, so "dslr" is accepted and stored as "DSLR".
std::string ReadObservationType(const QString& text) {
  const std::string type = text.toUpper().toStdString();
  for (std::string_view known : AavsoObservationTypes)
    if (type == known) return type;
  throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "\"%1\" is none of CCD, DSLR and PEP").arg(QuotedArgument(text)));
}

// One option: its name, its value's name in the usage (nullptr: a flag, which takes none), the
// commands that take it, and what its value becomes.
struct TOptionRow {
  const char* Name;
  const char* Value;
  TModes Commands;
  // Read is called with an empty value for flags. It fills the member of TCommandLine that belongs
  // to the option, and it may throw for a bad value.
  void (*Read)(TCommandLine& command, const QString& value);
};

// Only --harmonics uses this. Values from 1 to 10 pass, and any other number or text throws.
int ReadHarmonics(const QString& text) {
  bool ok = false;
  const int harmonics = text.trimmed().toInt(&ok);
  if (!ok || harmonics < 1 || harmonics > 10)
    throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "\"%1\" is not a number of harmonics from 1 to 10").arg(QuotedArgument(text)));
  return harmonics;
}

// Timing holds the commands that take the ephemeris' --epoch and --period.
constexpr TModes Timing = Of({TCommandLine::Minimum, TCommandLine::OMinusC});

// "period" appears here and also as a command's name; ReadWords decides which one a word means.
// OptionNames lists these names in this order.
const std::array<TOptionRow, 30> Options{{
    {"size", "WxH", Of({TCommandLine::Export}), [](TCommandLine& c, const QString& v) { c.Size = ReadSize(v); }},
    {"follow", nullptr, Of({TCommandLine::Export}), [](TCommandLine& c, const QString&) { c.Follow = true; }},
    {"title", nullptr, Of({TCommandLine::Export}), [](TCommandLine& c, const QString&) { c.Title = true; }},
    {"legend", nullptr, Of({TCommandLine::Export}), [](TCommandLine& c, const QString&) { c.Legend = true; }},
    {"stamp", nullptr, Of({TCommandLine::Export}), [](TCommandLine& c, const QString&) { c.Stamp = true; }},
    {"error-bars", nullptr, Of({TCommandLine::Export}), [](TCommandLine& c, const QString&) { c.ErrorBars = true; }},
    {"time-axis", "SCALE", Of({TCommandLine::Export}), [](TCommandLine& c, const QString& v) { c.TimeAxis = ReadAxisScale(v); }},
    {"from", "T", Ranged, [](TCommandLine& c, const QString& v) { c.From = ReadTime(v); }},
    {"to", "T", Ranged, [](TCommandLine& c, const QString& v) { c.To = ReadTime(v); }},
    {"bands", "BANDS", Ranged, [](TCommandLine& c, const QString& v) { c.Bands = ReadBands(v); }},
    {"utc-offset", "OFFSET", Ranged, [](TCommandLine& c, const QString& v) { c.UtcOffsetMinutes = ParseUtcOffset(Utf8(v)); }},
    {"columns", "CHOICE", Ranged, [](TCommandLine& c, const QString& v) { c.Columns = ReadColumns(v); }},
    {"ra", "RA", Ranged, [](TCommandLine& c, const QString& v) { c.Ra = ParseRightAscension(Utf8(v)); }},
    {"dec", "DEC", Ranged, [](TCommandLine& c, const QString& v) { c.Dec = ParseDeclination(Utf8(v)); }},
    {"epoch", "M0", Timing | Of({TCommandLine::Export}), [](TCommandLine& c, const QString& v) { c.Epoch = ReadJulianDate(v); }},
    {"period", "P", Timing, [](TCommandLine& c, const QString& v) { c.Period = ReadPeriod(v); }},
    {"quadratic", nullptr, Of({TCommandLine::OMinusC}), [](TCommandLine& c, const QString&) { c.Quadratic = true; }},
    {"epoch-scale", "SCALE", Of({TCommandLine::Minimum}),
     [](TCommandLine& c, const QString& v) { c.EpochScale = ReadTimeScale(v); }},
    {"min-period", "P", Searching, [](TCommandLine& c, const QString& v) { c.Search.Grid.MinPeriod = ReadPeriod(v); }},
    {"max-period", "P", Searching, [](TCommandLine& c, const QString& v) { c.Search.Grid.MaxPeriod = ReadPeriod(v); }},
    {"oversample", "K", Searching, [](TCommandLine& c, const QString& v) { c.Search.Grid.Oversample = ReadOversampling(v); }},
    {"frequencies", "N", Searching, [](TCommandLine& c, const QString& v) { c.Search.Grid.Frequencies = ReadFrequencies(v); }},
    {"method", "gls|pdm", Searching, [](TCommandLine& c, const QString& v) { c.Search.Method = ReadMethod(v); }},
    {"multiband", nullptr, Searching, [](TCommandLine& c, const QString&) { c.Search.Multiband = true; }},
    {"each", nullptr, Of({TCommandLine::Periods}), [](TCommandLine& c, const QString&) { c.Each = true; }},
    {"phase", "P", Of({TCommandLine::Export}), [](TCommandLine& c, const QString& v) { c.Phase = ReadPeriod(v); }},
    {"harmonics", "N", Of({TCommandLine::Export}), [](TCommandLine& c, const QString& v) { c.Harmonics = ReadHarmonics(v); }},
    {"observer", "CODE", Of({TCommandLine::ExportObservations}),
     [](TCommandLine& c, const QString& v) { c.Observer = ReadObserver(v); }},
    {"star-name", "NAME", Of({TCommandLine::ExportObservations}),
     [](TCommandLine& c, const QString& v) { c.StarName = ReadStarName(v); }},
    {"obstype", "TYPE", Of({TCommandLine::ExportObservations}),
     [](TCommandLine& c, const QString& v) { c.ObservationType = ReadObservationType(v); }},
}};

// "--a", "--a and --b", "--a, --b and --c".
QString ListOfOptions(const QStringList& names) {
  // An empty list gives an empty string. For --a, --b, --c: i=1 is not the last, so "%1, %2" gives
  // "--a, --b"; i=2 is the last, so "%1 and %2" gives "--a, --b and --c".
  QString list = names.value(0);
  for (qsizetype i = 1; i < names.size(); ++i)
    list = (i + 1 == names.size() ? QCoreApplication::translate("kurlo::CommandLine", "%1 and %2") : QCoreApplication::translate("kurlo::CommandLine", "%1, %2")).arg(list, names[i]);
  return list;
}

// The commands are named in the order of the Commands rows, not in the order of the bits.
QString CommandsTaking(TModes modes) {
  QStringList names;
  for (const TCommandRow& row : Commands)
    if (modes & (1u << row.Mode)) names << QStringLiteral("--") + QLatin1String(row.Option);
  return ListOfOptions(names);
}

// An argument as given on the command line: an option with or without its value, or a list.
struct TGiven {
  // Each entry returned has exactly one of Option and Command set, because a name matching neither
  // throws. Value holds the command's output for a command.
  const TOptionRow* Option = nullptr;   // null for a command's own option or a list
  const TCommandRow* Command = nullptr;
  QString Value;
};

// Reads the words: options by their name (after "--" or "-", a value after "=" or as the next
// word), lists after "--" or where they stand. Throws EWrongCommandLine.
std::vector<TGiven> ReadWords(std::span<const QString> words, QStringList& files, bool& help, bool& version) {
  std::vector<TGiven> given;
  // --period is the ephemeris' period with --minimum and --oc, and the period search elsewhere.
  bool minimum = false;
  // This pre-pass stops at "--", so a file named "--oc" after it does not change how --period is
  // read.
  for (const QString& word : words) {
    if (word == QLatin1String("--")) break;
    minimum = minimum || word == QLatin1String("--minimum") || word == QLatin1String("-minimum") ||
              word == QLatin1String("--oc") || word == QLatin1String("-oc");
  }
  bool onlyFiles = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const QString& word = words[i];
    // A lone "-", any word not starting with '-', and every word after "--" are files.
    if (onlyFiles || word.size() < 2 || !word.startsWith(QLatin1Char('-'))) {
      files << word;
      continue;
    }
    if (word == QLatin1String("--")) {
      onlyFiles = true;
      continue;
    }
    // One or two leading dashes are removed, so "-size" and "--size" are the same, and "---size"
    // leaves "-size", which is unknown.
    QString name = word.mid(word.startsWith(QLatin1String("--")) ? 2 : 1);
    std::optional<QString> value;
    // The value is split at the first '='. "--size=" gives a value that is present but empty,
    // which then fails its own reader.
    if (const qsizetype equals = name.indexOf(QLatin1Char('=')); equals >= 0) {
      value = name.mid(equals + 1);
      name.truncate(equals);
    }
    // Help and version are checked before the value checks, so "--help=x" still asks for help.
    if (name == QLatin1String("h") || name == QLatin1String("help")) {
      help = true;
      continue;
    }
    if (name == QLatin1String("v") || name == QLatin1String("version")) {
      version = true;
      continue;
    }
    TGiven entry;
    bool takesValue = false;
    // Options are matched first. A command with the same name replaces the match unless --minimum
    // or --oc is present: without them, "--period" is the Periods command; with them, it is the
    // ephemeris option.
    for (const TOptionRow& row : Options)
      if (name == QLatin1String(row.Name)) entry.Option = &row, takesValue = row.Value != nullptr;
    for (const TCommandRow& row : Commands)
      if (name == QLatin1String(row.Option) && !(entry.Option && minimum))
        entry.Option = nullptr, entry.Command = &row, takesValue = row.NeedsOutput != nullptr;
    if (!entry.Option && !entry.Command) throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "Unknown option '%1'.").arg(QuotedArgument(name)));
    // The next word is taken as the value even when it starts with '-', so "--utc-offset -05:00"
    // works. A value-taking option as the last word throws.
    if (takesValue && !value) {
      if (i + 1 == words.size()) throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "Missing value after '%1'.").arg(QuotedArgument(word)));
      value = words[++i];
    }
    // Only flags get here with a value. The message quotes the word up to its '='.
    if (!takesValue && value)
      throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "Unexpected value after '%1'.").arg(QuotedArgument(word.left(word.indexOf(QLatin1Char('='))))));
    entry.Value = value.value_or(QString());
    given.push_back(entry);
  }
  return given;
}

// The checks between options and of the lists, once every value is read.
void CheckTogether(const TCommandLine& command, const TCommandRow* chosen) {
  // --ra and --dec are checked first, since the later checks that need a position test only Ra.
  if (command.Ra.has_value() != command.Dec.has_value())
    throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "--ra and --dec go together: give both or neither."));
  // The rules on --epoch differ by command: --oc needs --period, --export ties --epoch to --phase,
  // and every other command needs --epoch and --period together or neither.
  if (command.Mode == TCommandLine::OMinusC) {
    if (!command.Period)
      throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "--oc needs the period that counts the cycles: --period P."));
  } else if (command.Mode == TCommandLine::Export) {
    if ((command.Given("epoch") || command.Given("harmonics")) && !command.Phase)
      throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "--epoch and --harmonics go with --phase: give the period to fold on."));
    if (command.Phase && (command.Follow || command.From || command.To))
      throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "--phase draws every observation folded: --from, --to and --follow do not go with it."));
    if (command.Phase && command.Given("time-axis"))
      throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "--time-axis does not go with --phase: the phase plot has no time axis."));
    // NeedsPosition picks the time axes that need the star's position, which the message names as
    // hjd and bjd.
    if (NeedsPosition(command.TimeAxis) && !command.Ra)
      throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "--time-axis hjd and bjd need the star's position: give --ra and --dec."));
  } else if (command.Epoch.has_value() != command.Period.has_value())
    throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "--epoch and --period go together: give both or neither."));
  if (command.Given("epoch-scale") && !command.Epoch)
    throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "--epoch-scale is the time scale of --epoch: give --epoch and --period too."));
  // --oc's epoch is in the scale of the file's times, whichever it is; --export's in JD(UTC).
  if (command.Mode == TCommandLine::Minimum && command.Epoch && command.EpochScale != TTimeScale::JdUtc && !command.Ra)
    throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "An epoch in HJD or BJD needs the star's position: give --ra and --dec, or --epoch-scale jd."));
  // Equal ends are accepted, since both ends are included in the range.
  if (command.From && command.To && *command.From > *command.To)
    throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "--from lies after --to: the range holds no time."));
  // The periods are compared only when both are given, so a single bound is not checked against
  // the other's default.
  if (command.Given("min-period") && command.Given("max-period") &&
      !(command.Search.Grid.MinPeriod < command.Search.Grid.MaxPeriod))
    throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "--min-period must be below --max-period."));
  if (command.Search.Multiband && command.Search.Method != TPeriodMethod::LombScargle)
    throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "--multiband is a form of --method gls."));

  const qsizetype lists = command.Files.size();
  // --explore returns before the output and list checks, so it accepts zero files or any number of
  // them.
  if (chosen && chosen->Mode == TCommandLine::Explore) return;  // any number: one star
  // No command means the window opens, on one file or none.
  if (!chosen) {
    if (lists > 1) throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "Only one observation list can be opened, not %1.").arg(lists));
    return;
  }
  // The output is checked before the lists, so a command missing both reports its output first.
  if (chosen->NeedsOutput && command.Output.isEmpty()) throw EWrongCommandLine(Tr(chosen->NeedsOutput));
  if (lists == 0) throw EWrongCommandLine(Tr(chosen->NeedsList));
  if (command.Follow && lists > 1)
    throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "--follow follows one list, not %1.").arg(lists));
  if (chosen->Mode == TCommandLine::OMinusC && lists > 1)
    throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "--oc reads one file of minima, not %1.").arg(lists));
  // For --oc, whose MaxFiles is 1, the check above has already given its own message.
  if (lists > chosen->MaxFiles) throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "Only one observation list can be opened, not %1.").arg(lists));
  // Several lists for --render need OUT to be a folder that already exists.
  if (chosen->Mode == TCommandLine::Render && lists > 1 && !IsFolder(command.Output))
    throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "--render draws %1 lists into a folder, and \"%2\" is not an existing folder.")
                                .arg(lists)
                                .arg(QuotedArgument(command.Output)));
  // Extensions are matched without regard to case, so "OUT.PNG" is accepted.
  const auto endsIn = [&](std::initializer_list<const char*> extensions) {
    for (const char* extension : extensions)
      if (command.Output.endsWith(QLatin1String(extension), Qt::CaseInsensitive)) return true;
    return false;
  };
  if (chosen->Mode == TCommandLine::Export && !endsIn({".png", ".svg", ".pdf"}))
    throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "--export writes a picture whose name ends in .png, .svg or .pdf, not \"%1\".")
                                .arg(QuotedArgument(command.Output)));
  if (chosen->Mode == TCommandLine::Periodogram && !endsIn({".csv"}))
    throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "--periodogram writes OUT.csv, not \"%1\".")
                                .arg(QuotedArgument(command.Output)));
  if (chosen->Mode == TCommandLine::ExportObservations && !endsIn({".csv", ".txt"}))
    throw EWrongCommandLine(
        QCoreApplication::translate("kurlo::CommandLine", "--export-observations writes OUT.csv (CSV) or OUT.txt (AAVSO Extended File Format), not \"%1\".")
            .arg(QuotedArgument(command.Output)));
  // --star-name and --obstype apply only to the AAVSO file, so they are rejected when OUT ends in
  // .csv.
  for (const char* option : {"star-name", "obstype"})
    if (chosen->Mode == TCommandLine::ExportObservations && command.Given(option) && endsIn({".csv"}))
      throw EWrongCommandLine(
          QCoreApplication::translate("kurlo::CommandLine", "--%1 is an option of an AAVSO Extended file (OUT.txt), not of CSV.")
              .arg(QLatin1String(option)));
}

TCommandLine Read(std::span<const QString> words) {
  TCommandLine command;
  bool help = false, version = false;
  const std::vector<TGiven> given = ReadWords(words, command.Files, help, version);
  // Help and version override every check after the words are read, but an unknown option or a
  // missing value has already thrown in ReadWords.
  if (help) {
    command.Mode = TCommandLine::Help;
    return command;
  }
  if (version) {
    command.Mode = TCommandLine::Version;
    return command;
  }

  // The same command may be given twice, and its last value wins. For example, "--export a.png
  // --export b.png" writes b.png. Two different commands throw.
  const TCommandRow* chosen = nullptr;
  for (const TGiven& entry : given) {
    if (!entry.Command) continue;
    if (chosen && chosen != entry.Command)
      throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "Only one of %1 can be given.").arg(CommandsTaking(~0u)));
    chosen = entry.Command;
    command.Mode = entry.Command->Mode;
    command.Output = entry.Value;
  }
  // This second pass runs only after the command is fixed, because an option's validity depends on
  // the command wherever the two stand on the line.
  for (const TGiven& entry : given) {
    const QString name = QLatin1String(entry.Option ? entry.Option->Name : entry.Command->Option);
    // Commands are recorded too, and each name only once, so Given("export") is true after
    // --export.
    if (!command.GivenOptions.contains(name)) command.GivenOptions << name;
    if (!entry.Option) continue;
    if (!(entry.Option->Commands & (1u << command.Mode)))
      throw EWrongCommandLine(QCoreApplication::translate("kurlo::CommandLine", "--%1 is an option of %2.").arg(name, CommandsTaking(entry.Option->Commands)));
    try {
      // An option given twice is read twice, and the later value overrides the earlier one.
      entry.Option->Read(command, entry.Value);
    } catch (const EWrongCommandLine& e) {
      // Messages from this file's readers are prefixed with the option's name, as "--size: …".
      throw EWrongCommandLine(QStringLiteral("--%1: %2").arg(name, QString::fromStdString(e.Message())));
    } catch (const Exception& e) {
      // The parsers of analysis/ quote the whole text; a long one is cut.
      QString message = Translated(e.Text());
      const QString shown = QuotedArgument(entry.Value);
      if (shown != entry.Value) {
        message.replace(entry.Value, shown);
        message.replace(entry.Value.trimmed(), shown);
      }
      throw EWrongCommandLine(QStringLiteral("--%1: %2").arg(name, message));
    }
  }
  // The combination checks run only after every value has been read, since they compare options
  // given in any order.
  CheckTogether(command, chosen);
  return command;
}

}  // namespace

// A position exists only when both --ra and --dec are given; CheckTogether has already rejected
// one without the other.
std::optional<TSkyPosition> TCommandLine::Star() const {
  if (!Ra || !Dec) return std::nullopt;
  return TSkyPosition{*Ra, *Dec};
}

std::optional<TEphemeris> TCommandLine::Ephemeris() const {
  if (!Epoch || !Period) return std::nullopt;
  return TEphemeris{*Epoch, *Period};
}

// "period" appears twice, once from Commands and once from Options.
QStringList OptionNames() {
  QStringList names{QStringLiteral("help"), QStringLiteral("version")};
  for (const TCommandRow& row : Commands) names << QLatin1String(row.Option);
  for (const TOptionRow& row : Options) names << QLatin1String(row.Name);
  return names;
}

bool TCommandLine::Given(const char* option) const { return GivenOptions.contains(QLatin1String(option)); }

// Up to 80 UTF-16 units are kept whole. A longer argument keeps 79 units plus "…", or 78 when unit
// 78 would end on a high surrogate, so a surrogate pair is never split. For example, 100 units of
// ASCII become 79 plus "…".
QString QuotedArgument(const QString& argument) {
  constexpr qsizetype Most = 80;
  if (argument.size() <= Most) return argument;
  qsizetype cut = Most - 1;
  if (argument.at(cut - 1).isHighSurrogate()) --cut;
  return argument.left(cut) + QChar(0x2026);
}

// The command line's own texts are in the user's language once main has installed the
// translations (it reads the line again for them; see main.cpp).
TCommandLine ParseCommandLine(int argc, const char* const* argv) {
  std::vector<QString> words;
  // argv[0] is skipped, and each argument is turned from the platform's encoding into a QString by
  // PathFromNative.
  for (int i = 1; i < argc; ++i) words.push_back(PathFromNative(argv[i]));
  try {
    return Read(words);
  } catch (const EWrongCommandLine& e) {
    TCommandLine command;
    command.Mode = TCommandLine::Invalid;
    command.Error = e.Message();
    return command;
  }
}

std::string UsageText() {
  // The whole text is one translatable string, returned as UTF-8.
  return QCoreApplication::translate("kurlo::CommandLine",
                                     "Usage: kurlo [FILE]\n"
                                     "       kurlo --explore [FILE...]\n"
                                     "       kurlo --render OUT.png FILE\n"
                                     "       kurlo --render OUTDIR FILE...\n"
                                     "       kurlo --export OUT.png|OUT.svg|OUT.pdf [--size WxH] [--from T] [--to T]\n"
                                     "             [--bands BANDS] [--utc-offset +hh:mm] [--title] [--legend]\n"
                                     "             [--stamp] [--error-bars] [--follow]\n"
                                     "             [--time-axis ut|jd|hjd|bjd [--ra RA --dec DEC]] FILE...\n"
                                     "       kurlo --export OUT --phase P [--epoch T0] [--harmonics N] [--size WxH]\n"
                                     "             [--bands BANDS] [--error-bars] FILE\n"
                                     "       kurlo --minimum [--from T] [--to T] [--bands BANDS] [--ra RA --dec DEC]\n"
                                     "             [--epoch M0 --period P [--epoch-scale jd|hjd|bjd]]\n"
                                     "             [--utc-offset +hh:mm] [--columns CHOICE] FILE...\n"
                                     "       kurlo --export-observations OUT.csv|OUT.txt [--from T] [--to T]\n"
                                     "             [--bands BANDS] [--ra RA --dec DEC] [--utc-offset +hh:mm]\n"
                                     "             [--observer CODE] [--star-name NAME] [--obstype CCD|DSLR|PEP] FILE...\n"
                                     "       kurlo --oc --period P [--epoch M0] [--quadratic] MINIMA.csv\n"
                                     "       kurlo --period [--min-period P] [--max-period P] [--oversample K]\n"
                                     "             [--frequencies N] [--method gls|pdm] [--multiband] [--each]\n"
                                     "             [the options of --export-observations] FILE...\n"
                                     "       kurlo --periodogram OUT.csv [the options of --period] FILE...\n"
                                     "\n"
                                     "Draws the light curve of a variable star from a plain-text observation list.\n"
                                     "\n"
                                     "  FILE                 open the window and load this observation list\n"
                                     "  --render OUT.png FILE\n"
                                     "                       draw the list without a window and write the picture as PNG\n"
                                     "  --render OUTDIR FILE...\n"
                                     "                       draw each list into the existing folder OUTDIR, as\n"
                                     "                       OUTDIR/NAME.png for a list NAME.txt; a list that cannot be\n"
                                     "                       drawn is named on stderr and the others are still drawn\n"
                                     "  --explore [FILE...] open the window and the Explore view, on these files as one star\n"
                                     "  --export OUT FILE    write the Explore view of the list without a window: PNG, SVG or\n"
                                     "                       PDF by the name's extension\n"
                                     "    --size WxH         the picture's size in pixels (1000x640 unless given)\n"
                                     "    --title            the star and the night (or the dates shown) above the picture\n"
                                     "    --legend           a legend of the bands shown\n"
                                     "    --stamp            the times of the last observation and of writing below it\n"
                                     "    --error-bars       each observation's error as a bar of plus and minus sigma\n"
                                     "    --follow           write it again after each change of the list, until SIGINT\n"
                                     "                       or SIGTERM\n"
                                     "    --time-axis ut|jd|hjd|bjd\n"
                                     "                       the time axis in UT dates and times (unless given), JD (UTC),\n"
                                     "                       HJD (UTC) or BJD (TDB); hjd and bjd with --ra and --dec\n"
                                     "    --phase P          the phase plot on the period P in days, each observation at\n"
                                     "                       phase and phase + 1, with a Fourier fit of each band\n"
                                     "    --epoch T0         its epoch, a JD (UTC); the faintest observation unless given\n"
                                     "    --harmonics N      the harmonics of the fit, 1 to 10 (3 unless given)\n"
                                     "  --minimum FILE       print the time of minimum of each band as CSV: Kwee-van Woerden\n"
                                     "                       and a model fit, in JD(UTC), HJD(UTC) and BJD(TDB), with the\n"
                                     "                       range measured, and E and O-C with an ephemeris\n"
                                     "    --epoch M0 --period P  the ephemeris: M0 a Julian date of minimum, P in days\n"
                                     "    --epoch-scale jd|hjd|bjd  the time scale of M0 (hjd unless given)\n"
                                     "  --export-observations OUT FILE\n"
                                     "                       write the observations as CSV (OUT.csv) or in the AAVSO\n"
                                     "                       Extended File Format (OUT.txt), one observer's only\n"
                                     "    --observer CODE    only this observer's observations; #OBSCODE of the AAVSO file\n"
                                     "    --star-name NAME   the star's name in the AAVSO file (V5678Cyg is V5678 Cyg\n"
                                     "                       unless given)\n"
                                     "    --obstype TYPE     #OBSTYPE of the AAVSO file: CCD (unless given), DSLR or PEP\n"
                                     "  --period FILE...     print the strongest periods of the lists' observations, taken\n"
                                     "                       as one star, as CSV\n"
                                     "  --periodogram OUT.csv FILE...\n"
                                     "                       write the whole periodogram as CSV\n"
                                     "    --min-period P, --max-period P\n"
                                     "                       the periods searched, in days (0.05 and the time span\n"
                                     "                       unless given)\n"
                                     "    --oversample K     frequencies per peak width 1/T (10 unless given)\n"
                                     "    --frequencies N    N frequencies evenly spread instead\n"
                                     "    --method gls|pdm   Lomb-Scargle (unless given) or phase dispersion\n"
                                     "    --multiband        Lomb-Scargle with one mean per band\n"
                                     "    --each             each list a star of its own, searched in parallel\n"
                                     "    --from T, --to T   the time range, both ends included: UT as 2026-10-14T13:30,\n"
                                     "                       or a JD\n"
                                     "    --bands BANDS      only these bands: V,Vis. (names), or VB (letters)\n"
                                     "    --ra RA --dec DEC  the star's J2000 position (hh:mm:ss.s or degrees, +dd:mm:ss\n"
                                     "                       or degrees), for HJD and BJD\n"
                                     "    --utc-offset +hh:mm  the times in the list are UT plus this offset (+09:00: JST)\n"
                                     "    --columns CHOICE   a table's columns by name, as time=JD,mag=Magnitude,err=Err,\n"
                                     "                       band=Filter,observer=Obs (add time-scale=hjd|bjd|iso)\n"
                                     "    FILE...            several files (nights, other programs' files) are one star\n"
                                     "  --oc --period P MINIMA.csv\n"
                                     "                       fit an ephemeris to the times of minimum of a CSV (the rows\n"
                                     "                       --minimum prints) and print it and each minimum's O-C as CSV;\n"
                                     "                       the cycles are counted with the period P (days)\n"
                                     "    --epoch M0         and this epoch (a JD; the earliest minimum unless given)\n"
                                     "    --quadratic        fit M0 + P*E + Q*E^2 (a changing period)\n"
                                     "  -h, --help           print this help and exit\n"
                                     "  -v, --version        print the version and exit\n"
                                     "\n"
                                     "Exit status: 0 when done, 1 when the work cannot be done, 2 when the command\n"
                                     "line is wrong.\n")
      .toStdString();
}

// Adjacent string literals join at compile time, for example "kurlo unknown\n" when no version is
// defined.
std::string VersionText() { return "kurlo " KURLO_VERSION "\n"; }

}  // namespace kurlo
