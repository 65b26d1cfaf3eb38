#include "data/DecodeBlock.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "data/DecodeObservation.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

// From this many lines on, a second thread decodes the second half of the block: below it,
// starting the thread costs more than the half it saves.
constexpr std::int64_t ParallelLines = std::int64_t{1} << 16;

TObservation DecodeLine(const TLineStore& store, std::int64_t index) {
  try {
    return DecodeObservation(store.Lines[static_cast<std::size_t>(index)]);
  } catch (Exception& error) {
    // The same exception, its type kept, now naming the line in the file (1-based).
    error.PrependMessage("Line " + std::to_string(index + 1) + ": ");
    throw;
  }
}

// Lines first..last into out[0 ..], in order; returns early once `stop` is set.
void DecodeRange(const TLineStore& store, std::int64_t first, std::int64_t last, TObservation* out,
                 const std::atomic<bool>& stop) {
  for (std::int64_t index = first; index <= last; ++index) {
    if (stop.load(std::memory_order_relaxed))
      return;
    *out++ = DecodeLine(store, index);
  }
}

// What the two threads share while they decode, on cache lines of its own: memory next to the
// flag that the first thread wrote for every line (its stack, say) would pass between the two
// cores each time the second one reads the flag.
struct alignas(64) TSharedDecoding {
  std::atomic<bool> Stop{false};
  std::exception_ptr SecondError;
};

// The block's lines decoded by two threads, each into its own half of the list. The list is
// the same as one thread's, and so is a failure: with both halves failing, the first half's
// error is the one the whole block reports. False when no second thread could be started.
bool DecodeInHalves(const TLineStore& store, const TDataBlock& block, TObservationList& observations) {
  const std::int64_t middle = block.StartIndex + (block.EndIndex - block.StartIndex + 1) / 2;
  const auto shared = std::make_unique<TSharedDecoding>();
  TObservation* const secondOut = observations.data() + (middle - block.StartIndex);
  std::thread second;
  try {
    second = std::thread([&store, middle, last = block.EndIndex, secondOut, shared = shared.get()] {
      try {
        DecodeRange(store, middle, last, secondOut, shared->Stop);
      } catch (...) {
        shared->SecondError = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    return false;
  }
  try {
    DecodeRange(store, block.StartIndex, middle - 1, observations.data(), shared->Stop);
  } catch (...) {
    shared->Stop = true;
    second.join();
    throw;
  }
  second.join();
  if (shared->SecondError)
    std::rethrow_exception(shared->SecondError);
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
    if (DecodeInHalves(store, block, observations))
      return observations;
    observations.clear();
  }
  for (std::int64_t index = block.StartIndex; index <= block.EndIndex; ++index)
    observations.push_back(DecodeLine(store, index));
  return observations;
}

}  // namespace kurlo
