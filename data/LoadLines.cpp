#include "data/LoadLines.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "platform/runtime/Errors.h"
#include "platform/runtime/TextFile.h"

namespace kurlo {

namespace {

constexpr std::u16string_view HeadingMarker = u"---- V";
constexpr std::u16string_view EndMarker = u"------";
constexpr std::uint64_t ReserveCap = std::uint64_t{1} << 28;  // characters (512 MiB)
// Lines of observation lists are some 30 bytes long; room for a line per 16 bytes seldom has
// to grow, and what a file does not fill is never touched.
constexpr std::uint64_t BytesPerLineReserved = 16;

// Closes the file however the load ends; a failing close must not replace the error in flight.
class TCloseGuard {
public:
  explicit TCloseGuard(TTextFile& file) : File_(file) {}
  ~TCloseGuard() {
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

TDataBlock LoadLines(TLineStore& store, TTextFile& file) {
  TCloseGuard guard(file);

  // Lines go into a fresh list first: the store changes only once the whole file has been read.
  TLineList lines;
  // Each byte gives at most one UTF-16 unit (line ends and CRs none), so the file's size is room
  // for its whole text; beyond the cap the text grows as it needs.
  const std::uint64_t characters = std::min<std::uint64_t>(file.Size(), ReserveCap);
  lines.Reserve(static_cast<std::size_t>(characters), static_cast<std::size_t>(characters / BytesPerLineReserved + 1));
  TDataBlock block;
  std::int32_t k = 0;
  std::u16string line;  // one buffer for every line
  while (!file.Eof()) {
    // Line k must be countable as an int32 index (LastIndex, StartIndex := k + 1).
    if (k == std::numeric_limits<std::int32_t>::max())
      throw EListIndexError(file.Path() + ": the file has more than " + std::to_string(k) +
                            " lines, more than the line store can count");
    file.ReadLine(line);
    std::u16string_view head = std::u16string_view(line).substr(0, 6);
    if (head == HeadingMarker)
      block.StartIndex = k + 1;
    if (head == EndMarker)
      block.EndIndex = k - 1;
    lines.Append(line);
    ++k;
  }
  file.Close();

  store.Lines.Swap(lines);
  store.LastIndex = k - 1;
  if (k == 0)
    block = TDataBlock{0, -1};  // nothing was read, so nothing may be decoded
  return block;
}

TDataBlock LoadLines(TLineStore& store, const std::string& path) {
  TTextFile file(path);
  return LoadLines(store, file);
}

}  // namespace kurlo
