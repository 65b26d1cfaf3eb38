// SPDX-License-Identifier: GPL-3.0-or-later
// Reading an AAVSO download of 1,000,000 rows (ReadObservationFile), against File's load of the
// list format's 1,000,000 lines (LoadLines, then DecodeBlock), each run in a fresh process.
//
//   kurlo_readers_bench [REPETITIONS]
//   kurlo_readers_bench --write FOLDER    (both files, 1M-aavso.csv and 1M.txt, for a profiler)
//   kurlo_readers_bench --step aavso|list PATH
//
// Both files are written to a temporary folder (bench/AavsoDownload.h, bench/ObservationList.h)
// and read once first, so that every run finds them in the page cache. Each step runs
// REPETITIONS times (default 7), the steps taking turns; the table gives the median time with
// the least and the greatest run in brackets, and the peak memory (VmHWM after the step less
// before it) beside the memory File's rule asks of the system for a list of the download's size
// (TLineList::MemoryBound).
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

#include "bench/AavsoDownload.h"
#include "bench/ObservationList.h"
#include "bench/PeakResident.h"
#include "data/DecodeBlock.h"
#include "data/LoadLines.h"
#include "data/ReadObservationFile.h"

namespace {

using kurlo::bench::PeakResidentKilobytes;
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

int RunStep(const std::string& step, const std::string& path) {
  // What each step reads lives on past the clock: freeing it is not part of reading it.
  kurlo::TLineStore store;
  kurlo::TObservationList list;
  kurlo::TFormatRead read;
  const long before = PeakResidentKilobytes();
  const Clock::time_point start = Clock::now();
  std::size_t count = 0;
  if (step == "list") {
    const kurlo::TDataBlock block = kurlo::LoadLines(store, path);
    list = kurlo::DecodeBlock(store, block);
    count = list.size();
  } else if (step == "aavso") {
    read = kurlo::ReadObservationFile(path, nullptr);
    if (read.Format != kurlo::TFileFormat::AavsoDownload || !read.Faults.empty()) return 1;
    count = read.Records.size();
  } else {
    return 2;
  }
  const double ms = Since(start);
  std::printf("%.3f %ld %zu\n", ms, PeakResidentKilobytes() - before, count);
  return 0;
}

struct TRun {
  double Ms = 0;
  long PeakKb = 0;
  std::size_t Count = 0;
};

bool RunChild(const std::string& self, const std::string& step, const std::string& path, TRun& run) {
  const std::string command = "'" + self + "' --step " + step + " '" + path + "'";
  std::FILE* child = ::popen(command.c_str(), "r");
  if (!child) return false;
  const bool read = std::fscanf(child, "%lf %ld %zu", &run.Ms, &run.PeakKb, &run.Count) == 3;
  return ::pclose(child) == 0 && read;
}

template <class T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc == 4 && std::strcmp(argv[1], "--step") == 0) return RunStep(argv[2], argv[3]);
  if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
    kurlo::bench::WriteAavsoDownload((fs::path(argv[2]) / "1M-aavso.csv").string(), 1'000'000, 20261014);
    kurlo::bench::WriteObservationList((fs::path(argv[2]) / "1M.txt").string(), 1'000'000, 20261014 + 1'000'000);
    return 0;
  }
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const int repetitions = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 7;
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kurlo-readers-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path folder = pattern;
  const std::string list = (folder / "1M.txt").string();
  const std::string download = (folder / "1M-aavso.csv").string();
  const std::uint64_t listBytes = kurlo::bench::WriteObservationList(list, 1'000'000, 20261014 + 1'000'000);
  const std::uint64_t downloadBytes = kurlo::bench::WriteAavsoDownload(download, 1'000'000, 20261014);
  for (const std::string& path : {list, download}) {
    std::ifstream warm(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(warm)), std::istreambuf_iterator<char>());
  }
  const struct {
    const char* Step;
    const char* What;
    const std::string* Path;
    std::uint64_t Bytes;
  } steps[] = {{"list", "File's load of the list (LoadLines, DecodeBlock)", &list, listBytes},
               {"aavso", "the AAVSO download (ReadObservationFile)", &download, downloadBytes}};
  std::vector<std::vector<TRun>> runs(std::size(steps));
  for (int r = 0; r < repetitions; ++r)
    for (std::size_t s = 0; s < std::size(steps); ++s) {
      TRun run;
      if (!RunChild(self, steps[s].Step, *steps[s].Path, run)) {
        std::fprintf(stderr, "the step %s failed\n", steps[s].Step);
        return 1;
      }
      runs[s].push_back(run);
    }
  std::printf("| 1,000,000 rows, %d fresh processes each | File size | Time | Peak memory above before | File's rule for this size |\n",
              repetitions);
  std::printf("|---|---:|---:|---:|---:|\n");
  std::vector<double> medians;
  for (std::size_t s = 0; s < std::size(steps); ++s) {
    std::vector<double> ms;
    std::vector<long> kb;
    for (const TRun& run : runs[s]) {
      ms.push_back(run.Ms);
      kb.push_back(run.PeakKb);
    }
    medians.push_back(Median(ms));
    std::printf("| %s | %.1f MB | %.0f ms (%.0f–%.0f) | %.1f MB | %.1f MB |\n", steps[s].What,
                static_cast<double>(steps[s].Bytes) / 1e6, Median(ms), *std::min_element(ms.begin(), ms.end()),
                *std::max_element(ms.begin(), ms.end()), static_cast<double>(Median(kb)) * 1024 / 1e6,
                static_cast<double>(kurlo::TLineList::MemoryBound(steps[s].Bytes)) / 1e6);
  }
  std::printf("\nThe download takes %.2f times the list's time (the target: at most 2).\n", medians[1] / medians[0]);
  fs::remove_all(folder);
  return 0;
}
