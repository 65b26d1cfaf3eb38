// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore view's table of minima and O − C diagram on a season of one star
// (examples/season.txt, eight nights whose minima follow HJD(UTC) 2461328.38750 + 0.3781260·E):
// each measurement is kept in the star's file, a second measurement of the same eclipse replaces
// the first, the fit against an older ephemeris finds the period the nights were made with,
// "Use as ephemeris" makes it the star's, and published minima are taken in beside one's own.
#include <QComboBox>
#include <QTableWidget>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <qcustomplot.h>

#include "ExploreFixture.h"
#include "analysis/StarMinima.h"
#include "app/explore/MinimumPanel.h"
#include "app/explore/OMinusCPanel.h"
#include "app/explore/StarDialog.h"
#include "app/explore/StarMinimaFile.h"

using namespace kurlo;
using namespace kurlo::test;

namespace {

constexpr double M0 = 2461328.38750, Period = 0.3781260;
const double Cycles[] = {-160, -135.5, -111, -82.5, -53, -27.5, -8, 0};

QByteArray ExampleFile(const char* name) {
  QFile file(QStringLiteral(KURLO_EXAMPLES "/") + QLatin1String(name));
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read an example");
  return file.readAll();
}

void Measure(const TExplore& view, double e) {
  const double t = M0 + Period * e;   // within 0.006 d of the JD(UTC)
  emit view.Plot->TimeRangeChosen(TExplorePlot::KeyOfJulianDate(t - 0.09), TExplorePlot::KeyOfJulianDate(t + 0.09));
}

}  // namespace

class ExploreOMinusCTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    // A home of its own: the other window tests measure the same star at the same time, and its
    // table of minima here is this test's alone.
    QVERIFY(Home_.isValid());
    qputenv("HOME", QFile::encodeName(Home_.path()));
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(StarMinimaPath(QStringLiteral("X")).startsWith(Home_.path()));
    QSettings().remove(QStringLiteral("explore"));
  }

  void SeasonOfMinimaFitsTheEphemeris() {
    TExplore view(ExampleFile("season.txt"));
    const QString star = view.Window->StarName();
    QFile::remove(StarMinimaPath(star));
    view.Window->OMinusCPanel()->SetStar(star);
    TStarSettings older;
    older.Ra = QStringLiteral("20:09:07.8");
    older.Dec = QStringLiteral("+37:09:07");
    older.Epoch = QStringLiteral("2461328.3875");
    older.Period = QStringLiteral("0.378120");
    older.Scale = TTimeScale::HjdUtc;
    SaveStar(star, older);

    for (const double e : Cycles) Measure(view, e);
    Measure(view, Cycles[0]);   // the same eclipse again: it replaces the first
    TOMinusCPanel& panel = *view.Window->OMinusCPanel();
    QCOMPARE(panel.Table().size(), std::size(Cycles) * 2);   // both methods of each night

    // The file holds the table as CSV, one row per minimum kept.
    QFile file(StarMinimaPath(star));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.startsWith("origin,band,method,jd_utc,hjd_utc,bjd_tdb,sigma_d,type,source\r\n"));
    QCOMPARE(text.count("\r\n"), 1 + static_cast<int>(std::size(Cycles)) * 2);
    QCOMPARE(ReadStarMinima(std::string_view(text.constData(), text.size())).size(), panel.Table().size());

    // Against the older ephemeris, O − C = (0.3781260 − 0.378120)·E; the fit finds the period
    // and epoch the nights were made with.
    QCOMPARE(panel.Points().size(), std::size(Cycles));
    for (const TOMinusCPoint& point : panel.Points()) {
      QVERIFY(std::find(std::begin(Cycles), std::end(Cycles), point.Timing.E) != std::end(Cycles));
      QCOMPARE(point.Secondary, point.Timing.E != std::floor(point.Timing.E));
      QVERIFY2(std::abs(point.OMinusC - 6e-6 * point.Timing.E) < 0.0015, qPrintable(QString::number(point.OMinusC)));
    }
    QVERIFY(panel.Fit());
    const TEphemerisFit fit = *panel.Fit();
    QVERIFY2(std::abs(fit.Ephemeris.Period - Period) < 3 * fit.SigmaP, qPrintable(QString::number(fit.SigmaP)));
    QVERIFY(std::abs(fit.Ephemeris.Epoch - M0) < 3 * fit.SigmaM0 + 2e-5);
    QVERIFY(fit.SigmaP > 0 && fit.SigmaP < 2e-6);
    QVERIFY(panel.StatusText().contains(QStringLiteral("P = 0.37812")));
    QVERIFY(panel.Plot()->graphCount() >= 3);   // primaries, secondaries, the fit

    panel.FitChoice()->setCurrentIndex(1);
    QVERIFY(panel.Fit() && panel.Fit()->Q);
    panel.FitChoice()->setCurrentIndex(0);

    // Use as ephemeris: the star's ephemeris is the fit's, and O − C is then about zero.
    QVERIFY(panel.UseButton()->isEnabled());
    panel.UseButton()->click();
    const TStarSettings now = LoadStar(star);
    QCOMPARE(now.Period.toDouble(), fit.Ephemeris.Period);
    QCOMPARE(now.Epoch.toDouble(), fit.Ephemeris.Epoch);
    for (const TOMinusCPoint& point : panel.Points()) QVERIFY(std::abs(point.OMinusC) < 0.0015);

    // Published minima in HJD are kept apart from one's own and drawn with them; taken as BJD
    // they are not drawn against this ephemeris in HJD, and the panel says so.
    const auto bad = panel.Import(QStringLiteral(KURLO_EXAMPLES "/season-published.csv"), TTimeScale::HjdUtc);
    QVERIFY(bad.empty());
    QCOMPARE(panel.Table().size(), std::size(Cycles) * 2 + 4);
    QCOMPARE(std::count_if(panel.Table().begin(), panel.Table().end(), [](const TStarMinimum& m) { return m.Published; }), 4);
    QCOMPARE(panel.Points().size(), std::size(Cycles) + 4);
    QCOMPARE(std::count_if(panel.Points().begin(), panel.Points().end(), [](const TOMinusCPoint& p) { return p.Published; }), 4);
    QVERIFY(std::abs(panel.Fit()->Ephemeris.Period - Period) < 3 * panel.Fit()->SigmaP);
    QVERIFY2(panel.Fit()->SigmaP < fit.SigmaP / 2, qPrintable(panel.StatusText()));   // four years more of minima
    QVERIFY(panel.StatusText().contains(QStringLiteral("Minima of the table not drawn: 8")));
    panel.Import(QStringLiteral(KURLO_EXAMPLES "/season-published.csv"), TTimeScale::BjdTdb);
    QCOMPARE(panel.Points().size(), std::size(Cycles) + 4);
    QVERIFY(panel.StatusText().contains(QStringLiteral("Minima of the table not drawn: 12")));

    // The table beside the plot lists every minimum kept; Remove takes out the rows selected
    // (the published ones, imported twice), in the file too.
    QCOMPARE(panel.MinimaTable()->rowCount(), static_cast<int>(panel.Table().size()));
    QCOMPARE(panel.MinimaTable()->item(0, 0)->text(), QStringLiteral("own"));
    QCOMPARE(panel.MinimaTable()->item(static_cast<int>(panel.Table().size()) - 1, 0)->text(), QStringLiteral("published"));
    std::vector<std::size_t> published;
    for (std::size_t i = 0; i < panel.Table().size(); ++i)
      if (panel.Table()[i].Published) published.push_back(i);
    QCOMPARE(published.size(), 8u);
    panel.RemoveRows(published);
    QCOMPARE(panel.Table().size(), std::size(Cycles) * 2);
    QCOMPARE(panel.MinimaTable()->rowCount(), static_cast<int>(std::size(Cycles)) * 2);

    // A new window on the same star reads the table back.
    TOMinusCPanel again;
    again.SetStar(star);
    QCOMPARE(again.Table().size(), panel.Table().size());
  }

  void StarNamesBecomeFileNames() {
    const std::pair<const char*, const char*> cases[] = {
        {"V5678 Cyg", "V5678 Cyg"}, {"../etc/passwd", "_._etc_passwd"}, {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
        {"", "unnamed"},            {"カシオペヤ座 V", "カシオペヤ座 V"}, {"tab\there", "tab_here"}};
    for (const auto& [star, file] : cases) QCOMPARE(StarFileName(QString::fromUtf8(star)), QString::fromUtf8(file));
    QVERIFY(StarMinimaPath(QStringLiteral("V5678 Cyg")).endsWith(QStringLiteral("/kurlo/minima/V5678 Cyg.csv")));
    QVERIFY(StarMinimaPath(QStringLiteral("X"))
                .startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)));
  }

private:
  QTemporaryDir Home_;
};

QTEST_MAIN(ExploreOMinusCTest)

#include "ExploreOMinusCTest.moc"
