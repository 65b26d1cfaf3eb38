// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/DecodeBlock.h"

#include <algorithm>
#include <string>

#include "data/DecodeObservation.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/ParallelFor.h"
#include "platform/runtime/Progress.h"

namespace kurlo {

namespace {

// Lines decoded between two reports to the progress: a few tens of milliseconds at most.
constexpr std::size_t SliceLines = std::size_t{1} << 18;

TObservation DecodeLine(const TLineStore& store, std::int64_t index) {
  try {
    TObservation observation = DecodeObservation(store.Lines[static_cast<std::size_t>(index)]);
    observation.Line = static_cast<std::int32_t>(index);  // a store index, which is 32-bit
    return observation;
  } catch (Exception& error) {
    // The same exception, its type kept, now naming the line in the file (1-based).
    error.PrependMessage(Translatable("DecodeBlock", "Line %1: ").Arg(index + 1));
    error.SetLine(index + 1);
    throw;
  }
}

}  // namespace

TObservationList DecodeBlock(const TLineStore& store, const TDataBlock& block, TProgress* progress) {
  TObservationList observations;
  if (block.Empty())
    return observations;
  const std::int64_t start = block.StartIndex;
  const std::int64_t count = std::int64_t{block.EndIndex} - start + 1;
  // The lines of the block that the store holds; a block reaching beyond them fails at the first
  // line it lacks, once every line before it has decoded.
  const std::int64_t stored = std::clamp<std::int64_t>(static_cast<std::int64_t>(store.Lines.Count()) - start, 0, count);
  const std::size_t total = static_cast<std::size_t>(stored);
  // The list is grown slice by slice as well: making room touches its memory, which on a long
  // list takes longer than a slice's decoding.
  observations.reserve(total);
  // Slice by slice in order, so that the first failing line of a slice is the first of the block.
  for (std::size_t first = 0; first < total; first += SliceLines) {
    if (progress) progress->Step(first, total);
    const std::size_t slice = std::min(SliceLines, total - first);
    observations.resize(first + slice);
    const TParallelOutcome decoded =
        ParallelFor(slice, [&store, out = observations.data() + first, from = start + static_cast<std::int64_t>(first)](
                               std::size_t i) { out[i] = DecodeLine(store, from + static_cast<std::int64_t>(i)); });
    if (decoded.Error)
      std::rethrow_exception(decoded.Error);
  }
  if (progress) progress->Step(total, total);
  if (stored < count)
    DecodeLine(store, start + stored);  // throws EListIndexError naming that line
  return observations;
}

}  // namespace kurlo
