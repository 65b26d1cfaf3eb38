// The benchmarks of the core on each list: the floor (the file's bytes read into memory and
// their line ends counted), LoadLines, DecodeBlock, ComputeScale + RenderLightCurve, and the
// whole File pipeline from the path to the drawn raster.
#pragma once

#include <vector>

#include "bench/BenchFiles.h"

namespace kurlo::bench {

void RegisterCoreBenchmarks(const std::vector<TBenchFile>& files);

}  // namespace kurlo::bench
