// SPDX-License-Identifier: GPL-3.0-or-later
// --bands by the bands' names, run as a script runs it: names separated by commas, a string of
// single letters without one, each name compared exactly ("V" is not "Vis."), an empty name a
// wrong command line (exit 2) and a band the lists lack named, for every command that takes it.
#include <cmath>
#include <map>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/RunKurlo.h"

using namespace kurlo::test;

namespace {

const QString Eclipse = QStringLiteral(KURLO_EXAMPLES "/eclipse.txt");

// A table of the same night beside the list's 130 V and 130 B observations: 3 Vis., 2 TG, one
// CV and one more V.
const QByteArray Table = "JD,Mag,Band,Observer,Star\n"
                         "2461328.300,11.3,Vis.,KTA,V5678Cyg\n"
                         "2461328.301,11.3,Vis.,KTA,V5678Cyg\n"
                         "2461328.302,11.4,Vis.,KTA,V5678Cyg\n"
                         "2461328.303,11.4,TG,KTA,V5678Cyg\n"
                         "2461328.304,11.5,TG,KTA,V5678Cyg\n"
                         "2461328.305,11.5,CV,KTA,V5678Cyg\n"
                         "2461328.306,11.2,V,KTA,V5678Cyg\n";

// "B 130, V 131": the observations of each band in an --export-observations CSV.
QString BandCounts(const QByteArray& csv) {
  std::map<QString, int> counts;
  const QList<QByteArray> rows = csv.split('\n');
  for (qsizetype i = 1; i < rows.size(); ++i)
    if (!rows[i].isEmpty()) ++counts[QString::fromUtf8(rows[i].split(',').value(6))];
  QStringList out;
  for (const auto& [band, count] : counts) out << QStringLiteral("%1 %2").arg(band).arg(count);
  return out.join(QStringLiteral(", "));
}

}  // namespace

class BandsOptionTest : public QObject {
  Q_OBJECT

private slots:
  void bandsChooseByName_data() {
    QTest::addColumn<QString>("bands");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("kept");   // the bands written and their observations
    QTest::addColumn<QString>("says");   // on stderr, all of it
    QTest::newRow("names") << "V,Vis." << 0 << "V 131, Vis. 3" << "";
    QTest::newRow("letters") << "VB" << 0 << "B 130, V 131" << "";
    QTest::newRow("blanks around names") << " V , B " << 0 << "B 130, V 131" << "";
    QTest::newRow("a name alone") << "Vis." << 0 << "Vis. 3" << "";
    QTest::newRow("letters named alone") << "TG," << 0 << "TG 2" << "";
    QTest::newRow("letters of a name") << "CV" << 0 << "V 131"
                                       << "kurlo: warning: the list has no band C\n"
                                          "kurlo: warning: --bands CV is read as the bands C,V; for the band CV write --bands CV,\n";
    QTest::newRow("names of a name's letters") << "C,V" << 0 << "V 131" << "kurlo: warning: the list has no band C\n";
    QTest::newRow("an unknown name") << "V,Q" << 0 << "V 131" << "kurlo: warning: the list has no band Q\n";
    QTest::newRow("case counts") << "vis." << 1 << ""
                                 << "kurlo: warning: the list has no band vis.\n"
                                    "kurlo: No observations of the list lie in the range and bands asked for.\n";
    QTest::newRow("an empty name") << "V,,B" << 2 << ""
                                   << "kurlo: --bands: \"V,,B\" holds an empty band name: separate the names by single "
                                      "commas, for example V,Vis.\n";
    QTest::newRow("an empty first name") << ",V" << 2 << ""
                                         << "kurlo: --bands: \",V\" holds an empty band name: separate the names by single "
                                            "commas, for example V,Vis.\n";
  }
  void bandsChooseByName() {
    QFETCH(QString, bands);
    QFETCH(int, exitCode);
    QFETCH(QString, kept);
    QFETCH(QString, says);
    QTemporaryDir folder;
    QFile table(folder.filePath(QStringLiteral("table.csv")));
    QVERIFY(table.open(QIODevice::WriteOnly) && table.write(Table) == Table.size());
    table.close();
    const TKurloRun run =
        RunKurlo({"--export-observations", "out.csv", "--bands", bands, Eclipse, table.fileName()}, Headless(), folder.path());
    QVERIFY(run.Finished);
    QCOMPARE(run.ExitCode, exitCode);
    // A wrong command line says what is wrong on its first line, the usage after it.
    const QString err = QString::fromUtf8(run.Err);
    QCOMPARE(exitCode == 2 ? err.section(QLatin1Char('\n'), 0, 0) + QLatin1Char('\n') : err, says);
    QFile out(folder.filePath(QStringLiteral("out.csv")));
    if (exitCode != 0) {
      QVERIFY(!out.exists());
      return;
    }
    QVERIFY(out.open(QIODevice::ReadOnly));
    QCOMPARE(BandCounts(out.readAll()), kept);
  }

  // Every command that takes --bands takes names: an empty one exits with 2 before anything is
  // read, an unknown one is named and the others are used, and a band the list lacks alone
  // leaves nothing to work on.
  void everyCommandTakesNames_data() {
    QTest::addColumn<QStringList>("command");
    for (const QStringList& command : QList<QStringList>{{"--export", "out.svg"},
                                                         {"--minimum"},
                                                         {"--export-observations", "out.csv"},
                                                         {"--period"},
                                                         {"--periodogram", "out.csv"}})
      QTest::newRow(qPrintable(command.first())) << command;
  }
  void everyCommandTakesNames() {
    QFETCH(QStringList, command);
    QTemporaryDir folder;
    const TKurloRun wrong = RunKurlo(command + QStringList{"--bands", "V,,B", Eclipse}, Headless(), folder.path());
    QCOMPARE(wrong.ExitCode, 2);
    QVERIFY2(wrong.Err.contains("--bands: \"V,,B\" holds an empty band name"), wrong.Err.constData());
    QCOMPARE(wrong.Out, QByteArray());
    const TKurloRun run = RunKurlo(command + QStringList{"--bands", "Q,V", Eclipse}, Headless(), folder.path());
    QCOMPARE(run.ExitCode, 0);
    QVERIFY2(run.Err.contains("kurlo: warning: the list has no band Q\n"), run.Err.constData());
    const TKurloRun none = RunKurlo(command + QStringList{"--bands", "Q", Eclipse}, Headless(), folder.path());
    QCOMPARE(none.ExitCode, 1);
    QVERIFY2(none.Err.startsWith("kurlo: warning: the list has no band Q\n"), none.Err.constData());
  }

  // The times of minimum are measured in the bands named: V alone says nothing of Vis. (whose
  // three points give no minimum, and say so when asked for).
  void minimaOfTheBandsNamed() {
    QTemporaryDir folder;
    QFile table(folder.filePath(QStringLiteral("table.csv")));
    QVERIFY(table.open(QIODevice::WriteOnly) && table.write(Table) == Table.size());
    table.close();
    const TKurloRun v = RunKurlo({"--minimum", "--bands", "V", Eclipse, table.fileName()}, Headless(), folder.path());
    QCOMPARE(v.ExitCode, 0);
    QCOMPARE(v.Err, QByteArray());
    const QList<QByteArray> rows = v.Out.trimmed().split('\n');
    QCOMPARE(rows.size(), 3);
    QVERIFY(rows[1].startsWith("V,kvw,") && rows[2].startsWith("V,model,"));
    const TKurloRun vis = RunKurlo({"--minimum", "--bands", "Vis.", Eclipse, table.fileName()}, Headless(), folder.path());
    QCOMPARE(vis.ExitCode, 1);
    QVERIFY2(vis.Err.contains("kurlo: Vis. kvw: ") && vis.Err.contains("kurlo: Vis. model: "), vis.Err.constData());
    // Nine visual estimates in a V symmetric about JD 2461328.3841: the minimum is its middle (to
    // the second the times are kept to), in a row that names the band Vis.
    QFile visual(folder.filePath(QStringLiteral("visual.csv")));
    QVERIFY(visual.open(QIODevice::WriteOnly));
    visual.write("JD,Mag,Band\n");
    for (int i = -4; i <= 4; ++i)
      visual.write(QStringLiteral("%1,%2,Vis.\n").arg(2461328.3841 + i * 0.001, 0, 'f', 4).arg(12.0 - 0.1 * std::abs(i), 0, 'f', 3).toUtf8());
    visual.close();
    const TKurloRun minimum = RunKurlo({"--minimum", "--bands", "Vis.", Eclipse, visual.fileName()}, Headless(), folder.path());
    QCOMPARE(minimum.ExitCode, 0);
    const QList<QByteArray> found = minimum.Out.split('\n');
    QVERIFY2(found.value(1).startsWith("Vis.,kvw,"), minimum.Out.constData());
    QVERIFY(std::abs(found.value(1).split(',').value(2).toDouble() - 2461328.3841) < 1.0 / 86400);
  }

  // The picture draws the bands named and no other: Vis. alone is three markers, not the V ones.
  void pictureDrawsTheBandsNamed() {
    QTemporaryDir folder;
    QFile table(folder.filePath(QStringLiteral("table.csv")));
    QVERIFY(table.open(QIODevice::WriteOnly) && table.write(Table) == Table.size());
    table.close();
    for (const auto& [bands, markers] : {std::pair{"Vis.", 3}, std::pair{"V,TG", 133}}) {
      const TKurloRun run =
          RunKurlo({"--export", "out.svg", "--bands", bands, Eclipse, table.fileName()}, Headless(), folder.path());
      QCOMPARE(run.ExitCode, 0);
      QFile svg(folder.filePath(QStringLiteral("out.svg")));
      QVERIFY(svg.open(QIODevice::ReadOnly));
      QCOMPARE(int(svg.readAll().count("<circle")), markers);
    }
  }
};

QTEST_GUILESS_MAIN(BandsOptionTest)
#include "BandsOptionTest.moc"
