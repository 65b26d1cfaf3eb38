// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/runtime/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/Errors.h"
#include "platform/runtime/Progress.h"
#include "platform/runtime/TextDecoding.h"

namespace kurlo {

namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << 20;
constexpr char kCtrlZ = 26;

}  // namespace

TMessage OpenErrorMessage(const std::string& path, int error) {
  if (error == ENOENT) return Translatable("TextFile", "File not found: \"%1\"").Arg(path);
  return Translatable("TextFile", "Cannot open \"%1\": %2").Arg(path).Arg(std::strerror(error));
}

TMessage ReadErrorMessage(const std::string& path, int error) {
  return Translatable("TextFile", "Error reading \"%1\": %2").Arg(path).Arg(std::strerror(error));
}

TMessage NotRegularFileMessage(const std::string& path, unsigned mode) {
  TMessage reason;
  if (S_ISDIR(mode))
    reason = Translatable("TextFile", "it is a directory, not a file");
  else if (S_ISFIFO(mode))
    reason = Translatable("TextFile", "it is a named pipe, not a file");
  else if (S_ISCHR(mode) || S_ISBLK(mode))
    reason = Translatable("TextFile", "it is a device, not a file");
  else if (S_ISSOCK(mode))
    reason = Translatable("TextFile", "it is a socket, not a file");
  else
    reason = Translatable("TextFile", "it is not a regular file");
  return Translatable("TextFile", "Cannot open \"%1\": %2").Arg(path).Arg(std::move(reason));
}

namespace {

[[noreturn]] void ThrowOpenError(const std::string& path, int error) {
  throw EInOutError(OpenErrorMessage(path, error), error);
}

// The first CR or LF from p on, or end: sixteen bytes at a time where they are there.
const char* FindCrOrLf(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  for (; end - p >= 16; p += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
    if (hits != 0) return p + __builtin_ctz(static_cast<unsigned>(hits));
  }
#endif
  while (p < end && *p != '\r' && *p != '\n') ++p;
  return p;
}

}  // namespace

TTextFile::TTextFile(const std::string& path) : Path_(path) {
  // O_NONBLOCK keeps the open of a named pipe from waiting for a writer; the pipe is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) ThrowOpenError(path, errno);
  Fd_ = fd;

  struct stat info;
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    Close();
    ThrowOpenError(path, error);
  }
  if (!S_ISREG(info.st_mode)) {
    Close();
    // No system call failed, so the code says what is wrong with the path instead.
    const int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    throw EInOutError(NotRegularFileMessage(path, info.st_mode), error);
  }
  Size_ = static_cast<std::uint64_t>(info.st_size);
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
    const int error = errno;
    Close();
    ThrowOpenError(path, error);
  }
}

TTextFile::~TTextFile() { Close(); }

void TTextFile::Close() {
  if (Fd_ >= 0) {
    ::close(Fd_);
    Fd_ = -1;
  }
  AtEof_ = true;
  Pos_ = End_ = 0;
}

// Reads the next block into the buffer, never past the size the file had when it was opened.
// A Ctrl-Z in it cuts the data there for good.
bool TTextFile::Fill() {
  Handed_ = std::max(Handed_, BufferOffset_ + End_);
  Pos_ = End_ = 0;
  BufferOffset_ = Offset_;
  if (AtEof_ || SawCtrlZ_ || Fd_ < 0) return false;
  if (Offset_ >= Size_) {
    AtEof_ = true;
    return false;
  }
  // A small file needs no more buffer than its size.
  if (Progress_) Progress_->Step(Handed_, Size_);
  if (Buffer_.empty())
    Buffer_.resize(static_cast<std::size_t>(std::clamp<std::uint64_t>(Size_, 4096, kBlockSize)));
  const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(Buffer_.size(), Size_ - Offset_));
  ssize_t n;
  do {
    n = ::read(Fd_, Buffer_.data(), want);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    const int error = errno;
    AtEof_ = true;
    throw EInOutError(ReadErrorMessage(Path_, error), error);
  }
  if (n == 0) {  // the file is shorter now than it was
    AtEof_ = true;
    return false;
  }
  End_ = static_cast<std::size_t>(n);
  Offset_ += End_;
  if (const void* z = std::memchr(Buffer_.data(), kCtrlZ, End_)) {
    End_ = static_cast<std::size_t>(static_cast<const char*>(z) - Buffer_.data());
    SawCtrlZ_ = true;
  }
  return End_ > 0;
}

// Reads on from `offset`, which lies before what the buffer holds.
void TTextFile::SeekTo(std::uint64_t offset) {
  if (::lseek(Fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
    const int error = errno;
    AtEof_ = true;
    throw EInOutError(ReadErrorMessage(Path_, error), error);
  }
  Offset_ = BufferOffset_ = offset;
  Pos_ = End_ = 0;
  AtEof_ = SawCtrlZ_ = false;
}

bool TTextFile::Eof() {
  // A line exists as long as one byte is left before the end of the data.
  return Pos_ == End_ && !Fill();
}

// Every CR is dropped, whether it stands before the LF or alone.
std::string_view TTextFile::WithoutCrs(std::string_view bytes) {
  if (!std::memchr(bytes.data(), '\r', bytes.size())) return bytes;
  Kept_.assign(bytes);
  std::erase(Kept_, '\r');
  return Kept_;
}

void TTextFile::ReadLine(std::u16string& line) {
  line.clear();
  TStringSink sink(line);
  ReadLine(sink);
}

void TTextFile::ReadLine(TTextSink& sink) {
  if (Eof()) return;
  const char* begin = Buffer_.data() + Pos_;
  const char* end = Buffer_.data() + End_;
  // The usual line lies whole in the buffer and ends in LF or CR LF with no other CR: one scan
  // finds its end, and its bytes are decoded in place.
  if (const char* stop = FindCrOrLf(begin, end); stop != end) {
    const std::size_t ending = *stop == '\n' ? 1 : stop + 1 != end && stop[1] == '\n' ? 2 : 0;
    if (ending != 0) {
      const std::size_t length = static_cast<std::size_t>(stop - begin);
      Pos_ += length + ending;
      return DecodeLineBytes(std::string_view(begin, length), sink);
    }
  }
  // A line with lone CRs, whole in the buffer.
  if (const void* lf = std::memchr(begin, '\n', End_ - Pos_)) {
    const auto length = static_cast<std::size_t>(static_cast<const char*>(lf) - begin);
    Pos_ += length + 1;
    return DecodeLineBytes(WithoutCrs(std::string_view(begin, length)), sink);
  }
  ReadLongLine(sink);
}

// A line that runs on past this block, or ends with the data: decoded block by block as UTF-8.
// When its bytes turn out not to be UTF-8, it is read again from its start as Shift_JIS.
void TTextFile::ReadLongLine(TTextSink& sink) {
  const std::size_t mark = sink.Size();
  const std::uint64_t lineStart = BufferOffset_ + Pos_;
  for (const bool shiftJis : {false, true}) {
    if (shiftJis) {
      sink.Resize(mark);
      SeekTo(lineStart);
    }
    TLineDecoder decoder(shiftJis);
    bool decoded = true;
    for (;;) {
      const char* begin = Buffer_.data() + Pos_;
      const std::size_t avail = End_ - Pos_;
      const void* lf = avail ? std::memchr(begin, '\n', avail) : nullptr;
      const std::size_t length = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - begin) : avail;
      if (!decoder.Add(WithoutCrs(std::string_view(begin, length)), sink)) {
        decoded = false;
        break;
      }
      Pos_ += length;
      if (lf) {
        ++Pos_;
        break;
      }
      if (!Fill()) break;
    }
    if (decoded && decoder.Finish(sink)) return;
  }
}

}  // namespace kurlo
