// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a season as a user meets it: 200 nights of 2,000 lines, one file a night, opened with
// kurlo --explore, against one list of 400,000 lines opened with kurlo LIST (File's load into the
// main window). Each open is a fresh process, from its start until the window has drawn what it
// read; the two take turns.
//
//   kurlo_open_season_bench [ROUNDS] [FOLDER]
//       writes the season with kurlo_set_bench --write-season (into FOLDER if given and kept
//       there, else a temporary folder removed at the end), reads every file once so that all
//       are in the page cache, then ROUNDS (7 unless given) rounds of the one list and the
//       season in turn; prints each round and the medians with the least and the greatest
//   kurlo_open_season_bench probe [--explore] FILE…
//       main.cpp's start-up with the files on its command line (app/StartFiles.h; with
//       --explore its steps for several files, the question whether files naming different
//       stars are the same star answered Yes at once, reported as "asked same-star"); once the
//       window's plot (the main window's picture, or the Explore window's plot with --explore)
//       has been painted after the open, reports on standard output, in microseconds since
//       main() began:
//         platform NAME  the Qt platform the window was drawn on (xcb under Xvfb)
//         opening-us N   the open starting (the window shown, the event loop running)
//         opened-us N    the open done (files read, the set and the plot built)
//         count N        the lines File stored, or the observations Explore shows
//         drawn-us N     the plot painted, then quits
//       or "error MESSAGE" when the open fails.
//
// Run it under a display: xvfb-run -a -s '-screen 0 1600x1200x24' kurlo_open_season_bench.
// The probes get a settings and data folder of their own (XDG_CONFIG_HOME, XDG_DATA_HOME), so
// that every process starts from the same settings.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "app/StartFiles.h"
#include "app/explore/ExploreLists.h"
#include "app/explore/ExplorePlot.h"
#include "app/explore/ExploreWindow.h"
#include "app/explore/MarkerLayer.h"
#include "app/kurlo.h"
#include "bench/ChildProcess.h"
#include "bench/FirstShow.h"
#include "data/LineStore.h"
#include "platform/gui/Application.h"
#include "platform/gui/CommandGuard.h"
#include "platform/gui/Image.h"

namespace {

namespace fs = std::filesystem;
using kurlo::bench::Report;
using TClock = std::chrono::steady_clock;

TClock::time_point MainStart;

void ReportSinceStart(const std::string& name) {
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(TClock::now() - MainStart).count();
  Report(name + " " + std::to_string(us));
}

// Calls back once, when the event loop comes round after the widget's first paint: the
// window's backing store has then been flushed to the display.
class TNextPaint : public QObject {
public:
  TNextPaint(QWidget* widget, std::function<void()> painted) : Widget_(widget), Painted_(std::move(painted)) {
    Widget_->installEventFilter(this);
  }

  bool eventFilter(QObject* object, QEvent* event) override {
    if (!Seen_ && object == Widget_ && event->type() == QEvent::Paint) {
      Seen_ = true;
      QTimer::singleShot(0, this, Painted_);
    }
    return false;
  }

private:
  QWidget* Widget_;
  std::function<void()> Painted_;
  bool Seen_ = false;
};

int Probe(int argc, char** argv, bool explore, const QStringList& files) {
  kurlo::TLineStore lineStore;
  kurlo::TApplication& application = kurlo::Application();
  application.Initialize(argc, argv);
  application.MainFormOnTaskBar(true);
  kurlo::TCommandGuard commands;
  kurlo::TForm3* form = application.CreateForm<kurlo::TForm3>(lineStore, commands);
  bool failed = false;
  application.SetErrorDisplay([&failed](QWidget*, const QString& message) {
    failed = true;
    Report("error " + message.toStdString());
  });
  std::unique_ptr<TNextPaint> paint;
  QTimer::singleShot(0, form, [&] {
    Report("platform " + QGuiApplication::platformName().toStdString());
    ReportSinceStart("opening-us");
    if (explore) {
      // StartFiles.cpp's steps for several files, with the window's question answered at once:
      // the season's generated nights name different stars, and a user keeps them together.
      kurlo::Application().Invoke([&] { form->ShowExplore(); }, form);
      if (form->Explore()) {
        form->Explore()->Lists().SetAskSameStar([](const QString&) {
          Report("asked same-star");
          return true;
        });
        kurlo::Application().Invoke([&] { form->Explore()->OpenFiles(files); }, form->Explore());
      }
    } else {
      kurlo::OpenStartFiles(*form, files, false);
    }
    ReportSinceStart("opened-us");
    if (failed || (explore && !form->Explore())) {
      if (!failed) Report("error no Explore window");
      QCoreApplication::exit(1);
      return;
    }
    // Watched from the next turn of the event loop: a replot the open queued has then run, so
    // the next paint shows what was read. The update asks for that paint in case the window
    // was painted already; it joins the one a replot asked for.
    QTimer::singleShot(0, form, [&] {
      QWidget* plot = explore ? static_cast<QWidget*>(form->Explore()->Plot()) : static_cast<QWidget*>(form->Image1);
      paint = std::make_unique<TNextPaint>(plot, [&] {
        const std::size_t count = explore ? form->Explore()->Plot()->Markers().ShownCount()
                                          : static_cast<std::size_t>(lineStore.LastIndex + 1);
        Report("count " + std::to_string(count));
        ReportSinceStart("drawn-us");
        form->close();
      });
      plot->update();
    });
  });
  return application.Run();
}

struct TSide {
  std::vector<double> Process, Opening, Opened, Drawn;  // milliseconds
  std::string Count, Platform;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// One fresh probe: its figures added to side.
void RunProbe(const std::string& self, const std::vector<std::string>& arguments, TSide& side) {
  std::vector<std::string> all{"probe"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  kurlo::bench::TChildProcess child(self, all);
  double at = 0;
  for (;;) {
    const std::string line = child.ReadLine(at);
    if (line.starts_with("error ")) throw std::runtime_error(line);
    const std::size_t blank = line.find(' ');
    const std::string name = line.substr(0, blank), value = line.substr(blank + 1);
    if (name == "platform") side.Platform = value;
    else if (name == "count") side.Count = value;
    else if (name == "opening-us") side.Opening.push_back(std::stod(value) / 1000);
    else if (name == "opened-us") side.Opened.push_back(std::stod(value) / 1000);
    else if (name == "drawn-us") {
      side.Drawn.push_back(std::stod(value) / 1000);
      side.Process.push_back(at * 1000);
      break;
    }
  }
  child.Wait();
}

void ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> buffer(1 << 20);
  while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
  }
}

std::string Spread(const std::vector<double>& v) {
  char text[96];
  std::snprintf(text, sizeof text, "%7.0f ms (%.0f–%.0f)", Median(v), *std::min_element(v.begin(), v.end()),
                *std::max_element(v.begin(), v.end()));
  return text;
}

int Run(const std::string& self, int rounds, const fs::path& given) {
  const bool keep = !given.empty();
  const fs::path folder = keep ? given : fs::temp_directory_path() / ("kurlo-open-season-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  kurlo::bench::TChildProcess writer(KURLO_SET_BENCH, {"--write-season", folder.string()});
  writer.Wait();
  const std::string list = (folder / "400k.txt").string();
  std::vector<std::string> nights{"--explore"};
  for (const fs::directory_entry& entry : fs::directory_iterator(folder / "nights")) nights.push_back(entry.path().string());
  std::sort(nights.begin() + 1, nights.end());
  ReadWhole(list);
  for (std::size_t i = 1; i < nights.size(); ++i) ReadWhole(nights[i]);
  const fs::path settings = folder / "settings";
  fs::create_directories(settings / "config");
  fs::create_directories(settings / "data");
  ::setenv("XDG_CONFIG_HOME", (settings / "config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (settings / "data").c_str(), 1);

  TSide file, season;
  std::printf("round   File, one list   Explore, %zu files   ratio   (process start until drawn)\n", nights.size() - 1);
  for (int round = 0; round < rounds; ++round) {
    RunProbe(self, {list}, file);
    RunProbe(self, nights, season);
    std::printf("%5d   %11.0f ms   %14.0f ms   %5.2f\n", round + 1, file.Process.back(), season.Process.back(),
                season.Process.back() / file.Process.back());
    std::fflush(stdout);
  }
  std::printf("\nplatform %s; %d fresh processes each, taking turns; medians (least–greatest)\n", file.Platform.c_str(),
              rounds);
  std::printf("                              File, one list            Explore, the season\n");
  std::printf("  read                        %s lines             %s observations shown\n", file.Count.c_str(),
              season.Count.c_str());
  std::printf("  process start until drawn   %s      %s\n", Spread(file.Process).c_str(), Spread(season.Process).c_str());
  std::printf("  main() until the open       %s      %s\n", Spread(file.Opening).c_str(), Spread(season.Opening).c_str());
  std::vector<double> fileOpen, seasonOpen, fileDraw, seasonDraw;
  for (std::size_t i = 0; i < file.Drawn.size(); ++i) {
    fileOpen.push_back(file.Opened[i] - file.Opening[i]);
    seasonOpen.push_back(season.Opened[i] - season.Opening[i]);
    fileDraw.push_back(file.Drawn[i] - file.Opened[i]);
    seasonDraw.push_back(season.Drawn[i] - season.Opened[i]);
  }
  std::printf("  the open (read, set, plot)  %s      %s\n", Spread(fileOpen).c_str(), Spread(seasonOpen).c_str());
  std::printf("  then until painted          %s      %s\n", Spread(fileDraw).c_str(), Spread(seasonDraw).c_str());
  std::printf("\nThe season against the one list: %.2fx the time (target <= 1.5x)\n",
              Median(season.Process) / Median(file.Process));
  // Under load the kernel's zeroing of new pages swings each open several-fold; the quickest
  // processes are the nearest to an idle machine.
  std::printf("The quickest of each against the other: %.2fx\n",
              *std::min_element(season.Process.begin(), season.Process.end()) /
                  *std::min_element(file.Process.begin(), file.Process.end()));
  if (!keep) fs::remove_all(folder);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  MainStart = TClock::now();
  if (argc >= 3 && std::strcmp(argv[1], "probe") == 0) {
    const bool explore = std::strcmp(argv[2], "--explore") == 0;
    QStringList files;
    for (int i = explore ? 3 : 2; i < argc; ++i) files << QString::fromLocal8Bit(argv[i]);
    return Probe(argc, argv, explore, files);
  }
  const int rounds = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 7;
  return Run(argv[0], rounds, argc >= 3 ? fs::path(argv[2]) : fs::path());
}
