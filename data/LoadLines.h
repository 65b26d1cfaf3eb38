// SPDX-License-Identifier: GPL-3.0-or-later
// Reading an observation list into the line store and finding its observation block.
//
// A line starting with "---- V" is the heading marker: the block starts on the next line.
// A line starting with "------" is the end marker: the block ends on the line before.
// The last marker of each kind decides. The load is all-or-nothing: a read error, a cancel or a
// refusal leaves the store as it was. A file is refused before it is read when its lines could
// need more memory than the system can spare (TLineList::MemoryBound, MemoryBudget.h).
#pragma once

#include <cstdint>
#include <string>

#include "LineStore.h"

namespace kurlo {

class TProgress;
class TTextFile;

// The block is Lines[StartIndex] … Lines[EndIndex]; empty when EndIndex < StartIndex.
struct TDataBlock {
  std::int32_t StartIndex = 0;
  std::int32_t EndIndex = 0;
  bool Empty() const { return EndIndex < StartIndex; }
};

// Reads the already opened file to its end into the store and closes it.
// An empty file gives LastIndex -1 and an empty block. Throws EOutOfMemory, before reading, for a
// file too big for the memory. `progress`, if given, is told the bytes read every block or so
// (at least every 65,536 lines) and once more at the end, before the store changes; it may
// throw ECancelled.
TDataBlock LoadLines(TLineStore& store, TTextFile& file, TProgress* progress = nullptr);
// Opens the file by path (EInOutError when it cannot be opened) and reads it as above.
TDataBlock LoadLines(TLineStore& store, const std::string& path);
// The check LoadLines makes before it reads: throws EOutOfMemory when the file's lines could
// need more memory than the system can spare. A reader that takes the lines a slice at a time
// applies it too, so that a file File refuses is refused there alike.
void RequireMemoryToLoad(TTextFile& file);

}  // namespace kurlo
