#include "data/LineStore.h"

#include "platform/runtime/Errors.h"

namespace kurlo {

void TLineList::ThrowIndexError(std::size_t index) const {
  throw EListIndexError("list index " + std::to_string(index) + " out of bounds (count " +
                        std::to_string(Ends_.size()) + ")");
}

void TLineList::Append(std::u16string_view line) {
  Text_.append(line);
  Ends_.push_back(Text_.size());
}

void TLineList::Reserve(std::size_t characters, std::size_t lines) {
  Text_.reserve(characters);
  Ends_.reserve(lines);
}

void TLineList::Clear() {
  Text_.clear();
  Ends_.clear();
}

void TLineList::Swap(TLineList& other) noexcept {
  Text_.swap(other.Text_);
  Ends_.swap(other.Ends_);
}

std::u16string TLineList::Joined() const {
  std::u16string joined;
  if (Ends_.empty())
    return joined;
  joined.reserve(Text_.size() + Ends_.size() - 1);
  std::size_t begin = 0;
  for (std::size_t i = 0; i < Ends_.size(); ++i) {
    if (i != 0)
      joined.push_back(u'\n');
    joined.append(std::u16string_view(Text_).substr(begin, Ends_[i] - begin));
    begin = Ends_[i];
  }
  return joined;
}

}  // namespace kurlo
