// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/runtime/CheckedWrite.h"

#include <atomic>
#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

constexpr std::size_t BufferSize = 256 * 1024;
constexpr int MaxLinks = 40;  // as the kernel follows at most

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// `path` after its symbolic links, as far as they lead: the file to replace. A link to nothing
// gives the path it names, where the new file is made.
std::string FollowLinks(std::string path) {
  for (int hop = 0; hop < MaxLinks; ++hop) {
    struct stat entry {};
    if (lstat(path.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) return path;
    std::string target(static_cast<std::size_t>(entry.st_size > 0 ? entry.st_size : 256) + 1, '\0');
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) return path;
    target.resize(static_cast<std::size_t>(length));
    path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
  }
  return path;
}

std::string RandomSuffix() {
  static std::atomic<unsigned long long> counter{std::random_device{}()};
  static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  unsigned long long bits = counter.fetch_add(0x9E3779B97F4A7C15ull) * 0xBF58476D1CE4E5B9ull;
  std::string suffix(8, 'a');
  for (char& c : suffix) {
    c = Letters[bits % 36];
    bits /= 36;
  }
  return suffix;
}

EInOutError WriteError(const std::string& path, int error) {
  return EInOutError(Translatable("CheckedWrite", "Cannot write \"%1\": %2; the file there was left as it was.")
                         .Arg(path)
                         .Arg(SystemReason(error)),
                     error);
}

}  // namespace

std::string SystemReason(int errorCode) {
  if (errorCode == 0) errorCode = EIO;  // a failure without a reason is an I/O error, never "Success"
  return std::strerror(errorCode);
}

TCheckedWrite::TCheckedWrite(std::string path) : Path_(std::move(path)), Target_(FollowLinks(Path_)) {
  // A write past the file-size limit (ulimit -f) would otherwise end the process by SIGXFSZ
  // before it could remove the temporary file and say why; ignored, the write fails with EFBIG.
  static const bool sizeLimitReported = [] { return std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR; }();
  (void)sizeLimitReported;
  struct stat existing {};
  const bool exists = stat(Target_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
  const std::string stem = FolderOf(Target_) + "/." + NameOf(Target_) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    Temporary_ = stem + RandomSuffix();
    Descriptor_ = open(Temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (Descriptor_ >= 0 || errno != EEXIST) break;
  }
  if (Descriptor_ < 0) {
    const int error = errno;
    Temporary_.clear();
    throw WriteError(Path_, error);
  }
  if (exists && fchmod(Descriptor_, existing.st_mode & 07777) != 0) Fail(errno);
  Buffer_.reserve(BufferSize);
}

TCheckedWrite::~TCheckedWrite() { Abandon(); }

void TCheckedWrite::Write(std::string_view bytes) {
  if (Descriptor_ < 0) throw WriteError(Path_, EBADF);
  if (Buffer_.size() + bytes.size() <= BufferSize) {
    Buffer_.append(bytes);
    return;
  }
  FlushBuffer();
  if (bytes.size() >= BufferSize)
    WriteOut(bytes);
  else
    Buffer_.append(bytes);
}

void TCheckedWrite::Commit() {
  if (Descriptor_ < 0) throw WriteError(Path_, EBADF);
  FlushBuffer();
  // A file system that cannot sync this file (EINVAL) has nothing kept back to lose.
  if (fsync(Descriptor_) != 0 && errno != EINVAL) Fail(errno);
  const int descriptor = Descriptor_;
  Descriptor_ = -1;
  if (close(descriptor) != 0 && errno != EINTR) Fail(errno);
  if (rename(Temporary_.c_str(), Target_.c_str()) != 0) Fail(errno);
  Temporary_.clear();
  // The rename itself to the disk: best effort, the file is whole either way.
  const int folder = open(FolderOf(Target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
}

void TCheckedWrite::FlushBuffer() {
  WriteOut(Buffer_);
  Buffer_.clear();
}

void TCheckedWrite::WriteOut(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(Descriptor_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) Fail(errno);
    if (written == 0) Fail(ENOSPC);  // a regular file that takes nothing more is full
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void TCheckedWrite::Fail(int error) {
  Abandon();
  throw WriteError(Path_, error);
}

void TCheckedWrite::Abandon() noexcept {
  const int saved = errno;
  if (Descriptor_ >= 0) close(Descriptor_);
  Descriptor_ = -1;
  if (!Temporary_.empty()) unlink(Temporary_.c_str());
  Temporary_.clear();
  Buffer_.clear();
  errno = saved;
}

void WriteFileWhole(const std::string& path, std::string_view bytes) {
  TCheckedWrite file(path);
  file.Write(bytes);
  file.Commit();
}

}  // namespace kurlo
