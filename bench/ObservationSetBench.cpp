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
//   - following: 1,000 lines appended one at a time to the set of the whole list, the slowest;
//   - the set from File's lines of the same list with every magnitude made bad ("<11.19V"): no
//     line shown, each kept with its reason.
// Peak memory is VmHWM of /proc/self/status after the step less before it.
//
//   kurlo_set_bench --season [REPETITIONS]
//   kurlo_set_bench --write-season FOLDER   (FOLDER/nights/night-NNN.txt and FOLDER/400k.txt, for a profiler)
//
// A season against one long list: 200 nights of 2,000 lines each, one file a night (the dates
// one day apart), read into one set as Explore reads several files, against one list of
// 400,000 lines read the same way (LoadLines, then the set).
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
  } else if (step == "season") {
    // path: the folder of night-NNN.txt
    std::vector<std::string> nights;
    for (const auto& entry : std::filesystem::directory_iterator(path)) nights.push_back(entry.path().string());
    std::sort(nights.begin(), nights.end());
    before = PeakResidentKilobytes();
    const Clock::time_point start = Clock::now();
    kurlo::TObservationSet set;
    for (std::size_t n = 0; n < nights.size(); ++n) {
      kurlo::TLineStore night;
      kurlo::LoadLines(night, nights[n]);
      const std::size_t list = n == 0 ? 0 : set.AddList(std::u16string(u"night"));
      set.Append(list, night.Lines);
    }
    count = set.Observations().size();  // the merge, made on this first look
    ms = MsSince(start);
    after = PeakResidentKilobytes();
    count = set.Observations().size();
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

// The list with a '<' before every observation's magnitude (the third field), so that no line of
// its block decodes.
void WriteBadMagnitudes(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary);
  std::string line;
  bool block = false;
  while (std::getline(in, line)) {
    if (line.rfind("------", 0) == 0) block = false;
    if (block) {
      std::size_t pos = 0;
      for (int field = 0; field < 2; ++field) {
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t' && line[pos] != ',') ++pos;
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == ',')) ++pos;
      }
      line.insert(pos, 1, '<');
    }
    if (line.rfind("---- V", 0) == 0) block = true;
    out << line << '\n';
  }
}

}  // namespace

// The season's 200 nights in folder/nights and its one list of 400,000 lines, folder/400k.txt.
void WriteSeason(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  const fs::path nights = folder / "nights";
  fs::create_directories(nights);
  for (int n = 0; n < 200; ++n) {
    std::string bytes = kurlo::bench::ObservationList(2000, static_cast<std::uint64_t>(n) + 1);
    const std::chrono::year_month_day day{std::chrono::sys_days{std::chrono::year{2026} / 10 / 14} + std::chrono::days{n}};
    char date[16];
    std::snprintf(date, sizeof date, "%04d%02u%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
    std::string dated;
    dated.reserve(bytes.size());
    std::size_t from = 0;
    for (std::size_t at = bytes.find("20261014"); at != std::string::npos; at = bytes.find("20261014", from)) {
      dated.append(bytes, from, at - from);
      dated.append(date, 8);
      from = at + 8;
    }
    dated.append(bytes, from, std::string::npos);
    bytes.swap(dated);
    char name[32];
    std::snprintf(name, sizeof name, "night-%03d.txt", n + 1);
    std::ofstream((nights / name).string(), std::ios::binary) << bytes;
  }
  kurlo::bench::WriteObservationList((folder / "400k.txt").string(), 400'000, 7);
}

// The season's nights and the long list beside them, each step REPETITIONS times in fresh processes.
int Season(int repetitions) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("kurlo-season-" + std::to_string(::getpid()));
  WriteSeason(folder);
  const fs::path nights = folder / "nights";
  const std::string list = (folder / "400k.txt").string();
  const std::vector<std::vector<kurlo::bench::TStepRun>> runs =
      kurlo::bench::RunSteps({{"season", nights.string()}, {"reread", list}}, repetitions);
  if (runs.empty()) return 1;
  const kurlo::bench::TStepFigures season = kurlo::bench::Figures(runs[0]), single = kurlo::bench::Figures(runs[1]);
  std::printf("| %d fresh processes each | Time | Peak memory above before |\n|---|---:|---:|\n", repetitions);
  std::printf("| 200 nights x 2,000 lines, 200 files, into one set | %.0f ms | %.1f MB |\n", season.MedianMs,
              static_cast<double>(season.MedianPeakKb) * 1024 / 1e6);
  std::printf("| one list of 400,000 lines, into a set | %.0f ms | %.1f MB |\n", single.MedianMs,
              static_cast<double>(single.MedianPeakKb) * 1024 / 1e6);
  std::printf("The season against the one list: %.2fx the time\n", season.MedianMs / single.MedianMs);
  fs::remove_all(folder);
  return 0;
}

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc == 4 && std::strcmp(argv[1], "--step") == 0) return RunStep(argv[2], argv[3]);
  if (argc == 3 && std::strcmp(argv[1], "--write-season") == 0) {
    WriteSeason(argv[2]);
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--season") == 0)
    return Season(argc >= 3 ? std::max(1, std::atoi(argv[2])) : 7);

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
  const fs::path badFolder = kurlo::bench::TemporaryFolder("kurlo-bad");
  if (badFolder.empty()) return 1;
  const std::string badPath = (badFolder / "bad.txt").string();
  WriteBadMagnitudes(path, badPath);
  kurlo::bench::WarmPageCache(path);
  kurlo::bench::WarmPageCache(badPath);

  const std::pair<const char*, const char*> steps[] = {
      {"file", "File's read and decoding (LoadLines, DecodeBlock)"},
      {"decode", "File's decoding alone (DecodeBlock)"},
      {"store", "the set from File's lines (Append(store.Lines))"},
      {"reread", "the set from the file (LoadLines, then the set)"},
      {"follow", "one line appended to that set, the slowest of 1,000"},
      {"store", "the set from File's lines, every magnitude bad"},
  };
  // The last step reads the list whose every line is bad.
  std::vector<kurlo::bench::TStep> named;
  for (std::size_t s = 0; s < std::size(steps); ++s)
    named.push_back({steps[s].first, s + 1 == std::size(steps) ? badPath : path});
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
  const kurlo::bench::TStepFigures good = kurlo::bench::Figures(runs[2]);
  const kurlo::bench::TStepFigures bad = kurlo::bench::Figures(runs[std::size(steps) - 1]);
  std::printf("Every line bad against every line good: %.2fx the time (target <= 2x), %.2fx the memory (target <= 1.3x)\n",
              bad.MedianMs / good.MedianMs, static_cast<double>(bad.MedianPeakKb) / static_cast<double>(good.MedianPeakKb));
  fs::remove_all(badFolder);
  if (!folder.empty()) fs::remove_all(folder);
  return 0;
}
