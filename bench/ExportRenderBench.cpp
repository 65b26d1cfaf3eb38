// SPDX-License-Identifier: GPL-3.0-or-later
// kurlo --export of a list against kurlo --render of the same list, each a whole fresh process,
// as a user meets them:
//
//   kurlo_export_bench [RUNS [LINES [PROGRAM…]]]
//
// writes the benchmark list of LINES observations (1,000,000 unless given), reads it once so
// that it is in the page cache, then runs `PROGRAM --render OUT.png LIST` and `PROGRAM --export
// OUT.png LIST` RUNS times (15 unless given), taking turns: the render first in odd rounds, the
// export first in even ones. With several programs (two builds, before and after a change) each
// round runs every program's pair, so that all of them meet the same moments of the machine.
// Prints, per program, each command's median wall time with the least and the greatest run, the
// ratio of the medians and the median of the rounds' own ratios, the same for the processor time
// of each process (user and system, of both its threads; less swayed by a busy machine than the
// wall time), and the load average before and after.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "bench/ChildProcess.h"
#include "bench/ObservationList.h"
#include "bench/StepRuns.h"

namespace {

using TClock = std::chrono::steady_clock;

// The processor time of the children ended and waited for so far.
double ChildrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct TRun {
  double Wall = 0, Cpu = 0;
};

TRun Run(const std::string& program, const std::vector<std::string>& arguments) {
  const double cpu = ChildrenCpuSeconds();
  const auto start = TClock::now();
  kurlo::bench::TChildProcess child(program, arguments);
  child.Wait();
  return {std::chrono::duration<double>(TClock::now() - start).count(), ChildrenCpuSeconds() - cpu};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five;
  in >> one >> five;
  return one + " (5 min " + five + ")";
}

struct TRuns {
  std::vector<double> Render, Export, Ratio;
  std::vector<double> RenderCpu, ExportCpu, CpuRatio;
};

void PrintFigures(const char* what, const std::vector<double>& render, const std::vector<double>& exported,
                  const std::vector<double>& ratios) {
  std::printf("  %s\n", what);
  std::printf("    --render  median %6.0f ms  (%.0f–%.0f)\n", Median(render) * 1000,
              *std::min_element(render.begin(), render.end()) * 1000, *std::max_element(render.begin(), render.end()) * 1000);
  std::printf("    --export  median %6.0f ms  (%.0f–%.0f)\n", Median(exported) * 1000,
              *std::min_element(exported.begin(), exported.end()) * 1000,
              *std::max_element(exported.begin(), exported.end()) * 1000);
  std::printf("    --export / --render: %.2f × (medians), %.2f × (median of the rounds' ratios)\n",
              Median(exported) / Median(render), Median(ratios));
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const int runs = argc > 1 ? std::stoi(argv[1]) : 15;
    const std::uint64_t lines = argc > 2 ? std::stoull(argv[2]) : 1000000;
    std::vector<std::string> programs;
    for (int i = 3; i < argc; ++i) programs.push_back(argv[i]);
    if (programs.empty()) programs.push_back(KURLO_PROGRAM);
    if (runs < 1) throw std::invalid_argument("RUNS must be at least 1");

    const std::filesystem::path folder = kurlo::bench::TemporaryFolder("kurlo-export-bench");
    if (folder.empty()) return 1;
    const std::string list = (folder / "list.txt").string();
    const std::string out = (folder / "out.png").string();
    kurlo::bench::WriteObservationList(list, lines, 1);
    kurlo::bench::WarmPageCache(list);

    const std::string loadBefore = LoadAverage();
    std::vector<TRuns> figures(programs.size());
    for (int round = 0; round < runs; ++round)
      for (std::size_t p = 0; p < programs.size(); ++p) {
        TRun render, exported;
        if (round % 2 == 0) {
          render = Run(programs[p], {"--render", out, list});
          exported = Run(programs[p], {"--export", out, list});
        } else {
          exported = Run(programs[p], {"--export", out, list});
          render = Run(programs[p], {"--render", out, list});
        }
        TRuns& f = figures[p];
        f.Render.push_back(render.Wall);
        f.Export.push_back(exported.Wall);
        f.Ratio.push_back(exported.Wall / render.Wall);
        f.RenderCpu.push_back(render.Cpu);
        f.ExportCpu.push_back(exported.Cpu);
        f.CpuRatio.push_back(exported.Cpu / render.Cpu);
      }

    std::printf("%llu lines, %d rounds, each command a fresh process; load average %s before, %s after\n",
                static_cast<unsigned long long>(lines), runs, loadBefore.c_str(), LoadAverage().c_str());
    for (std::size_t p = 0; p < programs.size(); ++p) {
      const TRuns& f = figures[p];
      std::printf("%s\n", programs[p].c_str());
      PrintFigures("wall time, process start to end", f.Render, f.Export, f.Ratio);
      PrintFigures("processor time, user and system", f.RenderCpu, f.ExportCpu, f.CpuRatio);
    }
    std::filesystem::remove_all(folder);
  } catch (const std::exception& e) {
    std::cerr << "kurlo_export_bench: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
