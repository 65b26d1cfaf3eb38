#include "data/DecodeBlock.h"

#include <algorithm>
#include <string>

#include "data/DecodeObservation.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/ParallelFor.h"

namespace kurlo {

namespace {

TObservation DecodeLine(const TLineStore& store, std::int64_t index) {
  try {
    return DecodeObservation(store.Lines[static_cast<std::size_t>(index)]);
  } catch (Exception& error) {
    // The same exception, its type kept, now naming the line in the file (1-based).
    error.PrependMessage("Line " + std::to_string(index + 1) + ": ");
    error.SetLine(index + 1);
    throw;
  }
}

}  // namespace

TObservationList DecodeBlock(const TLineStore& store, const TDataBlock& block) {
  TObservationList observations;
  if (block.Empty())
    return observations;
  const std::int64_t start = block.StartIndex;
  const std::int64_t count = std::int64_t{block.EndIndex} - start + 1;
  // The lines of the block that the store holds; a block reaching beyond them fails at the first
  // line it lacks, once every line before it has decoded.
  const std::int64_t stored = std::clamp<std::int64_t>(static_cast<std::int64_t>(store.Lines.Count()) - start, 0, count);
  observations.resize(static_cast<std::size_t>(stored));
  const TParallelOutcome decoded =
      ParallelFor(observations.size(), [&store, out = observations.data(), start](std::size_t i) {
        out[i] = DecodeLine(store, start + static_cast<std::int64_t>(i));
      });
  if (decoded.Error)
    std::rethrow_exception(decoded.Error);
  if (stored < count)
    DecodeLine(store, start + stored);  // throws EListIndexError naming that line
  return observations;
}

}  // namespace kurlo
