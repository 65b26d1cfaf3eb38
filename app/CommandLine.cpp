// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include <QCoreApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#ifndef KURLO_VERSION
#define KURLO_VERSION "unknown"
#endif

namespace kurlo {

// The command line's own texts are in the user's language once main has installed the
// translations (it parses again for them; see main.cpp).
TCommandLine ParseCommandLine(int argc, const char* const* argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QFile::decodeName(argv[i]);

  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{"h", "help"});
  const QCommandLineOption version(QStringList{"v", "version"});
  const QCommandLineOption render(QStringLiteral("render"), QString(), QStringLiteral("OUT.png"));
  const QCommandLineOption explore(QStringLiteral("explore"));
  const QCommandLineOption exportTo(QStringLiteral("export"), QString(), QStringLiteral("OUT"));
  const QCommandLineOption size(QStringLiteral("size"), QString(), QStringLiteral("WxH"));
  const QCommandLineOption minimum(QStringLiteral("minimum"));
  const QCommandLineOption exportObservations(QStringLiteral("export-observations"), QString(), QStringLiteral("OUT"));
  const QCommandLineOption from(QStringLiteral("from"), QString(), QStringLiteral("T"));
  const QCommandLineOption to(QStringLiteral("to"), QString(), QStringLiteral("T"));
  const QCommandLineOption bands(QStringLiteral("bands"), QString(), QStringLiteral("LETTERS"));
  const QCommandLineOption utcOffset(QStringLiteral("utc-offset"), QString(), QStringLiteral("OFFSET"));
  const QCommandLineOption ra(QStringLiteral("ra"), QString(), QStringLiteral("RA"));
  const QCommandLineOption dec(QStringLiteral("dec"), QString(), QStringLiteral("DEC"));
  const QCommandLineOption follow(QStringLiteral("follow"));
  const QCommandLineOption period(QStringLiteral("period"));
  const QCommandLineOption periodogram(QStringLiteral("periodogram"), QString(), QStringLiteral("OUT.csv"));
  const QCommandLineOption minPeriod(QStringLiteral("min-period"), QString(), QStringLiteral("P"));
  const QCommandLineOption maxPeriod(QStringLiteral("max-period"), QString(), QStringLiteral("P"));
  const QCommandLineOption oversample(QStringLiteral("oversample"), QString(), QStringLiteral("K"));
  const QCommandLineOption frequencies(QStringLiteral("frequencies"), QString(), QStringLiteral("N"));
  const QCommandLineOption method(QStringLiteral("method"), QString(), QStringLiteral("gls|pdm"));
  const QCommandLineOption multiband(QStringLiteral("multiband"));
  const QCommandLineOption each(QStringLiteral("each"));
  parser.addOptions({help, version, render, explore, exportTo, size, minimum, exportObservations, from, to, bands,
                     utcOffset, ra, dec, follow, period, periodogram, minPeriod, maxPeriod, oversample, frequencies,
                     method, multiband, each});

  TCommandLine command;
  auto invalid = [&command](const QString& error) {
    command.Mode = TCommandLine::Invalid;
    command.Error = error.toStdString();
    return command;
  };
  if (!parser.parse(arguments)) return invalid(parser.errorText());
  if (parser.isSet(help)) {
    command.Mode = TCommandLine::Help;
    return command;
  }
  if (parser.isSet(version)) {
    command.Mode = TCommandLine::Version;
    return command;
  }
  const QStringList files = parser.positionalArguments();
  if (!files.isEmpty()) command.File = files.first();
  const bool searches = parser.isSet(period) || parser.isSet(periodogram);
  const bool measures = parser.isSet(minimum) || parser.isSet(exportObservations) || searches;
  if (int(parser.isSet(render)) + int(parser.isSet(explore)) + int(parser.isSet(exportTo)) + int(parser.isSet(minimum)) +
          int(parser.isSet(exportObservations)) + int(parser.isSet(period)) + int(parser.isSet(periodogram)) >
      1)
    return invalid(QCoreApplication::translate("kurlo::CommandLine",
                                               "Only one of --render, --explore, --export, --minimum, "
                                               "--export-observations, --period and --periodogram can be given."));
  for (const QCommandLineOption* option : {&minPeriod, &maxPeriod, &oversample, &frequencies, &method, &multiband})
    if (parser.isSet(*option) && !searches)
      return invalid(QCoreApplication::translate("kurlo::CommandLine", "--%1 is an option of --period and --periodogram.")
                         .arg(option->names().first()));
  if (parser.isSet(each) && !parser.isSet(period))
    return invalid(QCoreApplication::translate("kurlo::CommandLine", "--each is an option of --period."));
  if (parser.isSet(size) && !parser.isSet(exportTo))
    return invalid(QCoreApplication::translate("kurlo::CommandLine", "--size is an option of --export."));
  if (parser.isSet(follow) && !parser.isSet(exportTo))
    return invalid(QCoreApplication::translate("kurlo::CommandLine", "--follow is an option of --export."));
  for (const QCommandLineOption* option : {&from, &to, &bands, &utcOffset})
    if (parser.isSet(*option) && !measures && !parser.isSet(exportTo))
      return invalid(
          QCoreApplication::translate("kurlo::CommandLine", "--%1 is an option of --export, --minimum, --export-observations, --period and --periodogram.")
              .arg(option->names().first()));
  for (const QCommandLineOption* option : {&ra, &dec})
    if (parser.isSet(*option) && !measures)
      return invalid(QCoreApplication::translate("kurlo::CommandLine", "--%1 is an option of --minimum, --export-observations, --period and --periodogram.")
                         .arg(option->names().first()));
  if (searches) {
    command.Mode = parser.isSet(period) ? TCommandLine::Period : TCommandLine::Periodogram;
    command.Output = parser.value(periodogram);
    command.Lists = files;
    command.From = parser.value(from);
    command.To = parser.value(to);
    command.Bands = parser.value(bands);
    command.UtcOffset = parser.value(utcOffset);
    command.Ra = parser.value(ra);
    command.Dec = parser.value(dec);
    command.MinPeriod = parser.value(minPeriod);
    command.MaxPeriod = parser.value(maxPeriod);
    command.Oversample = parser.value(oversample);
    command.Frequencies = parser.value(frequencies);
    command.Method = parser.value(method);
    command.Multiband = parser.isSet(multiband);
    command.Each = parser.isSet(each);
    if (parser.isSet(ra) != parser.isSet(dec))
      return invalid(QCoreApplication::translate("kurlo::CommandLine", "--ra and --dec go together: give both or neither."));
    if (files.isEmpty())
      return invalid(QCoreApplication::translate("kurlo::CommandLine", "%1 needs the observation lists to search.")
                         .arg(parser.isSet(period) ? QStringLiteral("--period") : QStringLiteral("--periodogram")));
    if (parser.isSet(periodogram) && !command.Output.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
      return invalid(QCoreApplication::translate("kurlo::CommandLine", "--periodogram writes OUT.csv, not \"%1\".")
                         .arg(command.Output));
    return command;
  }
  // Options of --export and the measuring commands only (checked above), empty for the others.
  command.From = parser.value(from);
  command.To = parser.value(to);
  command.Bands = parser.value(bands);
  command.UtcOffset = parser.value(utcOffset);
  if (parser.isSet(exportTo)) {
    command.Mode = TCommandLine::Export;
    command.Output = parser.value(exportTo);
    command.Size = parser.value(size);
    command.Follow = parser.isSet(follow);
    if (command.Output.isEmpty())
      return invalid(QCoreApplication::translate("kurlo::CommandLine", "--export needs the name of the picture to write."));
    if (command.File.isEmpty())
      return invalid(QCoreApplication::translate("kurlo::CommandLine", "--export needs the observation list to draw."));
    if (files.size() > 1)
      return invalid(QCoreApplication::translate("kurlo::CommandLine", "Only one observation list can be opened, not %1.")
                         .arg(files.size()));
    return command;
  }
  if (parser.isSet(explore)) command.Mode = TCommandLine::Explore;
  if (measures) {
    command.Mode = parser.isSet(minimum) ? TCommandLine::Minimum : TCommandLine::ExportObservations;
    command.Ra = parser.value(ra);
    command.Dec = parser.value(dec);
    if (parser.isSet(ra) != parser.isSet(dec))
      return invalid(QCoreApplication::translate("kurlo::CommandLine", "--ra and --dec go together: give both or neither."));
    if (command.File.isEmpty())
      return invalid(QCoreApplication::translate("kurlo::CommandLine", "%1 needs the observation list to read.")
                         .arg(parser.isSet(minimum) ? QStringLiteral("--minimum") : QStringLiteral("--export-observations")));
    if (files.size() > 1)
      return invalid(QCoreApplication::translate("kurlo::CommandLine", "Only one observation list can be opened, not %1.")
                         .arg(files.size()));
    if (parser.isSet(exportObservations)) {
      command.Output = parser.value(exportObservations);
      if (!command.Output.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) &&
          !command.Output.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
        return invalid(QCoreApplication::translate("kurlo::CommandLine",
                                                   "--export-observations writes OUT.csv (CSV) or OUT.txt (AAVSO Extended "
                                                   "File Format), not \"%1\".")
                           .arg(command.Output));
    }
    return command;
  }
  if (parser.isSet(render)) {
    command.Mode = TCommandLine::Render;
    command.Output = parser.value(render);
    command.Lists = files;
    if (command.Output.isEmpty())
      return invalid(QCoreApplication::translate("kurlo::CommandLine", "--render needs the name of the PNG file to write."));
    if (command.File.isEmpty())
      return invalid(QCoreApplication::translate("kurlo::CommandLine", "--render needs the observation list to draw."));
    if (files.size() > 1 && !QFileInfo(command.Output).isDir())
      return invalid(QCoreApplication::translate("kurlo::CommandLine", "--render draws %1 lists into a folder, and \"%2\" is not an existing folder.")
                         .arg(files.size())
                         .arg(command.Output));
    return command;
  }
  if (files.size() > 1)
    return invalid(QCoreApplication::translate("kurlo::CommandLine", "Only one observation list can be opened, not %1.")
                       .arg(files.size()));
  return command;
}

std::string UsageText() {
  return QCoreApplication::translate("kurlo::CommandLine", 
                                     "Usage: kurlo [FILE]\n"
                                     "       kurlo --explore [FILE]\n"
                                     "       kurlo --render OUT.png FILE\n"
                                     "       kurlo --render OUTDIR FILE...\n"
                                     "       kurlo --export OUT.png|OUT.svg|OUT.pdf [--size WxH] [--from T] [--to T]\n"
                                     "             [--bands LETTERS] [--utc-offset +hh:mm] [--follow] FILE\n"
                                     "       kurlo --minimum [--from T] [--to T] [--bands LETTERS] [--ra RA --dec DEC]\n"
                                     "             [--utc-offset +hh:mm] FILE\n"
                                     "       kurlo --export-observations OUT.csv|OUT.txt [the same options] FILE\n"
                                     "       kurlo --period [--min-period P] [--max-period P] [--oversample K]\n"
                                     "             [--frequencies N] [--method gls|pdm] [--multiband] [--each]\n"
                                     "             [the same options] FILE...\n"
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
                                     "  --explore [FILE]     open the window and the Explore view, on this list\n"
                                     "  --export OUT FILE    write the Explore view of the list without a window: PNG, SVG or\n"
                                     "                       PDF by the name's extension\n"
                                     "    --size WxH         the picture's size in pixels (1000x640 unless given)\n"
                                     "    --follow           write it again after each change of the list, until SIGINT\n"
                                     "                       or SIGTERM\n"
                                     "  --minimum FILE       print the time of minimum of each band as CSV: Kwee-van Woerden\n"
                                     "                       and a model fit, in JD(UTC), HJD(UTC) and BJD(TDB)\n"
                                     "  --export-observations OUT FILE\n"
                                     "                       write the observations as CSV (OUT.csv) or in the AAVSO\n"
                                     "                       Extended File Format (OUT.txt)\n"
                                     "  --period FILE...     print the strongest periods of the lists' observations, as\n"
                                     "                       one star, as CSV\n"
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
                                     "    --from T, --to T   the time range: UT as 2026-10-14T13:30, or a JD\n"
                                     "    --bands LETTERS    only these bands, for example VB\n"
                                     "    --ra RA --dec DEC  the star's J2000 position (hh:mm:ss.s or degrees, +dd:mm:ss\n"
                                     "                       or degrees), for HJD and BJD\n"
                                     "    --utc-offset +hh:mm  the times in the list are UT plus this offset (+09:00: JST)\n"
                                     "  -h, --help           print this help and exit\n"
                                     "  -v, --version        print the version and exit\n")
      .toStdString();
}

std::string VersionText() { return "kurlo " KURLO_VERSION "\n"; }

}  // namespace kurlo
