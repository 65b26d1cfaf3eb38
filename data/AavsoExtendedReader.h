// SPDX-License-Identifier: GPL-3.0-or-later
// The AAVSO Extended File Format: parameter lines first, then one observation per line.
//
// Parameters (keys and the words in values compared without case): #TYPE=EXTENDED,
// #OBSCODE= the observer of every row, #SOFTWARE=, #DELIM= the delimiter (a character, or the
// word comma, tab, semicolon, exclamation or pipe; a comma when not given), #DATE=JD or HJD
// (JD when not given), #OBSTYPE=. Any other line beginning with '#' is a comment; blank lines are
// skipped. A row has fifteen fields: STARID, DATE, MAGNITUDE, MAGERR, FILTER, TRANS, MTYPE, CNAME,
// CMAG, KNAME, KMAG, AIRMASS, GROUP, CHART, NOTES, "na" where a value is not available. The
// magnitude "<13.5" is a fainter-than estimate; MAGERR na is no error; FILTER is the band.
// A row with fewer fields, a date or magnitude that cannot be read, or a date type other than JD
// or HJD is a fault; a #DELIM that is no single character other than '#' and space is a fault on
// its own line, and the delimiter stays what it was.
#pragma once

#include <string>

#include "data/FormatReader.h"
#include "data/TableFields.h"

namespace kurlo {

class TAavsoExtendedReader final : public TFormatReader {
public:
  TAavsoExtendedReader() : TFormatReader(TFileFormat::AavsoExtended) {}
  void Take(std::u16string_view line, std::uint32_t index) override;

  // Whether a line is the format's #TYPE=EXTENDED.
  static bool IsTypeLine(std::u16string_view line);

private:
  void TakeParameter(std::u16string_view line, std::uint32_t index);

  char16_t Delimiter_ = u',';
  TRecordTimeScale Scale_ = TRecordTimeScale::JdUtc;
  std::string DateType_;  // a #DATE the reader cannot take ("EXCEL"), else empty
  std::string Observer_;
  TTableFields Fields_;
};

}  // namespace kurlo
