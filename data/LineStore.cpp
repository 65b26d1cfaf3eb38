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

}  // namespace kurlo
