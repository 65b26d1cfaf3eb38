// SPDX-License-Identifier: GPL-3.0-or-later
// The name an AAVSO report gives a star the list names without its space: the star index
// matches "V5678 Cyg", "RR Lyr", "R CrB", not "V5678Cyg". No Qt.
#pragma once

#include <string>
#include <string_view>

namespace kurlo {

// `name` with a space put between a variable-star designation and the constellation that ends
// it, where the name is exactly those two run together: a designation of Argelander's scheme
// (R … Z, RR … ZZ, AA … QZ, the letter J never used) or V and a number from 335 on, without a
// leading 0, then one of the 88 IAU constellation abbreviations as the IAU writes it (Cyg, CrB,
// UMa). Any other name comes back as it is: a name with a space already, a Bayer or Flamsteed
// name, a catalogue number, a name in other capitals ("V5678CYG"), a designation not of the
// scheme ("V12Cyg", "JJCas").
std::u16string AavsoStarName(std::u16string_view name);

}  // namespace kurlo
