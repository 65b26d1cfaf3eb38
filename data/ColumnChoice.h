// SPDX-License-Identifier: GPL-3.0-or-later
// The columns of a table chosen by name, as --columns gives them:
//   time=JD,mag=Magnitude,err=Err,band=Filter,observer=Obs,star=Name,time-scale=hjd
// Keys are time, mag, err, band, observer, star and time-scale, each at most once, in any order;
// a value is a column's name as the header writes it (compared without regard to ASCII case
// when no column has it exactly), blanks around it dropped. time-scale is jd (the default: JD
// in UTC), hjd (HJD in UTC), bjd (BJD in TDB) or iso (a UTC date and time, 2026-10-14T10:32:04).
// For a table whose band is not a column (an AstroImageJ table without a filter column, a
// C-Munipack light curve) band= may give the band itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Errors.h"

namespace kurlo {

// A malformed column choice, or a column it names that the header does not have. The command
// line exits with status 2 for it.
class EColumnChoiceError : public Exception {
public:
  using Exception::Exception;
};

enum class TChoiceTimeScale { Jd, Hjd, Bjd, Iso };

struct TColumnChoice {
  // Column names, UTF-8; empty where the choice does not name the column.
  std::optional<std::string> Time, Magnitude, Error, Band, Observer, Star;
  std::optional<TChoiceTimeScale> TimeScale;

  bool operator==(const TColumnChoice&) const = default;
};

// Throws EColumnChoiceError saying what is wrong ("time-scale must be jd, hjd, bjd or iso, not
// 'tt'", "'mag' is given twice", "'colour' is not a column key; the keys are …").
TColumnChoice ParseColumnChoice(std::string_view text);

// The choice as --columns takes it, its keys in the order time, mag, err, band, observer, star,
// time-scale: ParseColumnChoice gives it back whenever no name holds a comma or an '=' and none
// begins or ends with a blank. Empty for a choice that names nothing.
std::string ColumnChoiceText(const TColumnChoice& choice);

}  // namespace kurlo
