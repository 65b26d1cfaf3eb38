// SPDX-License-Identifier: GPL-3.0-or-later
// Error bars and open markers: with View ▸ Error bars on, each observation's ±σ is a vertical
// line of its colour from m − σ to m + σ in the plot's scale (worked out here from the axis
// rect and the ranges); a fainter-than estimate is a ring whose middle is left unpainted, in the
// time and the phase view; the SVG holds each bar as a <line> under the markers and each open
// marker as a circle with fill="none", all in the group clipped to the plot frame; the choice is
// remembered, and kurlo --export draws bars with --error-bars only.
#include <cmath>
#include <optional>

#include <QAction>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include "ExploreFixture.h"
#include "app/explore/ExplorePicture.h"
#include "app/explore/PhaseView.h"
#include "analysis/PhaseFold.h"
#include "data/ReadObservationFile.h"
#include "tests/support/RunKurlo.h"

using namespace kurlo;
using namespace kurlo::test;

namespace {

constexpr int MarkerSize = 8;

TExploreObservation Observation(std::int64_t ut, double magnitude, float error, bool fainter, TColor color) {
  TExploreObservation o;
  o.UtSeconds = ut;
  o.Magnitude = magnitude;
  o.Error = error;
  o.FainterThan = fainter;
  o.Color = color;
  return o;
}

// A plot of three observations at known places: one with an error, one without, a fainter-than
// estimate given an error too (an upper limit has no bar).
struct TBareView {
  TBareView() {
    Observations.push_back(Observation(1000, 11.0, 0.25f, false, clBlue));
    Observations.push_back(Observation(2000, 12.0, NAN, false, clRed));
    Observations.push_back(Observation(3000, 13.0, 0.4f, true, clGreen));
    Observations.push_back(Observation(3600, 11.5, 0.1f, false, clRed));
    Plot.resize(700, 500);
    Plot.SetObservations(&Observations);
    Plot.SetView(QCPRange(0, 4000), QCPRange(10, 14));
    Plot.ReplotNow();
  }
  // The pixel of a time and of a magnitude: QCustomPlot's axis rect from its left and bottom,
  // the magnitude axis reversed (brightest at the top).
  double X(double key) const {
    const QCPAxisRect* rect = Plot.axisRect();
    return rect->left() + (key - 0) / 4000.0 * rect->width();
  }
  double Y(double magnitude) const {
    const QCPAxisRect* rect = Plot.axisRect();
    return rect->bottom() - (14 - magnitude) / 4.0 * rect->height();
  }
  TExploreObservations Observations;
  TExplorePlot Plot;
};

bool Painted(const QImage& image, int x, int y, TColor color) {
  return image.rect().contains(x, y) && (image.pixel(x, y) & 0xFFFFFF) == ColorToRgb(color);
}

// The pixels of `color` in columns x − 1 … x + 1 of row y.
int PaintedAround(const QImage& image, int x, int y, TColor color) {
  return int(Painted(image, x - 1, y, color)) + int(Painted(image, x, y, color)) + int(Painted(image, x + 1, y, color));
}

// The open marker's checks: nothing of its colour in the middle (the four pixels about the
// centre of its box of an even size), its ring on either side.
void CheckOpen(const QImage& image, QPointF centre, TColor color) {
  const int x = int(std::lround(centre.x())), y = int(std::lround(centre.y()));
  for (int dy : {-1, 0})
    for (int dx : {-1, 0}) QVERIFY(!Painted(image, x + dx, y + dy, color));
  QVERIFY(PaintedAround(image, x - MarkerSize / 2, y, color) > 0);
  QVERIFY(PaintedAround(image, x + MarkerSize / 2 - 1, y, color) > 0);
  QVERIFY(PaintedAround(image, x, y - MarkerSize / 2, color) > 0);
}

struct TSvgShape {
  QString Name;          // line or circle
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, R = 0, StrokeWidth = 0;
  QString Fill, Stroke;  // as inherited from the groups
  bool Clipped = false;  // inside the group with a clip-path
};

std::vector<TSvgShape> SvgShapes(const QString& path, bool& wellFormed) {
  QFile file(path);
  wellFormed = file.open(QIODevice::ReadOnly);
  QXmlStreamReader svg(&file);
  struct TLevel {
    QString Fill, Stroke, StrokeWidth;
    bool Clipped;
  };
  std::vector<TLevel> levels{{QString(), QString(), QString(), false}};
  std::vector<TSvgShape> shapes;
  while (!svg.atEnd()) {
    svg.readNext();
    if (svg.isStartElement()) {
      const QXmlStreamAttributes a = svg.attributes();
      TLevel level = levels.back();
      if (a.hasAttribute(QStringLiteral("fill"))) level.Fill = a.value(QStringLiteral("fill")).toString();
      if (a.hasAttribute(QStringLiteral("stroke"))) level.Stroke = a.value(QStringLiteral("stroke")).toString();
      if (a.hasAttribute(QStringLiteral("stroke-width"))) level.StrokeWidth = a.value(QStringLiteral("stroke-width")).toString();
      level.Clipped = level.Clipped || a.hasAttribute(QStringLiteral("clip-path"));
      levels.push_back(level);
      const auto number = [&](const char* name) { return a.value(QLatin1String(name)).toDouble(); };
      if (svg.name() == QLatin1String("line"))
        shapes.push_back({QStringLiteral("line"), number("x1"), number("y1"), number("x2"), number("y2"), 0,
                          level.StrokeWidth.toDouble(), level.Fill, level.Stroke, level.Clipped});
      if (svg.name() == QLatin1String("circle"))
        shapes.push_back({QStringLiteral("circle"), number("cx"), number("cy"), 0, 0, number("r"), level.StrokeWidth.toDouble(),
                          level.Fill, level.Stroke, level.Clipped});
    } else if (svg.isEndElement()) {
      levels.pop_back();
    }
  }
  wellFormed = wellFormed && !svg.hasError();
  return shapes;
}

QString Hex(TColor color) { return QColor::fromRgb(ColorToRgb(color)).name(); }

// An AAVSO download of a night: errors on some estimates, and two fainter-than estimates.
const QByteArray Download =
    "JD,Magnitude,Uncertainty,Band,Observer Code,Validation Flag,Star Name\n"
    "2461327.90000,11.19,0.05,V,KTA,V,SS Aur\n"
    "2461327.92000,11.40,0.08,V,KTA,V,SS Aur\n"
    "2461327.94000,<13.5,,Vis.,MHS,Z,SS Aur\n"
    "2461327.96000,11.80,,Vis.,MHS,Z,SS Aur\n"
    "2461327.98000,<12.9,,Vis.,MHS,Z,SS Aur\n"
    "2461328.00000,11.60,0.12,V,KTA,V,SS Aur\n";

QAction* ErrorBarsAction(const TExploreWindow& window) {
  for (QAction* action : window.findChildren<QAction*>())
    if (action->text() == QStringLiteral("&Error bars")) return action;
  return nullptr;
}

}  // namespace

class ErrorBarsTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QSettings().remove(QStringLiteral("explore/errorBars"));
  }
  void cleanup() { QSettings().remove(QStringLiteral("explore/errorBars")); }

  // Each observation's bar reaches m ± σ, to the pixel; none without an error, for a
  // fainter-than estimate, or with the bars off, where the column ends at the marker.
  void barsReachPlusMinusSigma_data() {
    QTest::addColumn<bool>("bars");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
  }
  void barsReachPlusMinusSigma() {
    QFETCH(bool, bars);
    TBareView view;
    view.Plot.Markers().SetErrorBars(bars);
    const QImage image = ExploreImage(view.Plot, view.Plot.size());
    for (const TExploreObservation& o : view.Observations) {
      const int x = int(std::lround(view.X(double(o.UtSeconds))));
      const double y = view.Y(o.Magnitude);
      const bool hasBar = bars && !o.FainterThan && std::isfinite(o.Error);
      // From the marker's edge out to the bar's end less a pixel: one pixel of the colour a row.
      const double reach = hasBar ? view.Y(o.Magnitude + o.Error) - y : MarkerSize / 2.0;
      QVERIFY(!hasBar || (reach > MarkerSize && std::abs(view.Y(o.Magnitude - o.Error) - (y - reach)) < 1e-6));
      for (int side : {-1, 1}) {
        // The pixel of m ± σ ends the bar, unless it lies too near the middle of two to tell.
        const double end = y + side * reach;
        const bool sharp = std::abs(end - std::floor(end) - 0.5) > 0.05;
        if (hasBar) {
          for (int r = MarkerSize / 2 + 2; r < reach - 1; ++r)
            QVERIFY2(PaintedAround(image, x, int(std::lround(y + side * r)), o.Color) == 1, qPrintable(QString::number(r)));
          if (sharp) QCOMPARE(PaintedAround(image, x, int(std::lround(end)), o.Color), 1);
        }
        QCOMPARE(PaintedAround(image, x, int(std::lround(end)) + side * (hasBar && sharp ? 1 : 2), o.Color), 0);
      }
      if (o.FainterThan) CheckOpen(image, {view.X(double(o.UtSeconds)), y}, o.Color);
      else QCOMPARE(PaintedAround(image, x, int(std::lround(y)), o.Color), 3);   // a filled marker's middle
    }
  }

  void svgHoldsBarsUnderTheMarkersAndOpenCircles() {
    TBareView view;
    view.Plot.Markers().SetErrorBars(true);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bars.svg"));
    SaveExplorePicture(view.Plot, path, view.Plot.size());
    bool wellFormed = false;
    std::vector<TSvgShape> shapes = SvgShapes(path, wellFormed);
    QVERIFY(wellFormed);
    std::erase_if(shapes, [](const TSvgShape& s) { return !s.Clipped; });   // the axes' own drawing
    std::vector<TSvgShape> lines, circles;
    for (const TSvgShape& s : shapes) (s.Name == QLatin1String("line") ? lines : circles).push_back(s);
    QCOMPARE(circles.size(), view.Observations.size());
    QCOMPARE(lines.size(), std::size_t{2});   // the two observations with an error and no limit
    QCOMPARE(shapes.front().Name, QStringLiteral("line"));   // every bar before every marker
    QCOMPARE(shapes[1].Name, QStringLiteral("line"));
    std::size_t bar = 0;
    for (std::size_t i = 0; i < view.Observations.size(); ++i) {
      const TExploreObservation& o = view.Observations[i];
      const TSvgShape& c = circles[i];
      QVERIFY(std::abs(c.X1 - view.X(double(o.UtSeconds))) < 0.01);
      QVERIFY(std::abs(c.Y1 - view.Y(o.Magnitude)) < 0.01);
      if (o.FainterThan) {
        QCOMPARE(c.Fill, QStringLiteral("none"));
        QCOMPARE(c.Stroke, Hex(o.Color));
        QVERIFY(c.StrokeWidth >= 1);
        QCOMPARE(c.R + c.StrokeWidth / 2, MarkerSize / 2.0);   // the ring's outer edge is a filled marker's
      } else {
        QCOMPARE(c.Fill, Hex(o.Color));
        QCOMPARE(c.R, MarkerSize / 2.0);
      }
      if (o.FainterThan || !std::isfinite(o.Error)) continue;
      const TSvgShape& l = lines[bar++];
      QVERIFY(std::abs(l.X1 - c.X1) < 0.01 && std::abs(l.X2 - c.X1) < 0.01);
      QVERIFY(std::abs(std::min(l.Y1, l.Y2) - view.Y(o.Magnitude - o.Error)) < 0.01);
      QVERIFY(std::abs(std::max(l.Y1, l.Y2) - view.Y(o.Magnitude + o.Error)) < 0.01);
      QCOMPARE(l.Stroke, Hex(o.Color));
      QCOMPARE(l.Fill, QStringLiteral("none"));
    }
    // Off: no bar in the picture.
    view.Plot.Markers().SetErrorBars(false);
    SaveExplorePicture(view.Plot, path, view.Plot.size());
    shapes = SvgShapes(path, wellFormed);
    QVERIFY(std::none_of(shapes.begin(), shapes.end(), [](const TSvgShape& s) { return s.Clipped && s.Name == QLatin1String("line"); }));
  }

  // The PDF draws them as vectors: its page rasterised by poppler at 96 per inch, a pixel of
  // the picture a pixel of the page, with the edges smoothed.
  void pdfDrawsBarsAndOpenMarkers() {
    TBareView view;
    view.Plot.Markers().SetErrorBars(true);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("bars.pdf")), png = folder.filePath(QStringLiteral("page"));
    SaveExplorePicture(view.Plot, pdf, view.Plot.size());
    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), pdf, png});
    QVERIFY(raster.waitForFinished(30000) && raster.exitCode() == 0);
    const QImage page(png + QStringLiteral(".png"));
    QCOMPARE(page.size(), view.Plot.size());
    // How much of the colour a pixel holds over the white, on the channel where they differ most.
    const auto ink = [&](int x, int y, TColor color) {
      const QRgb want = ColorToRgb(color), got = page.pixel(x, y);
      int best = 0;
      double share = 0;
      for (int shift : {16, 8, 0}) {
        const int white = 255 - int((want >> shift) & 0xFF);
        if (white > best) best = white, share = (255 - int((got >> shift) & 0xFF)) / double(white);
      }
      return share;
    };
    const auto inked = [&](int x, int y, TColor color) {
      return std::max({ink(x - 1, y, color), ink(x, y, color), ink(x + 1, y, color)}) > 0.4;
    };
    for (const TExploreObservation& o : view.Observations) {
      const double cx = view.X(double(o.UtSeconds)), cy = view.Y(o.Magnitude);
      const int x = int(std::lround(cx));
      if (o.FainterThan) {
        QVERIFY(ink(int(std::floor(cx)), int(std::floor(cy)), o.Color) < 0.2);   // the open middle
        QVERIFY(inked(int(std::lround(cx - MarkerSize / 2.0 + 1)), int(std::floor(cy)), o.Color));
        QVERIFY(!inked(x, int(std::lround(cy - MarkerSize)), o.Color));   // no bar for a limit
        continue;
      }
      QVERIFY(ink(int(std::floor(cx)), int(std::floor(cy)), o.Color) > 0.8);
      const double reach = std::isfinite(o.Error) ? view.Y(o.Magnitude + o.Error) - cy : MarkerSize / 2.0;
      for (int side : {-1, 1}) {
        if (std::isfinite(o.Error))
          QVERIFY(inked(x, int(std::lround(cy + side * (reach - 1.5))), o.Color));
        QVERIFY(!inked(x, int(std::lround(cy + side * (reach + 2.5))), o.Color));
      }
    }
  }

  // The window: View ▸ Error bars on an AAVSO download draws the bars and is kept for the next
  // window; its fainter-than estimates are open in the time view and in the phase view.
  void windowRemembersAndDrawsOpenMarkers() {
    TExplore view(Block(Line("XCas", "20261014220000", "11.00V", "KTA")));
    const QString path = view.Folder.filePath(QStringLiteral("aavso.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(Download) == Download.size());
    file.close();
    // Fed as the window's set takes a file of another format.
    view.Window->FedObservations().Clear();
    view.Window->FedObservations().AppendRecords(0, ReadObservationFile(path.toStdString(), nullptr), std::nullopt);
    view.Window->ObservationsGrew();
    const TExploreObservations& shown = view.Window->Observations().Observations();
    QCOMPARE(shown.size(), std::size_t{6});
    QAction* action = ErrorBarsAction(*view.Window);
    QVERIFY(action && action->isCheckable() && !action->isChecked());
    QVERIFY(!action->shortcut().isEmpty());
    QVERIFY(!view.Markers().ErrorBars());
    action->trigger();
    QVERIFY(view.Markers().ErrorBars());
    view.Plot->ReplotNow();
    QImage image = view.Plot->grab().toImage();
    for (const TExploreObservation& o : shown) {
      const QPoint at = view.PixelOf(o);
      if (o.FainterThan) CheckOpen(image, at, o.Color);
      if (o.FainterThan || !std::isfinite(o.Error)) continue;
      // The bar beyond the marker reaches m + σ, and no further.
      const int end = view.PixelOf(double(o.UtSeconds), o.Magnitude + o.Error).y();
      QVERIFY(end - at.y() > MarkerSize);
      QVERIFY(PaintedAround(image, at.x(), end - 1, o.Color) > 0);
      QCOMPARE(PaintedAround(image, at.x(), end + 2, o.Color), 0);
    }
    // Folded: each estimate twice, open both times.
    view.Window->ShowPhase(0.2);
    view.Plot->ReplotNow();
    image = view.Plot->grab().toImage();
    const TExploreObservations* folded = view.Markers().Observations();
    QCOMPARE(folded->size(), 2 * shown.size());
    int open = 0;
    for (const TExploreObservation& o : *folded)
      if (o.FainterThan) {
        CheckOpen(image, view.PixelOf(o), o.Color);
        ++open;
      }
    QCOMPARE(open, 4);

    TExplore next(Block(Line("XCas", "20261014220000", "11.00V", "KTA")));
    QVERIFY(ErrorBarsAction(*next.Window)->isChecked());
    QVERIFY(next.Markers().ErrorBars());
    ErrorBarsAction(*next.Window)->trigger();
    QVERIFY(!QSettings().value(QStringLiteral("explore/errorBars")).toBool());
  }

  // kurlo --export: bars with --error-bars only, in the time and the phase plot; open markers always.
  void exportDrawsBarsWhenAsked_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("open");
    QTest::newRow("time") << QStringList() << 0 << 2;
    QTest::newRow("time, bars") << QStringList{"--error-bars"} << 3 << 2;
    QTest::newRow("phase, bars") << QStringList{"--error-bars", "--phase", "0.2"} << 6 << 4;
  }
  void exportDrawsBarsWhenAsked() {
    QFETCH(QStringList, options);
    QFETCH(int, lines);
    QFETCH(int, open);
    QTemporaryDir folder;
    const QString list = folder.filePath(QStringLiteral("aavso.csv")), out = folder.filePath(QStringLiteral("out.svg"));
    QFile file(list);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(Download) == Download.size());
    file.close();
    const TKurloRun run = RunKurlo(QStringList{QStringLiteral("--export"), out} + options + QStringList{list});
    QCOMPARE(run.ExitCode, 0);
    bool wellFormed = false;
    const std::vector<TSvgShape> shapes = SvgShapes(out, wellFormed);
    QVERIFY(wellFormed);
    const auto count = [&](auto test) { return int(std::count_if(shapes.begin(), shapes.end(), test)); };
    QCOMPARE(count([](const TSvgShape& s) { return s.Clipped && s.Name == QLatin1String("line"); }), lines);
    QCOMPARE(count([](const TSvgShape& s) { return s.Clipped && s.Name == QLatin1String("circle") && s.Fill == QLatin1String("none"); }), open);
    QCOMPARE(count([](const TSvgShape& s) { return s.Clipped && s.Name == QLatin1String("circle"); }), options.contains("--phase") ? 12 : 6);
  }
};

QTEST_MAIN(ErrorBarsTest)
#include "ErrorBarsTest.moc"
