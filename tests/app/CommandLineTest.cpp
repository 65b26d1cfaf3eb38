// SPDX-License-Identifier: GPL-3.0-or-later
// `kurlo FILE`: the command line names the list, and the window runs File's steps on it as if
// the dialog had returned it: the same window afterwards, the same message when it fails, and
// the dialog offers that path next time. (The real program with a FILE is run under Xvfb by
// file-argument-check.sh; the options that only print are tested with the headless render.)
#include <tuple>

#include <QDateTime>
#include <QTimeZone>

#include <QTest>

#include "WindowFixture.h"
#include "app/cli/CommandLine.h"

using namespace kurlo;
using namespace kurlo::test;

namespace {

TCommandLine Parse(const QStringList& arguments) {
  std::vector<QByteArray> bytes;
  for (const QString& argument : arguments) bytes.push_back(QFile::encodeName(argument));
  std::vector<const char*> argv;
  for (const QByteArray& b : bytes) argv.push_back(b.constData());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// Everything File leaves behind that a user can see, or that the next command reads.
struct TState {
  QStringList Messages;
  QString Label1, Label2, Label3, Memo1, Memo2;
  std::int32_t LastIndex;
  std::vector<TColor> Pixels;
  bool operator==(const TState&) const = default;
};

TState StateOf(TWindow& w) {
  return {w.Messages, w.Form->Label1->Caption(), w.Form->Label2->Caption(), w.Form->Label3->Caption(),
          w.Form->Memo1->toPlainText(), w.Form->Memo2->toPlainText(), w.Store.LastIndex, w.Pixels()};
}

}  // namespace

class CommandLineTest : public QObject {
  Q_OBJECT

private slots:
  void parse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::newRow("no file") << QStringList{"kurlo"} << QString();
    QTest::newRow("a file") << QStringList{"kurlo", "night.txt"} << "night.txt";
    QTest::newRow("a full path with a blank") << QStringList{"kurlo", "/home/me/my lists/night.txt"}
                                              << "/home/me/my lists/night.txt";
    QTest::newRow("a name like an option, after --") << QStringList{"kurlo", "--", "-night.txt"} << "-night.txt";
    QTest::newRow("a list named -") << QStringList{"kurlo", "-"} << "-";
  }
  void parse() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    const TCommandLine command = Parse(arguments);
    QCOMPARE(command.Mode, TCommandLine::Window);
    QCOMPARE(command.File(), file);
  }

  void exploreAndExport_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("values");  // Output, Size, From, To, Bands, UtcOffset as read; or the error's start
    const auto exporting = int(TCommandLine::Export), invalid = int(TCommandLine::Invalid);
    // The UT seconds since 1970 of 2026-10-14 12:00 and of JD 2461328.2 (JD 2440587.5 is 1970-01-01 0h).
    const QString noon = QString::number(QDateTime(QDate(2026, 10, 14), QTime(12, 0), QTimeZone::utc()).toSecsSinceEpoch());
    const QString jd = QString::number((2461328.2 - 2440587.5) * 86400, 'f', 3);
    QTest::newRow("--explore") << QStringList{"kurlo", "--explore"} << int(TCommandLine::Explore) << QString() << QStringList();
    QTest::newRow("--explore FILE") << QStringList{"kurlo", "--explore", "night.txt"} << int(TCommandLine::Explore)
                                    << "night.txt" << QStringList();
    QTest::newRow("--export, all options")
        << QStringList{"kurlo", "--export", "n.svg", "--size", "800x600", "--from", "2026-10-14T12:00", "--to", "2461328.2",
                       "--bands", "VB", "--utc-offset", "+09:00", "night.txt"}
        << exporting << "night.txt" << QStringList{"n.svg", "800x600", noon + ".000", jd, "V,B", "540"};
    QTest::newRow("--export, values after =")
        << QStringList{"kurlo", "--export=n.pdf", "--size=800x600", "--utc-offset=-05:30", "night.txt"} << exporting
        << "night.txt" << QStringList{"n.pdf", "800x600", "", "", "", "-330"};
    QTest::newRow("--export, none") << QStringList{"kurlo", "--export", "n.png", "night.txt"} << exporting << "night.txt"
                                    << QStringList{"n.png", "", "", "", "", "0"};
    QTest::newRow("--export without a list") << QStringList{"kurlo", "--export", "n.png"} << invalid << QString()
                                             << QStringList{"--export needs the observation list"};
    QTest::newRow("--export with two lists, one star") << QStringList{"kurlo", "--export", "n.png", "a.txt", "b.txt"} << exporting
                                                       << "a.txt" << QStringList{"n.png", "", "", "", "", "0"};
    QTest::newRow("--follow with two lists") << QStringList{"kurlo", "--export", "n.png", "--follow", "a.txt", "b.txt"}
                                             << invalid << QString() << QStringList{"--follow follows one list, not 2."};
    QTest::newRow("--size without --export") << QStringList{"kurlo", "--size", "10x10", "night.txt"} << invalid
                                             << QString() << QStringList{"--size is an option of --export."};
    QTest::newRow("--from without a command") << QStringList{"kurlo", "--from", "2026-10-14", "night.txt"} << invalid
                                              << QString()
                                              << QStringList{"--from is an option of --export, --minimum, --export-observations, --period and --periodogram."};
    QTest::newRow("--explore and --export") << QStringList{"kurlo", "--explore", "--export", "n.png", "night.txt"}
                                            << invalid << QString() << QStringList{"Only one of"};
    QTest::newRow("a value after a command that takes none") << QStringList{"kurlo", "--explore=yes", "night.txt"}
                                                             << invalid << QString() << QStringList{"Unexpected value after '--explore'"};
    QTest::newRow("a value after a flag") << QStringList{"kurlo", "--export", "n.png", "--follow=1", "night.txt"}
                                          << invalid << QString() << QStringList{"Unexpected value after '--follow'"};
    QTest::newRow("an epoch in BJD without the position")
        << QStringList{"kurlo", "--minimum", "--epoch", "2461000.1", "--period", "0.8", "--epoch-scale", "bjd", "night.txt"}
        << invalid << QString() << QStringList{"An epoch in HJD or BJD needs the star's position"};
  }
  void exploreAndExport() {
    QFETCH(QStringList, arguments);
    QFETCH(int, mode);
    QFETCH(QString, file);
    QFETCH(QStringList, values);
    const TCommandLine command = Parse(arguments);
    QCOMPARE(int(command.Mode), mode);
    QCOMPARE(command.File(), file);
    if (mode == int(TCommandLine::Invalid)) {
      QVERIFY2(QString::fromStdString(command.Error).startsWith(values.first()), command.Error.c_str());
    } else if (mode == int(TCommandLine::Export)) {
      const auto seconds = [](const std::optional<double>& t) { return t ? QString::number(*t, 'f', 3) : QString(); };
      const QString size = command.Size ? QStringLiteral("%1x%2").arg(command.Size->width()).arg(command.Size->height()) : QString();
      QStringList bands;
      for (const std::u16string& name : command.Bands.Names()) bands << QString::fromStdU16String(name);
      QCOMPARE((QStringList{command.Output, size, seconds(command.From), seconds(command.To),
                            bands.join(QLatin1Char(',')), QString::number(command.UtcOffsetMinutes)}),
               values);
    }
  }

  // A long argument is quoted cut to 80 characters with "…", never between the two halves of
  // a character beyond U+FFFF.
  void quotedArgumentsAreCutWhole_data() {
    QTest::addColumn<int>("before");  // the ASCII letters before the first "𝄞" (U+1D11E)
    for (int before : {0, 76, 77, 78, 79, 80})
      QTest::addRow("%d letters first", before) << before;
  }
  void quotedArgumentsAreCutWhole() {
    QFETCH(int, before);
    QString argument(before, QLatin1Char('x'));
    for (int i = 0; i < 60; ++i) argument += QString::fromUtf8("\xf0\x9d\x84\x9e");
    const QString quoted = QuotedArgument(argument);
    QVERIFY(quoted.endsWith(QChar(0x2026)));
    QVERIFY(quoted.size() <= 80);
    QVERIFY2(quoted.isValidUtf16(), qPrintable(quoted));
    QVERIFY(argument.startsWith(quoted.chopped(1)));
    QCOMPARE(QuotedArgument(argument.left(80)), argument.left(80));
  }

  void asIfChosenInTheDialog_data() {
    QTest::addColumn<QString>("file");  // relative to the examples folder
    QTest::newRow("a list") << "night.txt";
    QTest::newRow("Shift_JIS, CR LF") << "japanese-title.txt";
    QTest::newRow("a bad line") << "bad-line.txt";
    QTest::newRow("a file that does not exist") << "no-such-list.txt";
    QTest::newRow("a folder") << ".";
  }
  void asIfChosenInTheDialog() {
    QFETCH(QString, file);
    const QString saved = QDir::currentPath();
    QDir::setCurrent(QStringLiteral(KURLO_EXAMPLES));  // a relative name, as typed in a shell
    // One window at a time (each collects the application object's messages), both after a
    // first list.
    auto run = [&](bool fromShell) {
      TWindow w;
      w.File(Example("many.txt"));
      w.Data();
      if (fromShell)  // as the program does it: through the application object, which shows a failure
        Application().Invoke([&] { w.Form->OpenFile(file); }, w.Form.get(), TMessageLanguage::Source);
      else
        w.File(file);
      const TState state = StateOf(w);
      const QString chosen = w.Form->OpenDialog1->FileName();
      w.File(std::nullopt);
      return std::tuple{state, chosen, w.Offered.last()};
    };
    const auto [shell, shellChosen, shellOffered] = run(true);
    const auto [dialog, dialogChosen, dialogOffered] = run(false);
    QDir::setCurrent(saved);

    QCOMPARE(shell.Messages, dialog.Messages);
    QVERIFY(shell == dialog);
    QCOMPARE(shellChosen, dialogChosen);
    QCOMPARE(shellOffered, shellChosen);  // the dialog offers the path next time
  }
};

QTEST_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
