// SPDX-License-Identifier: GPL-3.0-or-later
// The rules every command of the shell keeps, run as a script runs them (the built program as a
// child process, no display): a wrong command line exits with 2 and writes nothing whichever
// command it was meant for; every message begins "kurlo: " and quotes at most about 80
// characters of a bad argument; a band the list lacks is named; both ends of a time range are
// included; a name whose bytes are not UTF-8 is read and written as given.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <dirent.h>
#include <sys/stat.h>

#include "tests/support/RunKurlo.h"

using namespace kurlo::test;

namespace {

const QString Eclipse = QStringLiteral(KURLO_EXAMPLES "/eclipse.txt");

using TRun = TKurloRun;

TRun Run(const QString& program, const QStringList& arguments, const QString& folder) {
  return RunKurlo(arguments, Headless(), folder, {}, program);
}

TRun Kurlo(const QStringList& arguments, const QString& folder) {
  return Run(QStringLiteral(KURLO_PROGRAM), arguments, folder);
}

// The names in a folder, as the bytes the system holds.
QList<QByteArray> Names(const QString& folder) {
  QList<QByteArray> names;
  DIR* dir = opendir(QFile::encodeName(folder).constData());
  if (!dir) return names;
  while (const dirent* entry = readdir(dir))
    if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0) names << QByteArray(entry->d_name);
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

int CsvRows(const QByteArray& text) { return int(text.count('\n')) - 1; }

// The commands that read a list, each with the file it writes in the scratch folder (or none).
const QList<QStringList> RangedCommands{{"--export", "out.svg"}, {"--minimum"}, {"--export-observations", "out.csv"}};
// The period searches take the same options, over one or more lists.
const QList<QStringList> SearchCommands{{"--period"}, {"--periodogram", "out.csv"}};

}  // namespace

class CommandRulesTest : public QObject {
  Q_OBJECT

private slots:
  void wrongCommandLineExitsWithTwo_data() {
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("says");
    const QList<std::tuple<const char*, QStringList, QString>> everywhere{
        {"an unreadable --from", {"--from", "garbage"}, "--from: "},
        {"an unreadable --to", {"--to", "2026-13-01"}, "--to: "},
        {"an offset beyond 18 h", {"--utc-offset", "+25:00"}, "--utc-offset: "},
        {"no band letters", {"--bands", ""}, "--bands: "},
        {"a range that ends before it starts", {"--from", "2026-10-14T22:00", "--to", "2026-10-14T21:00"},
         "--from lies after --to"},
        {"an unknown option", {"--colour", "red"}, "Unknown option 'colour'"},
        {"an option without its value", {"LIST", "--from"}, "Missing value after '--from'"},
    };
    for (const QStringList& command : RangedCommands + SearchCommands)
      for (const auto& [name, options, says] : everywhere)
        QTest::addRow("%s: %s", qPrintable(command.first()), name) << command << options << says;
    for (const QStringList& command :
         QList<QStringList>{{"--minimum"}, {"--export-observations", "out.csv"}, {"--period"}, {"--periodogram", "out.csv"}}) {
      QTest::addRow("%s: an empty --ra", qPrintable(command.first()))
          << command << QStringList{"--ra", "", "--dec", "+37:09:07"} << "--ra: ";
      QTest::addRow("%s: an empty --dec", qPrintable(command.first()))
          << command << QStringList{"--ra", "20:09:07.8", "--dec", ""} << "--dec: ";
    }
    QTest::newRow("--export: a size of no pixel, followed")
        << QStringList{"--export", "out.png"} << QStringList{"--size", "0x0", "--follow"} << "--size: ";
    QTest::newRow("--export: a size of no pixel") << QStringList{"--export", "out.png"} << QStringList{"--size", "10x0"}
                                                  << "--size: ";
    QTest::newRow("--export: a picture of another kind")
        << QStringList{"--export", "out.jpg"} << QStringList() << ".png, .svg or .pdf";
    QTest::newRow("--render: a range") << QStringList{"--render", "out.png"} << QStringList{"--from", "2026-10-14"}
                                       << "--from is an option of --export, --minimum, --export-observations, --period and --periodogram.";
    QTest::newRow("--minimum: a size") << QStringList{"--minimum"} << QStringList{"--size", "10x10"}
                                       << "--size is an option of --export.";
  }
  void wrongCommandLineExitsWithTwo() {
    QFETCH(QStringList, command);
    QFETCH(QStringList, options);
    QFETCH(QString, says);
    QTemporaryDir folder;
    QVERIFY(QFile::copy(Eclipse, folder.filePath(QStringLiteral("list.txt"))));
    // The list goes last, unless the row puts it elsewhere.
    const TRun run = Kurlo(options.contains("LIST") ? command + options.replaceInStrings("LIST", "list.txt")
                                                    : command + options + QStringList{"list.txt"},
                           folder.path());
    QVERIFY2(run.Finished, "still running after 30 s");
    QCOMPARE(run.ExitCode, 2);
    QCOMPARE(run.Out, QByteArray());
    QVERIFY2(run.Err.startsWith("kurlo: "), run.Err.constData());
    QVERIFY2(QString::fromUtf8(run.Err).contains(says), run.Err.constData());
    QCOMPARE(Names(folder.path()), QList<QByteArray>{"list.txt"});
  }

  // Every line on stderr begins "kurlo: "; a bad argument of 5000 characters is quoted cut.
  void longArgumentsAreCut_data() {
    QTest::addColumn<QStringList>("arguments");
    const QString junk(5000, QLatin1Char('x'));
    QTest::newRow("a time") << QStringList{"--minimum", "--from", "2026" + junk, "list.txt"};
    QTest::newRow("a right ascension") << QStringList{"--minimum", "--ra", "20:" + junk, "--dec", "0", "list.txt"};
    QTest::newRow("an option") << QStringList{"--" + junk, "list.txt"};
    QTest::newRow("a name to write") << QStringList{"--export-observations", "out." + junk, "list.txt"};
    QTest::newRow("a size") << QStringList{"--export", "out.png", "--size", junk, "list.txt"};
  }
  void longArgumentsAreCut() {
    QFETCH(QStringList, arguments);
    QTemporaryDir folder;
    QVERIFY(QFile::copy(Eclipse, folder.filePath(QStringLiteral("list.txt"))));
    const TRun run = Kurlo(arguments, folder.path());
    QCOMPARE(run.ExitCode, 2);
    const QString message = QString::fromUtf8(run.Err).section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(message.startsWith(QLatin1String("kurlo: ")), qPrintable(message));
    qsizetype longest = 0, letters = 0;
    for (QChar c : message) longest = std::max(longest, letters = c == QLatin1Char('x') ? letters + 1 : 0);
    QVERIFY2(longest <= 80 && message.contains(QChar(0x2026)), qPrintable(message));
  }

  // A band asked for that the list lacks is named, and the others are still used.
  void missingBandIsNamed_data() {
    QTest::addColumn<QStringList>("command");
    for (const QStringList& command : RangedCommands + SearchCommands) QTest::newRow(qPrintable(command.first())) << command;
  }
  void missingBandIsNamed() {
    QFETCH(QStringList, command);
    QTemporaryDir folder;
    const TRun run = Kurlo(command + QStringList{"--bands", "VQ", Eclipse}, folder.path());
    QCOMPARE(run.ExitCode, 0);
    QVERIFY2(run.Err.contains("kurlo: warning: the list has no band Q\n"), run.Err.constData());
    for (const QByteArray& line : run.Err.split('\n'))
      QVERIFY2(line.isEmpty() || line.startsWith("kurlo: "), line.constData());
  }

  // --from and --to at the very second of observations keep them: one observation when both
  // name its second (the third line of the list, V at 18:02:30), all 130 V observations when
  // they name the first and the last (18:00:02 and 23:22:27).
  void rangeEndsAreIncluded_data() {
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("kept");
    for (const QStringList& command : RangedCommands) {
      QTest::addRow("%s, one second", qPrintable(command.first()))
          << command << "2026-10-14T18:02:30" << "2026-10-14T18:02:30" << 1;
      QTest::addRow("%s, first to last", qPrintable(command.first()))
          << command << "2026-10-14T18:00:02" << "2026-10-14T23:22:27" << 130;
      // The same as Julian dates: 18:02:30 UT is JD 2461328.0 + 6h 2m 30s.
      QTest::addRow("%s, one second as JD", qPrintable(command.first()))
          << command << QString::number(2461328.0 + (6 * 3600 + 2 * 60 + 30) / 86400.0, 'f', 8)
          << QString::number(2461328.0 + (6 * 3600 + 2 * 60 + 30) / 86400.0, 'f', 8) << 1;
    }
  }
  void rangeEndsAreIncluded() {
    QFETCH(QStringList, command);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, kept);
    QTemporaryDir folder;
    const TRun run = Kurlo(command + QStringList{"--bands", "V", "--from", from, "--to", to, Eclipse}, folder.path());
    QVERIFY(run.Finished);
    const QString out = folder.filePath(command.value(1));
    QFile file(out);
    if (command.first() == QLatin1String("--minimum")) {
      if (kept == 1) {   // one point gives no minimum, and says how many the range has
        QCOMPARE(run.ExitCode, 1);
        QVERIFY2(run.Err.contains("the range has 1\n"), run.Err.constData());
      } else {
        QCOMPARE(run.ExitCode, 0);
        for (const QByteArray& row : run.Out.split('\n').mid(1))
          if (!row.isEmpty()) QCOMPARE(row.split(',').value(6), QByteArray::number(kept));
      }
      return;
    }
    QCOMPARE(run.ExitCode, 0);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    if (command.first() == QLatin1String("--export"))
      QCOMPARE(int(written.count("<circle")), kept);
    else
      QCOMPARE(CsvRows(written), kept);
  }

  // A list and the files written under names that are not UTF-8 (Latin-1, say): read by those
  // bytes, and written under exactly the bytes given. The shell passes the bytes as they are.
  void namesThatAreNotUtf8_data() {
    QTest::addColumn<QString>("command");   // for sh; $L is the list, $K the program
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("--render") << R"sh("$K" --render "$(printf 'o\377.png')" "$L")sh" << QByteArray("o\xff.png");
    QTest::newRow("--render into a folder")
        << R"sh(mkdir "$(printf 'd\376')" && "$K" --render "$(printf 'd\376')" "$L" && mv "$(printf 'd\376/l\377.png')" .)sh"
        << QByteArray("l\xff.png");
    QTest::newRow("--export") << R"sh("$K" --export "$(printf 'e\377.pdf')" "$L")sh" << QByteArray("e\xff.pdf");
    QTest::newRow("--export-observations")
        << R"sh("$K" --export-observations "$(printf 'x\377.csv')" "$L")sh" << QByteArray("x\xff.csv");
    QTest::newRow("--minimum") << R"sh("$K" --minimum "$L" >/dev/null)sh" << QByteArray();
  }
  void namesThatAreNotUtf8() {
    QFETCH(QString, command);
    QFETCH(QByteArray, written);
    QTemporaryDir folder;
    const QByteArray list("l\xff.txt");
    QVERIFY(QFile::copy(Eclipse, folder.filePath(QStringLiteral("eclipse.txt"))));
    const TRun run = Run(QStringLiteral("/bin/sh"),
                         {"-c", "L=\"$(printf 'l\\377.txt')\"; mv eclipse.txt \"$L\" && K=\"$0\" && " + command,
                          QStringLiteral(KURLO_PROGRAM)},
                         folder.path());
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Err, QByteArray());
    QList<QByteArray> expected{list};
    if (!written.isEmpty()) expected << written;
    if (command.contains(QLatin1String("mkdir"))) expected << QByteArray("d\xfe");
    std::sort(expected.begin(), expected.end());
    QCOMPARE(Names(folder.path()), expected);
    if (!written.isEmpty()) {
      struct stat info {};
      QCOMPARE(stat((QFile::encodeName(folder.path()) + '/' + written).constData(), &info), 0);
      QVERIFY(info.st_size > 100);
    }
  }
};

QTEST_GUILESS_MAIN(CommandRulesTest)
#include "CommandRulesTest.moc"
