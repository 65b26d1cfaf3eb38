// SPDX-License-Identifier: GPL-3.0-or-later
// Pointing at the Explore view's plot of 1,000,000 observations (the benchmark list), as the
// user meets it: the window shown, every band and observer shown, the whole night in view. Each
// step sends the plot a mouse move to the next point of a grid over the axis rect and lets the
// window answer (the readout, the tooltip shown or hidden) and repaint; timed is the whole of
// that on the UI thread. The first move after the view changed builds what the answer needs;
// it is reported apart.
//
// Usage: kurlo_explore_hover_bench [MOVES]   (400 moves without an argument); prints the first
// move, the median and the slowest, against the limit of 1 ms for the median.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QMouseEvent>
#include <QString>

#include "analysis/ObservationSet.h"
#include "bench/ExploreOnly.h"
#include "bench/ObservationList.h"

namespace {

using TClock = std::chrono::steady_clock;

double Milliseconds(TClock::time_point start) {
  return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int moves = argc > 1 ? std::atoi(argv[1]) : 400;
  QApplication application(argc, argv);
  kurlo::bench::TExploreOnly explore;
  kurlo::TExploreWindow& window = explore.Window;

  std::vector<std::u16string> lines;
  {
    const QString text = QString::fromStdString(kurlo::bench::ObservationList(1'000'000, 1));
    for (const QStringView line : QStringView(text).split(u'\n')) lines.push_back(line.trimmed().toString().toStdU16String());
  }
  explore.Feed(lines);
  kurlo::TExplorePlot& plot = *window.Plot();

  const QRect area = plot.axisRect()->rect();
  std::vector<QPointF> grid;
  for (int y = area.top() + 3; y < area.bottom(); y += 23)
    for (int x = area.left() + 2; x < area.right(); x += 31) grid.emplace_back(x, y);
  std::vector<double> times;
  double first = 0;
  for (int i = 0; i <= moves; ++i) {
    const QPointF at = grid[static_cast<std::size_t>(i) * 7 % grid.size()];
    const auto start = TClock::now();
    QMouseEvent move(QEvent::MouseMove, at, plot.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&plot, &move);
    QCoreApplication::processEvents();
    (i == 0 ? first : times.emplace_back()) = Milliseconds(start);
  }
  std::sort(times.begin(), times.end());
  std::printf("Explore hover, %zu observations: first move %.3f ms, median %.3f ms, slowest %.3f ms (limit 1 ms median)\n",
              window.Observations().Observations().size(), first, times[times.size() / 2], times.back());
  return 0;
}
