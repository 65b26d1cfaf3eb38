// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore view's time of minimum on the example night of an eclipse whose minimum is known
// (examples/eclipse.txt, JD(UTC) 2461328.38400): a drag's range measures each band shown by
// both methods, the table and Copy's text carry T0, the overlay draws and clears, a range with
// no points says why, and hidden bands are left out.
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QMap>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeZone>

#include <QXmlStreamReader>

#include "ExploreFixture.h"
#include "app/explore/ExplorePicture.h"
#include "analysis/MinimumTable.h"
#include "app/explore/MinimumPanel.h"
#include "app/explore/StarDialog.h"

#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>

using namespace kurlo;
using namespace kurlo::test;

namespace {

constexpr double KnownT0 = 2461328.38400;

QByteArray Eclipse() {
  QFile file(QStringLiteral(KURLO_EXAMPLES "/eclipse.txt"));
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read examples/eclipse.txt");
  return file.readAll();
}

QString Cell(const QTableWidget* table, int row, TMinimumColumn column) {
  return table->item(row, static_cast<int>(column))->text();
}

// A drag across the eclipse, as the plot ends one in TimeRange mode.
void Drag(const TExplore& view, double fromJd, double toJd) {
  view.Window->MinimumAction()->trigger();
  QCOMPARE(view.Plot->DragMode(), TExplorePlot::TimeRange);
  emit view.Plot->TimeRangeChosen(TExplorePlot::KeyOfJulianDate(fromJd), TExplorePlot::KeyOfJulianDate(toJd));
  QCOMPARE(view.Plot->DragMode(), TExplorePlot::ZoomBox);  // the next drag zooms again
}

}  // namespace

class ExploreMinimumTest : public QObject {
  Q_OBJECT

private slots:
  // In the SVG, the markers, the mirrored points and the model curve are drawn in one group
  // clipped to the plot frame (SVG 1.1, 14.3.5: clip-path names a clipPath element, whose
  // children are shapes), so a point or curve beyond the range ends at the frame; a zoom that
  // cuts the eclipse leaves markers and curve half outside.
  void svgClipsWhatIsPlottedToTheFrame_data() {
    QTest::addColumn<double>("zoom");  // the time range shown, as a fraction of the measured one
    QTest::newRow("the whole eclipse") << 0.0;
    QTest::newRow("zoomed into the eclipse") << 0.4;
  }
  void svgClipsWhatIsPlottedToTheFrame() {
    QFETCH(double, zoom);
    TExplore view(Eclipse());
    Drag(view, KnownT0 - 0.12, KnownT0 + 0.12);
    if (zoom > 0) {
      const double half = TExplorePlot::KeyOfJulianDate(KnownT0 + 0.12 * zoom) - TExplorePlot::KeyOfJulianDate(KnownT0);
      const double middle = TExplorePlot::KeyOfJulianDate(KnownT0);
      view.Plot->SetView(QCPRange(middle - half, middle + half), view.Plot->yAxis->range());
    }
    const QString path = view.Folder.filePath(QStringLiteral("clipped.svg"));
    SaveExplorePicture(*view.Plot, path, view.Plot->size());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader svg(&file);
    QStringList clipIds;
    QRectF clipRect;
    int depth = 0, clippedFrom = -1, inClipPath = 0;
    int circles = 0, clippedCircles = 0, clippedLines = 0, rootElements = 0;
    while (!svg.atEnd()) {
      svg.readNext();
      if (svg.isStartElement()) {
        ++depth;
        if (depth == 1) {
          ++rootElements;
          QCOMPARE(svg.name().toString(), QStringLiteral("svg"));
          QCOMPARE(svg.namespaceUri().toString(), QStringLiteral("http://www.w3.org/2000/svg"));
        }
        const QXmlStreamAttributes a = svg.attributes();
        if (svg.name() == QLatin1String("clipPath")) {
          clipIds << a.value(QStringLiteral("id")).toString();
          inClipPath = depth;
        } else if (inClipPath) {
          QCOMPARE(svg.name().toString(), QStringLiteral("rect"));  // a shape, as the rules allow
          clipRect = QRectF(a.value(QStringLiteral("x")).toDouble(), a.value(QStringLiteral("y")).toDouble(),
                            a.value(QStringLiteral("width")).toDouble(), a.value(QStringLiteral("height")).toDouble());
        }
        if (a.hasAttribute(QStringLiteral("clip-path")) && clippedFrom < 0) {
          QCOMPARE(a.value(QStringLiteral("clip-path")).toString(), QStringLiteral("url(#%1)").arg(clipIds.value(0)));
          clippedFrom = depth;
        }
        if (svg.name() == QLatin1String("circle")) {
          ++circles;
          if (clippedFrom > 0) ++clippedCircles;
        }
        if (clippedFrom > 0 && (svg.name() == QLatin1String("polyline") || svg.name() == QLatin1String("path"))) ++clippedLines;
      } else if (svg.isEndElement()) {
        if (depth == inClipPath) inClipPath = 0;
        if (depth == clippedFrom) clippedFrom = -2;  // one clipped group
        --depth;
      }
    }
    QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
    QCOMPARE(rootElements, 1);
    QCOMPARE(clipIds.size(), 1);
    const QRect frame = view.Plot->axisRect()->rect();
    QCOMPARE(clipRect, QRectF(frame));
    // Every circle (markers and mirrored points) and the lines of the T0 mark and model curve.
    if (zoom == 0) QVERIFY(circles > int(view.Window->Observations().Observations().size()));
    QCOMPARE(clippedCircles, circles);
    QVERIFY(clippedLines >= 2);
  }

  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QSettings().remove(QStringLiteral("explore"));
  }

  // Bad fields keep the dialog open, say what is wrong and save nothing; good ones are kept for
  // the star and give HJD, BJD, E and O − C in the table.
  void StarDialogKeepsPositionAndEphemeris() {
    TExplore view(Eclipse());
    const QString star = view.Window->StarName();
    QVERIFY(!star.isEmpty());
    struct TBad {
      const char *Ra, *Dec, *Epoch, *Period, *Says;
    };
    const TBad bad[] = {{"25:00:00", "+37:09:07", "", "", "Right ascension"},
                        {"20:09:07.8", "+91:00:00", "", "", "Declination"},
                        {"20:09:07.8", "", "", "", "both"},
                        {"20:09:07.8", "+37:09:07", "2461328.384", "", "both"},
                        {"20:09:07.8", "+37:09:07", "abc", "1.5", "M0"},
                        {"20:09:07.8", "+37:09:07", "2461328.384", "-1", "P"}};
    for (const TBad& b : bad) {
      TStarDialog dialog(star);
      dialog.RaEdit()->setText(QLatin1String(b.Ra));
      dialog.DecEdit()->setText(QLatin1String(b.Dec));
      dialog.EpochEdit()->setText(QLatin1String(b.Epoch));
      dialog.PeriodEdit()->setText(QLatin1String(b.Period));
      dialog.show();
      dialog.accept();
      QVERIFY2(dialog.isVisible(), b.Ra);
      QVERIFY2(dialog.ErrorText().contains(QLatin1String(b.Says)), qPrintable(dialog.ErrorText()));
      QVERIFY(LoadStar(star).Ra.isEmpty());
    }
    {
      TStarDialog dialog(star);
      dialog.RaEdit()->setText(QStringLiteral("20:09:07.8"));
      dialog.DecEdit()->setText(QStringLiteral("+37:09:07"));
      dialog.EpochEdit()->setText(QStringLiteral("2461328.38300"));
      dialog.PeriodEdit()->setText(QStringLiteral("0.5"));
      dialog.show();
      dialog.accept();
      QVERIFY(!dialog.isVisible());
    }
    const TStarSettings kept = LoadStar(star);
    QCOMPARE(kept.Ra, QStringLiteral("20:09:07.8"));
    QCOMPARE(kept.Period, QStringLiteral("0.5"));
    TStarDialog again(star);   // opens with what was kept
    QCOMPARE(again.DecEdit()->text(), QStringLiteral("+37:09:07"));

    Drag(view, KnownT0 - 0.12, KnownT0 + 0.12);
    const QTableWidget* table = view.Window->MinimumPanel()->Table();
    QCOMPARE(table->rowCount(), 4);
    for (int row = 0; row < table->rowCount(); ++row) {
      const double jd = Cell(table, row, mcJdUtc).toDouble();
      const double hjd = Cell(table, row, mcHjdUtc).toDouble(), bjd = Cell(table, row, mcBjdTdb).toDouble();
      // Light time to the Sun from Cygnus in October: a few minutes, well under the 8.3 maximum.
      QVERIFY2(std::abs(hjd - jd) > 1e-4 && std::abs(hjd - jd) < 0.006, qPrintable(Cell(table, row, mcHjdUtc)));
      QVERIFY(std::abs(bjd - hjd) < 0.002);
      QCOMPARE(Cell(table, row, mcE), QStringLiteral("0"));
      QVERIFY(!Cell(table, row, mcOMinusCDays).isEmpty());
    }
    QSettings().remove(QStringLiteral("explore/star"));
  }

  // The shown bands' observations, as CSV and as AAVSO Extended; the list itself is refused.
  void ExportWritesTheShownObservations() {
    TExplore view(Eclipse());
    const QString csv = view.Folder.filePath(QStringLiteral("out.csv"));
    view.Window->ExportObservations(csv);
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines[0], QByteArray("line,ut,jd_utc,hjd_utc,bjd_tdb,magnitude,band,star,observer,sigma,list"));
    QCOMPARE(static_cast<std::size_t>(lines.size() - 2), view.Window->Observations().Observations().size());
    QVERIFY(lines[1].startsWith("5,2026-10-14T18:00:02,"));

    const QString aavso = view.Folder.filePath(QStringLiteral("out.txt"));
    view.Window->ExportObservations(aavso);
    QFile extended(aavso);
    QVERIFY(extended.open(QIODevice::ReadOnly));
    QVERIFY(extended.readAll().startsWith("#TYPE=Extended\n"));

    const QByteArray before = [&] { QFile list(view.Path); list.open(QIODevice::ReadOnly); return list.readAll(); }();
    bool refused = false;
    try {
      view.Window->ExportObservations(view.Path);   // the list itself (.txt)
    } catch (const std::exception&) {
      refused = true;
    }
    QVERIFY(refused);
    QFile list(view.Path);
    QVERIFY(list.open(QIODevice::ReadOnly));
    QCOMPARE(list.readAll(), before);
  }

  void EachBandByBothMethods() {
    TExplore view(Eclipse());
    Drag(view, KnownT0 - 0.12, KnownT0 + 0.12);
    const QTableWidget* table = view.Window->MinimumPanel()->Table();
    QCOMPARE(table->rowCount(), 4);   // V and B, kvw and model
    QStringList seen;
    for (int row = 0; row < table->rowCount(); ++row) {
      seen << Cell(table, row, mcBand) + Cell(table, row, mcMethod);
      const double t0 = Cell(table, row, mcJdUtc).toDouble();
      QVERIFY2(std::abs(t0 - KnownT0) < 0.0005, qPrintable(Cell(table, row, mcJdUtc)));
      QCOMPARE(Cell(table, row, mcJdUtc).section(QLatin1Char('.'), 1).size(), 5);
      QVERIFY(Cell(table, row, mcSigmaDays).toDouble() > 0);
      QVERIFY(Cell(table, row, mcN).toInt() >= 7);
    }
    seen.sort();
    QCOMPARE(seen, (QStringList{QStringLiteral("Bkvw"), QStringLiteral("Bmodel"), QStringLiteral("Vkvw"),
                                QStringLiteral("Vmodel")}));
    // Per band: the line at T0, the mirrored points and the model curve.
    QCOMPARE(view.Window->MinimumPanel()->OverlayCount(), std::size_t{6});

    // Copy: the titles, then a line per row, tab-separated.
    for (QPushButton* button : view.Window->MinimumPanel()->findChildren<QPushButton*>())
      if (button->text() == QStringLiteral("Copy")) button->click();
    const QString copied = QApplication::clipboard()->text();
    QCOMPARE(copied, view.Window->MinimumPanel()->TableText());
    const QStringList lines = copied.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5);
    QVERIFY(lines[0].startsWith(QStringLiteral("Band\tMethod\tT0 JD(UTC)")));
    QCOMPARE(lines[1].split(QLatin1Char('\t'))[mcJdUtc], Cell(table, 0, mcJdUtc));
    QCOMPARE(lines[1].split(QLatin1Char('\t'))[mcFromJd], Cell(table, 0, mcFromJd));
    QCOMPARE(lines[1].split(QLatin1Char('\t'))[mcToJd], Cell(table, 0, mcToJd));

    // The range measured: each band's first and last observation within the drag, read here
    // from the list's lines, as JD(UTC) rounded outwards to 6 decimals.
    QMap<QString, QPair<double, double>> spans;
    const double from = std::floor((KnownT0 - 0.12 - 2440587.5) * 86400), to = std::ceil((KnownT0 + 0.12 - 2440587.5) * 86400);
    for (const QByteArray& line : Eclipse().split('\n')) {
      const QList<QByteArray> fields = line.simplified().split(' ');
      if (fields.size() != 4 || fields[1].size() != 14) continue;
      const QDateTime at = QDateTime::fromString(QString::fromLatin1(fields[1]), QStringLiteral("yyyyMMddHHmmss"));
      if (!at.isValid()) continue;
      const double seconds = double(QDateTime(at.date(), at.time(), QTimeZone::utc()).toSecsSinceEpoch());
      if (seconds < from || seconds > to) continue;
      const QString band = QString::fromLatin1(fields[2].right(1));
      const double jd = seconds / 86400 + 2440587.5;
      const QPair<double, double> span = spans.value(band, {jd, jd});
      spans[band] = {std::min(span.first, jd), std::max(span.second, jd)};
    }
    QCOMPARE(spans.size(), 2);
    for (int row = 0; row < table->rowCount(); ++row) {
      const QPair<double, double> span = spans.value(Cell(table, row, mcBand));
      QCOMPARE(Cell(table, row, mcFromJd), QString::number(std::floor(span.first * 1e6) / 1e6, 'f', 6));
      QCOMPARE(Cell(table, row, mcToJd), QString::number(std::ceil(span.second * 1e6) / 1e6, 'f', 6));
    }

    // Recompute keeps the range and the results.
    view.Window->RecomputeAction()->trigger();
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(view.Window->MinimumPanel()->OverlayCount(), std::size_t{6});
  }

  void RangeWithoutPointsSaysWhyAndClears() {
    TExplore view(Eclipse());
    Drag(view, KnownT0 - 0.12, KnownT0 + 0.12);
    QCOMPARE(view.Window->MinimumPanel()->OverlayCount(), std::size_t{6});
    Drag(view, KnownT0 + 5, KnownT0 + 6);   // nights later: no observations
    const QTableWidget* table = view.Window->MinimumPanel()->Table();
    QVERIFY(table->rowCount() > 0);
    for (int row = 0; row < table->rowCount(); ++row) {
      QVERIFY(Cell(table, row, mcJdUtc).isEmpty());
      QVERIFY2(!Cell(table, row, mcNote).isEmpty(), "a row without a result says why");
    }
    QCOMPARE(view.Window->MinimumPanel()->OverlayCount(), std::size_t{0});

    // Another list: the results and the overlay of this one go.
    Drag(view, KnownT0 - 0.12, KnownT0 + 0.12);
    QCOMPARE(view.Window->MinimumPanel()->Table()->rowCount(), 4);
    const QString other = view.Folder.filePath(QStringLiteral("other.txt"));
    QVERIFY(QFile::copy(view.Path, other));
    view.Window->OpenList(other);
    QCOMPARE(view.Window->MinimumPanel()->Table()->rowCount(), 0);
    QCOMPARE(view.Window->MinimumPanel()->OverlayCount(), std::size_t{0});
    QVERIFY(!view.Window->MinimumPanel()->HasRange());
  }

  void HiddenBandsAreLeftOut() {
    TExplore view(Eclipse());
    TBandsPanel* bands = view.Window->BandList();
    for (int i = 0; i < Rows(bands); ++i)
      if (PanelText(bands, i, 0) == QStringLiteral("B")) SetChecked(bands, i, Qt::Unchecked);
    view.Plot->SetView(QCPRange(TExplorePlot::KeyOfJulianDate(KnownT0 - 0.12), TExplorePlot::KeyOfJulianDate(KnownT0 + 0.12)),
                       view.Plot->yAxis->range());
    view.Window->MinimumInViewAction()->trigger();
    const QTableWidget* table = view.Window->MinimumPanel()->Table();
    QCOMPARE(table->rowCount(), 2);
    for (int row = 0; row < table->rowCount(); ++row) QCOMPARE(Cell(table, row, mcBand), QStringLiteral("V"));
    QCOMPARE(view.Window->MinimumPanel()->OverlayCount(), std::size_t{3});
  }
};

QTEST_MAIN(ExploreMinimumTest)
#include "ExploreMinimumTest.moc"
