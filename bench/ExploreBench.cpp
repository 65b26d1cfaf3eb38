// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore view's figures as a user meets them, each run in a fresh process with the list in
// the page cache:
//
//   kurlo_explore_bench [LINES…]        for each count (1,000,000 and 100,000 unless given):
//                                       writes the benchmark list, runs the probe below three
//                                       times and kurlo --render and --export three times each,
//                                       and prints the medians beside the targets
//   kurlo_explore_bench probe PATH      the main window, the first File on PATH, then Explore
//                                       opened on it, 40 zoom and pan steps (wheel, keys), band
//                                       toggles and observer picks, each until painted;
//                                       reports "name value" lines
//
// Times are microseconds; memory the VmHWM of the process in KiB.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>

#include "app/explore/BandsPanel.h"
#include "app/explore/ExplorePlot.h"
#include "app/explore/ExploreWindow.h"
#include "app/explore/ObserversPanel.h"
#include "app/kurlo.h"
#include "bench/ChildProcess.h"
#include "bench/FirstShow.h"
#include "bench/ObservationList.h"
#include "bench/PeakResident.h"
#include "data/LineStore.h"
#include "platform/gui/Application.h"
#include "platform/gui/CommandGuard.h"

namespace {

using kurlo::bench::PeakResidentKilobytes;
using kurlo::bench::Report;
using TClock = std::chrono::steady_clock;

long Microseconds(TClock::time_point start) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(TClock::now() - start).count());
}

// Sends the event, then lets the view repaint: the step's time until painted.
long Step(QWidget* target, QEvent* event, kurlo::TExplorePlot& plot) {
  const auto start = TClock::now();
  QCoreApplication::sendEvent(target, event);
  plot.ReplotNow();
  QCoreApplication::processEvents();
  return Microseconds(start);
}

void ReportSteps(const std::string& name, std::vector<long> times) {
  std::sort(times.begin(), times.end());
  Report(name + "-median-us " + std::to_string(times[times.size() / 2]));
  Report(name + "-max-us " + std::to_string(times.back()));
}

int Probe(int argc, char** argv, const QString& path) {
  kurlo::TLineStore store;
  kurlo::TApplication& application = kurlo::Application();
  application.Initialize(argc, argv);
  kurlo::TCommandGuard commands;
  kurlo::TForm3* form = application.CreateForm<kurlo::TForm3>(store, commands);
  application.SetErrorDisplay([](QWidget*, const QString& message) { Report("error " + message.toStdString()); });
  form->show();
  form->OpenDialog1->SetScript([path](const QString&) { return std::optional<QString>(path); });
  QTimer::singleShot(0, form, [&] {
    const auto file = TClock::now();
    form->Button1->click();
    QCoreApplication::processEvents();
    Report("file-us " + std::to_string(Microseconds(file)));
    Report("file-peak-kb " + std::to_string(PeakResidentKilobytes()));

    const auto open = TClock::now();
    kurlo::TExploreWindow* explore = form->ShowExplore();
    explore->resize(1200, 800);
    kurlo::TExplorePlot& plot = *explore->Plot();
    plot.ReplotNow();
    QCoreApplication::processEvents();
    Report("explore-us " + std::to_string(Microseconds(open)));
    Report("explore-peak-kb " + std::to_string(PeakResidentKilobytes()));

    // Zoom in and out about points of the view, and pan, as a user does over a night.
    std::vector<long> steps;
    const QRect area = plot.axisRect()->rect();
    for (int i = 0; i < 20; ++i) {
      const QPointF at(area.left() + area.width() * (0.2 + 0.03 * i), area.top() + area.height() * 0.5);
      QWheelEvent wheel(at, plot.mapToGlobal(at), QPoint(), QPoint(0, i < 10 ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      steps.push_back(Step(&plot, &wheel, plot));
    }
    for (int i = 0; i < 20; ++i) {
      QKeyEvent key(QEvent::KeyPress, i % 2 ? Qt::Key_Left : Qt::Key_Right, Qt::NoModifier);
      steps.push_back(Step(&plot, &key, plot));
    }
    ReportSteps("zoom-pan", steps);
    // The whole list in view again: the slowest steps draw every marker.
    std::vector<long> whole;
    for (int i = 0; i < 10; ++i) {
      const auto start = TClock::now();
      (i % 2 ? plot.ZoomOutAction() : plot.ShowAllAction())->trigger();
      plot.ReplotNow();
      QCoreApplication::processEvents();
      whole.push_back(Microseconds(start));
    }
    ReportSteps("whole-view", whole);

    std::vector<long> toggles;
    QAbstractItemModel* bands = explore->BandList()->model();
    for (int i = 0; i < 6 && bands->rowCount() > 0; ++i) {
      const auto start = TClock::now();
      const QModelIndex band = bands->index(i % bands->rowCount(), 0);
      bands->setData(band, band.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked ? Qt::Unchecked : Qt::Checked,
                     Qt::CheckStateRole);
      plot.ReplotNow();
      QCoreApplication::processEvents();
      toggles.push_back(Microseconds(start));
    }
    for (int i = 0; i < 6; ++i) {
      const auto start = TClock::now();
      explore->ObserverList()->Pick(i % std::min(3, explore->ObserverList()->model()->rowCount()));
      plot.ReplotNow();
      QCoreApplication::processEvents();
      toggles.push_back(Microseconds(start));
    }
    ReportSteps("toggle", toggles);

    // The phase plot of every observation (each drawn twice), with its Fourier fit, and the
    // same zoom and pan steps on it.
    const auto phase = TClock::now();
    explore->ShowPhase(0.3712);
    plot.ReplotNow();
    QCoreApplication::processEvents();
    Report("phase-us " + std::to_string(Microseconds(phase)));
    std::vector<long> phaseSteps;
    for (int i = 0; i < 20; ++i) {
      const QPointF at(area.left() + area.width() * (0.2 + 0.03 * i), area.top() + area.height() * 0.5);
      QWheelEvent wheel(at, plot.mapToGlobal(at), QPoint(), QPoint(0, i < 10 ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      phaseSteps.push_back(Step(&plot, &wheel, plot));
    }
    for (int i = 0; i < 20; ++i) {
      QKeyEvent key(QEvent::KeyPress, i % 2 ? Qt::Key_Left : Qt::Key_Right, Qt::NoModifier);
      phaseSteps.push_back(Step(&plot, &key, plot));
    }
    ReportSteps("phase-zoom-pan", phaseSteps);
    Report("done 1");
    form->close();
  });
  return application.Run();
}

struct TFigures {
  std::map<std::string, std::vector<double>> Values;
  double Median(const std::string& name) {
    std::vector<double>& v = Values[name];
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  }
};

double Seconds(const std::string& program, const std::vector<std::string>& arguments) {
  const auto start = TClock::now();
  kurlo::bench::TChildProcess child(program, arguments);
  child.Wait();
  return std::chrono::duration<double>(TClock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "probe") return Probe(argc, argv, QString::fromLocal8Bit(argv[2]));

  std::vector<std::uint64_t> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::stoull(argv[i]));
  if (counts.empty()) counts = {1000000, 100000};
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kurlo-explore-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  for (const std::uint64_t count : counts) {
    const std::string list = (folder / ("list-" + std::to_string(count) + ".txt")).string();
    kurlo::bench::WriteObservationList(list, count, 1);
    TFigures figures;
    for (int run = 0; run < 3; ++run) {
      kurlo::bench::TChildProcess probe(argv[0], {"probe", list});
      for (;;) {
        double at = 0;
        const std::string line = probe.ReadLine(at);
        if (line.starts_with("error ")) throw std::runtime_error(line);
        const std::size_t blank = line.find(' ');
        if (line.starts_with("done")) break;
        figures.Values[line.substr(0, blank)].push_back(std::stod(line.substr(blank + 1)));
      }
      probe.Wait();
      const std::string out = (folder / "out.png").string();
      figures.Values["render-s"].push_back(Seconds(KURLO_PROGRAM, {"--render", out, list}));
      figures.Values["export-s"].push_back(Seconds(KURLO_PROGRAM, {"--export", out, list}));
    }
    std::printf("\n%llu lines (medians of 3 fresh processes)\n", static_cast<unsigned long long>(count));
    std::printf("  first File until painted        %8.0f ms\n", figures.Median("file-us") / 1000);
    std::printf("  Explore opened until painted    %8.0f ms   (%.2fx File; target <= 1.5x)\n",
                figures.Median("explore-us") / 1000, figures.Median("explore-us") / figures.Median("file-us"));
    std::printf("  zoom or pan step, median        %8.1f ms   (target <= 50 ms; <= 16 ms on 100,000)\n",
                figures.Median("zoom-pan-median-us") / 1000);
    std::printf("  zoom or pan step, slowest       %8.1f ms   (target <= 100 ms)\n", figures.Median("zoom-pan-max-us") / 1000);
    std::printf("  phase plot shown, with its fit  %8.1f ms\n", figures.Median("phase-us") / 1000);
    std::printf("  phase plot zoom or pan, median  %8.1f ms   (target <= 50 ms)\n", figures.Median("phase-zoom-pan-median-us") / 1000);
    std::printf("  phase plot zoom or pan, slowest %8.1f ms\n", figures.Median("phase-zoom-pan-max-us") / 1000);
    std::printf("  whole list in view, median      %8.1f ms\n", figures.Median("whole-view-median-us") / 1000);
    std::printf("  band toggle or observer, slowest%8.1f ms   (target <= 100 ms)\n", figures.Median("toggle-max-us") / 1000);
    std::printf("  peak memory, File               %8.0f MB\n", figures.Median("file-peak-kb") / 1024);
    std::printf("  peak memory, Explore open       %8.0f MB   (+%.0f MB; target <= +100 MB)\n",
                figures.Median("explore-peak-kb") / 1024,
                (figures.Median("explore-peak-kb") - figures.Median("file-peak-kb")) / 1024);
    std::printf("  kurlo --render PNG, process     %8.2f s\n", figures.Median("render-s"));
    std::printf("  kurlo --export PNG, process     %8.2f s   (%.2fx render; target <= 1.3x)\n", figures.Median("export-s"),
                figures.Median("export-s") / figures.Median("render-s"));
    std::fflush(stdout);
  }
  std::filesystem::remove_all(folder);
  return 0;
}
