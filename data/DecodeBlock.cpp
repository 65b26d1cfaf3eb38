#include "data/DecodeBlock.h"

#include <algorithm>
#include <string>

#include "data/DecodeObservation.h"
#include "platform/runtime/BigBuffer.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

TObservationList DecodeBlock(const TLineStore& store, const TDataBlock& block) {
  TObservationList observations;
  if (block.Empty())
    return observations;
  std::size_t count = static_cast<std::size_t>(std::int64_t{block.EndIndex} - block.StartIndex + 1);
  observations.reserve(std::min(count, store.Lines.Count()));
  // Filled once front to back: huge pages spare a page fault per 4 KiB (see BigBuffer.h).
  AdviseHugePages(observations.data(), observations.capacity() * sizeof(TObservation));
  for (std::int64_t index = block.StartIndex; index <= block.EndIndex; ++index) {
    try {
      observations.push_back(DecodeObservation(store.Lines[static_cast<std::size_t>(index)]));
    } catch (Exception& error) {
      // The same exception, its type kept, now naming the line in the file (1-based).
      error.PrependMessage("Line " + std::to_string(index + 1) + ": ");
      throw;
    }
  }
  return observations;
}

}  // namespace kurlo
