// Reading an observation list into the line store and finding its observation block.
//
// A line starting with "---- V" is the heading marker: the block starts on the next line.
// A line starting with "------" is the end marker: the block ends on the line before.
// The last marker of each kind decides. The load is all-or-nothing: a read error part-way
// leaves the store as it was.
#pragma once

#include <cstdint>
#include <string>

#include "LineStore.h"

namespace kurlo {

class TTextFile;

// The block is Lines[StartIndex] … Lines[EndIndex]; empty when EndIndex < StartIndex.
struct TDataBlock {
  std::int32_t StartIndex = 0;
  std::int32_t EndIndex = 0;
  bool Empty() const { return EndIndex < StartIndex; }
};

// Reads the already opened file to its end into the store and closes it.
// An empty file gives LastIndex -1 and an empty block.
TDataBlock LoadLines(TLineStore& store, TTextFile& file);
// Opens the file by path (EInOutError when it cannot be opened) and reads it as above.
TDataBlock LoadLines(TLineStore& store, const std::string& path);

}  // namespace kurlo
