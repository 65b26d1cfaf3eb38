// The benchmarks of the window: Data into Memo2 of a real TForm3 (offscreen) and how quickly the
// window answers right after; start-up of the program against a bare Qt window (a program of
// its own, linked against Qt Widgets only), each in a process of its own; and the peak memory of a File load above the idle window's.
// The Qt application must exist before these benchmarks run.
#pragma once

#include <string>
#include <vector>

#include "bench/BenchFiles.h"

namespace kurlo::bench {

// probePath: kurlo_startup_probe; bareWindowPath: kurlo_bare_window.
void RegisterAppBenchmarks(const std::vector<TBenchFile>& files, const std::string& probePath,
                           const std::string& bareWindowPath);

}  // namespace kurlo::bench
