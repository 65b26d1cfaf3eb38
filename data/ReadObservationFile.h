// SPDX-License-Identifier: GPL-3.0-or-later
// Reading an observation file in whichever format it is (FileFormat.h): the one entry point.
//
// A file in the list format is not read here: the result says Format List and holds nothing,
// and the caller reads the list as it always has (LoadLines, TObservationSet). Any other file is
// given line by line to its format's reader (the *Reader.h beside this), and its records and
// the faults of the rows not read come back in line order. Lines follow the tool's line rules
// and text decoding (TextFile.h); a byte order mark before the first line is dropped. The
// column choice, if given, picks a table's columns (ColumnChoice.h); it is needed for no format,
// and a file in no format it could apply to ignores it. Throws EColumnChoiceError for a column the
// file's header lacks, EOutOfMemory before the records would need more memory than the system
// can spare, EInOutError for a file that cannot be read.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/ColumnChoice.h"
#include "data/FormatReader.h"
#include "data/ObservationRecord.h"

namespace kurlo {

class TLineList;
class TTextFile;

// The reader of a format (not List or Unknown: null for those).
std::unique_ptr<TFormatReader> MakeFormatReader(TFileFormat format, const TColumnChoice* choice);

// Lines already in memory: lines[i] is the line with index i.
TFormatRead ReadObservationFile(std::span<const std::u16string_view> lines, const TColumnChoice* choice);
TFormatRead ReadObservationFile(const TLineList& lines, const TColumnChoice* choice);
// The already opened file, read to its end; only the first DetectionLines lines are kept at once.
TFormatRead ReadObservationFile(TTextFile& file, const TColumnChoice* choice);
// The file by path.
TFormatRead ReadObservationFile(const std::string& path, const TColumnChoice* choice);

}  // namespace kurlo
