// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/LoadLines.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "platform/runtime/Errors.h"
#include "platform/runtime/MemoryBudget.h"
#include "platform/runtime/Progress.h"
#include "platform/runtime/TextFile.h"

namespace kurlo {

namespace {

constexpr std::u16string_view HeadingMarker = u"---- V";
constexpr std::u16string_view EndMarker = u"------";
// Lines between two reports to the progress, in a file of many short lines.
constexpr std::int32_t LinesPerStep = 1 << 16;

// Closes the file however the load ends; a failing close must not replace the error in flight.
class TCloseGuard {
public:
  explicit TCloseGuard(TTextFile& file) : File_(file) {}
  ~TCloseGuard() {
    File_.SetProgress(nullptr);
    try {
      File_.Close();
    } catch (...) {
    }
  }
  TCloseGuard(const TCloseGuard&) = delete;
  TCloseGuard& operator=(const TCloseGuard&) = delete;

private:
  TTextFile& File_;
};

}  // namespace

void RequireMemoryToLoad(TTextFile& file) {
  RequireMemory(TLineList::MemoryBound(file.Size()),
                Translatable("LoadLines", "\"%1\" is %2; loading it").Arg(file.Path()).Arg(BytesText(file.Size())));
}

TDataBlock LoadLines(TLineStore& store, TTextFile& file, TProgress* progress) {
  TCloseGuard guard(file);
  RequireMemoryToLoad(file);
  file.SetProgress(progress);

  // Lines go into a fresh list first: the store changes only once the whole file has been read.
  TLineList lines;
  // Each byte gives at most one UTF-16 unit (line ends and CRs none), and no more than the size
  // is read, so the text never has to grow; what a file does not fill is never touched. The
  // decoder asks for a few units of room beyond what it writes.
  lines.Reserve(static_cast<std::size_t>(file.Size()) + 16);
  TDataBlock block;
  std::int32_t k = 0;
  while (!file.Eof()) {
    // Line k must be countable as an int32 index (LastIndex, StartIndex := k + 1).
    if (k == std::numeric_limits<std::int32_t>::max())
      throw EListIndexError(
          Translatable("LoadLines", "%1: the file has more than %2 lines, more than the line store can count")
              .Arg(file.Path())
              .Arg(k));
    if (progress && k % LinesPerStep == LinesPerStep - 1) progress->Step(file.BytesRead(), file.Size());
    const std::u16string_view head = lines.AppendLine(file).substr(0, 6);
    if (head == HeadingMarker)
      block.StartIndex = k + 1;
    if (head == EndMarker)
      block.EndIndex = k - 1;
    ++k;
  }
  if (progress) progress->Step(file.Size(), file.Size());
  const std::uint64_t bytes = file.BytesRead();
  file.Close();

  store.Lines.Swap(lines);
  store.LastIndex = k - 1;
  store.Bytes = bytes;
  ++store.Loads;
  if (k == 0)
    block = TDataBlock{0, -1};  // nothing was read, so nothing may be decoded
  return block;
}

TDataBlock LoadLines(TLineStore& store, const std::string& path) {
  TTextFile file(path);
  return LoadLines(store, file);
}

}  // namespace kurlo
