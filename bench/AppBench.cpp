#include "bench/AppBench.h"

#include <chrono>
#include <stdexcept>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWindow>
#include <benchmark/benchmark.h>

#include "app/kurlo.h"
#include "bench/ChildProcess.h"
#include "data/LoadLines.h"

namespace kurlo::bench {

namespace {

using TClock = std::chrono::steady_clock;

double SecondsSince(TClock::time_point start) {
  return std::chrono::duration<double>(TClock::now() - start).count();
}

void ShowAndWait(QWidget& window) {
  window.show();
  QElapsedTimer waited;
  waited.start();
  while (!(window.windowHandle() && window.windowHandle()->isExposed()) && waited.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  QCoreApplication::processEvents();
}

void PostKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers) {
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, modifiers));
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, modifiers));
}

// Data as the user meets it: after File (which left Memo2 empty), the click, until the window
// has painted the listing. Then, as the measure of responsiveness, Ctrl+End in the listing:
// until the key is handled and the end of the listing painted.
void Data(benchmark::State& state, const TBenchFile* file) {
  TLineStore store;
  TForm3 form(store);
  ShowAndWait(form);
  LoadLines(store, file->Path);
  form.Memo2->setFocus();
  double respondSeconds = 0;
  for (auto _ : state) {
    form.Memo2->clear();
    QCoreApplication::processEvents();

    const auto start = TClock::now();
    form.Button2->click();
    QCoreApplication::processEvents();
    state.SetIterationTime(SecondsSince(start));

    const auto keyed = TClock::now();
    PostKey(form.Memo2, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    respondSeconds += SecondsSince(keyed);
  }
  if (form.Memo2->toPlainText().count(QLatin1Char('\n')) != store.LastIndex + 1)  // one line break per line
    state.SkipWithError("Memo2 does not hold the listing");
  state.counters["respond_ms"] = benchmark::Counter(respondSeconds * 1e3, benchmark::Counter::kAvgIterations);
}

// From the process start to the window shown and painted.
void Startup(benchmark::State& state, const std::string* program, std::vector<std::string> arguments) {
  for (auto _ : state) {
    TChildProcess child(*program, arguments);
    double seconds = 0;
    child.ReadLineStarting("shown", seconds);
    state.SetIterationTime(seconds);
    child.Wait();
  }
}

// The peak resident memory of the program after File on the list, less its peak while idle
// before it, both in one process of its own.
void PeakMemory(benchmark::State& state, const std::string* probe, const TBenchFile* file) {
  double idle = 0, loaded = 0;
  for (auto _ : state) {
    TChildProcess child(*probe, {"load", file->Path});
    double seconds = 0;
    idle += std::stod(child.ReadLineStarting("idle-peak-kb ", seconds).substr(13));
    const std::string line = child.ReadLine(seconds);
    if (!line.starts_with("loaded-peak-kb ")) {
      state.SkipWithError(("the load failed: " + line).c_str());
      break;
    }
    loaded += std::stod(line.substr(15));
    child.Wait();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["idle_MB"] = idle / n / 1024;
  state.counters["loaded_MB"] = loaded / n / 1024;
  state.counters["above_idle_MB"] = (loaded - idle) / n / 1024;
  state.counters["file_MB"] = static_cast<double>(file->Bytes) / (1024.0 * 1024.0);
}

}  // namespace

void RegisterAppBenchmarks(const std::vector<TBenchFile>& files, const std::string& probePath,
                           const std::string& bareWindowPath) {
  static std::string probe, bareWindow;
  probe = probePath;
  bareWindow = bareWindowPath;
  for (const TBenchFile& file : files)
    benchmark::RegisterBenchmark(("Data/" + file.Label).c_str(), Data, &file)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Startup/kurlo", Startup, &probe, std::vector<std::string>{"kurlo"})
      ->UseManualTime()
      ->Iterations(4)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Startup/bare", Startup, &bareWindow, std::vector<std::string>{})
      ->UseManualTime()
      ->Iterations(4)
      ->Unit(benchmark::kMillisecond);
  for (const TBenchFile& file : files)
    if (file.Observations >= 100'000)
      benchmark::RegisterBenchmark(("PeakMemory/" + file.Label).c_str(), PeakMemory, &probe, &file)
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
}

}  // namespace kurlo::bench
