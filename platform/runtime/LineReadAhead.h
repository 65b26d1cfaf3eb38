// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a text file's lines on a second thread, a batch or two ahead of the thread that takes
// them: the reading and decoding of a long file overlap the work done with its lines. The lines
// are exactly those TTextFile::ReadLine gives, in order.
//
// The lines of a batch stay valid until the next call of Next. A failure of the reading thread
// (EInOutError) is thrown by Next once the lines read before it have been taken. The file's
// progress, if it has one, is told from the taking thread, once a batch, and so may stop the
// read there (ECancelled). The destructor stops the reading thread and waits for it; the file
// may then be read on or closed. A file with fewer bytes left than `threadFrom` is read on the
// taking thread itself, batch by batch, without a second thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kurlo {

class TProgress;
class TTextFile;

class TLineReadAhead {
public:
  // Below this many bytes left, starting a thread costs more than it saves.
  static constexpr std::uint64_t ThreadFrom = std::uint64_t{1} << 20;

  // Reads `file` on from where it stands.
  explicit TLineReadAhead(TTextFile& file, std::uint64_t threadFrom = ThreadFrom);
  ~TLineReadAhead();
  TLineReadAhead(const TLineReadAhead&) = delete;
  TLineReadAhead& operator=(const TLineReadAhead&) = delete;

  // The next batch of lines (at least one); false at the end of the file.
  bool Next(std::span<const std::u16string_view>& lines);

private:
  struct TBatch {
    std::u16string Text;
    std::vector<std::size_t> Ends;  // each line's end in Text
    std::uint64_t BytesRead = 0;    // the file's BytesRead() after the batch's last line
    bool Last = false;              // the file ended after it (it may hold no line)
    std::exception_ptr Error;       // reading failed after the batch's lines
  };
  static constexpr std::size_t Slots = 3;

  void Fill(TBatch& batch);  // reads the next lines into the batch
  void Run();                // the reading thread

  TTextFile& File_;
  TProgress* Progress_;
  std::vector<std::u16string_view> Views_;
  TBatch Batches_[Slots];
  std::size_t Taken_ = 0;       // batches handed to the taker
  bool Threaded_ = false;
  // Shared with the reading thread.
  std::mutex Mutex_;
  std::condition_variable Changed_;
  std::size_t Filled_ = 0;      // batches the reading thread completed
  std::size_t Released_ = 0;    // batches the taker is done with
  bool Stop_ = false;
  std::thread Thread_;
};

}  // namespace kurlo
