#include "data/DecodeBlock.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "data/DecodeObservation.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

// From this many lines on, a second thread helps decode the block: below it, starting the
// thread costs more than it saves.
constexpr std::int64_t ParallelLines = std::int64_t{1} << 16;
// The lines are handed out in chunks of this many, so that the faster of the two cores (they
// are not always equally fast) decodes more of them.
constexpr std::int64_t ChunkLines = 4096;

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

// What the two threads share while they decode, on cache lines of its own: memory next to it
// that one thread writes all the time (its stack, say) would pass between the cores each time
// the other one reads it.
struct alignas(64) TSharedDecoding {
  explicit TSharedDecoding(const TDataBlock& block) : Block(block) {}

  // The first failing line (in block order) found so far, and its error.
  void Fail(std::int64_t index, std::exception_ptr error) {
    std::lock_guard lock(Mutex);
    if (index < FirstFailure.load(std::memory_order_relaxed)) {
      FirstFailure.store(index, std::memory_order_relaxed);
      Error = std::move(error);
    }
  }

  const TDataBlock Block;
  std::atomic<std::int64_t> NextChunk{0};
  std::atomic<std::int64_t> FirstFailure{std::numeric_limits<std::int64_t>::max()};
  std::mutex Mutex;
  std::exception_ptr Error;  // of the line FirstFailure
};

// Takes chunks in block order until none is left, decoding each into its place in `out`. A
// chunk after a line known to fail is not taken; every chunk before it is, so the first
// failing line of the block is always found.
void DecodeChunks(const TLineStore& store, TObservation* out, TSharedDecoding& shared) noexcept {
  const std::int64_t start = shared.Block.StartIndex, end = shared.Block.EndIndex;
  for (;;) {
    const std::int64_t first = start + shared.NextChunk.fetch_add(1, std::memory_order_relaxed) * ChunkLines;
    if (first > end || first > shared.FirstFailure.load(std::memory_order_relaxed))
      return;
    const std::int64_t last = std::min(end, first + ChunkLines - 1);
    for (std::int64_t index = first; index <= last; ++index) {
      try {
        out[index - start] = DecodeLine(store, index);
      } catch (...) {
        shared.Fail(index, std::current_exception());
        return;
      }
    }
  }
}

// The block's lines decoded by two threads into the list, sized up front. The list is the
// same as one thread's, and so is a failure: the first bad line in block order is the one
// reported. False when no second thread could be started.
bool DecodeInParallel(const TLineStore& store, const TDataBlock& block, TObservationList& observations) {
  const auto shared = std::make_unique<TSharedDecoding>(block);
  TObservation* const out = observations.data();
  std::thread second;
  try {
    second = std::thread([&store, out, shared = shared.get()] { DecodeChunks(store, out, *shared); });
  } catch (const std::system_error&) {
    return false;
  }
  DecodeChunks(store, out, *shared);
  second.join();
  if (shared->Error)
    std::rethrow_exception(shared->Error);
  return true;
}

}  // namespace

TObservationList DecodeBlock(const TLineStore& store, const TDataBlock& block) {
  TObservationList observations;
  if (block.Empty())
    return observations;
  const std::int64_t count = std::int64_t{block.EndIndex} - block.StartIndex + 1;
  const std::size_t lines = std::min(static_cast<std::size_t>(count), store.Lines.Count());
  observations.reserve(lines);
  if (count >= ParallelLines && static_cast<std::size_t>(count) == lines) {
    observations.resize(lines);
    if (DecodeInParallel(store, block, observations))
      return observations;
    observations.clear();
  }
  for (std::int64_t index = block.StartIndex; index <= block.EndIndex; ++index)
    observations.push_back(DecodeLine(store, index));
  return observations;
}

}  // namespace kurlo
