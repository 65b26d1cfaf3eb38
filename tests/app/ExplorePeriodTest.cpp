// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore view's period search on the synthetic pulsating star of examples/pulsator.txt,
// whose period is 0.3124567 d: the periodogram and its peaks, a peak picked folds the plot
// (each observation at φ and φ + 1, the bands kept), the Fourier fit of each band and its
// table, "Use as ephemeris" stores P and T0 for the star, and View ▸ Phase goes back to time.
#include <cmath>

#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>

#include "ExploreFixture.h"
#include "analysis/PhaseFold.h"
#include "app/explore/PeriodPanel.h"
#include "app/explore/StarSettings.h"

using namespace kurlo;
using namespace kurlo::test;

namespace {

constexpr double TruePeriod = 0.3124567;

QByteArray Pulsator() {
  QFile file(QStringLiteral(KURLO_EXAMPLES "/pulsator.txt"));
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read examples/pulsator.txt");
  return file.readAll();
}

}  // namespace

class ExplorePeriodTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QSettings().remove(QStringLiteral("explore"));
  }

  void periodogramPeakPhasePlotAndEphemeris() {
    TExplore view(Pulsator());
    const std::size_t count = view.Window->Observations().Observations().size();
    view.Window->PeriodAction()->trigger();
    TPeriodPanel* panel = view.Window->PeriodPanel();
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->Peaks()->rowCount(), 10);
    const double best = panel->Result().Peaks.at(0).Period;
    QVERIFY2(std::abs(best / TruePeriod - 1) < 1e-4, qPrintable(QString::number(best, 'g', 10)));
    QCOMPARE(panel->Periodogram()->graph(0)->data()->size(), static_cast<int>(panel->Result().Grid.Count));

    // The first peak picked: the plot is folded on it.
    emit panel->Peaks()->cellClicked(0, 0);
    QVERIFY(view.Window->Phased());
    QVERIFY(view.Window->PhaseAction()->isChecked());
    QCOMPARE(view.Markers().ShownCount(), 2 * count);
    QCPRange phases, magnitudes;
    QVERIFY(view.Markers().ShownRanges(phases, magnitudes));
    QVERIFY(phases.lower >= 0 && phases.upper <= 2 * PhaseKeyScale && phases.size() > 1.9 * PhaseKeyScale);
    // One fitted curve per band (a black line on a white one); the table is of V, the band of most observations, whose
    // synthetic curve has a full range of 2·0.22 mag, maximum light half a cycle from the
    // faintest point within a few hundredths, and 0.012 mag of scatter.
    QCOMPARE(view.Plot->graphCount(), 2 * 2);
    const auto cell = [&](int row) { return panel->Fit()->item(row, 0)->text().toDouble(); };
    QVERIFY2(std::abs(cell(2) - 0.44) < 0.01, qPrintable(panel->Fit()->item(2, 0)->text()));
    QVERIFY2(std::abs(cell(5) - 0.012) < 0.002, qPrintable(panel->Fit()->item(5, 0)->text()));

    // Hiding a band keeps the phase plot and refits the rest.
    SetChecked(view.Window->BandList(), 1, Qt::Unchecked);
    view.Window->ShowPhase(best);
    QCOMPARE(view.Plot->graphCount(), 2);
    const double epoch = cell(0);   // the faintest V observation now

    // Use as ephemeris: P and T0 for the star, in JD(UTC).
    panel->EphemerisButton()->click();
    const TStarSettings star = LoadStar(view.Window->StarName());
    QCOMPARE(star.Period.toDouble(), best);  // every digit
    QVERIFY(std::abs(star.Epoch.toDouble() - epoch) < 1e-5);
    QCOMPARE(star.Scale, TTimeScale::JdUtc);

    // A typed period folds too; the epoch is now the star's.
    panel->PeriodField()->setText(QStringLiteral("0.3124567"));
    emit panel->PeriodField()->returnPressed();
    QVERIFY(std::abs(panel->Fit()->item(0, 0)->text().toDouble() - star.Epoch.toDouble()) < 1e-5);

    // View ▸ Phase unchecked: the time view again, every observation once.
    view.Window->PhaseAction()->trigger();
    QVERIFY(!view.Window->Phased());
    QCOMPARE(view.Plot->graphCount(), 0);
    SetChecked(view.Window->BandList(), 1, Qt::Checked);
    QCOMPARE(view.Markers().ShownCount(), count);
  }
};

QTEST_MAIN(ExplorePeriodTest)
#include "ExplorePeriodTest.moc"
