// The closing table of a benchmark run, in Markdown: the medians per list, then each target of
// the issue with its measured ratio.
#pragma once

#include <ostream>
#include <vector>

#include "bench/BenchFiles.h"
#include "bench/Medians.h"

namespace kurlo::bench {

void PrintTable(std::ostream& out, const TMedianReporter& medians, const std::vector<TBenchFile>& files);

}  // namespace kurlo::bench
