// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/FollowedFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/LineStore.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/MemoryBudget.h"
#include "platform/runtime/TextDecoding.h"
#include "platform/runtime/TextFile.h"

namespace kurlo {

namespace {

constexpr std::size_t kPrintBytes = 4096;   // the first and the last bytes read, compared at each Read
// Lines handed on at a time, at most: as many as the observation set decodes on two threads.
constexpr std::size_t kBatchLines = 65536;
constexpr int kAttempts = 4;                // reads of a file that changes while it is read
constexpr char kCtrlZ = 26;

[[noreturn]] void ThrowReadError(const std::string& path, int error) {
  throw EInOutError(ReadErrorMessage(path, error), error);
}

// Closes the descriptor on every path out of Read.
class TDescriptor {
public:
  explicit TDescriptor(int fd) : Fd_(fd) {}
  ~TDescriptor() { ::close(Fd_); }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;

private:
  int Fd_;
};

void Status(int fd, const std::string& path, struct stat& info) {
  if (::fstat(fd, &info) != 0) ThrowReadError(path, errno);
}

// Up to `size` bytes at `offset`; fewer only where the file ends.
std::size_t ReadAt(int fd, const std::string& path, char* out, std::size_t size, std::uint64_t offset) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, out + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowReadError(path, errno);
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

bool SameBytesAt(int fd, const std::string& path, std::string_view bytes, std::uint64_t offset) {
  char now[kPrintBytes];
  return ReadAt(fd, path, now, bytes.size(), offset) == bytes.size() &&
         std::memcmp(now, bytes.data(), bytes.size()) == 0;
}

}  // namespace

TFollowedFile::TFollowedFile(std::string path) : Path_(std::move(path)) {}

TFollowResult TFollowedFile::Read(TFollowSink& sink) {
  TFollowResult result;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // O_NONBLOCK keeps the open of a named pipe from waiting for a writer; it is refused below.
    const int fd = ::open(Path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
      result.ErrorCode = errno;
      result.Message = OpenErrorMessage(Path_, result.ErrorCode);
      result.State = result.ErrorCode == ENOENT ? TFollowState::Missing : TFollowState::Unreadable;
      // Whatever comes back under this name is another file.
      if (result.ErrorCode == ENOENT) MustStartOver_ = true;
      return result;
    }
    TDescriptor closer(fd);
    try {
      if (ReadOnce(fd, sink, result) == TAttempt::Done) return result;
    } catch (const EInOutError& error) {
      result.State = TFollowState::Unreadable;
      result.Message = error.Text();
      result.ErrorCode = error.ErrorCode;
      return result;
    } catch (const EOutOfMemory& error) {  // nothing was read: a later Read tries again
      result.State = TFollowState::Unreadable;
      result.Message = error.Text();
      result.ErrorCode = ENOMEM;
      return result;
    }
    // What was handed on changed while it was read: the next attempt starts over.
  }
  return result;
}

TFollowedFile::TAttempt TFollowedFile::ReadOnce(int fd, TFollowSink& sink, TFollowResult& result) {
  struct stat info;
  Status(fd, Path_, info);
  if (!S_ISREG(info.st_mode)) {
    const int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    throw EInOutError(Translatable("TextFile", "Cannot open \"%1\": %2")
                          .Arg(Path_)
                          .Arg(Translatable("TextFile", "it is not a regular file")),
                      error);
  }
  const auto size = static_cast<std::uint64_t>(info.st_size);
  result.State = TFollowState::Following;
  result.Modified = std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec)));

  const bool sameFile = Known_ && info.st_dev == Device_ && info.st_ino == Inode_;
  if (MustStartOver_ || !sameFile || !StillMatches(fd, size)) {
    Forget();
    sink.StartOver();
    result.StartedOver = true;
    result.NewLines = 0;
    Known_ = true;
    Device_ = info.st_dev;
    Inode_ = info.st_ino;
  }

  // What this read hands on (the whole file after a start over), with the line begun before it,
  // is charged as File charges a list of that size: a burst too large is refused before any of
  // it is read.
  if (size > End_)
    RequireMemory(TLineList::MemoryBound(size - End_ + Pending_.size()),
                  Translatable("FollowedFile", "\"%1\" grew by %2; reading it").Arg(Path_).Arg(BytesText(size - End_)));

  // Should anything below fail (a read error, the sink throwing), the next Read starts over,
  // so that no line is lost or handed on twice.
  MustStartOver_ = true;
  while (!Ended_ && End_ < size) {
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(BlockSize_, size - End_));
    Block_.resize(want);
    const std::size_t got = ReadAt(fd, Path_, Block_.data(), want, End_);
    if (got == 0) break;  // shorter now than its status said: the check below decides
    if (BlockHook_) BlockHook_();
    TakeBlock(std::string_view(Block_.data(), got), sink, result);
  }
  Flush(sink, result);

  // The same check on what has just been handed on: the file may have changed during the read.
  struct stat after;
  Status(fd, Path_, after);
  if (!StillMatches(fd, static_cast<std::uint64_t>(after.st_size))) return TAttempt::Changed;
  MustStartOver_ = false;
  return TAttempt::Done;
}

void TFollowedFile::Adopt(std::uint64_t bytes, std::uint64_t lines, std::u16string_view last) {
  Forget();
  Known_ = false;
  MustStartOver_ = true;
  const int fd = ::open(Path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return;
  TDescriptor closer(fd);
  try {
    if (AdoptFrom(fd, bytes, lines, last)) {
      MustStartOver_ = false;
      return;
    }
  } catch (const EInOutError&) {
  }
  Forget();  // the next Read starts over
}

// Checks that the file's first `bytes` bytes end with the line `last` and its line end (or a
// Ctrl-Z after it), and takes them as read.
bool TFollowedFile::AdoptFrom(int fd, std::uint64_t bytes, std::uint64_t lines, std::u16string_view last) {
  struct stat info;
  Status(fd, Path_, info);
  if (!S_ISREG(info.st_mode) || static_cast<std::uint64_t>(info.st_size) < bytes) return false;
  char next = 0;
  const bool ctrlZ = ReadAt(fd, Path_, &next, 1, bytes) == 1 && next == kCtrlZ;
  if (lines == 0) {
    if (bytes != 0) return false;
  } else {
    // The last line's bytes: back from `bytes` to the line end before it, a block at a time.
    if (bytes == 0) return false;
    char end = 0;
    if (ReadAt(fd, Path_, &end, 1, bytes - 1) != 1) return false;
    if (end != '\n' && !ctrlZ) return false;  // the line had no end yet: it may still grow
    const std::uint64_t lineEnd = end == '\n' ? bytes - 1 : bytes;
    std::uint64_t lineStart = lineEnd;
    std::string line;
    while (lineStart > 0) {
      const std::uint64_t from = lineStart >= kPrintBytes ? lineStart - kPrintBytes : 0;
      std::string piece(static_cast<std::size_t>(lineStart - from), '\0');
      if (ReadAt(fd, Path_, piece.data(), piece.size(), from) != piece.size()) return false;
      const std::size_t lf = piece.rfind('\n');
      if (lf != std::string::npos) {
        line.insert(0, piece, lf + 1);
        lineStart = from + lf + 1;
        break;
      }
      line.insert(0, piece);
      lineStart = from;
    }
    std::erase(line, '\r');
    std::u16string decoded;
    DecodeLineBytes(line, decoded);
    if (decoded != last) return false;
  }
  Known_ = true;
  Device_ = info.st_dev;
  Inode_ = info.st_ino;
  End_ = bytes + (ctrlZ ? 1 : 0);
  Ended_ = ctrlZ;
  Lines_ = lines;
  Head_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(End_, kPrintBytes)));
  Tail_.resize(Head_.size());
  return ReadAt(fd, Path_, Head_.data(), Head_.size(), 0) == Head_.size() &&
         ReadAt(fd, Path_, Tail_.data(), Tail_.size(), End_ - Tail_.size()) == Tail_.size();
}

// The file still holds what was read: it is no shorter, and its first and last bytes read are
// the same.
bool TFollowedFile::StillMatches(int fd, std::uint64_t size) const {
  if (size < End_) return false;
  return SameBytesAt(fd, Path_, Head_, 0) && SameBytesAt(fd, Path_, Tail_, End_ - Tail_.size());
}

void TFollowedFile::Forget() {
  End_ = 0;
  Lines_ = 0;
  Head_.clear();
  Tail_.clear();
  Pending_.clear();
  Ended_ = false;
  BatchText_.clear();
  BatchEnds_.clear();
}

// Splits a block into lines. The line it ends inside is kept back; a Ctrl-Z ends the data, and
// the bytes before it on its line form the last line (none when it starts the line).
void TFollowedFile::TakeBlock(std::string_view bytes, TFollowSink& sink, TFollowResult& result) {
  const void* z = std::memchr(bytes.data(), kCtrlZ, bytes.size());
  const std::size_t usable = z ? static_cast<std::size_t>(static_cast<const char*>(z) - bytes.data()) : bytes.size();
  Remember(bytes.substr(0, z ? usable + 1 : usable));
  const std::string_view data = bytes.substr(0, usable);

  std::size_t pos = 0;
  while (const void* lf = std::memchr(data.data() + pos, '\n', data.size() - pos)) {
    const std::size_t stop = static_cast<std::size_t>(static_cast<const char*>(lf) - data.data());
    if (Pending_.empty()) {
      AddLine(data.substr(pos, stop - pos));
    } else {
      Pending_.append(data.substr(pos, stop - pos));
      AddLine(Pending_);
      Pending_.clear();
    }
    pos = stop + 1;
    if (BatchEnds_.size() >= kBatchLines) Flush(sink, result);
  }
  Pending_.append(data.substr(pos));
  if (z) {
    if (!Pending_.empty()) AddLine(Pending_);
    Pending_.clear();
    Ended_ = true;
  }
}

void TFollowedFile::AddLine(std::string_view bytes) {
  if (std::memchr(bytes.data(), '\r', bytes.size())) {
    Scratch_.assign(bytes);
    std::erase(Scratch_, '\r');
    bytes = Scratch_;
  }
  TStringSink text(BatchText_);
  DecodeLineBytes(bytes, text);
  BatchEnds_.push_back(BatchText_.size());
}

void TFollowedFile::Flush(TFollowSink& sink, TFollowResult& result) {
  if (BatchEnds_.empty()) return;
  BatchViews_.clear();
  std::size_t begin = 0;
  for (const std::size_t end : BatchEnds_) {
    BatchViews_.emplace_back(BatchText_.data() + begin, end - begin);
    begin = end;
  }
  sink.Append(BatchViews_);
  Lines_ += BatchEnds_.size();
  result.NewLines += BatchEnds_.size();
  BatchText_.clear();
  BatchEnds_.clear();
}

// Counts the bytes as read and keeps the first and the last of them for the next check.
void TFollowedFile::Remember(std::string_view bytes) {
  End_ += bytes.size();
  if (Head_.size() < kPrintBytes) Head_.append(bytes.substr(0, kPrintBytes - Head_.size()));
  if (bytes.size() >= kPrintBytes) {
    Tail_.assign(bytes.substr(bytes.size() - kPrintBytes));
  } else {
    Tail_.append(bytes);
    if (Tail_.size() > kPrintBytes) Tail_.erase(0, Tail_.size() - kPrintBytes);
  }
}

}  // namespace kurlo
