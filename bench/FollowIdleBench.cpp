// SPDX-License-Identifier: GPL-3.0-or-later
// The idle cost of following a list that does not change: the processor time (user and system)
// over a minute, as a share of one core, against the limit of 1 %.
//
//   kurlo_follow_idle_bench [SECONDS]                 the follow loop in this process: the file
//                                                     watch, its poll and the reader, on the
//                                                     benchmark's list of 100,000 observations
//   kurlo_follow_idle_bench SECONDS -- COMMAND...     a child process (for example
//                                                     kurlo --export OUT.png --follow FILE),
//                                                     measured from its /proc entry after it has
//                                                     settled for 3 s, then ended with SIGTERM
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QTimer>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/cli/FollowLoop.h"
#include "bench/ObservationList.h"

namespace {

using namespace kurlo;
using Clock = std::chrono::steady_clock;

double OwnSeconds() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// utime + stime of a process, from /proc/PID/stat.
double ChildSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; fields >> field && i <= 15; ++i)
    if (i == 14 || i == 15) ticks += std::stod(field);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

class TCountingSink : public TFollowSink {
public:
  void StartOver() override { Lines = 0; }
  void Append(std::span<const std::u16string_view> lines) override { Lines += lines.size(); }
  std::size_t Lines = 0;
};

void PrintRow(const char* what, double seconds, double busy) {
  const double share = 100.0 * busy / seconds;
  std::printf("| %s | %.0f s | %.3f s | %.3f %% | 1 %% | %s |\n", what, seconds, busy, share,
              share < 1.0 ? "yes" : "**no**");
}

int InProcess(int argc, char* argv[], double seconds) {
  QCoreApplication application(argc, argv);
  char folder[] = "/tmp/kurlo-idle-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  const std::string path = std::string(folder) + "/night.txt";
  bench::WriteObservationList(path, 100000, 20261014);
  TCountingSink sink;
  int renders = 0;
  TFollowLoop loop(QString::fromStdString(path), sink, [&] { ++renders; }, std::cerr);
  loop.Start();
  double start = 0;
  QTimer::singleShot(0, [&] { start = OwnSeconds(); });
  QTimer::singleShot(std::chrono::milliseconds(static_cast<long>(seconds * 1000)), &application,
                     &QCoreApplication::quit);
  const auto wallStart = Clock::now();
  QCoreApplication::exec();
  const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
  const double busy = OwnSeconds() - start;
  std::filesystem::remove_all(folder);
  PrintRow("follow loop, in process (watch, poll, reader)", wall, busy);
  return renders == 1 && sink.Lines > 100000 ? 0 : 1;
}

int Child(char* command[], double seconds) {
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(command[0], command);
    _exit(127);
  }
  std::this_thread::sleep_for(std::chrono::seconds(3));  // start-up and the first picture
  const double before = ChildSeconds(pid);
  const auto wallStart = Clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long>(seconds * 1000)));
  const double busy = ChildSeconds(pid) - before;
  const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  const std::string what = std::string("child: ") + command[0];
  PrintRow(what.c_str(), wall, busy);
  std::printf("Exit status after SIGTERM: %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
  std::printf("| Following an unchanging list | Wall time | Processor time | Share of one core | Limit | Met |\n");
  std::printf("|---|---:|---:|---:|---:|---|\n");
  if (argc > 3 && std::strcmp(argv[2], "--") == 0) return Child(argv + 3, seconds);
  return InProcess(argc, argv, seconds);
}
