// SPDX-License-Identifier: GPL-3.0-or-later
// The colour a band is drawn in. The filter letters of the list format keep File's colours
// (R red, B blue, V green, C and c grey, I maroon, U fuchsia), and so do the same bands named by
// other formats ("CV", unfiltered with a V zero point, is grey like C). Any other band ("Vis.",
// "TG", "SG", "J"…) takes the next colour of a palette distinct from those, in the order the
// bands first appear, repeating after the palette's twelve. No Qt.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/runtime/Color.h"

namespace kurlo {

// The colour of a band with one of the names above, or nothing.
std::optional<TColor> NamedBandColor(std::u16string_view name);

// The colour of the `index`th band (0-based) that has no named colour.
TColor PaletteBandColor(std::size_t index);

}  // namespace kurlo
