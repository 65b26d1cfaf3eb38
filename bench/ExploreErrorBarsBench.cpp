// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore view's zoom and pan with error bars, on 1,000,000 observations of an AAVSO
// download (bench/AavsoDownload.h: errors on the CCD measurements, a tenth of the visual
// estimates fainter-than), the window shown at 1200 × 800: 20 wheel steps and 20 pans, each
// until painted, with View ▸ Error bars off and on in turn, several rounds alternating which
// goes first; and the whole set in view again (every marker and bar drawn).
//
// Usage: kurlo_explore_bars_bench [ROUNDS]   (5 without an argument); prints the medians of
// each side and their ratio, against the zoom target of 50 ms.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>

#include "app/explore/MarkerLayer.h"
#include "bench/AavsoDownload.h"
#include "bench/ExploreOnly.h"
#include "data/ReadObservationFile.h"

namespace {

using TClock = std::chrono::steady_clock;

double Milliseconds(TClock::time_point start) {
  return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

// The UI thread's processor time, milliseconds: what a step costs whatever else the machine runs.
double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Sends the event and lets the view repaint: the step's time until painted, and the UI
// thread's processor time in it.
std::vector<double> Cpu;
double Step(QEvent* event, kurlo::TExplorePlot& plot) {
  const auto start = TClock::now();
  const double cpu = ThreadMilliseconds();
  QCoreApplication::sendEvent(&plot, event);
  plot.ReplotNow();
  QCoreApplication::processEvents();
  Cpu.push_back(ThreadMilliseconds() - cpu);
  return Milliseconds(start);
}

// The zoom and pan steps of one round, from the whole set in view; and that whole view.
void Round(kurlo::TExplorePlot& plot, std::vector<double>& steps, std::vector<double>& whole) {
  const auto start = TClock::now();
  plot.ShowAll();
  plot.ReplotNow();
  QCoreApplication::processEvents();
  whole.push_back(Milliseconds(start));
  const QRect area = plot.axisRect()->rect();
  for (int i = 0; i < 20; ++i) {
    const QPointF at(area.left() + area.width() * (0.2 + 0.03 * i), area.top() + area.height() * 0.5);
    QWheelEvent wheel(at, plot.mapToGlobal(at), QPoint(), QPoint(0, i < 10 ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    steps.push_back(Step(&wheel, plot));
  }
  for (int i = 0; i < 20; ++i) {
    QKeyEvent key(QEvent::KeyPress, i % 2 ? Qt::Key_Left : Qt::Key_Right, Qt::NoModifier);
    steps.push_back(Step(&key, plot));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  QApplication application(argc, argv);
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("kurlo-bars-bench-" + std::to_string(getpid()) + ".csv");
  kurlo::bench::WriteAavsoDownload(path.string(), 1'000'000, 1);
  kurlo::bench::TExploreOnly explore;
  kurlo::TExploreWindow& window = explore.Window;
  window.FedObservations().AppendRecords(0, kurlo::ReadObservationFile(path.string(), nullptr), std::nullopt);
  std::filesystem::remove(path);
  window.ObservationsGrew();
  kurlo::TExplorePlot& plot = *window.Plot();
  plot.ReplotNow();
  QCoreApplication::processEvents();
  std::size_t errors = 0, limits = 0;
  for (const kurlo::TExploreObservation& o : window.Observations().Observations()) {
    errors += std::isfinite(o.Error) && o.Error > 0;
    limits += o.FainterThan;
  }

  std::vector<double> steps[2], whole[2], cpu[2];
  for (int round = 0; round < rounds; ++round)
    for (int k = 0; k < 2; ++k) {
      const int bars = (round + k) % 2;
      plot.Markers().SetErrorBars(bars == 1);
      Cpu.clear();
      Round(plot, steps[bars], whole[bars]);
      cpu[bars].insert(cpu[bars].end(), Cpu.begin(), Cpu.end());
    }
  std::printf("Explore zoom and pan, %zu observations (%zu with an error, %zu fainter-than), %d rounds of 40 steps:\n",
              window.Observations().Observations().size(), errors, limits, rounds);
  std::printf("  step, median:   bars off %6.1f ms, on %6.1f ms (%.2fx; target <= 50 ms)\n", Median(steps[0]), Median(steps[1]),
              Median(steps[1]) / Median(steps[0]));
  std::printf("  step, UI thread's processor time, median: bars off %6.1f ms, on %6.1f ms (%.2fx)\n", Median(cpu[0]),
              Median(cpu[1]), Median(cpu[1]) / Median(cpu[0]));
  std::printf("  step, slowest:  bars off %6.1f ms, on %6.1f ms\n", *std::max_element(steps[0].begin(), steps[0].end()),
              *std::max_element(steps[1].begin(), steps[1].end()));
  std::printf("  whole in view:  bars off %6.1f ms, on %6.1f ms\n", Median(whole[0]), Median(whole[1]));
  return 0;
}
