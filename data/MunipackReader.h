// SPDX-License-Identifier: GPL-3.0-or-later
// A light curve as C-Munipack writes it: a header line of column names separated by blanks
// (JD or JDHEL, then V-C, s1, V-K, s2, …), a line of information ("Type: DIFFERENTIAL, …,
// Filter: V"), then one row per frame. The time is JD (UTC) or JDHEL (HJD, UTC); the magnitude
// V-C and its error the column after it (s1); a column choice overrides them. The band is the
// column or the band band= gives, else the Filter the information line names, else "?".
#pragma once

#include <string>

#include "data/TableReader.h"

namespace kurlo {

class TMunipackReader final : public TTableReader {
public:
  explicit TMunipackReader(const TColumnChoice* choice = nullptr) : TTableReader(TFileFormat::Munipack, choice) {}

  // Whether a header's fields (split at blanks) are such a light curve's: JD or JDHEL first,
  // and a difference column (V-C) or an error column (s1).
  static bool IsHeader(const TTableFields& header);

private:
  TTableLayout Layout(const TTableFields& header) override;
  bool IsRow(std::u16string_view line, std::uint32_t index) override;

  bool InformationSeen_ = false;
};

}  // namespace kurlo
