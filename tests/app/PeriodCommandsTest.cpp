// SPDX-License-Identifier: GPL-3.0-or-later
// kurlo --period, --period --each and --periodogram as a script runs them: the built program as
// a child process with no display, its CSV (RFC 4180 fields, LF line ends, a point for the
// decimals under a comma locale), its exit codes and the files it leaves.
#include <cmath>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/RunKurlo.h"

namespace {

const QString Pulsator = QStringLiteral(KURLO_EXAMPLES "/pulsator.txt");
constexpr double TruePeriod = 0.3124567;  // examples/make-pulsator.py
const QByteArray PeakHeader = "rank,period_d,frequency_per_d,power,fap,sigma_period_d\n";

using TRun = kurlo::test::TKurloRun;

// Under a decimal comma, which must not leak into the numbers written.
TRun Kurlo(const QStringList& arguments) { return kurlo::test::RunKurlo(arguments, kurlo::test::Headless({}, QStringLiteral("de_DE.UTF-8"))); }

QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The fields of one CSV record (RFC 4180: a quoted field may hold commas, "" is a quote).
QByteArrayList Fields(const QByteArray& line) {
  QByteArrayList fields{QByteArray()};
  bool quoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') fields.back() += '"', ++i;
    else if (c == '"') quoted = !quoted;
    else if (c == ',' && !quoted) fields.append(QByteArray());
    else fields.back() += c;
  }
  return fields;
}

// A number as a CSV field of kurlo's: digits, a point, an exponent; no comma, no blank.
double Number(const QByteArray& field) {
  bool ok = false;
  const double value = field.toDouble(&ok);
  return ok && !field.contains(' ') ? value : std::nan("");
}

}  // namespace

class PeriodCommandsTest : public QObject {
  Q_OBJECT

private slots:
  void periodOfTheExampleStar() {
    const QByteArray list = Bytes(Pulsator);
    for (const QStringList& options : {QStringList{}, QStringList{"--multiband"}}) {
      const TRun run = Kurlo(QStringList{"--period"} + options + QStringList{Pulsator});
      QCOMPARE(run.ExitCode, 0);
      QCOMPARE(run.Err, QByteArray());
      QVERIFY(run.Out.startsWith(PeakHeader));
      QVERIFY(run.Out.endsWith('\n') && !run.Out.contains('\r'));
      const QByteArrayList lines = run.Out.trimmed().split('\n');
      QCOMPARE(lines.size(), 11);   // the header and 10 peaks
      double lastPower = 2;
      for (int i = 1; i < lines.size(); ++i) {
        const QByteArrayList fields = Fields(lines[i]);
        QCOMPARE(fields.size(), 6);
        QCOMPARE(fields[0], QByteArray::number(i));
        const double period = Number(fields[1]), frequency = Number(fields[2]), power = Number(fields[3]);
        QVERIFY2(std::abs(period * frequency - 1) < 1e-10, lines[i].constData());
        QVERIFY(power <= lastPower && power > 0);
        lastPower = power;
        QVERIFY(Number(fields[4]) >= 0 && Number(fields[4]) <= 1);
        QVERIFY(Number(fields[5]) > 0);
      }
      // The strongest peak is the star's period, within 3 of its σ and 1e-4.
      const QByteArrayList best = Fields(lines[1]);
      const double period = Number(best[1]), sigma = Number(best[5]);
      QVERIFY2(std::abs(period - TruePeriod) < 3 * sigma, lines[1].constData());
      QVERIFY2(std::abs(period / TruePeriod - 1) < 1e-4, lines[1].constData());
    }
    const TRun pdm = Kurlo({"--period", "--method", "pdm", Pulsator});
    QCOMPARE(pdm.ExitCode, 0);
    const QByteArrayList best = Fields(pdm.Out.split('\n')[1]);
    QVERIFY2(std::abs(Number(best[1]) / TruePeriod - 1) < 1e-4, best[1].constData());
    QVERIFY(Number(best[3]) < 1);       // θ
    QCOMPARE(best[4], QByteArray());    // no false-alarm probability
    QCOMPARE(Bytes(Pulsator), list);    // the list is only read
  }

  void eachListIsAStarOfItsOwn() {
    QTemporaryDir dir;
    const QString odd = dir.filePath(QStringLiteral("night, \"second\".txt"));   // a comma and quotes
    QVERIFY(QFile::copy(Pulsator, odd));
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    const TRun run = Kurlo({"--period", "--each", Pulsator, missing, odd});
    QCOMPARE(run.ExitCode, 0);
    QVERIFY(run.Out.startsWith("file," + PeakHeader));
    QVERIFY2(run.Err.contains(missing.toUtf8()), run.Err.constData());
    const QByteArrayList lines = run.Out.trimmed().split('\n');
    QCOMPARE(lines.size(), 21);
    for (int i = 1; i < lines.size(); ++i) {
      const QByteArrayList fields = Fields(lines[i]);
      QCOMPARE(fields.size(), 7);
      QCOMPARE(fields[0], (i <= 10 ? Pulsator : odd).toUtf8());
      QCOMPARE(fields[1], QByteArray::number((i - 1) % 10 + 1));
    }
    // The same star gives the same rows, whichever file it is read from.
    QCOMPARE(lines[1].mid(Pulsator.toUtf8().size()), lines[11].mid(lines[11].indexOf(".txt\",") + 5));
  }

  void periodogramFileFollowsTheGrid() {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("periodogram.csv"));
    const TRun run = Kurlo({"--periodogram", out, "--min-period", "0.1", "--max-period", "2", "--frequencies", "5000", Pulsator});
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Err, QByteArray());
    const QByteArray text = Bytes(out);
    QVERIFY(text.startsWith("frequency_per_d,power\n") && text.endsWith('\n') && !text.contains('\r'));
    const QByteArrayList lines = text.trimmed().split('\n');
    QCOMPARE(lines.size(), 5001);
    // f_k = 1/2 + k·(10 − 1/2)/4999, written with 17 significant digits at most.
    for (int k = 0; k < 5000; ++k) {
      const QByteArrayList fields = Fields(lines[k + 1]);
      QCOMPARE(fields.size(), 2);
      const double f = Number(fields[0]), p = Number(fields[1]);
      QVERIFY2(std::abs(f - (0.5 + k * 9.5 / 4999)) < 1e-13, lines[k + 1].constData());
      QVERIFY(p >= 0 && p <= 1);
      QByteArray digits = fields[0].split('e')[0];
      digits.replace(".", "");
      while (digits.startsWith('0')) digits.remove(0, 1);
      QVERIFY(digits.size() <= 17);
    }
    // A second run replaces its own file, but never a list or a file of another kind.
    QCOMPARE(Kurlo({"--periodogram", out, "--frequencies", "100", Pulsator}).ExitCode, 0);
    QCOMPARE(Bytes(out).count('\n'), 101);
    const QString other = dir.filePath(QStringLiteral("notes.csv"));
    QVERIFY(Write(other, "my,own,table\n"));
    const TRun refused = Kurlo({"--periodogram", other, Pulsator});
    QCOMPARE(refused.ExitCode, 1);
    QVERIFY2(refused.Err.contains("nothing was written"), refused.Err.constData());
    QCOMPARE(Bytes(other), QByteArray("my,own,table\n"));
  }

  // The phase plot as SVG: each of the list's observations is two circles (φ and φ + 1) of the
  // SVG's circle element (SVG 1.1, 9.3), and the Fourier fit of each band two polylines.
  void phasePlotPicture() {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("phase.svg"));
    const TRun run = Kurlo({"--export", out, "--phase", "0.3124567", "--epoch", "2461300.1", "--harmonics", "2", Pulsator});
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Err, QByteArray());
    const QByteArray svg = Bytes(out);
    QVERIFY(svg.contains("<svg"));
    int observations = 0;
    for (const QByteArray& line : Bytes(Pulsator).split('\n')) observations += line.startsWith("V0815Her ");
    QCOMPARE(int(svg.count("<circle")), 2 * observations);
    QVERIFY(svg.contains("Phase (P = 0.3124567 d)"));
    const QList<std::pair<QStringList, QByteArray>> wrong{
        {{"--export", out, "--epoch", "2461300.1", Pulsator}, "--epoch and --harmonics go with --phase"},
        {{"--export", out, "--phase", "0.31", "--follow", Pulsator}, "do not go with it"},
        {{"--export", out, "--phase", "0.31", "--harmonics", "11", Pulsator}, "--harmonics: \"11\" is not a number of harmonics from 1 to 10"},
        {{"--export", out, "--phase", "-1", Pulsator}, "--phase: \"-1\" is not a period in days above 0"},
    };
    for (const auto& [arguments, message] : wrong) {
      const TRun bad = Kurlo(arguments);
      QCOMPARE(bad.ExitCode, 2);
      QVERIFY2(bad.Err.contains(message), bad.Err.constData());
    }
  }

  void wrongOptionsAndListsThatGiveNoPeriod() {
    QTemporaryDir dir;
    const QString three = dir.filePath(QStringLiteral("three.txt"));
    QVERIFY(Write(three, "---- V\nX 20261014103204 11.19V KTA\nX 20261014113204 11.29V KTA\nX 20261014123204 11.39V KTA\n------\n"));
    struct TCase {
      QStringList Arguments;
      int ExitCode;
      QByteArray Message;
    };
    const QList<TCase> cases{
        {{"--period"}, 2, "--period needs the observation lists to search."},
        {{"--period", "--export", "a.png", Pulsator}, 2, "Only one of"},
        {{"--period", "--min-period", "0,1", Pulsator}, 2, "--min-period: \"0,1\" is not a period in days above 0"},
        {{"--period", "--min-period", "2", "--max-period", "1", Pulsator}, 2, "--min-period must be below --max-period."},
        {{"--period", "--method", "aov", Pulsator}, 2, "--method: \"aov\" is not a method"},
        {{"--period", "--method", "pdm", "--multiband", Pulsator}, 2, "--multiband is a form of --method gls."},
        {{"--minimum", "--each", Pulsator}, 2, "--each is an option of --period."},
        {{"--period", "--frequencies", "1", Pulsator}, 2, "--frequencies: \"1\" is not a whole number of at least 2"},
        {{"--minimum", "--oversample", "5", Pulsator}, 2, "--oversample is an option of --period and --periodogram."},
        {{"--periodogram", "out.txt", Pulsator}, 2, "--periodogram writes OUT.csv"},
        {{"--period", three}, 1, "A period search needs at least 4 observations; there are 3."},
        {{"--period", "--min-period", "50", Pulsator}, 1, "is not below the greatest"},
        {{"--period", dir.filePath("none.txt")}, 1, "none.txt"},
    };
    for (const TCase& c : cases) {
      const TRun run = Kurlo(c.Arguments);
      QVERIFY2(run.ExitCode == c.ExitCode, qPrintable(c.Arguments.join(' ') + ": " + QString::number(run.ExitCode)));
      QVERIFY2(run.Err.contains(c.Message), run.Err.constData());
      QCOMPARE(run.Out, QByteArray());
    }
  }
};

QTEST_GUILESS_MAIN(PeriodCommandsTest)
#include "PeriodCommandsTest.moc"
