// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/AavsoStarName.h"

#include <gtest/gtest.h>

#include "platform/runtime/TextDecoding.h"

namespace kurlo {
namespace {

// Names as the star index writes them (General Catalogue designations, IAU abbreviations).
TEST(AavsoStarName, ASpaceBetweenADesignationAndItsConstellation) {
  const struct {
    const char16_t* List;
    const char16_t* Reported;
  } cases[] = {
      {u"V5678Cyg", u"V5678 Cyg"}, {u"V1234Sgr", u"V1234 Sgr"}, {u"V335Vul", u"V335 Vul"},  {u"RRLyr", u"RR Lyr"},
      {u"RCrB", u"R CrB"},         {u"ZZCet", u"ZZ Cet"},       {u"SZCyg", u"SZ Cyg"},      {u"AACas", u"AA Cas"},
      {u"QZCar", u"QZ Car"},       {u"AZPsA", u"AZ PsA"},       {u"TCVn", u"T CVn"},        {u"RUMa", u"R UMa"},
      {u"VTrA", u"V TrA"},         {u"SSLMi", u"SS LMi"},       {u"UCrA", u"U CrA"},
      // Left as they are: already spaced, not a designation of the scheme, not an IAU
      // abbreviation as the IAU writes it, or nothing before the constellation.
      {u"V5678 Cyg", u"V5678 Cyg"}, {u"AlfOri", u"AlfOri"},   {u"V334Cyg", u"V334Cyg"},   {u"V12Cyg", u"V12Cyg"},
      {u"V0987Her", u"V0987Her"},   {u"JJCas", u"JJCas"},     {u"AJCas", u"AJCas"},       {u"BACas", u"BACas"},
      {u"RACas", u"RACas"},         {u"QCas", u"QCas"},       {u"V5678CYG", u"V5678CYG"}, {u"RRLYR", u"RRLYR"},
      {u"V5678Cyx", u"V5678Cyx"},   {u"Cyg", u"Cyg"},         {u"HD12345", u"HD12345"},   {u"rrLyr", u"rrLyr"},
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(ToUtf8(AavsoStarName(c.List)), ToUtf8(c.Reported)) << ToUtf8(c.List);
}

}  // namespace
}  // namespace kurlo
