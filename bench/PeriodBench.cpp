// SPDX-License-Identifier: GPL-3.0-or-later
// The period search as a user meets it, against its targets:
//   - 3,000 points × 1,000,000 frequencies (f from 0.1 to 10 per day) in process and as
//     kurlo --period in a process of its own: ≤ 100 ms wall on 8 cores, with every power within
//     1e−9 of the direct sum (checked here on 2,000 frequencies);
//   - 10,000 stars of 100 points, 10,000 frequencies each, as kurlo --period --each: ≤ 10 s.
// Medians of the repetitions. bench/periodogram-peer.py times the approximate method of a
// reference library on the same problem.
//
// Built with the benchmarks (KURLO_BENCH=ON): build/bench/bench/kurlo_period_bench.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "analysis/LombScargle.h"
#include "platform/runtime/AllCores.h"

namespace {

using namespace kurlo;
using TClock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A star of `count` observations at random times over `days`, a sinusoid of 0.1 mag and
// 0.05 mag of scatter; times on whole seconds, as a list writes them.
TPeriodSeries Star(std::size_t count, double days, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> when(0, days);
  std::normal_distribution<double> scatter(0, 0.05);
  TPeriodSeries series;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = 2461000.5 + std::round(when(random) * 86400) / 86400;
    series.Time.push_back(t);
    series.Magnitude.push_back(12 + 0.1 * std::sin(2 * std::numbers::pi * t / 0.3712) + scatter(random));
  }
  std::sort(series.Time.begin(), series.Time.end());
  return series;
}

void WriteList(const std::filesystem::path& path, const TPeriodSeries& series) {
  std::ofstream out(path);
  out << "---- V\n";
  char line[96];
  for (std::size_t i = 0; i < series.Size(); ++i) {
    const auto seconds = static_cast<std::time_t>(std::llround((series.Time[i] - 2440587.5) * 86400));
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    std::snprintf(line, sizeof line, "Star %04d%02d%02d%02d%02d%02d %.3fV KTA\n", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, series.Magnitude[i]);
    out << line;
  }
  out << "------\n";
}

double RunMs(const std::string& command) {
  const auto start = TClock::now();
  const int status = std::system(command.c_str());
  const double ms = std::chrono::duration<double, std::milli>(TClock::now() - start).count();
  if (status != 0) std::fprintf(stderr, "failed (%d): %s\n", status, command.substr(0, 200).c_str());
  return ms;
}

}  // namespace

int main() {
  std::printf("cores: %u\n", CoreCount());
  // In process.
  const TPeriodSeries star = Star(3000, 1000, 1);
  const TLombScargle search(star, false);
  TFrequencyGrid grid{0.1, 9.9 / 999'999, 1'000'000, star.Time.back() - star.Time.front()};
  std::vector<double> times, power;
  for (int i = 0; i < 9; ++i) {
    const auto start = TClock::now();
    power = search.Power(grid);
    times.push_back(std::chrono::duration<double, std::milli>(TClock::now() - start).count());
  }
  double worst = 0;
  for (std::size_t i = 0; i < 2000; ++i) {
    const std::size_t k = i * 499 + 7;
    worst = std::max(worst, std::abs(power[k] - search.Fit(grid.At(k)).Power));
  }
  std::printf("%-58s %9.1f ms  (target 100 ms; largest difference from the direct sum %.1e)\n",
              "3,000 points x 1,000,000 frequencies, in process", Median(times), worst);

  // Whole processes.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kurlo-period-bench";
  std::filesystem::create_directories(folder);
  WriteList(folder / "star.txt", star);
  const std::string program = KURLO_PROGRAM;
  times.clear();
  for (int i = 0; i < 5; ++i)
    times.push_back(RunMs(program + " --period --frequencies 1000000 --min-period 0.1 --max-period 10 " +
                          (folder / "star.txt").string() + " > /dev/null"));
  std::printf("%-58s %9.1f ms  (target 100 ms)\n", "kurlo --period, 3,000 points x 1,000,000 frequencies", Median(times));

  // Names relative to the folder: one argument of sh -c holds at most 128 KiB.
  std::string each = "cd " + (folder / "stars").string() + " && " + program +
                     " --period --each --frequencies 10000 --min-period 0.05 --max-period 10";
  std::filesystem::create_directories(folder / "stars");
  for (int i = 0; i < 10'000; ++i) {
    const std::filesystem::path path = folder / "stars" / ("s" + std::to_string(i) + ".txt");
    if (!std::filesystem::exists(path)) WriteList(path, Star(100, 60, 100 + static_cast<std::uint64_t>(i)));
    each += ' ' + path.filename().string();
  }
  times.clear();
  for (int i = 0; i < 3; ++i) times.push_back(RunMs(each + " > /dev/null"));
  std::printf("%-58s %9.1f ms  (target 10,000 ms)\n", "kurlo --period --each, 10,000 stars x 100 points x 10,000 f",
              Median(times));
  return 0;
}
