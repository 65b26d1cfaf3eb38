// SPDX-License-Identifier: GPL-3.0-or-later
// The shown observations written out for other programs, as CSV or in the AAVSO Extended File
// Format. The text goes to a stream; the caller writes it to its file whole or not at all.
//
// CSV (RFC 4180, LF line ends), with a header line and one row per observation:
//   line,ut,jd_utc,hjd_utc,bjd_tdb,magnitude,band,star,observer,sigma,list
// line is the 1-based line number in its list, ut the UT date and time (2026-10-14T10:32:04),
// the Julian dates have 6 decimals (hjd_utc and bjd_tdb empty without the star's coordinates),
// the magnitude as the shortest text that reads back as the same number. A name holding a comma,
// a quote or a line end is quoted; one beginning with = + - @ or a tab gets a leading ' so that
// a spreadsheet shows it as text and does not run it as a formula. sigma is the magnitude's 1σ
// error where the list gives one (empty otherwise), list the name of the list the observation
// comes from (TObservationSet::ListName, the file as named), quoted like the names.
//
// AAVSO Extended: the six parameter lines (#TYPE=Extended, #OBSCODE= the list's observer,
// #SOFTWARE=, #DELIM=, (comma), #DATE=JD, #OBSTYPE=), a comment line naming the fields, and per
// observation NAME,DATE,MAG,MERR,FILT,TRANS,MTYPE,CNAME,CMAG,KNAME,KMAG,AIRMASS,GROUP,CHART,NOTES:
// the star, JD(UTC) with 6 decimals, the magnitude (with a decimal point), the filter letter
// (C and c, unfiltered, as CV), NO (not transformed), STD, and na for every field the list has
// nothing for. The format is ASCII and holds one observer's observations.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "analysis/ObservationSet.h"
#include "analysis/TimeScales.h"

namespace kurlo {

// The first line of a CSV export, as written.
inline constexpr const char* ObservationCsvHeader = "line,ut,jd_utc,hjd_utc,bjd_tdb,magnitude,band,star,observer,sigma,list";

// The observations (of `set`: their bands, stars and observers are looked up there) as CSV.
// Throws EConvertError when a time has no HJD or BJD (a year outside 1960 to 2100).
void WriteObservationsCsv(std::ostream& out, const TObservationSet& set,
                          std::span<const TExploreObservation> observations,
                          const std::optional<TSkyPosition>& star);

struct TAavsoHeader {
  std::string Software;             // "#SOFTWARE=", for example "kurlo 0.1"
  std::string ObservationType = "CCD";   // "#OBSTYPE=": CCD, DSLR, PEP, CMOS …
};

// The observations in the AAVSO Extended File Format. Throws EConvertError naming the line when
// the observations come from more than one observer (or none), or a name or magnitude cannot be
// written in the format (not ASCII, holding the delimiter, longer than its field allows).
void WriteObservationsAavso(std::ostream& out, const TObservationSet& set,
                            std::span<const TExploreObservation> observations, const TAavsoHeader& header);

}  // namespace kurlo
