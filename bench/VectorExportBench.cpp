// SPDX-License-Identifier: GPL-3.0-or-later
// kurlo --export of a list of many observations to SVG and to PDF, each in a process of its
// own: the seconds and the peak resident memory of that process (wait4's ru_maxrss). The SVG's
// markers are streamed, so its memory is the list's and the view's, whatever the picture's
// size; target: 10,000,000 observations within 1.5 GB. A PDF that would not fit the memory is
// refused before it is drawn (exit 1 and why), which is reported as such.
//
// Usage: kurlo_vector_export_bench [OBSERVATIONS]   (10,000,000 unless given)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/ObservationList.h"

namespace {

struct TRun {
  int Exit = -1;
  double Seconds = 0;
  long PeakKb = 0;
};

TRun Run(const std::vector<std::string>& arguments) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  TRun run;
  run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.PeakKb = usage.ru_maxrss;
  return run;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::uint64_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10'000'000;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kurlo-vector-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string list = (folder / "list.txt").string();
  const std::uint64_t bytes = kurlo::bench::WriteObservationList(list, count, 1);
  std::printf("%llu observations, a list of %.1f MB\n", static_cast<unsigned long long>(count), bytes / 1e6);
  for (const char* name : {"out.svg", "out.pdf"}) {
    const std::string out = (folder / name).string();
    const TRun run = Run({KURLO_PROGRAM, "--export", out, list});
    const double gb = run.PeakKb * 1024.0 / 1e9;
    std::error_code ignored;
    const auto size = std::filesystem::file_size(out, ignored);
    if (run.Exit == 0)
      std::printf("  --export %s  %7.1f s  peak %5.2f GB  file %7.1f MB%s\n", name, run.Seconds, gb,
                  static_cast<double>(size) / 1e6,
                  std::string(name) == "out.svg" ? (gb <= 1.5 ? "   (target <= 1.5 GB: met)" : "   (target <= 1.5 GB: MISSED)") : "");
    else
      std::printf("  --export %s  refused after %.1f s, peak %.2f GB (exit %d)\n", name, run.Seconds, gb, run.Exit);
  }
  std::filesystem::remove_all(folder);
  return 0;
}
