// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/AavsoStarName.h"

#include <algorithm>
#include <array>

namespace kurlo {

namespace {

// The 88 abbreviations, compared exactly as written, so a name ending in "CYG" or "cyg" matches
// none of them.
constexpr std::array<std::u16string_view, 88> Constellations{
    u"And", u"Ant", u"Aps", u"Aqr", u"Aql", u"Ara", u"Ari", u"Aur", u"Boo", u"Cae", u"Cam", u"Cnc", u"CVn", u"CMa", u"CMi",
    u"Cap", u"Car", u"Cas", u"Cen", u"Cep", u"Cet", u"Cha", u"Cir", u"Col", u"Com", u"CrA", u"CrB", u"Crv", u"Crt", u"Cru",
    u"Cyg", u"Del", u"Dor", u"Dra", u"Equ", u"Eri", u"For", u"Gem", u"Gru", u"Her", u"Hor", u"Hya", u"Hyi", u"Ind", u"Lac",
    u"Leo", u"LMi", u"Lep", u"Lib", u"Lup", u"Lyn", u"Lyr", u"Men", u"Mic", u"Mon", u"Mus", u"Nor", u"Oct", u"Oph", u"Ori",
    u"Pav", u"Peg", u"Per", u"Phe", u"Pic", u"PsA", u"Psc", u"Pup", u"Pyx", u"Ret", u"Sge", u"Sgr", u"Sco", u"Scl", u"Sct",
    u"Ser", u"Sex", u"Tau", u"Tel", u"TrA", u"Tri", u"Tuc", u"UMa", u"UMi", u"Vel", u"Vir", u"Vol", u"Vul",
};

bool Between(char16_t c, char16_t first, char16_t last) { return c >= first && c <= last; }

// R … Z; RR … ZZ; AA … QZ (the second letter not before the first, no J).
bool IsArgelander(std::u16string_view text) {
  // A single letter passes only from R to Z: "RCrB" qualifies, "ACas" does not.
  if (text.size() == 1) return Between(text[0], u'R', u'Z');
  if (text.size() != 2) return false;
  const char16_t first = text[0], second = text[1];
  // With a first letter from R on, the second must not come before it: "RR" and "SZ" pass, "SR"
  // fails.
  if (Between(first, u'R', u'Z')) return Between(second, first, u'Z');
  // The AA … QZ block skips J in either place and also keeps the second letter from coming before
  // the first: "AB" passes, "BA", "JK" and "AJ" fail.
  return Between(first, u'A', u'Q') && first != u'J' && Between(second, first, u'Z') && second != u'J';
}

// V335, V1234, …: the numbers that follow QZ, without a leading 0.
bool IsNumbered(std::u16string_view text) {
  // V and at least three digits are needed, since fewer digits cannot reach 335; a 0 right after
  // the V is rejected.
  if (text.size() < 4 || text[0] != u'V' || text[1] == u'0') return false;
  if (!std::all_of(text.begin() + 1, text.end(), [](char16_t c) { return Between(c, u'0', u'9'); })) return false;
  // Three digits compare as text, which matches numeric order at equal length ("334" fails, "335"
  // passes); four or more digits without a leading 0 are at least 1000.
  return text.size() > 4 || text.substr(1) >= u"335";
}

}  // namespace

std::u16string AavsoStarName(std::u16string_view name) {
  if (name.size() > 3) {
    // The last three characters are taken as the constellation: "RCrB" splits into "R" and "CrB".
    // A size above 3 keeps the designation non-empty.
    const std::u16string_view designation = name.substr(0, name.size() - 3), constellation = name.substr(name.size() - 3);
    if (std::find(Constellations.begin(), Constellations.end(), constellation) != Constellations.end() &&
        (IsArgelander(designation) || IsNumbered(designation)))
      return std::u16string(designation) + u' ' + std::u16string(constellation);
  }
  // Names of three characters or fewer, and names failing either test, are returned unchanged.
  return std::u16string(name);
}

}  // namespace kurlo
