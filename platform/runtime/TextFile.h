// Reading a text file line by line, as observation lists are read.
//
// Line rules: LF ends a line; every CR is dropped (before LF or lone); a Ctrl-Z byte (26) ends the
// file wherever it stands; a last line without LF is read; a final LF adds no empty line; lines have
// no length limit. Each line's bytes are decoded together (see TextDecoding.h).
//
// The file is opened read-only, never created, never locked, and only if it is a regular file
// (a directory, pipe or device is refused instead of hanging or reading forever). It is read in
// large blocks and closed by the destructor on every path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/BigBuffer.h"

namespace kurlo {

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
  // Closes the file now; the destructor does it otherwise. Closing twice is harmless.
  void Close();

  const std::string& Path() const { return Path_; }
  // The file's size in bytes when it was opened.
  std::uint64_t Size() const { return Size_; }

private:
  bool Fill();  // reads the next block; false at end of file
  void Decode(std::string_view bytes, std::u16string& line);

  std::string Path_;
  int Fd_ = -1;
  std::uint64_t Size_ = 0;
  std::vector<char, TBigBufferAllocator<char>> Buffer_;  // allocated by the first read
  std::size_t Pos_ = 0;
  std::size_t End_ = 0;
  bool AtEof_ = false;    // the OS reported end of file
  bool SawCtrlZ_ = false; // a Ctrl-Z ended the data
  std::string Pending_;   // bytes of the line being assembled
  std::string Kept_;      // a line's bytes without its CRs, when one stands before its end
};

}  // namespace kurlo
