// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore window over the real main window, on a list written for the test, at a fixed
// size on the offscreen platform; the lines it shows in the listing are recorded.
#pragma once

#include <memory>

#include <QAbstractItemView>
#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "WindowFixture.h"
#include "app/explore/BandsPanel.h"
#include "app/explore/ExplorePlot.h"
#include "app/explore/ExploreWindow.h"
#include "app/explore/MarkerLayer.h"
#include "app/explore/NotShownPanel.h"
#include "app/explore/ObserversPanel.h"

namespace kurlo::test {

// An observation line: star, date-time, magnitude with its filter letter, observer.
inline QByteArray Line(const char* star, const char* time, const char* magnitude, const char* observer) {
  return QByteArray(star) + ' ' + time + ' ' + magnitude + ' ' + observer + '\n';
}

inline QByteArray Block(const QByteArray& lines) { return "A title\n---- V\n" + lines + "------\n"; }

// A panel's rows, the text of a cell, and a band's check box, through the panel's model.
inline int Rows(const QAbstractItemView* panel) { return panel->model()->rowCount(); }
inline QString PanelText(const QAbstractItemView* panel, int row, int column = 0) {
  return panel->model()->index(row, column).data().toString();
}
inline Qt::CheckState CheckOf(const QAbstractItemView* panel, int row) {
  return panel->model()->index(row, 0).data(Qt::CheckStateRole).value<Qt::CheckState>();
}
inline void SetChecked(QAbstractItemView* panel, int row, Qt::CheckState state) {
  panel->model()->setData(panel->model()->index(row, 0), state, Qt::CheckStateRole);
}

struct TExplore {
  explicit TExplore(const QByteArray& list, QSize size = QSize(900, 600)) {
    Path = Folder.filePath(QStringLiteral("night.txt"));
    QFile file(Path);
    if (!file.open(QIODevice::WriteOnly) || file.write(list) != list.size()) qFatal("cannot write the test list");
    file.close();
    // As the window runs it: a list File stops at gives File's message, collected in Main.Messages.
    Application().Invoke([this] { Main.Form->OpenFile(Path); }, Main.Form.get(), TMessageLanguage::Source);
    Window = Main.Form->ShowExplore();
    Window->resize(size);
    Plot = Window->Plot();
    Plot->ReplotNow();
  }

  TExploreWindow& operator*() const { return *Window; }
  // The window active and the plot with the keyboard focus, as when the user clicks into it: the
  // plot's keys are shortcuts of its actions.
  void FocusPlot() const {
    QApplication::setActiveWindow(Window);
    if (!QTest::qWaitForWindowActive(Window)) qFatal("the Explore window does not become active");
    Plot->setFocus();
  }
  TMarkerLayer& Markers() const { return Plot->Markers(); }
  // The pixel of a time (UT seconds since 1970) and magnitude in the plot.
  QPoint PixelOf(double key, double magnitude) const {
    return QPointF(Plot->xAxis->coordToPixel(key), Plot->yAxis->coordToPixel(magnitude)).toPoint();
  }
  QPoint PixelOf(const TExploreObservation& o) const { return PixelOf(static_cast<double>(o.UtSeconds), o.Magnitude); }
  QRgb PlotPixel(QPoint at) const { return Plot->grab().toImage().pixel(at); }

  QTemporaryDir Folder;
  QString Path;
  TWindow Main;
  TExploreWindow* Window = nullptr;
  TExplorePlot* Plot = nullptr;
};

}  // namespace kurlo::test
