// SPDX-License-Identifier: GPL-3.0-or-later
// The bands a command takes, by their short names as a set's bands carry them (TBand::Name:
// "V", "B", "Vis.", "TG", "CV"), compared exactly: "V" is not "Vis.", "c" is not "C".
//
// As --bands writes it: names separated by commas ("V,Vis.", blanks around each name dropped);
// without a comma, a text of letters only is a string of single letters, as lists name their
// bands ("VB" is V and B), and any other text is one name ("Vis."). A comma at the end makes a
// name of letters alone one name ("TG," is the band TG).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kurlo {

class TBandSelection {
public:
  // Every band.
  TBandSelection() = default;
  // These bands; none given: every band.
  explicit TBandSelection(std::vector<std::u16string> names) : Names_(std::move(names)) {}

  bool Every() const { return Names_.empty(); }
  bool Wants(std::u16string_view name) const;
  // The names, each once, in the order given.
  const std::vector<std::u16string>& Names() const { return Names_; }
  // Read from a string of single letters ("TG": T and G).
  bool FromLetters() const { return FromLetters_; }

  void Add(std::u16string name);

private:
  std::vector<std::u16string> Names_;
  bool FromLetters_ = false;

  friend TBandSelection ParseBandSelection(std::u16string_view text);
};

// Throws EConvertError saying what is wrong: an empty or blank text, or an empty name between
// commas ("V,,B", ",V").
TBandSelection ParseBandSelection(std::u16string_view text);

}  // namespace kurlo
