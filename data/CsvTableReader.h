// SPDX-License-Identifier: GPL-3.0-or-later
// A plain CSV or TSV table with a header row (after any '#' comment lines): comma, tab or
// semicolon separated, fields possibly quoted. The columns are those a column choice names;
// a column it does not name is looked for under a usual name (ASCII case aside):
//   time       JD, JD_UTC, HJD, HJD_UTC, BJD, BJD_TDB (the scale follows the name found)
//   mag        Mag, Magnitude
//   err        Err, Error, MagErr, Mag_Err, Sigma, Uncertainty
//   band       Band, Filter
//   observer   Observer, Obs, ObsCode, Observer Code
//   star       Star, Star Name, Name, Target, Object
// A time column the choice names is a JD(UTC) unless its time-scale says otherwise. A band the
// choice names that is no column of the header is the band of every row (band=Vis.).
#pragma once

#include <span>
#include <string>

#include "data/TableReader.h"

namespace kurlo {

class TCsvTableReader final : public TTableReader {
public:
  explicit TCsvTableReader(const TColumnChoice* choice = nullptr) : TTableReader(TFileFormat::Csv, choice) {}

  // Whether a header holds a time and a magnitude column under the usual names.
  static bool HasUsualColumns(const TTableFields& header);

  // The columns the reader takes from a header (UTF-8 names) without a choice, as a choice that
  // names each column found under a usual name as the header writes it, with the time scale the
  // time column's name gives (jd unless it begins HJD or BJD); no time-scale without a time
  // column. Reading with it gives what reading without a choice gives.
  static TColumnChoice UsualChoice(std::span<const std::string> header);

private:
  TTableLayout Layout(const TTableFields& header) override;
  bool CommentsBeforeHeader() const override { return true; }
};

}  // namespace kurlo
