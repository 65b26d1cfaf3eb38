#include "bench/CoreBench.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/DecodeBlock.h"
#include "data/LoadLines.h"
#include "platform/runtime/RasterCanvas.h"
#include "plot/PlotScale.h"
#include "plot/RenderLightCurve.h"

namespace kurlo::bench {

namespace {

constexpr int PlotWidth = 722;
constexpr int PlotHeight = 472;

// The least any reader must do: the whole file into memory, then its LFs counted.
std::size_t ReadAndCountLineEnds(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + path);
  struct stat info;
  ::fstat(fd, &info);
  const auto size = static_cast<std::size_t>(info.st_size);
  auto bytes = std::make_unique_for_overwrite<char[]>(size);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, bytes.get() + done, size - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return static_cast<std::size_t>(std::count(bytes.get(), bytes.get() + done, '\n'));
}

void Floor(benchmark::State& state, const TBenchFile* file) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadAndCountLineEnds(file->Path));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file->Bytes));
}

void LoadLinesBench(benchmark::State& state, const TBenchFile* file) {
  TLineStore store;
  for (auto _ : state) benchmark::DoNotOptimize(LoadLines(store, file->Path));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file->Bytes));
}

void DecodeBlockBench(benchmark::State& state, const TBenchFile* file) {
  TLineStore store;
  const TDataBlock block = LoadLines(store, file->Path);
  for (auto _ : state) {
    TObservationList list = DecodeBlock(store, block);
    benchmark::DoNotOptimize(list.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * file->Observations));
}

void ScaleAndRender(benchmark::State& state, const TBenchFile* file) {
  TLineStore store;
  const TObservationList list = DecodeBlock(store, LoadLines(store, file->Path));
  for (auto _ : state) {
    TPlotScale scale = ComputeScale(list, u'.');
    TRasterCanvas canvas(PlotWidth, PlotHeight);
    RenderLightCurve(canvas, list, scale);
    benchmark::DoNotOptimize(canvas.Pixels().data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * file->Observations));
}

// What File does between the dialog and the screen, on a store that lives across loads as the
// program's does.
void FilePipeline(benchmark::State& state, const TBenchFile* file) {
  TLineStore store;
  for (auto _ : state) {
    const TDataBlock block = LoadLines(store, file->Path);
    const TObservationList list = DecodeBlock(store, block);
    TPlotScale scale = ComputeScale(list, u'.');
    TRasterCanvas canvas(PlotWidth, PlotHeight);
    RenderLightCurve(canvas, list, scale);
    benchmark::DoNotOptimize(canvas.Pixels().data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file->Bytes));
}

}  // namespace

void RegisterCoreBenchmarks(const std::vector<TBenchFile>& files) {
  const std::pair<const char*, void (*)(benchmark::State&, const TBenchFile*)> benchmarks[] = {
      {"Floor", Floor},
      {"LoadLines", LoadLinesBench},
      {"DecodeBlock", DecodeBlockBench},
      {"ScaleAndRender", ScaleAndRender},
      {"FilePipeline", FilePipeline},
  };
  for (const TBenchFile& file : files)
    for (auto [name, function] : benchmarks)
      benchmark::RegisterBenchmark((std::string(name) + "/" + file.Label).c_str(), function, &file)
          ->UseRealTime()
          ->Unit(benchmark::kMillisecond);
}

}  // namespace kurlo::bench
