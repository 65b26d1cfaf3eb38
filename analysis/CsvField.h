// SPDX-License-Identifier: GPL-3.0-or-later
// A text field of a CSV file kurlo writes (RFC 4180): quoted when it holds a comma, a quote or a
// line end (a quote doubled inside), and with a leading ' when it begins with = + - @ or a tab,
// so that a spreadsheet shows it as text and does not run it as a formula. No Qt.
#pragma once

#include <string>

namespace kurlo {

std::string CsvField(const std::string& text);

}  // namespace kurlo
