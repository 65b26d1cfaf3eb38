// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a text file line by line, as observation lists are read.
//
// Line rules: LF ends a line; every CR is dropped (before LF or lone); a Ctrl-Z byte (26) ends the
// file wherever it stands; a last line without LF is read; a final LF adds no empty line; lines have
// no length limit. Each line's bytes are decoded together (see TextDecoding.h).
//
// The file is opened read-only, never created, never locked, and only if it is a regular file
// (a directory, pipe or device is refused instead of hanging or reading forever). It is read in
// large blocks and closed by the destructor on every path. Only the bytes it had when it was
// opened are read: a file that grows meanwhile is read as it was then (so a read always ends, and
// the memory it needs follows from the size), and one that shrinks ends where it now ends.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/BigBuffer.h"
#include "platform/runtime/Message.h"

namespace kurlo {

// The messages of a file that cannot be read, shared with the reader of a growing list:
// "File not found: "PATH"" or "Cannot open "PATH": <the system's reason>" for the errno of an
// open; "Error reading "PATH": <reason>"; "Cannot open "PATH": it is a directory, not a file" (a
// named pipe, a device, a socket, or not a regular file) for the st_mode of a path refused.
TMessage OpenErrorMessage(const std::string& path, int error);
TMessage ReadErrorMessage(const std::string& path, int error);
TMessage NotRegularFileMessage(const std::string& path, unsigned mode);

class TProgress;
class TTextSink;

class TTextFile {
public:
  // Opens the file; throws EInOutError (with errno) naming the path and the reason.
  explicit TTextFile(const std::string& path);
  ~TTextFile();
  TTextFile(const TTextFile&) = delete;
  TTextFile& operator=(const TTextFile&) = delete;

  // True when no further line can be read (end of data or a Ctrl-Z reached).
  // Throws EInOutError on a read error.
  bool Eof();
  // The next line, decoded, without its line end, into line, whose storage is reused: no
  // allocation per line for a long file. Throws EInOutError on a read error.
  void ReadLine(std::u16string& line);
  // The same appended to the sink (nothing at the end of the file). A line that runs past a block
  // is decoded block by block as it is read, so that its bytes are never held whole.
  void ReadLine(TTextSink& sink);
  // Closes the file now; the destructor does it otherwise. Closing twice is harmless.
  void Close();

  const std::string& Path() const { return Path_; }
  // The file's size in bytes when it was opened: what is read at most.
  std::uint64_t Size() const { return Size_; }
  // Bytes handed out in lines so far (the furthest, should a line be read again).
  std::uint64_t BytesRead() const { return std::max(Handed_, BufferOffset_ + Pos_); }
  // Told BytesRead() of Size() before every block is read; it may throw (ECancelled) to stop.
  void SetProgress(TProgress* progress) { Progress_ = progress; }

private:
  bool Fill();  // reads the next block; false at end of file
  void SeekTo(std::uint64_t offset);
  std::string_view WithoutCrs(std::string_view bytes);
  void ReadLongLine(TTextSink& sink);

  std::string Path_;
  int Fd_ = -1;
  std::uint64_t Size_ = 0;
  std::vector<char, TBigBufferAllocator<char>> Buffer_;  // allocated by the first read
  std::size_t Pos_ = 0;
  std::size_t End_ = 0;
  std::uint64_t BufferOffset_ = 0;  // where in the file Buffer_ begins
  std::uint64_t Offset_ = 0;        // where the next read begins
  std::uint64_t Handed_ = 0;        // the furthest offset handed out before this block
  bool AtEof_ = false;    // the OS reported end of file
  bool SawCtrlZ_ = false; // a Ctrl-Z ended the data
  std::string Kept_;      // a line's bytes without its CRs, when one stands before its end
  TProgress* Progress_ = nullptr;
};

}  // namespace kurlo
