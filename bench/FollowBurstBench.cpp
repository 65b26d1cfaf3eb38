// SPDX-License-Identifier: GPL-3.0-or-later
// The peak memory of following a burst: a list that grows by SIZE at once, against File loading a
// list of SIZE, each in a fresh kurlo process (offscreen), read from its /proc/PID/status (VmHWM).
//
//   kurlo_follow_burst_bench [MIB [FOLDER [KURLO]]]
//       MIB: the burst and the list, 2048 unless given; FOLDER: where the lists go (default, or
//       "-": a fresh folder under $TMPDIR or /tmp, removed at the end); KURLO: the program (the
//       one built beside the benchmark unless given: another build, to compare)
//
// Rows:
//  - kurlo LIST: File loads a list of SIZE, a night that is over (its end marker at the end), the
//    reference; what File's memory rule allows for it (TLineList::MemoryBound against the memory
//    available) is printed above the table;
//  - kurlo --export OUT.png LIST: the picture of that list, once (wait4's peak of the process);
//  - kurlo --export OUT.png --follow SMALL, then SIZE appended at once to SMALL, a night still
//    being written (no end marker);
//  - kurlo --explore SMALL, then SIZE appended at once (the Explore window following);
//  - kurlo --explore LIST, then LIST replaced by the same lines and one more (a program that
//    writes its list anew, renamed into place): the Explore window reads it again from its start.
// A step is taken as done when the process has been asleep for 3 s, its processor time and memory
// unchanged. A case whose files do not fit the free disk space (with 1 GiB to spare) is skipped.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/LineStore.h"
#include "platform/runtime/MemoryBudget.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::uint64_t MiB = std::uint64_t{1} << 20;

// Observation lines from `second` on, one a second, until `bytes` are written.
std::uint64_t WriteObservations(std::FILE* out, std::uint64_t bytes, std::int64_t& second) {
  static const char* const bands[] = {"V", "B", "R", "I"};
  std::string piece;
  std::uint64_t written = 0;
  while (written < bytes) {
    piece.clear();
    while (piece.size() < MiB && written + piece.size() < bytes) {
      const time_t t = static_cast<time_t>(second);
      tm utc{};
      gmtime_r(&t, &utc);
      char line[96];
      const int n = std::snprintf(line, sizeof line, "V1234Cyg %04d%02d%02d%02d%02d%02d %d.%03d%s KTA\n",
                                  utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min,
                                  utc.tm_sec, 11 + static_cast<int>(second % 2), static_cast<int>(second % 1000),
                                  bands[second % 4]);
      piece.append(line, static_cast<std::size_t>(n));
      ++second;
    }
    if (std::fwrite(piece.data(), 1, piece.size(), out) != piece.size()) {
      std::perror("write");
      std::exit(1);
    }
    written += piece.size();
  }
  return written;
}

const char* const Heading = "Night of 2026-10-14\n---- V\n";
constexpr std::int64_t FirstSecond = 1791936000;  // 2026-10-14 00:00:00 UT

// A heading, the observations and, for a night that is over, the end marker.
std::uint64_t WriteList(const std::string& path, std::uint64_t bytes, std::int64_t& second, bool ended) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) {
    std::perror(path.c_str());
    std::exit(1);
  }
  std::fputs(Heading, out);
  std::uint64_t written = std::strlen(Heading) + WriteObservations(out, bytes, second);
  if (ended) written += static_cast<std::uint64_t>(std::fputs("------\n", out) >= 0 ? 7 : 0);
  std::fclose(out);
  return written;
}

// The process is stopped while the burst is written, so that it sees the burst whole at its next
// read, as it would a burst written faster than it reads.
void AppendBurst(pid_t pid, const std::string& path, std::uint64_t bytes, std::int64_t& second) {
  kill(pid, SIGSTOP);
  std::FILE* out = std::fopen(path.c_str(), "ab");
  WriteObservations(out, bytes, second);
  std::fclose(out);
  kill(pid, SIGCONT);
}

long StatusKb(pid_t pid, const char* key) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  const std::string prefix = std::string(key) + ":";
  while (std::getline(status, line))
    if (line.starts_with(prefix)) return std::stol(line.substr(prefix.size()));
  return -1;
}

// The process's state letter (R running, S sleeping, D waiting for the disk) and its processor
// time, from /proc/PID/stat.
double CpuSeconds(pid_t pid, char& state) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  state = '?';
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; fields >> field && i <= 15; ++i) {
    if (i == 3) state = field[0];
    if (i == 14 || i == 15) ticks += std::stod(field);
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool Alive(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) == 0;
}

// Waits until the process has been quiet for 3 s: asleep (not running, not waiting for the disk),
// its processor time and its memory unchanged; the seconds until it was.
double Settle(pid_t pid) {
  const auto start = Clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  char state = '?';
  double last = CpuSeconds(pid, state);
  long held = StatusKb(pid, "VmRSS");
  auto quietSince = Clock::now();
  while (Alive(pid)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const double now = CpuSeconds(pid, state);
    const long heldNow = StatusKb(pid, "VmRSS");
    if (now - last > 0.005 || state != 'S' || std::labs(heldNow - held) > 1024) quietSince = Clock::now();
    last = now;
    held = heldNow;
    if (Clock::now() - quietSince >= std::chrono::seconds(3)) break;
  }
  return std::chrono::duration<double>(quietSince - start).count();
}

const char* Program = KURLO_PROGRAM;

pid_t Start(const std::vector<std::string>& arguments, const std::string& config, const std::string& log) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    dup2(fd, 2);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(Program));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(Program, argv.data());
    _exit(127);
  }
  return pid;
}

void Stop(pid_t pid) {
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
}

// What kurlo told the user ("kurlo: …" lines; Qt's own notes left out).
std::string Log(const std::string& path) {
  std::ifstream in(path);
  std::string line, told;
  while (std::getline(in, line))
    if (line.starts_with("kurlo:")) told += (told.empty() ? "" : " ") + line;
  return told;
}

// The peak (VmHWM) and the memory held (VmRSS) of the process before a step and after it.
struct TMemory {
  long PeakKb = 0, HeldKb = 0;
  double Cpu = 0;  // processor seconds so far
};
TMemory Memory(pid_t pid) {
  char state;
  return {StatusKb(pid, "VmHWM"), StatusKb(pid, "VmRSS"), CpuSeconds(pid, state)};
}

void Row(const char* what, TMemory before, pid_t pid, double seconds, std::uint64_t size, const std::string& log) {
  const TMemory after = Memory(pid);
  std::printf("| %s | %.0f / %.0f MiB | %.0f MiB | %.2f× | %.0f MiB | %.1f s | %.1f s |%s%s\n", what,
              before.PeakKb / 1024.0, before.HeldKb / 1024.0, after.PeakKb / 1024.0,
              after.PeakKb * 1024.0 / static_cast<double>(size), after.HeldKb / 1024.0, seconds, after.Cpu - before.Cpu,
              log.empty() ? "" : " ", log.c_str());
  std::fflush(stdout);
}

bool Room(const std::string& folder, std::uint64_t bytes) {
  struct statvfs fs {};
  if (statvfs(folder.c_str(), &fs) != 0) return false;
  return static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize > bytes + 1024 * MiB;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::uint64_t size = (argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 2048) * MiB;
  std::string folder;
  bool removeFolder = false;
  if (argc > 3) Program = argv[3];
  if (argc > 2 && std::strcmp(argv[2], "-") != 0) {
    folder = argv[2];
  } else {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kurlo-burst-XXXXXX";
    if (!mkdtemp(pattern.data())) return 1;
    folder = pattern;
    removeFolder = true;
  }
  const std::string config = folder + "/config", log = folder + "/kurlo.log";
  std::filesystem::create_directories(config);
  const std::string list = folder + "/night.txt", small = folder + "/tonight.txt", picture = folder + "/tonight.png";

  const std::uint64_t available = kurlo::AvailableMemory();
  const std::uint64_t bound = kurlo::TLineList::MemoryBound(size);
  std::printf("Burst and list of %.0f MiB; File's memory rule: %.0f MiB for the list, %.0f MiB available, "
              "%.0f MiB may be taken\n\n",
              size / double(MiB), bound / double(MiB), available / double(MiB),
              (available - kurlo::MemoryMargin(available)) / double(MiB));
  std::printf("| Process | Peak / held before | Peak after | Peak / size | Held after | Time | Processor |\n"
              "|---|---:|---:|---:|---:|---:|---:|\n");

  int failures = 0;
  if (!Room(folder, size)) {
    std::printf("| File loads the list | skipped: the disk lacks room |\n");
  } else {
    std::int64_t second = FirstSecond;
    const std::uint64_t bytes = WriteList(list, size, second, true);
    {  // File loading the list
      const pid_t pid = Start({list}, config, log);
      const double seconds = Settle(pid);
      Row("`kurlo LIST`: File loads the list", TMemory{}, pid, seconds, bytes, Log(log));
      Stop(pid);
    }
    {  // kurlo --export of the list, once: what --follow holds for a list of that size
      const pid_t pid = Start({"--export", picture, list}, config, log);
      int status = 0;
      rusage usage{};
      const auto start = Clock::now();
      wait4(pid, &status, 0, &usage);
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
      std::printf("| `kurlo --export OUT.png LIST`: the picture of the list, once | | %.0f MiB | %.2f× | | %.1f s | %.1f s | %s\n",
                  usage.ru_maxrss / 1024.0, usage.ru_maxrss * 1024.0 / static_cast<double>(bytes), seconds, cpu,
                  Log(log).c_str());
      std::fflush(stdout);
    }
    if (Room(folder, bytes)) {  // the Explore window following it, the list written anew
      const pid_t pid = Start({"--explore", list}, config, log);
      Settle(pid);
      const TMemory before = Memory(pid);
      const std::string anew = list + ".new";
      kill(pid, SIGSTOP);
      std::filesystem::copy_file(list, anew, std::filesystem::copy_options::overwrite_existing);
      {
        std::FILE* out = std::fopen(anew.c_str(), "ab");
        WriteObservations(out, 1, second);
        std::fclose(out);
      }
      std::filesystem::rename(anew, list);  // while the process is stopped, as for a burst
      kill(pid, SIGCONT);
      const double seconds = Settle(pid);
      Row("`kurlo --explore LIST`, LIST written anew with a line more", before, pid, seconds, bytes,
          Log(log));
      if (!Alive(pid)) ++failures;
      Stop(pid);
    } else {
      std::printf("| The list written anew | skipped: the disk lacks room |\n");
    }
    std::filesystem::remove(list);
  }

  if (!Room(folder, size)) {
    std::printf("| The bursts | skipped: the disk lacks room |\n");
  } else {
    {  // kurlo --export --follow
      std::int64_t second = FirstSecond;
      WriteList(small, 1000, second, false);
      const pid_t pid = Start({"--export", picture, "--follow", small}, config, log);
      Settle(pid);
      const TMemory before = Memory(pid);
      struct stat first {};
      stat(picture.c_str(), &first);
      AppendBurst(pid, small, size, second);
      const double seconds = Settle(pid);
      struct stat after {};
      stat(picture.c_str(), &after);
      const bool redrawn = after.st_mtim.tv_sec != first.st_mtim.tv_sec || after.st_mtim.tv_nsec != first.st_mtim.tv_nsec;
      Row(redrawn ? "`kurlo --export OUT.png --follow SMALL`, the burst appended"
                  : "`kurlo --export OUT.png --follow SMALL`, the burst appended (**picture not redrawn**)",
          before, pid, seconds, size, Log(log));
      if (!Alive(pid)) ++failures;
      Stop(pid);
      std::filesystem::remove(small);
    }
    {  // the Explore window following
      std::int64_t second = FirstSecond;
      WriteList(small, 1000, second, false);
      const pid_t pid = Start({"--explore", small}, config, log);
      Settle(pid);
      const TMemory before = Memory(pid);
      AppendBurst(pid, small, size, second);
      const double seconds = Settle(pid);
      Row("`kurlo --explore SMALL`, the burst appended", before, pid, seconds, size, Log(log));
      if (!Alive(pid)) ++failures;
      Stop(pid);
      std::filesystem::remove(small);
    }
  }
  if (removeFolder) std::filesystem::remove_all(folder);
  return failures == 0 ? 0 : 1;
}
