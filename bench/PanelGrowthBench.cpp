// SPDX-License-Identifier: GPL-3.0-or-later
// What one new line of a followed list costs the Explore window's UI thread when the list holds
// 100,000 lines that are not shown: the set, its panels and the plot, shown on the screen. Each
// growth feeds one observation line to the window's set, tells the window, and lets it repaint;
// timed is the whole of that on the UI thread. The decoding of the line is in it too (the
// follower feeds the set there).
//
// Usage: kurlo_panels_bench [GROWTHS]   (200 growths without an argument); prints the median and
// the slowest against the limit of 5 ms.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QTimer>

#include "analysis/ObservationSet.h"
#include "bench/ExploreOnly.h"

namespace {

using TClock = std::chrono::steady_clock;

// The lines of a night still being written: a heading marker, 100,000 lines with a magnitude
// that is not a number, and 2,000 observations in three bands by three observers.
std::u16string Utf16(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::vector<std::u16string> Night() {
  std::vector<std::u16string> lines{u"A title", u"---- V"};
  const char* bands = "VBR";
  const char* observers[] = {"KTA", "AB", "KT"};
  char line[64];
  for (int i = 0; i < 100'000; ++i) {
    std::snprintf(line, sizeof line, "XCas 20261014220000 ?%c KTA", bands[i % 3]);
    lines.push_back(Utf16(line));
  }
  for (int i = 0; i < 2'000; ++i) {
    std::snprintf(line, sizeof line, "XCas 20261014%02d%02d00 11.%d0%c %s", 20 + i / 60 % 4, i % 60, i % 10, bands[i % 3],
                  observers[i % 3]);
    lines.push_back(Utf16(line));
  }
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  const int growths = argc > 1 ? std::atoi(argv[1]) : 200;
  QApplication application(argc, argv);
  kurlo::bench::TExploreOnly explore;
  kurlo::TExploreWindow& window = explore.Window;
  explore.Feed(Night());

  std::vector<double> times;
  const std::u16string line = u"XCas 20261015013000 11.20V AB";
  for (int i = 0; i < growths; ++i) {
    const std::u16string_view view = line;
    const auto start = TClock::now();
    window.FedObservations().Append(std::span(&view, 1));
    window.ObservationsGrew();
    QCoreApplication::processEvents();  // the queued replot and the repaint
    times.push_back(std::chrono::duration<double, std::milli>(TClock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  std::printf("growth of 1 line, 100,000 lines not shown: median %.3f ms, slowest %.3f ms (limit 5 ms)\n",
              times[times.size() / 2], times.back());
  return 0;
}
