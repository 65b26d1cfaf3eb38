// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/FileFormat.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/TextDecoding.h"
#include "tests/data/FormatReads.h"

namespace kurlo {
namespace {

struct TDetectCase {
  const char* What;
  std::vector<std::string> Lines;
  TFileFormat Format;
  bool WithColumns = false;
};

void PrintTo(const TDetectCase& c, std::ostream* os) { *os << c.What; }

class DetectFileFormatFromContent : public testing::TestWithParam<TDetectCase> {};

TEST_P(DetectFileFormatFromContent, TellsTheFormat) {
  std::vector<std::u16string> wide(GetParam().Lines.size());
  for (std::size_t i = 0; i < wide.size(); ++i) DecodeLineBytes(GetParam().Lines[i], wide[i]);
  const std::vector<std::u16string_view> views(wide.begin(), wide.end());
  const TColumnChoice choice = ParseColumnChoice("time=T,mag=M");
  EXPECT_EQ(DetectFileFormat(views, GetParam().WithColumns ? &choice : nullptr), GetParam().Format);
}

INSTANTIATE_TEST_SUITE_P(
    Signatures, DetectFileFormatFromContent,
    testing::Values(
        TDetectCase{"list with title lines", {"SS Aur, 2026-11-02", "Star Date Mag Obs", "---- V SS Aur", "SSAur 20261102113000 10.9V MHS"}, TFileFormat::List},
        TDetectCase{"list with an end marker only", {"SSAur 20261102113000 10.9V MHS", "------"}, TFileFormat::List},
        TDetectCase{"list without markers", {"SSAur,20261102113000,10.9V,MHS"}, TFileFormat::List},
        TDetectCase{"empty file", {}, TFileFormat::List},
        TDetectCase{"list whose title holds JD and magnitude words", {"JD,Magnitude,Band of SS Aur", "---- V"}, TFileFormat::List},
        TDetectCase{"AAVSO Extended", {"#TYPE=EXTENDED", "#OBSCODE=KTA"}, TFileFormat::AavsoExtended},
        TDetectCase{"AAVSO Extended after comments", {"# my report", "#", "  #type = Extended"}, TFileFormat::AavsoExtended},
        TDetectCase{"AAVSO Visual format is not Extended", {"#TYPE=VISUAL", "SS AUR,2461327.5,11.2,na,110,na,na"}, TFileFormat::List},
        TDetectCase{"AAVSO download, comma", {"JD,Magnitude,Uncertainty,HQuncertainty,Band,Observer Code", "2461327.5,11.2,,,V,KTA"}, TFileFormat::AavsoDownload},
        TDetectCase{"AAVSO download, tab, quoted", {"\"JD\"\t\"Magnitude\"\t\"Band\"", "\"2461327.5\"\t\"<13.5\"\t\"Vis.\""}, TFileFormat::AavsoDownload},
        TDetectCase{"AstroImageJ, tab", {" \tLabel\tJD_UTC\tSource-Mag_T1", "1\ta.fits\t2461327.5\t11.2"}, TFileFormat::AstroImageJ},
        TDetectCase{"AstroImageJ, comma, BJD only", {",Label,BJD_TDB,rel_flux_T1"}, TFileFormat::AstroImageJ},
        TDetectCase{"C-Munipack, JD", {"JD V-C s1", "Type: DIFFERENTIAL", "2461327.5 -1.2 0.01"}, TFileFormat::Munipack},
        TDetectCase{"C-Munipack, JDHEL", {"JDHEL V-C s1 V-K s2", "Type: DIFFERENTIAL"}, TFileFormat::Munipack},
        TDetectCase{"blank-separated header of another program", {"JD MAG", "2461327.5 11.2"}, TFileFormat::List},
        TDetectCase{"CSV with the usual names", {"hjd,mag,err", "2461327.5,11.2,0.01"}, TFileFormat::Csv},
        TDetectCase{"semicolons: a CSV table, even of a download's names", {"JD;Magnitude;Band;Error", "2461327.5;11.2;V;0.01"}, TFileFormat::Csv},
        TDetectCase{"CSV of a download's JD and Magnitude but no Band", {"JD,Magnitude,Error", "2461327.5,11.2,0.01"}, TFileFormat::Csv},
        TDetectCase{"CSV with a comment and a blank line", {"# from a spreadsheet", "", "JD;Magnitude", "2461327.5;11.2"}, TFileFormat::Csv},
        TDetectCase{"CSV of other names, columns chosen", {"T,M", "2461327.5,11.2"}, TFileFormat::Csv, true},
        TDetectCase{"CSV of other names, no columns chosen", {"T,M", "2461327.5,11.2"}, TFileFormat::List},
        TDetectCase{"numbers are no header, columns chosen or not", {"2461327.5,11.2", "2461327.6,11.3"}, TFileFormat::List, true}));

// The fixtures are told apart by their content: the suffix says nothing (.xls, .txt, .csv).
TEST(DetectFileFormat, FixturesByContent) {
  const struct {
    const char* File;
    TFileFormat Format;
  } cases[] = {{"aavso-download-tab-crlf.txt", TFileFormat::AavsoDownload},
               {"aavso-extended-tab-crlf.txt", TFileFormat::AavsoExtended},
               {"aij-tab.xls", TFileFormat::AstroImageJ},
               {"munipack-jdhel.txt", TFileFormat::Munipack},
               {"plain-usual.tsv", TFileFormat::Csv}};
  for (const auto& c : cases) EXPECT_EQ(test::ReadFixture(c.File).Format, c.Format) << c.File;
}

}  // namespace
}  // namespace kurlo
