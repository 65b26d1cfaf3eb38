// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/BandColors.h"

#include <array>

namespace kurlo {

namespace {

// TColor is 0x00BBGGRR.
constexpr std::array<TColor, 12> Palette = {
    0x0080FF,  // orange
    0x808000,  // teal
    0x800080,  // purple
    0x008080,  // olive
    0x800000,  // navy
    0x2A2AA5,  // brown
    0xD0A000,  // sky blue
    0x7B1FA2,  // violet-blue
    0x00B4B4,  // dark yellow
    0x5050FF,  // salmon
    0x408040,  // moss
    0xB469FF,  // pink
};

}  // namespace

std::optional<TColor> NamedBandColor(std::u16string_view name) {
  if (name == u"R") return clRed;
  if (name == u"B") return clBlue;
  if (name == u"V") return clGreen;
  if (name == u"C" || name == u"c" || name == u"CV") return clGray;
  if (name == u"I") return clMaroon;
  if (name == u"U") return clFuchsia;
  return std::nullopt;
}

TColor PaletteBandColor(std::size_t index) { return Palette[index % Palette.size()]; }

}  // namespace kurlo
