// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/runtime/AllCores.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace kurlo {

namespace {
// Set on the threads running a block: a run started inside a block (one star's periodogram of
// many searched at once) stays on its thread, as the cores are already busy.
thread_local bool InBlock = false;
}  // namespace

bool InParallelBlock() { return InBlock; }

unsigned CoreCount() { return std::max(1u, std::thread::hardware_concurrency()); }

void RunOnAllCores(std::size_t count, std::size_t grain, const std::function<void(std::size_t, std::size_t)>& block) {
  if (count == 0) return;
  grain = std::max<std::size_t>(grain, 1);
  const std::size_t threads = std::min<std::size_t>(CoreCount(), (count + grain - 1) / grain);
  // About four blocks per thread, so a thread slowed by another process is made up for.
  const std::size_t size = std::max(grain, (count + 4 * threads - 1) / (4 * threads));
  if (threads <= 1 || InBlock) {
    block(0, count);
    return;
  }
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::exception_ptr error;
  std::mutex mutex;
  auto work = [&] {
    InBlock = true;
    struct TLeave {
      ~TLeave() { InBlock = false; }
    } leave;
    for (;;) {
      const std::size_t first = next.fetch_add(size, std::memory_order_relaxed);
      if (first >= count || failed.load(std::memory_order_relaxed)) return;
      try {
        block(first, std::min(count, first + size));
      } catch (...) {
        std::lock_guard lock(mutex);
        if (!error) error = std::current_exception();
        failed = true;
        return;
      }
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(threads - 1);
  try {
    for (std::size_t i = 1; i < threads; ++i) pool.emplace_back(work);
  } catch (const std::system_error&) {
    // No more threads to be had: those started and this one do the work.
  }
  work();
  for (auto& thread : pool) thread.join();
  if (error) std::rethrow_exception(error);
}

}  // namespace kurlo
