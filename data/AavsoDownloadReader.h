// SPDX-License-Identifier: GPL-3.0-or-later
// A download from the AAVSO International Database: comma- or tab-separated, a header row naming
// the columns (JD, Magnitude, Uncertainty, HQuncertainty, Band, Observer Code, …, Validation
// Flag, HJD, Star Name, …) in any order, fields possibly quoted. The time is the JD column
// (UTC), the magnitude "<13.5" a fainter-than estimate, the band the Band column as written
// ("V", "Vis.", "TG"), the observer the Observer Code, the star the Star Name where present.
#pragma once

#include "data/TableReader.h"

namespace kurlo {

class TAavsoDownloadReader final : public TTableReader {
public:
  explicit TAavsoDownloadReader(const TColumnChoice* choice = nullptr) : TTableReader(TFileFormat::AavsoDownload, choice) {}

  // Whether a header's fields are a download's: JD, Magnitude and Band among them.
  static bool IsHeader(const TTableFields& header);

private:
  TTableLayout Layout(const TTableFields& header) override;
};

}  // namespace kurlo
