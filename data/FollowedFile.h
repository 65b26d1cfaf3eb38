// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the lines a growing file appends, as an acquisition program writes an observation list
// during the night.
//
// Each Read opens the file afresh, read-only and never locked, and keeps no descriptor between
// reads (so the file may be deleted or replaced at any time, and a network share's client fetches
// the current size at each open). It reads only the bytes appended since the last read and hands
// on the new complete lines, each decoded as TTextFile decodes a line: LF ends a line, every CR
// is dropped, a Ctrl-Z ends the file, and each line's bytes are decoded together (UTF-8 when they
// are UTF-8, Shift_JIS otherwise; the choice is made per line, so it is the same line by line
// whether the file is read whole or as it grows). A last line without its LF is kept back until
// its LF arrives; nothing after a Ctrl-Z is ever read.
//
// The file is read again from its start, after the sink is told StartOver, when
//  - it was replaced: the path names another file (device or inode differ), as an editor's save
//    or a rename over it does, or it was missing since the last read;
//  - it was truncated: it is shorter than what was read;
//  - it was rewritten in place: its first bytes or the last bytes read (up to 4 KiB each) are not
//    the same any more. Rewriting a line between those two without changing the size is not seen.
// These checks run before each read and again after it, on what the read has just handed on, so
// a change while a read runs does not stay as a mix of old and new lines: the same Read tells the
// sink StartOver and reads again (a few times at most; should the file still be changing, the
// next Read starts over).
//
// Deleted or unreadable: Read says so in its result and changes nothing; a later Read resumes
// when the file is back. So too when what a Read would hand on (all that was appended, with a
// line begun before; after a start over, the whole file) needs more memory than File may take
// for a list of that size (RequireMemory): it is Unreadable with the memory's message. No Qt.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "platform/runtime/Message.h"

namespace kurlo {

// Where the lines of a followed file go.
class TFollowSink {
public:
  virtual ~TFollowSink() = default;
  // Forget every line handed on so far: the lines from the file's start follow.
  virtual void StartOver() = 0;
  // The next complete lines of the file, in file order. The views last only for the call.
  virtual void Append(std::span<const std::u16string_view> lines) = 0;
};

enum class TFollowState {
  Following,   // the file was read
  Missing,     // there is no file by that name (deleted, or not yet written)
  Unreadable,  // there is one, but it cannot be opened or read (ErrorCode says why)
};

struct TFollowResult {
  TFollowState State = TFollowState::Following;
  bool StartedOver = false;     // the sink was told StartOver
  std::size_t NewLines = 0;     // lines handed on by this Read (since its last StartOver)
  // When the file was last modified, as its status said at this Read (Following only).
  std::chrono::system_clock::time_point Modified;
  // Missing and Unreadable: what is wrong, naming the file, and the errno behind it.
  TMessage Message;
  int ErrorCode = 0;
};

class TFollowedFile {
public:
  explicit TFollowedFile(std::string path);

  // Reads what was appended since the last Read (the whole file on the first) and hands its
  // complete lines to the sink, after StartOver when the file must be read from its start.
  TFollowResult Read(TFollowSink& sink);

  // Takes up where a read of the whole file left off (LoadLines): the sink holds the `lines`
  // lines of its first `bytes` bytes, `last` the last of them. The next Read hands on only what
  // follows. When the file does not end those bytes with that line any more (it was changed or
  // replaced since), or that line had no line end yet, the next Read starts over instead.
  void Adopt(std::uint64_t bytes, std::uint64_t lines, std::u16string_view last);

  const std::string& Path() const { return Path_; }
  // Complete lines handed on since the last StartOver.
  std::uint64_t LinesRead() const { return Lines_; }
  // Bytes of the file read so far: those lines, and the line kept back.
  std::uint64_t BytesRead() const { return End_; }

  // For tests: the size of a read block (at least 1), and a hook called after every block is
  // read, before its lines are handed on, so that a test can change the file while a read runs.
  void SetBlockSize(std::size_t bytes) { BlockSize_ = bytes ? bytes : 1; }
  void SetBlockHook(std::function<void()> hook) { BlockHook_ = std::move(hook); }

private:
  enum class TAttempt { Done, Changed };
  TAttempt ReadOnce(int fd, TFollowSink& sink, TFollowResult& result);
  bool StillMatches(int fd, std::uint64_t size) const;
  bool AdoptFrom(int fd, std::uint64_t bytes, std::uint64_t lines, std::u16string_view last);
  void Forget();
  void TakeBlock(std::string_view bytes, TFollowSink& sink, TFollowResult& result);
  void AddLine(std::string_view bytes);
  void Flush(TFollowSink& sink, TFollowResult& result);
  void Remember(std::string_view bytes);

  std::string Path_;
  // What was read: the file it was, its first and its last bytes (the fingerprint), the bytes of
  // the line begun but not ended, and whether a Ctrl-Z ended the data.
  bool Known_ = false;
  dev_t Device_ = 0;
  ino_t Inode_ = 0;
  std::uint64_t End_ = 0;
  std::uint64_t Lines_ = 0;
  std::string Head_;
  std::string Tail_;
  std::string Pending_;
  bool Ended_ = false;
  bool MustStartOver_ = false;  // the file went missing, or kept changing while it was read

  // The lines of the block being handed on: their decoded text end to end, and where each ends.
  std::u16string BatchText_;
  std::vector<std::size_t> BatchEnds_;
  std::vector<std::u16string_view> BatchViews_;
  std::string Scratch_;
  std::string Block_;

  std::size_t BlockSize_ = std::size_t{1} << 20;
  std::function<void()> BlockHook_;
};

}  // namespace kurlo
