// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks that time each step in a fresh process of their own: the child is the benchmark
// itself, started as "SELF --step STEP PATH", and prints "milliseconds peak-KiB count"; the
// parent runs the steps in turn, REPETITIONS times, and reports each step's median with its
// least and its greatest run.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace kurlo::bench {

using TStepClock = std::chrono::steady_clock;

// Milliseconds from start to now.
double MsSince(TStepClock::time_point start);

struct TStepRun {
  double Ms = 0;
  long PeakKb = 0;
  std::size_t Count = 0;
};

struct TStep {
  std::string Name;  // as --step takes it
  std::string Path;
};

// Every step's runs, in the order of steps: the steps take turns, each run a new process.
// Empty when a run failed (said on the standard error).
std::vector<std::vector<TStepRun>> RunSteps(const std::vector<TStep>& steps, int repetitions);

struct TStepFigures {
  double MedianMs = 0, LeastMs = 0, GreatestMs = 0;
  long MedianPeakKb = 0;
};

TStepFigures Figures(const std::vector<TStepRun>& runs);

// A new folder prefix-XXXXXX under $TMPDIR (or /tmp); empty when it cannot be made (said on the
// standard error).
std::filesystem::path TemporaryFolder(const std::string& prefix);

// The file read whole once, so that every run finds it in the page cache.
void WarmPageCache(const std::string& path);

}  // namespace kurlo::bench
