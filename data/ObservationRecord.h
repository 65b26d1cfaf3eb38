// SPDX-License-Identifier: GPL-3.0-or-later
// What every reader of an observation file gives: one record per observation row, and for a row
// that cannot be read, its line and a compact reason (the message is built only when shown).
// The readers of the formats other than the list format (AAVSO Extended, the AAVSO download,
// AstroImageJ tables, C-Munipack output, a CSV/TSV with named columns) each fill a
// TFormatRead; the observation set takes the records of several files as one star. No Qt.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace kurlo {

// The scale a row's time is written in. Times in HJD(UTC) or BJD(TDB) are turned back into
// JD(UTC) with the star's position by the observation set, not by the reader.
enum class TRecordTimeScale : std::uint8_t { JdUtc, HjdUtc, BjdTdb };

// One observation as a file states it.
struct TObservationRecord {
  double Time = 0;                          // a full Julian date in Scale (2461328.0625)
  TRecordTimeScale Scale = TRecordTimeScale::JdUtc;
  double Magnitude = 0;
  std::string MagnitudeText;                // the magnitude's digits as the file gives them ("11.200"), without '<'
  double Error = std::nan("");              // the magnitude's 1σ error; NaN where the row has none
  bool FainterThan = false;                 // "<13.5": an upper limit, drawn open, left out of computations
  std::string Band;                         // short name, UTF-8: "V", "B", "Vis.", "TG", "CV"; "?" when unknown
  std::string Observer;                     // UTF-8, may be empty
  std::string Star;                         // UTF-8, may be empty (then the file's star, if any)
  std::uint32_t Line = 0;                   // 0-based index of the row's line in the file
};

// Why a row is not read. Arguments are kept beside the code, and the message is made from them
// only when shown.
enum class TRowReason : std::uint8_t {
  MissingField,     // Argument: the column's name
  BadTime,          // Argument: the text
  BadMagnitude,     // Argument: the text
  BadError,         // Argument: the text
  TooFewFields,     // Argument: the count found
  Other,            // Argument: a short English text
  BadParameter,     // Argument: the parameter line ("#DELIM=##")
  UnknownDateType,  // Argument: the date type a file's parameters name ("EXCEL")
  TooManyBands,     // Argument: the band's name, one more than a set can tell apart
};

struct TRowFault {
  std::uint32_t Line = 0;  // 0-based
  TRowReason Reason = TRowReason::Other;
  std::string Argument;    // UTF-8
};

enum class TFileFormat : std::uint8_t { List, AavsoExtended, AavsoDownload, AstroImageJ, Munipack, Csv, Unknown };

// The format's name as a user reads it ("AAVSO Extended"), the same in every language.
const char* FileFormatName(TFileFormat format);

struct TFormatRead {
  TFileFormat Format = TFileFormat::Unknown;
  std::string Star;                         // the file's star where the format names one (#TARGET, …)
  std::vector<TObservationRecord> Records;  // in line order
  std::vector<TRowFault> Faults;            // in line order
};

}  // namespace kurlo
