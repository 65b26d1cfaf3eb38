// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/StepRuns.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace kurlo::bench {

namespace {

bool RunChild(const std::string& self, const TStep& step, TStepRun& run) {
  const std::string command = "'" + self + "' --step " + step.Name + " '" + step.Path + "'";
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

double MsSince(TStepClock::time_point start) {
  return std::chrono::duration<double, std::milli>(TStepClock::now() - start).count();
}

std::vector<std::vector<TStepRun>> RunSteps(const std::vector<TStep>& steps, int repetitions) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::vector<std::vector<TStepRun>> runs(steps.size());
  for (int r = 0; r < repetitions; ++r)
    for (std::size_t s = 0; s < steps.size(); ++s) {
      TStepRun run;
      if (!RunChild(self, steps[s], run)) {
        std::fprintf(stderr, "the step %s failed\n", steps[s].Name.c_str());
        return {};
      }
      runs[s].push_back(run);
    }
  return runs;
}

TStepFigures Figures(const std::vector<TStepRun>& runs) {
  std::vector<double> ms;
  std::vector<long> kb;
  for (const TStepRun& run : runs) {
    ms.push_back(run.Ms);
    kb.push_back(run.PeakKb);
  }
  return {Median(ms), *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()), Median(kb)};
}

std::filesystem::path TemporaryFolder(const std::string& prefix) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    return {};
  }
  return pattern;
}

void WarmPageCache(const std::string& path) {
  std::ifstream warm(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(warm)), std::istreambuf_iterator<char>());
}

}  // namespace kurlo::bench
