// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/BandSelection.h"

#include <algorithm>

#include "platform/runtime/Errors.h"
#include "platform/runtime/TextDecoding.h"

namespace kurlo {

namespace {

// Strips spaces and tabs only.
std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
  return text;
}

// ASCII letters only, so "Vis." with its period stays one name.
bool Letter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

}  // namespace

bool TBandSelection::Wants(std::u16string_view name) const {
  // An empty list wants every band; otherwise the match is exact.
  return Every() || std::find(Names_.begin(), Names_.end(), name) != Names_.end();
}

void TBandSelection::Add(std::u16string name) {
  // A repeated name keeps its first place: "VBV" gives V, B.
  if (std::find(Names_.begin(), Names_.end(), name) == Names_.end()) Names_.push_back(std::move(name));
}

TBandSelection ParseBandSelection(std::u16string_view text) {
  const std::u16string_view whole = Trimmed(text);
  if (whole.empty())
    throw EConvertError(Translatable("BandSelection", "give the bands, for example VB or V,Vis."));
  TBandSelection selection;
  if (whole.find(u',') == std::u16string_view::npos) {
    // All letters and no comma: one band per letter. FromLetters_ is set only for two letters or
    // more, so "V" alone is not marked.
    if (std::all_of(whole.begin(), whole.end(), Letter)) {
      for (char16_t letter : whole) selection.Add(std::u16string(1, letter));
      selection.FromLetters_ = whole.size() > 1;
    } else {
      selection.Add(std::u16string(whole));
    }
    return selection;
  }
  std::u16string_view rest = whole;
  // Only one trailing comma is dropped: "V,," leaves "V,", whose empty last name then throws.
  if (rest.back() == u',') rest.remove_suffix(1);  // "TG,": the one band TG
  std::size_t start = 0;
  // `<=` lets the name after the last comma be read; ",V" throws on its empty first name.
  while (start <= rest.size()) {
    // The min turns npos into the end of the text for the last name.
    const std::size_t comma = std::min(rest.find(u',', start), rest.size());
    const std::u16string_view name = Trimmed(rest.substr(start, comma - start));
    if (name.empty())
      throw EConvertError(Translatable("BandSelection", "\"%1\" holds an empty band name: separate the names by "
                                                        "single commas, for example V,Vis.")
                              .Arg(ToUtf8(text)));
    selection.Add(std::u16string(name));
    start = comma + 1;
  }
  return selection;
}

}  // namespace kurlo
