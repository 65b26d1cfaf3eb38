// SPDX-License-Identifier: GPL-3.0-or-later
// The shell's measuring commands on an AAVSO download with a fainter-than estimate ("<m"): each
// prints exactly what it prints for the file without that row, and something else when the row
// is a magnitude "m", so a command that used the limit as a magnitude would be caught. And the
// file's uncertainties weigh the period search.
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "tests/analysis/SyntheticMinimum.h"
#include "tests/analysis/SyntheticStar.h"
#include "tests/support/RunKurlo.h"

namespace {

using TRows = std::vector<std::pair<double, double>>;   // JD, magnitude

// The download of the rows in V, in time order, with the row `extra` written after `prefix` ("<": a
// fainter-than estimate) unless it is left out.
QByteArray Download(const TRows& rows, std::pair<double, double> extra, const QByteArray& prefix, bool withExtra) {
  QByteArray text = "JD,Magnitude,Uncertainty,Band,Observer Code,Validation Flag,Star Name\n";
  auto row = [&](double jd, const QByteArray& magnitude) {
    text += QByteArray::number(jd, 'f', 6) + ',' + magnitude + ",,V,KTA,V,SS Aur\n";
  };
  bool written = !withExtra;
  for (const auto& [jd, magnitude] : rows) {
    if (!written && extra.first < jd) {
      row(extra.first, prefix + QByteArray::number(extra.second, 'f', 3));
      written = true;
    }
    row(jd, QByteArray::number(magnitude, 'f', 4));
  }
  if (!written) row(extra.first, prefix + QByteArray::number(extra.second, 'f', 3));
  return text;
}

TRows Pulsator() {
  std::mt19937_64 random(5);
  const kurlo::TPeriodSeries series = kurlo::test::Observe(kurlo::test::SeasonTimes({.Count = 300}, random),
                                                           [](double t) { return kurlo::test::Sinusoid(t, 0.3123, 0.3); }, 0.01, 3);
  TRows rows;
  for (std::size_t i = 0; i < series.Size(); ++i) rows.push_back({series.Time[i], series.Magnitude[i]});
  std::sort(rows.begin(), rows.end());
  return rows;
}

TRows EclipseNight() {
  TRows rows;
  for (const kurlo::TLightPoint& p : kurlo::test::Observe(kurlo::test::EvenTimes(121))) rows.push_back({p.Time, p.Magnitude});
  return rows;
}

}  // namespace

class FainterThanCommandsTest : public QObject {
  Q_OBJECT

private slots:
  void limitLeftOut_data() {
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<bool>("eclipse");
    QTest::addColumn<double>("jd");
    QTest::addColumn<double>("magnitude");
    QTest::newRow("--minimum") << QStringList{"--minimum"} << true << kurlo::test::Eclipse.T0 + 0.01 << 13.8;
    QTest::newRow("--period") << QStringList{"--period", "--min-period", "0.2", "--max-period", "1"} << false << 2460030.71 << 15.0;
    QTest::newRow("--period --method pdm")
        << QStringList{"--period", "--method", "pdm", "--min-period", "0.2", "--max-period", "1"} << false << 2460030.71 << 15.0;
  }
  void limitLeftOut() {
    QFETCH(QStringList, command);
    QFETCH(bool, eclipse);
    QFETCH(double, jd);
    QFETCH(double, magnitude);
    const TRows rows = eclipse ? EclipseNight() : Pulsator();
    QTemporaryDir folder;
    QByteArray outputs[3];
    const QByteArray prefixes[3] = {"<", "", ""};
    for (int i = 0; i < 3; ++i) {
      const QString path = folder.filePath(QStringLiteral("download.csv"));
      QFile file(path);
      const QByteArray text = Download(rows, {jd, magnitude}, prefixes[i], i != 1);
      QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
      file.close();
      const kurlo::test::TKurloRun run = kurlo::test::RunKurlo(command + QStringList{path});
      QVERIFY2(run.ExitCode == 0, run.Err.constData());
      outputs[i] = run.Out;
    }
    QVERIFY(!outputs[0].isEmpty());
    QCOMPARE(outputs[0], outputs[1]);       // the limit: as if the row were not there
    QVERIFY(outputs[2] != outputs[1]);      // as a magnitude it would tell
  }

  // The file's uncertainties weigh --period's search (1/σ²): an outlier with a huge one finds the
  // period and power found without it; with the others' uncertainty it moves them.
  void errorsWeighThePeriodSearch() {
    const TRows rows = Pulsator();
    QTemporaryDir folder;
    const auto firstPeak = [&](bool outlier, const QByteArray& outlierError) {
      QByteArray text = "JD,Magnitude,Uncertainty,Band,Observer Code,Validation Flag,Star Name\n";
      for (const auto& [jd, magnitude] : rows)
        text += QByteArray::number(jd, 'f', 6) + ',' + QByteArray::number(magnitude, 'f', 4) + ",0.01,V,KTA,V,SS Aur\n";
      if (outlier) text += "2460031.71,15.000," + outlierError + ",V,KTA,V,SS Aur\n";
      const QString path = folder.filePath(QStringLiteral("download.csv"));
      QFile file(path);
      if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) return std::vector<double>{};
      file.close();
      const kurlo::test::TKurloRun run =
          kurlo::test::RunKurlo(QStringList{"--period", "--min-period", "0.2", "--max-period", "1", path});
      if (run.ExitCode != 0) return std::vector<double>{};
      const QList<QByteArray> first = run.Out.split('\n').value(1).split(',');  // rank,period_d,frequency_per_d,power,…
      return std::vector<double>{first.value(1).toDouble(), first.value(3).toDouble()};
    };
    const std::vector<double> without = firstPeak(false, {}), huge = firstPeak(true, "1000"), usual = firstPeak(true, "0.01");
    QCOMPARE(without.size(), std::size_t(2));
    QCOMPARE(huge.size(), std::size_t(2));
    QCOMPARE(usual.size(), std::size_t(2));
    for (std::size_t i = 0; i < 2; ++i) {
      QVERIFY2(std::abs(huge[i] - without[i]) <= 1e-7 * std::abs(without[i]), qPrintable(QString::number(huge[i], 'g', 17)));
    }
    QVERIFY(std::abs(usual[1] - without[1]) > 1e-4 * without[1]);
  }
};

QTEST_MAIN(FainterThanCommandsTest)
#include "FainterThanCommandsTest.moc"
