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
// ratio of the medians and the median of the rounds' own ratios, and the load average before and
// after.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "bench/ChildProcess.h"
#include "bench/ObservationList.h"
#include "bench/StepRuns.h"

namespace {

using TClock = std::chrono::steady_clock;

double Seconds(const std::string& program, const std::vector<std::string>& arguments) {
  const auto start = TClock::now();
  kurlo::bench::TChildProcess child(program, arguments);
  child.Wait();
  return std::chrono::duration<double>(TClock::now() - start).count();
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
};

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
        double render = 0, exported = 0;
        if (round % 2 == 0) {
          render = Seconds(programs[p], {"--render", out, list});
          exported = Seconds(programs[p], {"--export", out, list});
        } else {
          exported = Seconds(programs[p], {"--export", out, list});
          render = Seconds(programs[p], {"--render", out, list});
        }
        figures[p].Render.push_back(render);
        figures[p].Export.push_back(exported);
        figures[p].Ratio.push_back(exported / render);
      }

    std::printf("%llu lines, %d rounds, each command a fresh process; load average %s before, %s after\n",
                static_cast<unsigned long long>(lines), runs, loadBefore.c_str(), LoadAverage().c_str());
    for (std::size_t p = 0; p < programs.size(); ++p) {
      const TRuns& f = figures[p];
      std::printf("%s\n", programs[p].c_str());
      std::printf("  --render  median %6.0f ms  (%.0f–%.0f)\n", Median(f.Render) * 1000,
                  *std::min_element(f.Render.begin(), f.Render.end()) * 1000,
                  *std::max_element(f.Render.begin(), f.Render.end()) * 1000);
      std::printf("  --export  median %6.0f ms  (%.0f–%.0f)\n", Median(f.Export) * 1000,
                  *std::min_element(f.Export.begin(), f.Export.end()) * 1000,
                  *std::max_element(f.Export.begin(), f.Export.end()) * 1000);
      std::printf("  --export / --render: %.2f × (medians), %.2f × (median of the rounds' ratios)\n",
                  Median(f.Export) / Median(f.Render), Median(f.Ratio));
    }
    std::filesystem::remove_all(folder);
  } catch (const std::exception& e) {
    std::cerr << "kurlo_export_bench: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
