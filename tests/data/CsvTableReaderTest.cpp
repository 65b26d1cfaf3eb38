// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/CsvTableReader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/data/FormatReads.h"

namespace kurlo {
namespace {

using namespace test;

TEST(CsvTableReader, ColumnsChosenByNameWithIsoTimes) {
  const TFormatRead read =
      ReadFixture("plain-named.csv", "time=When,mag=Brightness,err=Sigma,band=Colour,observer=Who,star=Target,time-scale=iso");
  // 2026-10-14 is JD 2461327.5 at 0 h; 10:32:04 is 37924 s, 10:34:45.5 is 38085.5 s of 86400.
  ExpectEveryRowRead(read, TFileFormat::Csv,
                     Texts{"L2 2461327.938935 JD 11.19 '11.19' ±0.012 V KTA [V1234 Cyg]",
                           "L3 2461327.940804 JD 11.62 '11.62' ±- B Tanaka, K [V1234 Cyg]"});
}

TEST(CsvTableReader, UsualNamesWithoutAChoiceAndTheScaleFromTheName) {
  const TFormatRead read = ReadFixture("plain-usual.tsv");
  EXPECT_EQ(read.Format, TFileFormat::Csv);
  EXPECT_EQ(RecordTexts(read), Texts{"L1 2461327.943010 HJD 11.19 '11.19' ±0.012 V  []"});
}

// Each usual time name makes a table without a column choice, in the scale the name says.
TEST(CsvTableReader, EveryUsualTimeNameAndItsScale) {
  const struct {
    const char* Header;
    const char* Record;
  } cases[] = {{"JD,Mag", "L1 2461327.500000 JD 11.2 '11.2' ±- ?  []"},
               {"jd_utc,Magnitude", "L1 2461327.500000 JD 11.2 '11.2' ±- ?  []"},
               {"HJD,Mag", "L1 2461327.500000 HJD 11.2 '11.2' ±- ?  []"},
               {"HJD_UTC,mag", "L1 2461327.500000 HJD 11.2 '11.2' ±- ?  []"},
               {"BJD,Mag", "L1 2461327.500000 BJD 11.2 '11.2' ±- ?  []"},
               {"bjd_tdb,Mag", "L1 2461327.500000 BJD 11.2 '11.2' ±- ?  []"}};
  for (const auto& c : cases) {
    const TFormatRead read = ReadLines({c.Header, "2461327.5,11.2"});
    EXPECT_EQ(read.Format, TFileFormat::Csv) << c.Header;
    EXPECT_EQ(RecordTexts(read), Texts{c.Record}) << c.Header;
  }
}

TEST(CsvTableReader, ChosenTimeIsJdUnlessTheScaleIsGiven) {
  const std::vector<std::string> lines{"HJD,Mag", "2461327.5,11.2"};
  EXPECT_EQ(RecordTexts(ReadLines(lines, "time=HJD,mag=Mag")), Texts{"L1 2461327.500000 JD 11.2 '11.2' ±- ?  []"});
  EXPECT_EQ(RecordTexts(ReadLines(lines, "time=hjd,mag=MAG,time-scale=bjd")),
            Texts{"L1 2461327.500000 BJD 11.2 '11.2' ±- ?  []"});
}

TEST(CsvTableReader, BadRowsAreFaultsAndTheRestIsRead) {
  const TFormatRead read = ReadLines({"t;m;e", "2026-10-14T10:32:04;11.2;0.01", "2026-02-30T10:00:00;11.2;0.01",
                                      "2026-10-14T25:00:00;11.2;0.01", "2026-10-14T10:32:04+09:00;11.2;0.01",
                                      "\"2026-10-14T10:32:04\";\"<11.2\";", ";11.2", "2026-10-14;11.3;0.01"},
                                     "time=t,mag=m,err=e,time-scale=iso");
  EXPECT_EQ(FaultTexts(read), (Texts{"L2 BadTime 2026-02-30T10:00:00", "L3 BadTime 2026-10-14T25:00:00",
                                     "L4 BadTime 2026-10-14T10:32:04+09:00", "L6 MissingField t"}));
  EXPECT_EQ(RecordTexts(read), (Texts{"L1 2461327.938935 JD 11.2 '11.2' ±0.01 ?  []",
                                      "L5 2461327.938935 JD <11.2 '11.2' ±- ?  []",
                                      "L7 2461327.500000 JD 11.3 '11.3' ±0.01 ?  []"}));
}

TEST(CsvTableReader, ColumnNotInTheHeaderNamesTheColumn) {
  const struct {
    const char* Columns;
    const char* Says;
  } cases[] = {
      {"time=JD,mag=Vmag", "The column \"Vmag\" chosen for mag is not in the file's header"},
      {"time=Date,mag=Mag", "The column \"Date\" chosen for time is not in the file's header"},
      {"mag=Mag,observer=Obs", "The column \"Obs\" chosen for observer is not in the file's header"},
      {"time=Mag,mag=Err", "The column \"Err\" chosen for mag is not in the file's header"},
  };
  for (const auto& c : cases) {
    try {
      ReadLines({"JD,Mag", "2461327.5,11.2"}, c.Columns);
      ADD_FAILURE() << c.Columns;
    } catch (const EColumnChoiceError& e) {
      EXPECT_STREQ(e.what(), c.Says);
    }
  }
}

// The choice guessed from a header names what the reader takes without a choice: read with it,
// the rows give the same records.
TEST(CsvTableReader, UsualChoiceNamesWhatIsReadWithoutAChoice) {
  const struct {
    std::vector<std::string> Lines;
    const char* Choice;
  } cases[] = {
      {{"JD,Mag", "2461327.5,11.2"}, "time=JD,mag=Mag,time-scale=jd"},
      {{"hjd_utc;magnitude;sigma;Filter;Obs;Target", "2461327.5;11.2;0.01;V;KTA;SS Aur"},
       "time=hjd_utc,mag=magnitude,err=sigma,band=Filter,observer=Obs,star=Target,time-scale=hjd"},
      {{"BJD_TDB\tMag\tMagErr\tObserver Code\tObject", "2461327.5\t11.2\t0.01\tKTA\tSS Aur"},
       "time=BJD_TDB,mag=Mag,err=MagErr,observer=Observer Code,star=Object,time-scale=bjd"},
      // The first usual name wins over a later one: JD before HJD, Err before Sigma, Star before Name.
      {{"HJD,JD,Sigma,Err,Name,Star,Mag", "2461327.6,2461327.5,0.2,0.01,X,SS Aur,11.2"},
       "time=JD,mag=Mag,err=Err,star=Star,time-scale=jd"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> header;
    for (std::string_view rest = c.Lines[0]; !rest.empty();) {
      const std::size_t cut = std::min(rest.find_first_of(",;\t"), rest.size());
      header.emplace_back(rest.substr(0, cut));
      rest.remove_prefix(std::min(cut + 1, rest.size()));
    }
    const TColumnChoice guessed = TCsvTableReader::UsualChoice(header);
    EXPECT_EQ(ColumnChoiceText(guessed), c.Choice) << c.Lines[0];
    EXPECT_EQ(RecordTexts(ReadLines(c.Lines, ColumnChoiceText(guessed))), RecordTexts(ReadLines(c.Lines))) << c.Lines[0];
  }
  const TColumnChoice none = TCsvTableReader::UsualChoice(std::vector<std::string>{"When", "Brightness"});
  EXPECT_EQ(none, TColumnChoice{});
}

// band= that names no column is every row's band; one that names a column takes the column.
TEST(CsvTableReader, ChosenBandIsAColumnOrTheBandItself) {
  const std::vector<std::string> lines{"JD,Mag,Filter", "2461327.5,11.2,B"};
  EXPECT_EQ(RecordTexts(ReadLines(lines, "band=Vis.")), Texts{"L1 2461327.500000 JD 11.2 '11.2' ±- Vis.  []"});
  EXPECT_EQ(RecordTexts(ReadLines(lines, "band=filter")), Texts{"L1 2461327.500000 JD 11.2 '11.2' ±- B  []"});
  EXPECT_EQ(RecordTexts(ReadLines(lines)), Texts{"L1 2461327.500000 JD 11.2 '11.2' ±- B  []"});
}

}  // namespace
}  // namespace kurlo
