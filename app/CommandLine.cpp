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
  const QCommandLineOption observer(QStringLiteral("observer"), QString(), QStringLiteral("CODE"));
  const QCommandLineOption starName(QStringLiteral("star-name"), QString(), QStringLiteral("NAME"));
  const QCommandLineOption obstype(QStringLiteral("obstype"), QString(), QStringLiteral("TYPE"));
  parser.addOptions({help, version, render, explore, exportTo, size, minimum, exportObservations, from, to, bands,
                     utcOffset, ra, dec, follow, observer, starName, obstype});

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
  const bool measures = parser.isSet(minimum) || parser.isSet(exportObservations);
  if (int(parser.isSet(render)) + int(parser.isSet(explore)) + int(parser.isSet(exportTo)) + int(parser.isSet(minimum)) +
          int(parser.isSet(exportObservations)) >
      1)
    return invalid(QCoreApplication::translate(
        "kurlo::CommandLine", "Only one of --render, --explore, --export, --minimum and --export-observations can be given."));
  if (parser.isSet(size) && !parser.isSet(exportTo))
    return invalid(QCoreApplication::translate("kurlo::CommandLine", "--size is an option of --export."));
  if (parser.isSet(follow) && !parser.isSet(exportTo))
    return invalid(QCoreApplication::translate("kurlo::CommandLine", "--follow is an option of --export."));
  for (const QCommandLineOption* option : {&from, &to, &bands, &utcOffset})
    if (parser.isSet(*option) && !measures && !parser.isSet(exportTo))
      return invalid(
          QCoreApplication::translate("kurlo::CommandLine", "--%1 is an option of --export, --minimum and --export-observations.")
              .arg(option->names().first()));
  for (const QCommandLineOption* option : {&ra, &dec})
    if (parser.isSet(*option) && !measures)
      return invalid(QCoreApplication::translate("kurlo::CommandLine", "--%1 is an option of --minimum and --export-observations.")
                         .arg(option->names().first()));
  for (const QCommandLineOption* option : {&observer, &starName, &obstype})
    if (parser.isSet(*option) && !parser.isSet(exportObservations))
      return invalid(QCoreApplication::translate("kurlo::CommandLine", "--%1 is an option of --export-observations.")
                         .arg(option->names().first()));
  for (const QCommandLineOption* option : {&starName, &obstype})
    if (parser.isSet(*option) && parser.value(exportObservations).endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
      return invalid(QCoreApplication::translate("kurlo::CommandLine",
                                                 "--%1 is an option of an AAVSO Extended file (OUT.txt), not of CSV.")
                         .arg(option->names().first()));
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
      command.Observer = parser.value(observer);
      command.StarName = parser.value(starName);
      command.ObservationType = parser.value(obstype);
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
                                     "       kurlo --export-observations OUT.csv|OUT.txt [the same options] [--observer CODE]\n"
                                     "             [--star-name NAME] [--obstype CCD|DSLR|PEP] FILE\n"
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
                                     "                       Extended File Format (OUT.txt), one observer's only\n"
                                     "    --observer CODE    only this observer's observations; #OBSCODE of the AAVSO file\n"
                                     "    --star-name NAME   the star's name in the AAVSO file (V5678Cyg is V5678 Cyg\n"
                                     "                       unless given)\n"
                                     "    --obstype TYPE     #OBSTYPE of the AAVSO file: CCD (unless given), DSLR or PEP\n"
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
