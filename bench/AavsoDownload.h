// SPDX-License-Identifier: GPL-3.0-or-later
// A generator of AAVSO International Database downloads for the benchmarks: seasons of one star,
// visual estimates (a tenth of them fainter-than, "<13.5") and CCD measurements in V, B, TG and
// CV with their uncertainty, the download's 24 columns, comments quoted now and then, Windows
// line ends. The same seed and count always give the same bytes.
#pragma once

#include <cstdint>
#include <string>

namespace kurlo::bench {

// Writes a download of this many rows to path (replacing any file there); returns its size.
std::uint64_t WriteAavsoDownload(const std::string& path, std::uint64_t rows, std::uint64_t seed);

}  // namespace kurlo::bench
