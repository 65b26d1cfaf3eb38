// SPDX-License-Identifier: GPL-3.0-or-later
// kurlo --oc as a script runs it: the built program as a child process with no display.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include "tests/support/RunKurlo.h"

namespace {

using TRun = kurlo::test::TKurloRun;

// Under a decimal comma, which must not leak into the numbers written.
TRun Kurlo(const QStringList& arguments) { return kurlo::test::RunKurlo(arguments, kurlo::test::Headless({}, QStringLiteral("de_DE.UTF-8"))); }

QString Write(const QTemporaryDir& folder, const QString& name, const QByteArray& text) {
  QFile file(folder.filePath(name));
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) return QString();
  return file.fileName();
}

// A number as %.17g writes it: at most 17 significant digits (leading zeros are none), with
// at least 16 for a number that a shorter text cannot give.
int SignificantDigits(const QByteArray& cell) {
  int digits = 0;
  bool leading = true;
  for (char c : cell.split('e').first()) {
    if (c < '0' || c > '9') continue;
    leading = leading && c == '0';
    digits += !leading;
  }
  return digits;
}

}  // namespace

class OMinusCCommandTest : public QObject {
  Q_OBJECT

private slots:
  void fitsTheMinimaOfTheFile() {
    QTemporaryDir folder;
    // Three minima worked by hand: with P = 1 from 2450000, E = 0, 1, 2 and O − C = 0, 0.1,
    // −0.1; equal weights give P = 0.95, M0 = 2450000.05, χ² = 0.015, σP = √(0.015/2),
    // σM0 = √(0.015·(1/3 + 1/2)), to the 1e-10 d a double holds of such times. The rows as
    // kurlo --minimum prints them, jd_utc alone filled.
    const QString minima = Write(folder, "minima.csv",
                                 "band,method,jd_utc,hjd_utc,bjd_tdb,sigma_d,n\r\n"
                                 "V,model,2450001.1,,,,80\r\n"
                                 "V,model,2450000,,,,80\r\n"
                                 "V,model,2450001.9,,,,80\r\n");
    const TRun run = Kurlo({"--oc", "--period", "1", minima});
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Err, QByteArray());
    const QList<QByteArray> parts = run.Out.split('\n');
    QCOMPARE(parts.size(), 8);   // 2 lines, a blank one, 4 lines and the end of the last
    QCOMPARE(parts[0], QByteArray("m0,sigma_m0,p,sigma_p,q,sigma_q,n,chi2"));
    const QList<QByteArray> fit = parts[1].split(',');
    QCOMPARE(fit.size(), 8);
    QVERIFY(std::abs(fit[0].toDouble() - 2450000.05) < 1e-9);
    QVERIFY(std::abs(fit[1].toDouble() - std::sqrt(0.0125)) < 1e-9);
    QVERIFY(std::abs(fit[2].toDouble() - 0.95) < 1e-9);
    QVERIFY(std::abs(fit[3].toDouble() - std::sqrt(0.0075)) < 1e-9);
    QCOMPARE(fit[4], QByteArray());
    QCOMPARE(fit[5], QByteArray());
    QCOMPARE(fit[6], QByteArray("3"));
    QVERIFY(std::abs(fit[7].toDouble() - 0.015) < 1e-9);
    for (int i : {0, 1, 2, 3, 7})
      QVERIFY2(SignificantDigits(fit[i]) >= 16 && SignificantDigits(fit[i]) <= 17, fit[i].constData());
    QCOMPARE(parts[2], QByteArray());
    QCOMPARE(parts[3], QByteArray("e,time,o_c_d,sigma_d"));
    const double e[] = {1, 0, 2}, oc[] = {0.1, 0, -0.1};
    for (int i = 0; i < 3; ++i) {
      const QList<QByteArray> row = parts[4 + i].split(',');
      QCOMPARE(row.size(), 4);
      QCOMPARE(row[0].toDouble(), e[i]);
      QVERIFY(std::abs(row[2].toDouble() - oc[i]) < 1e-9);
      QCOMPARE(row[3], QByteArray());
    }
    QCOMPARE(parts[7], QByteArray());

    // A given epoch, a quadratic term and σ: bjd_tdb is the first time column every row fills.
    const QString weighted = Write(folder, "weighted.csv",
                                   "jd_utc,hjd_utc,bjd_tdb,sigma_d,type\n"
                                   "1,2450000.001,2450000.002,0.001,p\n"
                                   "1,2450010.201,2450010.202,0.002,s\n"
                                   "1,,2450020.005,0.001,p\n"
                                   "1,,2450030.604,0.003,s\n"
                                   "1,,2450040.003,0.002,p\n");
    const TRun quadratic = Kurlo({"--oc", "--period", "0.4", "--epoch", "2450000", "--quadratic", weighted});
    QCOMPARE(quadratic.ExitCode, 0);
    const QList<QByteArray> lines = quadratic.Out.split('\n');
    QCOMPARE(lines.size(), 10);
    QVERIFY(!lines[1].split(',')[4].isEmpty() && !lines[1].split(',')[5].isEmpty());
    QCOMPARE(lines[1].split(',')[6], QByteArray("5"));
    const double cycles[] = {0, 25.5, 50, 76.5, 100};   // 30.604/0.4 = 76.51: a secondary, to the half
    const double oMinusC[] = {0.002, 0.002, 0.005, 0.004, 0.003}, sigma[] = {0.001, 0.002, 0.001, 0.003, 0.002};
    for (int i = 0; i < 5; ++i) {
      const QList<QByteArray> row = lines[4 + i].split(',');
      QCOMPARE(row[0].toDouble(), cycles[i]);
      QVERIFY(std::abs(row[2].toDouble() - oMinusC[i]) < 1e-9);
      QCOMPARE(row[3].toDouble(), sigma[i]);
    }
  }

  void failures_data() {
    QTest::addColumn<QStringList>("arguments");   // FILE: the minima below; NOTIME: a CSV without a time column
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("says");
    QTest::newRow("no time column") << QStringList{"--oc", "--period", "1", "NOTIME"} << 1 << "no time column";
    QTest::newRow("too few minima") << QStringList{"--oc", "--period", "1", "--quadratic", "FILE"} << 1
                                    << "at least 4 minima";
    QTest::newRow("no such file") << QStringList{"--oc", "--period", "1", "missing.csv"} << 1 << "missing.csv";
    QTest::newRow("no period") << QStringList{"--oc", "FILE"} << 2 << "--period P";
    QTest::newRow("a period of zero") << QStringList{"--oc", "--period", "0", "FILE"} << 2 << "--period";
    QTest::newRow("an epoch that is no number") << QStringList{"--oc", "--period", "1", "--epoch", "x", "FILE"} << 2
                                                << "--epoch";
    QTest::newRow("an option of another command") << QStringList{"--oc", "--period", "1", "--bands", "V", "FILE"} << 2
                                                  << "--bands";
    QTest::newRow("--quadratic alone") << QStringList{"--quadratic", "FILE"} << 2 << "--quadratic is an option of --oc";
    QTest::newRow("an unknown option") << QStringList{"--oc", "--period", "1", "--fit", "FILE"} << 2 << "kurlo:";
  }
  void failures() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, says);
    QTemporaryDir folder;
    const QString file = Write(folder, "minima.csv", "bjd_tdb\n2450000.1\n2450001.1\n2450002.2\n");
    const QString noTime = Write(folder, "times.csv", "time,sigma\n2450000.1,0.001\n");
    for (QString& argument : arguments) {
      if (argument == "FILE") argument = file;
      if (argument == "NOTIME") argument = noTime;
      if (argument == "missing.csv") argument = folder.filePath(argument);
    }
    const TRun run = Kurlo(arguments);
    QCOMPARE(run.ExitCode, exitCode);
    QCOMPARE(run.Out, QByteArray());
    QVERIFY2(run.Err.startsWith("kurlo: "), run.Err.constData());
    QVERIFY2(QString::fromUtf8(run.Err).contains(says), run.Err.constData());
  }
};

QTEST_GUILESS_MAIN(OMinusCCommandTest)

#include "OMinusCCommandTest.moc"
