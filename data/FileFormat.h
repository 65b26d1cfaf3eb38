// SPDX-License-Identifier: GPL-3.0-or-later
// Which format a file is in, from its first lines (the content, never the file's name):
//   AavsoExtended  a line #TYPE=EXTENDED;
//   List           else a heading marker "---- V" or an end marker "------" at a line's start;
//   otherwise the first line neither blank nor a '#' comment is a header:
//   AavsoDownload  comma- or tab-separated, with JD, Magnitude and Band columns;
//   AstroImageJ    with a JD_UTC, J.D.-2400000 or BJD_TDB column and a column ending in _T1;
//   Munipack       separated by blanks, JD or JDHEL first, and a V-C or an s1 column;
//   Csv            comma-, tab- or semicolon-separated with at least two columns, none a number,
//                  and either a column choice given or a time and a magnitude column under the
//                  usual names (CsvTableReader.h).
// Any other file is a List: what the tool has always read.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "data/ColumnChoice.h"
#include "data/ObservationRecord.h"

namespace kurlo {

// Lines enough to tell the formats apart: the list format's heading marker follows a few lines
// of title.
inline constexpr std::size_t DetectionLines = 64;

TFileFormat DetectFileFormat(std::span<const std::u16string_view> firstLines, const TColumnChoice* choice = nullptr);

}  // namespace kurlo
