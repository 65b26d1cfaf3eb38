// SPDX-License-Identifier: GPL-3.0-or-later
// The column choice last made for a table's header, remembered in the program's settings under
// columnChoice/KEY/…, KEY a digest of the header's names in order: the next file with the same
// header (the same program's export) opens its column dialog with that choice.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/ColumnChoice.h"

namespace kurlo {

std::optional<TColumnChoice> RememberedColumns(const std::vector<std::string>& header);
void RememberColumns(const std::vector<std::string>& header, const TColumnChoice& choice);

}  // namespace kurlo
