// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore view as a user drives it: the wheel zooms about the pointer (Ctrl: magnitude only,
// Shift: time only), a drag zooms into its box, the keys zoom and pan, Home and a double-click
// show everything; bands are hidden without losing the zoom, an observer's markers are
// highlighted over grey ones; the status bar reads the pointer's UT, JD and magnitude; a click on
// a marker or on a line not shown selects that line in the main window's listing; and lists with
// no, one, or coinciding observations get a view with room in it.
#include <cmath>
#include <span>

#include <QDateTime>
#include <QDockWidget>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimeZone>
#include <QWheelEvent>

#include "ExploreFixture.h"
#include "app/explore/WindowFit.h"

using namespace kurlo;
using namespace kurlo::test;

namespace {

double Ut(const char* iso) {
  QDateTime time = QDateTime::fromString(QLatin1String(iso), Qt::ISODate);
  time.setTimeZone(QTimeZone::utc());
  return static_cast<double>(time.toSecsSinceEpoch());
}

// Two observers, two bands, and a night that crosses 0h UT; line 9 has no filter letter and
// line 10 no real date.
QByteArray Night() {
  return Block(Line("XCas", "20261014220000", "11.00V", "KTA") +  // line 3
               Line("XCas", "20261014230000", "11.50B", "AB") +   // 4
               Line("XCas", "20261015000000", "12.00V", "KTA") +  // 5
               Line("XCas", "20261015010000", "12.50B", "AB") +   // 6
               Line("XCas", "20261015020000", "12.20V", "AB") +   // 7
               Line("XCas", "20261015030000", "11.20V", "KTA") +  // 8
               Line("XCas", "20261015033000", "11.2", "KTA") +    // 9: no filter letter
               Line("XCas", "20261332033000", "11.20V", "KTA"));  // 10: month 13
}

void Wheel(QWidget* widget, QPoint at, int notches, Qt::KeyboardModifiers modifiers) {
  QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton, modifiers,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(widget, &event);
}

QCPRange Time(const TExplore& view) { return view.Plot->xAxis->range(); }
QCPRange Magnitude(const TExplore& view) { return view.Plot->yAxis->range(); }

bool Same(QCPRange a, QCPRange b) {
  return std::abs(a.lower - b.lower) <= 1e-9 * std::max(1.0, std::abs(a.lower)) &&
         std::abs(a.upper - b.upper) <= 1e-9 * std::max(1.0, std::abs(a.upper));
}

}  // namespace

class ExploreViewTest : public QObject {
  Q_OBJECT

private slots:
  void showsEveryObservationOnce() {
    TExplore view(Night());
    QCOMPARE(view.Window->Observations().Observations().size(), std::size_t{6});
    QCOMPARE(view.Window->CountsText(), QStringLiteral("6 shown, 2 not shown"));
    QCOMPARE(Rows(view.Window->NotShownTable()), 2);
    QCOMPARE(PanelText(view.Window->NotShownTable(), 0, 0), QStringLiteral("9"));
    QCOMPARE(PanelText(view.Window->NotShownTable(), 1, 0), QStringLiteral("10"));
    // The whole night in view, crossing 0h in order; the brightest at the top.
    QVERIFY(Time(view).lower < Ut("2026-10-14T22:00:00") && Time(view).upper > Ut("2026-10-15T03:00:00"));
    QVERIFY(Magnitude(view).lower < 11.0 && Magnitude(view).upper > 12.5);
    QVERIFY(view.Plot->yAxis->rangeReversed());
    QVERIFY(!view.Plot->Zoomed());
    for (const TExploreObservation& o : view.Window->Observations().Observations())
      QCOMPARE(view.PlotPixel(view.PixelOf(o)), 0xFF000000u | ColorToRgb(o.Color));
  }

  void wheel_data() {
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("notches");
    QTest::addColumn<bool>("timeZooms");
    QTest::addColumn<bool>("magnitudeZooms");
    QTest::newRow("in, both axes") << int(Qt::NoModifier) << 2 << true << true;
    QTest::newRow("out, both axes") << int(Qt::NoModifier) << -1 << true << true;
    QTest::newRow("Ctrl: magnitude only") << int(Qt::ControlModifier) << 1 << false << true;
    QTest::newRow("Shift: time only") << int(Qt::ShiftModifier) << 1 << true << false;
  }
  void wheel() {
    QFETCH(int, modifiers);
    QFETCH(int, notches);
    QFETCH(bool, timeZooms);
    QFETCH(bool, magnitudeZooms);
    TExplore view(Night());
    const QCPRange time = Time(view), magnitude = Magnitude(view);
    const QPoint at = view.PixelOf(Ut("2026-10-15T00:30:00"), 11.8);
    const double keyAt = view.Plot->xAxis->pixelToCoord(at.x()), magnitudeAt = view.Plot->yAxis->pixelToCoord(at.y());
    Wheel(view.Plot, at, notches, Qt::KeyboardModifiers(modifiers));
    const double factor = std::pow(0.85, notches);
    QCOMPARE(Same(Time(view), time), !timeZooms);
    QCOMPARE(Same(Magnitude(view), magnitude), !magnitudeZooms);
    if (timeZooms) QVERIFY(std::abs(Time(view).size() - time.size() * factor) < 1e-6 * time.size());
    if (magnitudeZooms) QVERIFY(std::abs(Magnitude(view).size() - magnitude.size() * factor) < 1e-9);
    // The point under the pointer stays under it.
    QVERIFY(std::abs(view.Plot->xAxis->pixelToCoord(at.x()) - keyAt) < 1e-3);
    QVERIFY(std::abs(view.Plot->yAxis->pixelToCoord(at.y()) - magnitudeAt) < 1e-9);
    QVERIFY(view.Plot->Zoomed());
  }

  void dragZoomsIntoTheBox() {
    TExplore view(Night());
    const QPoint from = view.PixelOf(Ut("2026-10-14T23:00:00"), 11.2), to = view.PixelOf(Ut("2026-10-15T01:00:00"), 12.6);
    const double keyFrom = view.Plot->xAxis->pixelToCoord(from.x()), keyTo = view.Plot->xAxis->pixelToCoord(to.x());
    const double magnitudeFrom = view.Plot->yAxis->pixelToCoord(from.y()), magnitudeTo = view.Plot->yAxis->pixelToCoord(to.y());
    QTest::mousePress(view.Plot, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(view.Plot, (from + to) / 2);
    QTest::mouseMove(view.Plot, to);
    QTest::mouseRelease(view.Plot, Qt::LeftButton, Qt::NoModifier, to);
    QVERIFY(Same(Time(view), QCPRange(keyFrom, keyTo)));
    QVERIFY(Same(Magnitude(view), QCPRange(magnitudeFrom, magnitudeTo)));
    QVERIFY(view.Plot->Zoomed());
    QCOMPARE(view.Main.Form->Memo2->LinesHeld(), std::size_t{0});  // a drag is no click: nothing listed
  }

  void middleDragPans() {
    TExplore view(Night());
    const QCPRange time = Time(view), magnitude = Magnitude(view);
    const QPoint from(400, 300), to(300, 250);
    const double keyShift = view.Plot->xAxis->pixelToCoord(from.x()) - view.Plot->xAxis->pixelToCoord(to.x());
    QTest::mousePress(view.Plot, Qt::MiddleButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), view.Plot->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::MiddleButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(view.Plot, &move);
    QTest::mouseRelease(view.Plot, Qt::MiddleButton, Qt::NoModifier, to);
    QVERIFY(std::abs(Time(view).lower - (time.lower + keyShift)) < 1e-3);
    QVERIFY(std::abs(Time(view).size() - time.size()) < 1e-3);
    QVERIFY(std::abs(Magnitude(view).size() - magnitude.size()) < 1e-9);
  }

  void keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<double>("timeSpan");       // of the span before
    QTest::addColumn<double>("timeShift");      // of the span before, of the lower end
    QTest::addColumn<double>("magnitudeShift");
    QTest::newRow("+") << int(Qt::Key_Plus) << 0.8 << 0.1 << 0.1;
    QTest::newRow("=") << int(Qt::Key_Equal) << 0.8 << 0.1 << 0.1;
    QTest::newRow("-") << int(Qt::Key_Minus) << 1.25 << -0.125 << -0.125;
    QTest::newRow("left") << int(Qt::Key_Left) << 1.0 << -0.1 << 0.0;
    QTest::newRow("right") << int(Qt::Key_Right) << 1.0 << 0.1 << 0.0;
    QTest::newRow("up: brighter") << int(Qt::Key_Up) << 1.0 << 0.0 << -0.1;
    QTest::newRow("down: fainter") << int(Qt::Key_Down) << 1.0 << 0.0 << 0.1;
  }
  void keys() {
    QFETCH(int, key);
    QFETCH(double, timeSpan);
    QFETCH(double, timeShift);
    QFETCH(double, magnitudeShift);
    TExplore view(Night());
    view.FocusPlot();
    const QCPRange time = Time(view), magnitude = Magnitude(view);
    QTest::keyClick(view.Plot, Qt::Key(key));
    QVERIFY(std::abs(Time(view).size() / time.size() - timeSpan) < 1e-6);
    QVERIFY(std::abs((Time(view).lower - time.lower) / time.size() - timeShift) < 1e-3);
    QVERIFY(std::abs((Magnitude(view).lower - magnitude.lower) / magnitude.size() - magnitudeShift) < 1e-3);
  }

  void homeAndDoubleClickShowAll() {
    TExplore view(Night());
    view.FocusPlot();
    const QCPRange time = Time(view), magnitude = Magnitude(view);
    Wheel(view.Plot, QPoint(300, 300), 3, Qt::NoModifier);
    QTest::keyClick(view.Plot, Qt::Key_Home);
    QVERIFY(Same(Time(view), time) && Same(Magnitude(view), magnitude));
    QVERIFY(!view.Plot->Zoomed());
    Wheel(view.Plot, QPoint(300, 300), 3, Qt::NoModifier);
    QTest::mouseDClick(view.Plot, Qt::LeftButton, Qt::NoModifier, QPoint(view.Plot->axisRect()->left() + 2,
                                                                          view.Plot->axisRect()->top() + 2));
    QVERIFY(Same(Time(view), time) && Same(Magnitude(view), magnitude));
  }

  void hidingABandKeepsTheZoom() {
    TExplore view(Night());
    view.FocusPlot();
    const TExploreObservation blue = view.Window->Observations().Observations()[1];
    Wheel(view.Plot, view.PixelOf(blue), 1, Qt::NoModifier);  // the marker stays under the pointer
    const QCPRange time = Time(view), magnitude = Magnitude(view);
    const QPoint at = view.PixelOf(blue);
    QCOMPARE(view.PlotPixel(at), 0xFF000000u | ColorToRgb(clBlue));
    TBandsPanel* bands = view.Window->BandList();
    QCOMPARE(PanelText(bands, 1, 0), QStringLiteral("B"));
    QCOMPARE(PanelText(bands, 1, 1), QStringLiteral("2"));
    SetChecked(bands, 1, Qt::Unchecked);
    view.Plot->ReplotNow();
    QVERIFY(Same(Time(view), time) && Same(Magnitude(view), magnitude));
    QCOMPARE(view.PlotPixel(at) == (0xFF000000u | ColorToRgb(clBlue)), false);
    QCOMPARE(view.Window->CountsText(), QStringLiteral("4 shown, 2 not shown"));
    // All hidden: only the axes, and Home keeps the view.
    SetChecked(view.Window->BandList(), 0, Qt::Unchecked);
    QCOMPARE(view.Window->CountsText(), QStringLiteral("0 shown, 2 not shown"));
    QTest::keyClick(view.Plot, Qt::Key_Home);
    QVERIFY(Same(Time(view), time) && Same(Magnitude(view), magnitude));
    SetChecked(bands, 1, Qt::Checked);
    view.Plot->ReplotNow();
    QCOMPARE(view.PlotPixel(at), 0xFF000000u | ColorToRgb(clBlue));
  }

  void pickingAnObserverGreysTheOthers() {
    TExplore view(Night());
    TObserversPanel* observers = view.Window->ObserverList();
    QCOMPARE(Rows(observers), 3);
    QCOMPARE(PanelText(observers, 1), QStringLiteral("KTA (3)"));
    QCOMPARE(PanelText(observers, 2), QStringLiteral("AB (3)"));
    const auto& shown = view.Window->Observations().Observations();
    observers->Pick(2);  // AB
    view.Plot->ReplotNow();
    for (const TExploreObservation& o : shown) {
      const bool picked = view.Window->Observations().Observers()[o.Observer].Name == u"AB";
      QCOMPARE(view.PlotPixel(view.PixelOf(o)), picked ? 0xFF000000u | ColorToRgb(o.Color) : TMarkerLayer::GreyedColor);
    }
    observers->Pick(0);  // all again
    view.Plot->ReplotNow();
    for (const TExploreObservation& o : shown) QCOMPARE(view.PlotPixel(view.PixelOf(o)), 0xFF000000u | ColorToRgb(o.Color));
  }

  void readout() {
    TExplore view(Night());
    const QPoint at = view.PixelOf(Ut("2026-10-15T00:00:00"), 12.0);
    QMouseEvent move(QEvent::MouseMove, QPointF(at), view.Plot->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(view.Plot, &move);
    const double key = view.Plot->xAxis->pixelToCoord(at.x());
    const QString expected = QStringLiteral("%1 UT   JD %2   mag %3")
                                 .arg(QDateTime::fromSecsSinceEpoch(std::llround(key), QTimeZone::utc())
                                          .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                                 .arg(2440587.5 + key / 86400, 0, 'f', 5)
                                 .arg(view.Plot->yAxis->pixelToCoord(at.y()), 0, 'f', 3);
    QCOMPARE(view.Window->ReadoutText(), expected);
    QVERIFY(expected.startsWith(QStringLiteral("2026-10-1")));
    QVERIFY(expected.contains(QStringLiteral("JD 24613")));
  }

  void clicksShowTheLine() {
    TExplore view(Night());
    const auto& shown = view.Window->Observations().Observations();
    QTest::mouseClick(view.Plot, Qt::LeftButton, Qt::NoModifier, view.PixelOf(shown[3]));
    QCOMPARE(view.Main.Form->Memo2->textCursor().selectedText(), QStringLiteral("XCas 20261015010000 12.50B AB"));
    QTest::mouseClick(view.Window->NotShownTable()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view.Window->NotShownTable()->visualRect(view.Window->NotShownTable()->model()->index(1, 1)).center());
    QCOMPARE(view.Main.Form->Memo2->textCursor().selectedText(), QStringLiteral("XCas 20261332033000 11.20V KTA"));
  }

  void aGrowingListKeepsTheChoices() {
    // No end marker: a list still being written.
    TExplore view("A title\n---- V\n" + Line("XCas", "20261014220000", "11.00V", "KTA") +
                  Line("XCas", "20261014230000", "11.50B", "AB"));
    QCOMPARE(view.Window->CountsText(), QStringLiteral("2 shown, 0 not shown"));
    const std::u16string_view later[] = {u"XCas 20261015010000 12.00V KTA", u"XCas 20261015020000 12.50B AB",
                                         u"XCas 20261015030000 12.10R AB", u"XCas 2026101503 11.9V AB"};
    // Not zoomed: the view widens to take the new points.
    view.Window->FedObservations().Append(std::span(later, 1));
    view.Window->ObservationsGrew();
    QVERIFY(Time(view).upper > Ut("2026-10-15T01:00:00"));
    QVERIFY(!view.Plot->Zoomed());
    // Zoomed, a band hidden, an observer picked: all kept.
    Wheel(view.Plot, QPoint(300, 300), 2, Qt::NoModifier);
    SetChecked(view.Window->BandList(), 1, Qt::Unchecked);
    view.Window->ObserverList()->Pick(2);
    const QCPRange time = Time(view), magnitude = Magnitude(view);
    view.Window->FedObservations().Append(std::span(later + 1, 3));
    view.Window->ObservationsGrew();
    QVERIFY(Same(Time(view), time) && Same(Magnitude(view), magnitude));
    QCOMPARE(Rows(view.Window->BandList()), 3);  // R is new, and shows
    QCOMPARE(CheckOf(view.Window->BandList(), 1), Qt::Unchecked);
    QCOMPARE(CheckOf(view.Window->BandList(), 2), Qt::Checked);
    QCOMPARE(view.Window->ObserverList()->PickedRow(), 2);
    QCOMPARE(view.Markers().HighlightedObserver(), std::optional<std::uint32_t>(1));
    QCOMPARE(view.Window->CountsText(), QStringLiteral("3 shown, 1 not shown"));  // B hidden; the short date
    QCOMPARE(Rows(view.Window->NotShownTable()), 1);
  }

  // The marker found under the pointer is the one drawn on top there, for every pixel about a
  // crowd of overlapping markers: against a look at every marker in drawing order, at several
  // marker sizes, with an observer picked (drawn over the others) and a band hidden, zoomed so
  // that some markers lie beyond the frame.
  void pointingFindsTheMarkerOnTop() {
    QByteArray lines;
    const char* observers[] = {"KTA", "AB", "KT"};
    for (int i = 0; i < 90; ++i)
      lines += Line("XCas", QByteArray("2026101422%1%2").replace("%1", QByteArray::number(10 + i % 50)).replace("%2", i % 2 ? "30" : "00"),
                    QByteArray::number(11.0 + (i * 37 % 23) * 0.01, 'f', 2).append("VBR"[i % 3]), observers[i % 3]);
    TExplore view(Block(lines));
    const auto& shown = view.Window->Observations().Observations();
    QCOMPARE(shown.size(), std::size_t{90});
    struct TCase {
      int Size;
      int Picked;   // row of the observers panel; 0: all
      int Hidden;   // band row hidden; -1: none
      bool Zoomed;
    } cases[] = {{8, 0, -1, false}, {4, 0, -1, false}, {13, 2, -1, false}, {40, 1, 1, false}, {16, 3, 0, true}};
    for (const TCase& c : cases) {
      view.Markers().SetMarkerSize(c.Size);
      view.Window->ObserverList()->Pick(c.Picked);
      for (int band = 0; band < 3; ++band) SetChecked(view.Window->BandList(), band, band == c.Hidden ? Qt::Unchecked : Qt::Checked);
      view.Plot->ShowAll();
      if (c.Zoomed) Wheel(view.Plot, view.PixelOf(shown[45]), 3, Qt::NoModifier);
      view.Plot->ReplotNow();
      const std::optional<std::uint32_t> picked = view.Markers().HighlightedObserver();
      // The drawing order: with an observer picked, the others first.
      std::vector<std::size_t> order;
      for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < shown.size(); ++i)
          if (view.Markers().BandShown(shown[i].Band) && (pass == 1) == (!picked || shown[i].Observer == *picked))
            order.push_back(i);
      const QRect frame = view.Plot->axisRect()->rect();
      int found = 0;
      for (int y = frame.top(); y <= frame.bottom(); y += 2)
        for (int x = frame.left(); x <= frame.right(); x += 3) {
          std::optional<std::size_t> top;
          for (std::size_t i : order) {
            const long cx = std::lround(view.Plot->xAxis->coordToPixel(static_cast<double>(shown[i].UtSeconds)));
            const long cy = std::lround(view.Plot->yAxis->coordToPixel(shown[i].Magnitude));
            if (cx - c.Size / 2 <= x && x < cx - c.Size / 2 + c.Size && cy - c.Size / 2 <= y && y < cy - c.Size / 2 + c.Size)
              top = i;
          }
          found += top.has_value();
          QCOMPARE(view.Markers().MarkerAt(QPointF(x, y)), top);
        }
      QVERIFY2(found > 20, qPrintable(QString::number(found)));
    }
  }

  // At the smallest size the window can take, the plot and every panel (the time of minimum
  // too) keep their own room: none overlaps another, none is cut below its own smallest size.
  void panelsNeverOverlapAtTheSmallestSize() {
    TExplore view(Night());
    view.Window->MinimumInViewAction()->trigger();  // the time-of-minimum panel shows too
    view.Window->resize(1, 1);
    QCoreApplication::processEvents();
    QVERIFY(view.Window->width() > 1 && view.Window->height() > 1);
    view.Plot->setObjectName(QStringLiteral("plot"));
    std::vector<QWidget*> parts{view.Plot};
    for (QDockWidget* dock : view.Window->findChildren<QDockWidget*>())
      if (dock->isVisible()) parts.push_back(dock);
    QCOMPARE(parts.size(), std::size_t{5});
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const QRect at(parts[i]->mapTo(view.Window, QPoint(0, 0)), parts[i]->size());
      QVERIFY2(parts[i]->width() >= parts[i]->minimumSizeHint().width() &&
                   parts[i]->height() >= parts[i]->minimumSizeHint().height(),
               qPrintable(QStringLiteral("%1: %2 x %3, at least %4 x %5")
                              .arg(parts[i]->objectName())
                              .arg(parts[i]->width())
                              .arg(parts[i]->height())
                              .arg(parts[i]->minimumSizeHint().width())
                              .arg(parts[i]->minimumSizeHint().height())));
      for (std::size_t j = 0; j < i; ++j) {
        const QRect other(parts[j]->mapTo(view.Window, QPoint(0, 0)), parts[j]->size());
        QVERIFY2(!at.intersects(other), qPrintable(parts[i]->objectName() + " over " + parts[j]->objectName()));
      }
    }
  }

  // The window opens within the screen's available area, at any scale factor: 1000 × 640
  // asked for on a 1600 × 1200 screen at a scale of 2 (800 × 600 in the window's pixels, a
  // panel of 40 at the bottom), at the area's corner or beyond it, with or without a frame; a
  // screen smaller than the window's smallest size keeps that size and the top left corner.
  void theWindowFitsTheScreen() {
    const QRect screen(0, 0, 800, 560);
    const QSize minimum(500, 400);
    const struct {
      const char* Name;
      QRect Asked;
      QMargins Frame;
      QRect Screen;
      QRect Fitted;
    } cases[] = {
        {"room enough", {100, 50, 600, 400}, {}, screen, {100, 50, 600, 400}},
        {"larger than the screen", {0, 0, 1000, 640}, {}, screen, {0, 0, 800, 560}},
        {"with a frame", {4, 30, 1000, 640}, {4, 30, 4, 4}, screen, {4, 30, 792, 526}},
        {"beyond the right and bottom", {500, 400, 600, 400}, {}, screen, {200, 160, 600, 400}},
        {"on a second screen", {1700, 0, 1000, 640}, {}, {1600, 0, 800, 560}, {1600, 0, 800, 560}},
        {"a screen below the smallest size", {0, 0, 1000, 640}, {}, {0, 0, 400, 300}, {0, 0, 500, 400}},
    };
    for (const auto& c : cases)
      QVERIFY2(FittedGeometry(c.Asked, c.Frame, c.Screen, minimum) == c.Fitted, c.Name);
    // The window itself: its first show on the screen it opens on.
    TWindow main;
    TExploreWindow* window = main.Form->ShowExplore();
    QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
  }

  // View ▸ Panels lists every panel; one closed comes back from there.
  void everyPanelComesBackFromTheViewMenu() {
    TExplore view(Night());
    const QList<QDockWidget*> docks = view.Window->findChildren<QDockWidget*>();
    QStringList names;
    for (const QDockWidget* dock : docks) names << dock->objectName();
    for (const char* name : {"bands", "observers", "notShown", "minimum"}) QVERIFY2(names.contains(name), name);
    const QList<QAction*> listed = view.Window->PanelsMenu()->actions();
    QCOMPARE(listed.size(), docks.size());
    for (QDockWidget* dock : docks) {
      QVERIFY2(listed.contains(dock->toggleViewAction()), qPrintable(dock->windowTitle()));
      dock->show();
      dock->close();
      QVERIFY(!dock->isVisible());
      QVERIFY(!dock->toggleViewAction()->isChecked());
      dock->toggleViewAction()->trigger();
      QVERIFY(dock->isVisible());
    }
  }

  // A click on a marker rings it on the screen, until another is picked; a picture saved has
  // no ring.
  void thePickedPointIsRinged() {
    TExplore view(Night());
    const auto& shown = view.Window->Observations().Observations();
    QVERIFY(!view.Plot->PickRing());
    QTest::mouseClick(view.Plot, Qt::LeftButton, Qt::NoModifier, view.PixelOf(shown[3]));
    QCOMPARE(view.Plot->Picked(), std::optional<std::size_t>(3));
    const std::optional<QRectF> ring = view.Plot->PickRing();
    QVERIFY(ring);
    QVERIFY(std::abs(ring->center().x() - view.PixelOf(shown[3]).x()) <= 1);
    const QImage screen = view.Plot->grab().toImage();
    const QPoint onRing(std::lround(ring->center().x() + ring->width() / 2), std::lround(ring->center().y()));
    QCOMPARE(screen.pixel(onRing), QColor(0xD0, 0x10, 0x10).rgb());
    QImage picture(view.Plot->size(), QImage::Format_ARGB32);
    {
      QCPPainter painter(&picture);
      view.Plot->toPainter(&painter, picture.width(), picture.height());
    }
    QVERIFY(picture.pixel(onRing) != QColor(0xD0, 0x10, 0x10).rgb());
    // Zoomed, the ring stays on its point.
    Wheel(view.Plot, view.PixelOf(shown[3]) + QPoint(30, 0), 2, Qt::NoModifier);
    QVERIFY(view.Plot->PickRing());
    QVERIFY(std::abs(view.Plot->PickRing()->center().x() - view.PixelOf(shown[3]).x()) <= 1);
    view.Plot->ShowAll();
    QTest::mouseClick(view.Plot, Qt::LeftButton, Qt::NoModifier, view.PixelOf(shown[0]));
    QCOMPARE(view.Plot->Picked(), std::optional<std::size_t>(0));
  }

  // A heading marker that comes late starts the block afresh: the panels show the new block's
  // rows, even where it has as many rows as before or more; a band hidden stays hidden by its
  // letter and the observer picked by name.
  void aLateHeadingMarkerRefillsThePanels() {
    TExplore view("A title\n---- V\n" + Line("XCas", "20261014220000", "11.00V", "KTA") +
                  Line("XCas", "20261014230000", "11.50B", "AB") + "XCas 2026101423 11.9V AB\n");
    SetChecked(view.Window->BandList(), 1, Qt::Unchecked);  // B
    view.Window->ObserverList()->Pick(2);                   // AB
    const std::u16string_view later[] = {u"---- V",
                                         u"XCas 20261015010000 12.00R KT",
                                         u"XCas 20261015020000 12.50B AB",
                                         u"XCas 20261015030000 12.10V KT",
                                         u"XCas 2026101503 11.9V KT",
                                         u"XCas 2026101504 11.9V KT"};
    view.Window->FedObservations().Append(std::span(later));
    view.Window->ObservationsGrew();
    TBandsPanel* bands = view.Window->BandList();
    QCOMPARE(Rows(bands), 3);
    const QStringList letters{PanelText(bands, 0), PanelText(bands, 1), PanelText(bands, 2)};
    QCOMPARE(letters, QStringList({"R", "B", "V"}));
    QCOMPARE(PanelText(bands, 2, 1), QStringLiteral("1"));
    QCOMPARE(CheckOf(bands, 0), Qt::Checked);
    QCOMPARE(CheckOf(bands, 1), Qt::Unchecked);
    QCOMPARE(CheckOf(bands, 2), Qt::Checked);
    QVERIFY(!view.Markers().BandShown(1) && view.Markers().BandShown(0) && view.Markers().BandShown(2));
    QCOMPARE(Rows(view.Window->ObserverList()), 3);  // All, KT, AB
    QCOMPARE(PanelText(view.Window->ObserverList(), 2), QStringLiteral("AB (1)"));
    QCOMPARE(view.Window->ObserverList()->PickedRow(), 2);
    QCOMPARE(view.Markers().HighlightedObserver(), std::optional<std::uint32_t>(1));
    QCOMPARE(Rows(view.Window->NotShownTable()), 2);
    QCOMPARE(PanelText(view.Window->NotShownTable(), 0, 0), QStringLiteral("10"));
  }

  void theOffsetIsRememberedPerStar() {
    const QByteArray list = Block(Line("XCas", "20261014220000", "11.00V", "KTA"));
    {
      TExplore view(list);
      QCOMPARE(view.Window->StarName(), QStringLiteral("XCas"));
      view.Window->SetUtcOffsetMinutes(540);
      QCOMPARE(view.Window->Observations().Observations()[0].UtSeconds, std::int64_t(Ut("2026-10-14T13:00:00")));
      QVERIFY(Time(view).lower < Ut("2026-10-14T13:00:00") && Time(view).upper > Ut("2026-10-14T13:00:00"));
    }
    {
      TExplore view(list);  // the same star again: its offset applies
      QCOMPARE(view.Window->Observations().UtcOffsetMinutes(), 540);
      view.Window->SetUtcOffsetMinutes(0);
    }
    TExplore other(Block(Line("YCyg", "20261014220000", "11.00V", "KTA")));
    QCOMPARE(other.Window->Observations().UtcOffsetMinutes(), 0);
  }

  void cancelledDecodingLeavesAnEmptyView() {
    QByteArray list = "Title\n---- V\n";
    for (int i = 0; i < 200'000; ++i)
      list += "XCas 2026101410" + QByteArray::number(10 + i % 50) + "00 1" + QByteArray::number(1 + i % 3) + ".20V KTA\n";
    TExplore view(list + "------\n");
    QCOMPARE(view.Window->Observations().Observations().size(), std::size_t{200'000});
    // File again; the Explore view's decoding shows its dialog at once, and Cancel is pressed there.
    TCommandGuard::TProgressSettings& settings = view.Main.Commands.ProgressSettings();
    settings.ShowAfter = settings.Slice = std::chrono::milliseconds(0);
    int cancels = 0;
    settings.StepObserver = [&](std::uint64_t, std::uint64_t) {
      if (auto* dialog = view.Window->findChild<QProgressDialog*>(); dialog && dialog->isVisible()) {
        ++cancels;
        if (auto* cancel = dialog->findChild<QPushButton*>()) cancel->click();  // as the user does
      }
    };
    Application().Invoke([&] { view.Main.Form->OpenFile(view.Path); }, view.Main.Form.get(), TMessageLanguage::Source);
    QTRY_VERIFY(cancels > 0);
    QTRY_COMPARE(view.Window->CountsText(), QStringLiteral("0 shown, 0 not shown"));
    QCOMPARE(view.Main.Messages, QStringList());  // a cancel says nothing
    settings.StepObserver = nullptr;
    view.Window->Refresh();  // coming back to the window does not start over
    QCOMPARE(view.Window->CountsText(), QStringLiteral("0 shown, 0 not shown"));
    view.Window->OpenList(view.Path);  // opening it again does
    QCOMPARE(view.Window->Observations().Observations().size(), std::size_t{200'000});
  }

  void oddLists_data() {
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("shown");
    QTest::newRow("no observation") << Block("") << 0;
    QTest::newRow("one observation") << Block(Line("X", "20261014220000", "11.00V", "A")) << 1;
    QTest::newRow("all at one time") << Block(Line("X", "20261014220000", "11.00V", "A") + Line("X", "20261014220000", "12.00V", "A")) << 2;
    QTest::newRow("all at one magnitude") << Block(Line("X", "20261014220000", "11.00V", "A") + Line("X", "20261014230000", "11.00V", "A")) << 2;
    QTest::newRow("magnitudes below 0") << Block(Line("X", "20261014220000", "-1.46V", "A") + Line("X", "20261014230000", "-0.5V", "A")) << 2;
    QTest::newRow("no markers at all") << QByteArray("just a note\n") << 0;
  }
  void oddLists() {
    QFETCH(QByteArray, list);
    QFETCH(int, shown);
    TExplore view(list);
    view.FocusPlot();
    QCOMPARE(view.Window->Observations().Observations().size(), std::size_t(shown));
    for (const QCPRange range : {Time(view), Magnitude(view)}) {
      QVERIFY(std::isfinite(range.lower) && std::isfinite(range.upper));
      QVERIFY(range.size() > 0);
    }
    for (const TExploreObservation& o : view.Window->Observations().Observations())
      QVERIFY(view.Plot->axisRect()->rect().contains(view.PixelOf(o)));
    Wheel(view.Plot, QPoint(300, 300), 50, Qt::NoModifier);  // far in: stays a range
    QVERIFY(Time(view).size() >= 0.999 && Magnitude(view).size() >= 0.000999);
    QTest::keyClick(view.Plot, Qt::Key_Home);
    QVERIFY(Time(view).size() > 0 && Magnitude(view).size() > 0);
  }
};

QTEST_MAIN(ExploreViewTest)
#include "ExploreViewTest.moc"
