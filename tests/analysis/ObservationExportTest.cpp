// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/ObservationExport.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/SkyCoordinates.h"
#include "platform/runtime/Errors.h"
#include "tests/analysis/SetOfLines.h"

namespace kurlo {
namespace {

using test::SetOf;

const TObservationSet Night = SetOf({
    u"V1234 Cyg, night of 2026-10-14",
    u"---- V",
    u"V1234Cyg 20261014103204 11.19V KTA",
    u"\"V1234 Cyg\" 20261014103445 11.62B \"Tanaka, K\"",
    u"V1234Cyg 20261014235959 9.00C =HYPERLINK(x)",
    u"V1234Cyg 20261015000000 10.7I -KTA",
    u"------",
});

std::string Csv(const TObservationSet& set, const std::optional<TSkyPosition>& star = std::nullopt) {
  std::ostringstream out;
  WriteObservationsCsv(out, set, set.Observations(), star);
  return out.str();
}

std::string Aavso(const TObservationSet& set, std::span<const TExploreObservation> observations) {
  std::ostringstream out;
  WriteObservationsAavso(out, set, observations, {"kurlo 0.1", "CCD"});
  return out.str();
}

TEST(ObservationExport, CsvRowPerObservation) {
  EXPECT_EQ(Csv(Night),
            "line,ut,jd_utc,hjd_utc,bjd_tdb,magnitude,band,star,observer,sigma,list\n"
            "3,2026-10-14T10:32:04,2461327.938935,,,11.19,V,V1234Cyg,KTA,,\n"
            "4,2026-10-14T10:34:45,2461327.940799,,,11.62,B,V1234 Cyg,\"Tanaka, K\",,\n"
            "5,2026-10-14T23:59:59,2461328.499988,,,9,C,V1234Cyg,'=HYPERLINK(x),,\n"
            "6,2026-10-15T00:00:00,2461328.500000,,,10.7,I,V1234Cyg,'-KTA,,\n");
}

// Several lists: each row names its list, quoted by RFC 4180 where the name holds a comma or a
// quote; the line is the line in that list.
TEST(ObservationExport, CsvRowNamesItsList) {
  TObservationSet set;
  const std::vector<std::u16string_view> first = {u"---- V", u"XCas 20261014220000 11.00V KTA"};
  const std::vector<std::u16string_view> second = {u"title", u"---- V", u"XCas 20261015220000 11.10B KTA"};
  set.NameList(0, u"~/observations/night, 1.txt");
  set.Append(0, first);
  set.Append(set.AddList(u"~/observations/\"2\".txt"), second);
  std::ostringstream out;
  WriteObservationsCsv(out, set, set.Observations(), std::nullopt);
  EXPECT_EQ(out.str(), "line,ut,jd_utc,hjd_utc,bjd_tdb,magnitude,band,star,observer,sigma,list\n"
                       "2,2026-10-14T22:00:00,2461328.416667,,,11,V,XCas,KTA,,\"~/observations/night, 1.txt\"\n"
                       "3,2026-10-15T22:00:00,2461329.416667,,,11.1,B,XCas,KTA,,\"~/observations/\"\"2\"\".txt\"\n");
}

TEST(ObservationExport, CsvTimesInUtWhateverTheListsOffset) {
  TObservationSet jst = SetOf({u"---- V", u"V1234Cyg 20261014193204 11.19V KTA", u"------"});
  jst.SetUtcOffsetMinutes(9 * 60);
  EXPECT_EQ(Csv(jst), "line,ut,jd_utc,hjd_utc,bjd_tdb,magnitude,band,star,observer,sigma,list\n"
                      "2,2026-10-14T10:32:04,2461327.938935,,,11.19,V,V1234Cyg,KTA,,\n");
}

TEST(ObservationExport, CsvWithTheStarsCoordinatesAddsHjdAndBjd) {
  const TSkyPosition star{ParseRightAscension("20:09:07.8"), ParseDeclination("+37:09:07")};
  std::istringstream rows(Csv(Night, star));
  std::string row;
  std::getline(rows, row);
  int count = 0;
  while (std::getline(rows, row)) {
    std::vector<std::string> fields;
    std::istringstream split(row);
    for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
    const double jd = std::stod(fields[2]), hjd = std::stod(fields[3]), bjd = std::stod(fields[4]);
    // The light-time across the Earth's orbit is at most 8.4 minutes either way; BJD(TDB) is
    // later than HJD(UTC) by TT − UTC (69.184 s in 2026) and the Sun's small offset from the
    // barycentre (a few seconds at most).
    EXPECT_LT(std::abs(hjd - jd), 0.0058) << row;
    EXPECT_NEAR((bjd - hjd) * 86400, 69.184, 5) << row;
    EXPECT_EQ(fields[3].size(), fields[2].size()) << row;
    ++count;
  }
  EXPECT_EQ(count, 4);
}

TEST(ObservationExport, AavsoExtendedFile) {
  const std::vector<TExploreObservation> ktas{Night.Observations()[0]};
  EXPECT_EQ(Aavso(Night, ktas),
            "#TYPE=Extended\n#OBSCODE=KTA\n#SOFTWARE=kurlo 0.1\n#DELIM=,\n#DATE=JD\n#OBSTYPE=CCD\n"
            "#NAME,DATE,MAG,MERR,FILT,TRANS,MTYPE,CNAME,CMAG,KNAME,KMAG,AIRMASS,GROUP,CHART,NOTES\n"
            "V1234Cyg,2461327.938935,11.19,na,V,NO,STD,na,na,na,na,na,na,na,na\n");
  const TObservationSet clear = SetOf({u"---- V", u"RZCas 20261014103204 9.00C KTA", u"RZCas 20261014103304 9.50c KTA"});
  EXPECT_EQ(Aavso(clear, clear.Observations()),
            "#TYPE=Extended\n#OBSCODE=KTA\n#SOFTWARE=kurlo 0.1\n#DELIM=,\n#DATE=JD\n#OBSTYPE=CCD\n"
            "#NAME,DATE,MAG,MERR,FILT,TRANS,MTYPE,CNAME,CMAG,KNAME,KMAG,AIRMASS,GROUP,CHART,NOTES\n"
            "RZCas,2461327.938935,9.0,na,CV,NO,STD,na,na,na,na,na,na,na,na\n"
            "RZCas,2461327.939630,9.5,na,CV,NO,STD,na,na,na,na,na,na,na,na\n");
}

TEST(ObservationExport, AavsoRefusesWhatTheFormatCannotHold) {
  const TObservationSet unicode = SetOf({u"---- V", u"\"V1234 Cyg\" 20261014103204 11.19V 田中"});
  const TObservationSet comma = SetOf({u"---- V", u"\"RZ,Cas\" 20261014103204 11.19V KTA"});
  const TObservationSet huge = SetOf({u"---- V", u"RZCas 20261014103204 1E99V KTA"});
  const TObservationSet hash = SetOf({u"---- V", u"#5Cyg 20261014103204 11.19V KTA"});
  const struct {
    const char* Case;
    const TObservationSet* Set;
    const char* Says;
  } cases[] = {
      {"two observers", &Night, "Line 4: an AAVSO file holds one observer's observations"},
      {"a name not in ASCII", &unicode, "Line 2: the observer code"},
      {"a comma in the name", &comma, "Line 2: the star name \"RZ,Cas\""},
      {"a magnitude in exponent form", &huge, "Line 2: the magnitude 1e+99 cannot be written"},
      {"a star name read back as a comment", &hash, "Line 2: the star name \"#5Cyg\" cannot begin with #"},
  };
  for (const auto& c : cases) {
    try {
      Aavso(*c.Set, c.Set->Observations());
      ADD_FAILURE() << c.Case;
    } catch (const EConvertError& e) {
      EXPECT_NE(e.Message().find(c.Says), std::string::npos) << c.Case << ": " << e.Message();
    }
  }
  EXPECT_THROW(Aavso(Night, {}), EConvertError);
}

}  // namespace
}  // namespace kurlo
