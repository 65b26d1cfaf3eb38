// SPDX-License-Identifier: GPL-3.0-or-later
// Building the Explore view's observation set from a 1,000,000-line list, against File's own
// read and decoding of the same list, each run in a fresh process.
//
//   kurlo_set_bench [FILE] [REPETITIONS]
//
// Without FILE it writes the benchmark's 1,000,000-line list (bench/ObservationList.h) to a
// temporary folder. The list is read once first, so that every run finds it in the page cache.
// Each step runs REPETITIONS times (default 7), every time in a new process of this program
// started for it, the steps taking turns; the table gives the median with the least and the
// greatest run in brackets:
//   - File's read and decoding: LoadLines, then DecodeBlock;
//   - File's decoding alone: DecodeBlock on the store LoadLines filled;
//   - the set from File's lines: TObservationSet::Append(store.Lines) on the store LoadLines
//     filled, as when Explore opens on the list File loaded;
//   - the set from the file: LoadLines into a store of its own and the set from it, as when
//     Explore opens a list itself;
//   - following: 1,000 lines appended one at a time to the set of the whole list, the slowest.
// Peak memory is VmHWM of /proc/self/status after the step less before it.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/ObservationSet.h"
#include "bench/ObservationList.h"
#include "bench/PeakResident.h"
#include "bench/StepRuns.h"
#include "data/DecodeBlock.h"
#include "data/LoadLines.h"

namespace {

using kurlo::bench::PeakResidentKilobytes;
using Clock = kurlo::bench::TStepClock;
using kurlo::bench::MsSince;

// One run of a step in this process: prints "milliseconds peak-KiB count".
int RunStep(const std::string& step, const std::string& path) {
  kurlo::TLineStore store;
  double ms = 0;
  long before = 0, after = 0;
  std::size_t count = 0;
  if (step == "file") {
    before = PeakResidentKilobytes();
    const Clock::time_point start = Clock::now();
    const kurlo::TDataBlock block = kurlo::LoadLines(store, path);
    const kurlo::TObservationList list = kurlo::DecodeBlock(store, block);
    ms = MsSince(start);
    after = PeakResidentKilobytes();
    count = list.size();
  } else if (step == "decode") {
    const kurlo::TDataBlock block = kurlo::LoadLines(store, path);
    before = PeakResidentKilobytes();
    const Clock::time_point start = Clock::now();
    const kurlo::TObservationList list = kurlo::DecodeBlock(store, block);
    ms = MsSince(start);
    after = PeakResidentKilobytes();
    count = list.size();
  } else if (step == "store") {
    kurlo::LoadLines(store, path);
    before = PeakResidentKilobytes();
    const Clock::time_point start = Clock::now();
    kurlo::TObservationSet set;
    set.Append(store.Lines);
    ms = MsSince(start);
    after = PeakResidentKilobytes();
    count = set.Observations().size();
  } else if (step == "follow") {
    // The slowest of 1,000 lines appended one at a time to the set of the whole list, as a
    // followed file grows.
    kurlo::LoadLines(store, path);
    kurlo::TObservationSet set;
    set.Append(store.Lines);
    const std::u16string line = u"V1234Cyg 20261015063000 11.19V KTA";
    const std::u16string_view view = line;
    before = PeakResidentKilobytes();
    for (int i = 0; i < 1000; ++i) {
      const Clock::time_point start = Clock::now();
      set.Append(std::span(&view, 1));
      ms = std::max(ms, MsSince(start));
    }
    after = PeakResidentKilobytes();
    count = set.LinesFed();
  } else if (step == "reread") {
    before = PeakResidentKilobytes();
    const Clock::time_point start = Clock::now();
    kurlo::LoadLines(store, path);
    kurlo::TObservationSet set;
    set.Append(store.Lines);
    ms = MsSince(start);
    after = PeakResidentKilobytes();
    count = set.Observations().size();
  } else {
    std::fprintf(stderr, "unknown step %s\n", step.c_str());
    return 2;
  }
  std::printf("%.3f %ld %zu\n", ms, after - before, count);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc == 4 && std::strcmp(argv[1], "--step") == 0) return RunStep(argv[2], argv[3]);

  std::string path;
  fs::path folder;
  if (argc >= 2) {
    path = argv[1];
  } else {
    folder = kurlo::bench::TemporaryFolder("kurlo-set");
    if (folder.empty()) return 1;
    path = (folder / "1M.txt").string();
    kurlo::bench::WriteObservationList(path, 1'000'000, 20261014 + 1'000'000);
  }
  const int repetitions = argc >= 3 ? std::max(1, std::atoi(argv[2])) : 7;
  kurlo::bench::WarmPageCache(path);

  const std::pair<const char*, const char*> steps[] = {
      {"file", "File's read and decoding (LoadLines, DecodeBlock)"},
      {"decode", "File's decoding alone (DecodeBlock)"},
      {"store", "the set from File's lines (Append(store.Lines))"},
      {"reread", "the set from the file (LoadLines, then the set)"},
      {"follow", "one line appended to that set, the slowest of 1,000"},
  };
  std::vector<kurlo::bench::TStep> named;
  for (const auto& step : steps) named.push_back({step.first, path});
  const std::vector<std::vector<kurlo::bench::TStepRun>> runs = kurlo::bench::RunSteps(named, repetitions);
  if (runs.empty()) return 1;
  std::printf("| %s, %d fresh processes each | Time | Peak memory above before |\n",
              argc >= 2 ? path.c_str() : "1,000,000 lines", repetitions);
  std::printf("|---|---:|---:|\n");
  for (std::size_t s = 0; s < std::size(steps); ++s) {
    const kurlo::bench::TStepFigures f = kurlo::bench::Figures(runs[s]);
    const int decimals = f.MedianMs < 10 ? 2 : 0;
    std::printf("| %s | %.*f ms (%.*f–%.*f) | %.1f MB |\n", steps[s].second, decimals, f.MedianMs, decimals,
                f.LeastMs, decimals, f.GreatestMs, static_cast<double>(f.MedianPeakKb) * 1024 / 1e6);
  }
  if (!folder.empty()) fs::remove_all(folder);
  return 0;
}
