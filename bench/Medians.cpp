#include "bench/Medians.h"

namespace kurlo::bench {

namespace {

TMedian FromRun(const benchmark::BenchmarkReporter::Run& run) {
  TMedian median;
  median.Seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
  for (const auto& [name, counter] : run.counters) median.Counters[name] = counter.value;
  return median;
}

}  // namespace

void TMedianReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    const std::string& name = run.run_name.function_name;
    // With repetitions the median aggregate decides; a single repetition stands for itself.
    if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
      Medians_[name] = FromRun(run);
    else if (run.run_type == Run::RT_Iteration && run.repetitions <= 1)
      Medians_[name] = FromRun(run);
  }
  ConsoleReporter::ReportRuns(runs);
}

const TMedian* TMedianReporter::Find(const std::string& name) const {
  const auto it = Medians_.find(name);
  return it == Medians_.end() ? nullptr : &it->second;
}

}  // namespace kurlo::bench
