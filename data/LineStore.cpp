// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/LineStore.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Errors.h"
#include "platform/runtime/TextDecoding.h"
#include "platform/runtime/TextFile.h"

namespace kurlo {

void TLineList::ThrowIndexError(std::size_t index) const {
  throw EListIndexError(Translatable("LineStore", "list index %1 out of bounds (count %2)")
                            .Arg(static_cast<std::int64_t>(index))
                            .Arg(static_cast<std::int64_t>(Ends_.size())));
}

void TLineList::Append(std::u16string_view line) {
  Text_.append(line);
  Ends_.push_back(Text_.size());
}

std::u16string_view TLineList::AppendLine(TTextFile& file) {
  // The text as the sink the file decodes into.
  class TSink : public TTextSink {
  public:
    explicit TSink(decltype(Text_)& text) : Text_(text) {}
    std::size_t Size() const override { return Text_.size(); }
    char16_t* Resize(std::size_t size) override {
      Text_.resize(size);
      return Text_.data();
    }

  private:
    decltype(TLineList::Text_)& Text_;
  } sink(Text_);
  const std::size_t begin = Text_.size();
  file.ReadLine(sink);
  Ends_.push_back(Text_.size());
  return std::u16string_view(Text_).substr(begin);
}

void TLineList::Reserve(std::size_t characters) { Text_.reserve(characters); }

std::uint64_t TLineList::MemoryBound(std::uint64_t fileBytes) {
  // The groups of lines too long for 16-bit ends keep theirs whole in a vector, which may be
  // twice its size while it grows: at most 16 bytes for a line of 1024 characters or more.
  const double perByte = std::max(2.0, TLineEnds::BytesPerLine) + 16.0 / 1024;
  constexpr std::uint64_t Room = std::uint64_t{4} << 20;  // the file's read buffer, one block of the index
  return static_cast<std::uint64_t>(std::ceil(static_cast<double>(fileBytes) * perByte)) + Room;
}

void TLineList::Clear() {
  Text_.clear();
  Ends_.clear();
}

void TLineList::Swap(TLineList& other) noexcept {
  Text_.swap(other.Text_);
  Ends_.swap(other.Ends_);
}

}  // namespace kurlo
