// SPDX-License-Identifier: GPL-3.0-or-later
// The manual pages as a reader copies from them: each example command, formatted by groff at
// any terminal width, stands whole on one line; the Japanese page gives the English page's
// examples; each example is a command line the option reader takes; and each page names every
// option the reader knows.
#include <vector>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "app/cli/CommandLine.h"

using namespace kurlo;

namespace {

const QStringList Pages{QStringLiteral("kurlo.1"), QStringLiteral("kurlo.ja.1")};

QString Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A line of the page source as text: the escapes these pages use for ASCII characters.
QString Unescaped(QString line) {
  line.replace(QLatin1String("\\-"), QLatin1String("-"));
  line.replace(QLatin1String("\\(ti"), QLatin1String("~"));
  line.replace(QLatin1String("\\&"), QString());
  line.replace(QLatin1String("\\e"), QLatin1String("\\"));
  return line;
}

// The lines of the page's examples (between .EX and .EE) that run kurlo, as a shell reads them.
QStringList ExampleCommands(const QString& source) {
  QStringList commands;
  bool example = false;
  for (const QString& line : source.split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1String(".EX"))) example = true;
    else if (line.startsWith(QLatin1String(".EE"))) example = false;
    else if (example && line.startsWith(QLatin1String("kurlo "))) commands << Unescaped(line);
  }
  return commands;
}

// The page as groff writes it for a terminal `width` characters wide, each line without the
// blanks around it.
QStringList Formatted(const QString& page, int width) {
  QProcess groff;
  groff.start(QStringLiteral("groff"), {"-k", "-man", "-Tutf8", QStringLiteral("-rLL=%1n").arg(width),
                                        QStringLiteral("-rIN=%1n").arg(7), "-P-cbou", page});
  if (!groff.waitForFinished(30000) || groff.exitCode() != 0) return {};
  QStringList lines;
  for (const QString& line : QString::fromUtf8(groff.readAllStandardOutput()).split(QLatin1Char('\n')))
    lines << line.trimmed();
  return lines;
}

}  // namespace

class ManualPageTest : public QObject {
  Q_OBJECT

private slots:
  void examplesStandOnOneLine_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("width");
    for (const QString& page : Pages)
      for (int width : {40, 60, 80, 132}) QTest::addRow("%s, %d columns", qPrintable(page), width) << page << width;
  }
  void examplesStandOnOneLine() {
    QFETCH(QString, page);
    QFETCH(int, width);
    const QStringList examples = ExampleCommands(Read(QStringLiteral(KURLO_SHARE_SOURCE "/") + page + ".in"));
    QVERIFY(examples.size() >= 3);
    const QStringList lines = Formatted(QStringLiteral(KURLO_SHARE_BUILD "/") + page, width);
    QVERIFY2(!lines.isEmpty(), "groff wrote nothing");
    for (const QString& example : examples) QVERIFY2(lines.contains(example), qPrintable(example));
  }

  void japanesePageGivesTheSameExamples() {
    QCOMPARE(ExampleCommands(Read(QStringLiteral(KURLO_SHARE_SOURCE "/kurlo.ja.1.in"))),
             ExampleCommands(Read(QStringLiteral(KURLO_SHARE_SOURCE "/kurlo.1.in"))));
  }

  void examplesAreCommandLinesTheReaderTakes_data() {
    QTest::addColumn<QString>("command");
    for (const QString& page : Pages)
      for (const QString& command : ExampleCommands(Read(QStringLiteral(KURLO_SHARE_SOURCE "/") + page + ".in")))
        QTest::addRow("%s: %s", qPrintable(page), qPrintable(command)) << command;
  }
  void examplesAreCommandLinesTheReaderTakes() {
    QFETCH(QString, command);
    std::vector<QByteArray> words;
    for (const QString& word : command.split(QLatin1Char(' '), Qt::SkipEmptyParts)) words.push_back(word.toUtf8());
    std::vector<const char*> argv;
    for (const QByteArray& word : words) argv.push_back(word.constData());
    const TCommandLine read = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    QVERIFY2(read.Mode != TCommandLine::Invalid, read.Error.c_str());
    QVERIFY(read.Mode != TCommandLine::Window);   // an example shows a command
  }

  void pagesNameEveryOption_data() {
    QTest::addColumn<QString>("page");
    for (const QString& page : Pages) QTest::newRow(qPrintable(page)) << page;
  }
  void pagesNameEveryOption() {
    QFETCH(QString, page);
    const QString source = Unescaped(Read(QStringLiteral(KURLO_SHARE_SOURCE "/") + page + ".in"));
    const QString usage = QString::fromStdString(UsageText());
    for (const QString& option : OptionNames()) {
      const QRegularExpression named(QStringLiteral("--%1(?![-a-z])").arg(QRegularExpression::escape(option)));
      QVERIFY2(source.contains(named), qPrintable(QStringLiteral("--%1 is not in %2").arg(option, page)));
      QVERIFY2(usage.contains(named), qPrintable(QStringLiteral("--%1 is not in the usage text").arg(option)));
    }
  }
};

QTEST_GUILESS_MAIN(ManualPageTest)
#include "ManualPageTest.moc"
