// SPDX-License-Identifier: GPL-3.0-or-later
// The shown observations written out for other programs, as CSV or in the AAVSO Extended File
// Format. The text goes to a stream; the caller writes it to its file whole or not at all.
//
// Both write the magnitude with the digits the list gives it ("11.200" stays 11.200), read
// again from the observation's line: where the line is not at hand, or its magnitude field is
// not a plain decimal number ("1E1", " .5") or no longer reads as the observation's magnitude,
// the shortest text that reads back as the same number stands instead.
//
// CSV (RFC 4180, LF line ends), with a header line and one row per observation:
//   line,ut,jd_utc,hjd_utc,bjd_tdb,magnitude,band,star,observer,sigma,list
// line is the 1-based line number in its list, ut the UT date and time (2026-10-14T10:32:04),
// the Julian dates have 6 decimals (hjd_utc and bjd_tdb empty without the star's coordinates).
// A name holding a comma, a quote or a line end is quoted, its quotes doubled; one beginning with
// = + - @ or a tab gets a leading ' so that a spreadsheet shows it as text and does not run it
// as a formula. A fainter-than estimate's magnitude begins with '<'. sigma is the magnitude's 1σ
// error where the file gives one (empty otherwise), list the name of the list the observation
// comes from (TObservationSet::ListName, the file as named), quoted like the names. The lines
// (TListLineText) are list 0's: the observations of other lists, and of files in other formats,
// have their shortest magnitude text.
//
// AAVSO Extended: the six parameter lines (#TYPE=Extended, #OBSCODE= the observer,
// #SOFTWARE=, #DELIM=, (comma), #DATE=JD, #OBSTYPE= CCD, DSLR or PEP), a comment line naming the
// fields, and per observation STARID,DATE,MAGNITUDE,MAGERR,FILTER,TRANS,MTYPE,CNAME,CMAG,KNAME,
// KMAG,AMASS,GROUP,CHART,NOTES: the star as the star index names it (AavsoStarName, or the name
// given for the list's star), JD(UTC) with 6 decimals, the magnitude (with a decimal point),
// the filter letter (C and c, unfiltered, as CV), NO (not transformed), STD, and na for every
// field the list has nothing for. The format is ASCII and holds one observer's observations.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/ObservationSet.h"
#include "analysis/TimeScales.h"
#include "platform/runtime/Message.h"

namespace kurlo {

// The first line of a CSV export, as written.
inline constexpr const char* ObservationCsvHeader = "line,ut,jd_utc,hjd_utc,bjd_tdb,magnitude,band,star,observer,sigma,list";

// The text of the list's line with a 0-based index, or an empty view when it is not at hand.
using TListLineText = std::function<std::u16string_view(std::uint32_t line)>;

// The observations (of `set`: their bands, stars and observers are looked up there) as CSV.
// Throws EConvertError when a time has no HJD or BJD (a year outside 1960 to 2100).
void WriteObservationsCsv(std::ostream& out, const TObservationSet& set,
                          std::span<const TExploreObservation> observations,
                          const std::optional<TSkyPosition>& star, const TListLineText& lines = {});

// The observation types a report may state.
inline constexpr std::string_view AavsoObservationTypes[] = {"CCD", "DSLR", "PEP"};

struct TAavsoHeader {
  std::string Software;                  // "#SOFTWARE=", for example "kurlo 0.1"
  std::string ObservationType = "CCD";   // "#OBSTYPE=": one of AavsoObservationTypes
  // The observations of the list's star ListStar are reported under StarId when it is not
  // empty; every other star under AavsoStarName of its list name.
  std::u16string ListStar = {}, StarId = {};
};

// The observations in the AAVSO Extended File Format. Throws EConvertError naming the line when
// the observations come from more than one observer (or none), or a name or magnitude cannot be
// written in the format (not ASCII, holding the delimiter, a name beginning with #, longer than
// its field allows), a band has no AAVSO filter code (a visual estimate's Vis.), and when the
// observation type is none of AavsoObservationTypes.
void WriteObservationsAavso(std::ostream& out, const TObservationSet& set,
                            std::span<const TExploreObservation> observations, const TAavsoHeader& header,
                            const TListLineText& lines = {});

// What keeps `name` from standing as a star's name in an AAVSO file (not ASCII, holding the
// delimiter, beginning with #, empty or longer than 30 characters), or an empty message.
TMessage AavsoStarIdProblem(std::u16string_view name);

// The observers of the observations (indices into the set's Observers()), each once, in order of
// first appearance.
std::vector<std::uint32_t> ObserversOf(std::span<const TExploreObservation> observations);

}  // namespace kurlo
