// SPDX-License-Identifier: GPL-3.0-or-later
// Running the blocks of a long, evenly costly loop on every core: a periodogram of a million
// frequencies, or one search per star of many. Unlike ParallelFor (two threads, for decoding a
// list while the window stays responsive) this takes all the cores the system offers.
#pragma once

#include <cstddef>
#include <functional>

namespace kurlo {

// The threads RunOnAllCores uses: std::thread::hardware_concurrency(), at least 1.
unsigned CoreCount();

// Splits 0 … count−1 into blocks of at least `grain` steps and calls block(first, end) for each,
// on up to CoreCount() threads (this one among them), and returns when all are done. Blocks are
// handed out in ascending order as threads come free. The first exception a block throws is
// rethrown here after the others end; blocks not yet started then are not started. Called from
// inside a block, it runs on that block's thread alone.
// Whether this thread is running a block of RunOnAllCores.
bool InParallelBlock();

void RunOnAllCores(std::size_t count, std::size_t grain, const std::function<void(std::size_t, std::size_t)>& block);

}  // namespace kurlo
