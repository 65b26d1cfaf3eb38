// SPDX-License-Identifier: GPL-3.0-or-later
// The columns of a plain table (CSV or TSV) chosen before the Explore window reads it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "data/ColumnChoice.h"

class QWidget;

namespace kurlo {

// Asks which of the header's columns hold the time, the magnitude and the rest, for the table
// at `path`; nullopt when the user declines (the table is not opened).
std::optional<TColumnChoice> AskColumns(QWidget* parent, const QString& path, const std::vector<std::string>& header);

}  // namespace kurlo
