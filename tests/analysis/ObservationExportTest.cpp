// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/ObservationExport.h"

#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/SkyCoordinates.h"
#include "data/ReadObservationFile.h"
#include "tests/support/AavsoExtendedRules.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/TextDecoding.h"
#include "tests/analysis/SetOfLines.h"

namespace kurlo {
namespace {

// A list written in the test: its lines, and the set fed with them.
struct TList {
  // Keeps the views as given and builds the set from the same lines through test::SetOf, so index
  // i of Lines is line i of the set. The views do not own their text, so the strings behind them
  // must outlive the TList.
  TList(std::initializer_list<std::u16string_view> lines) : Lines(lines), Set(test::SetOf(lines)) {}
  // The callable captures this by pointer, so it answers only while this TList lives. For a line
  // past the end it gives an empty view instead of reading out of range; the writers use it to
  // look up a line's own text.
  TListLineText LineText() const {
    return [this](std::uint32_t line) { return line < Lines.size() ? Lines[line] : std::u16string_view(); };
  }
  std::vector<std::u16string_view> Lines;
  TObservationSet Set;
};

const TList Night{
    u"V1234 Cyg, night of 2026-10-14",
    u"---- V",
    u"V1234Cyg 20261014103204 11.19V KTA",
    u"\"V1234 Cyg\" 20261014103445 11.62B \"Tanaka, K\"",
    u"V1234Cyg 20261014235959 9.00C =HYPERLINK(x)",
    u"V1234Cyg 20261015000000 10.7I -KTA",
    u"------",
};

// Without a position the hjd_utc and bjd_tdb columns stay empty; with one, the writer fills them
// from the star's coordinates.
std::string Csv(const TList& list, const std::optional<TSkyPosition>& star = std::nullopt) {
  std::ostringstream out;
  WriteObservationsCsv(out, list.Set, list.Set.Observations(), star, list.LineText());
  return out.str();
}

// The default header gives only the software name. The observation type, a star as named in the
// list and the name to write for it can follow, as the cases further down show.
std::string Aavso(const TList& list, std::span<const TExploreObservation> observations, TAavsoHeader header = {"kurlo 0.1"}) {
  std::ostringstream out;
  WriteObservationsAavso(out, list.Set, observations, header, list.LineText());
  return out.str();
}

// Writes every observation of the list under the default header.
std::string Aavso(const TList& list) { return Aavso(list, list.Set.Observations()); }

// Worked JD of the first row: 10:32:04 is 37924 s, and 37924 / 86400 = 0.438935 of a day. Added to
// 2461327.5, which is 0h UT on 2026-10-14, that gives 2461327.938935. 00:00:00 on the 15th falls
// exactly on the .5. Magnitudes keep the list's digits (9.00). The comma in "Tanaka, K" makes its
// field quoted, and observers that begin with = or - get a leading '.
TEST(ObservationExport, CsvRowPerObservation) {
  EXPECT_EQ(Csv(Night),
            "line,ut,jd_utc,hjd_utc,bjd_tdb,magnitude,band,star,observer,sigma,list\n"
            "3,2026-10-14T10:32:04,2461327.938935,,,11.19,V,V1234Cyg,KTA,,\n"
            "4,2026-10-14T10:34:45,2461327.940799,,,11.62,B,V1234 Cyg,\"Tanaka, K\",,\n"
            "5,2026-10-14T23:59:59,2461328.499988,,,9.00,C,V1234Cyg,'=HYPERLINK(x),,\n"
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
  // No line-text callable is passed, so the magnitudes come out as the numbers' shortest text (11,
  // 11.1), not the list's 11.00 and 11.10.
  WriteObservationsCsv(out, set, set.Observations(), std::nullopt);
  EXPECT_EQ(out.str(), "line,ut,jd_utc,hjd_utc,bjd_tdb,magnitude,band,star,observer,sigma,list\n"
                       "2,2026-10-14T22:00:00,2461328.416667,,,11,V,XCas,KTA,,\"~/observations/night, 1.txt\"\n"
                       "3,2026-10-15T22:00:00,2461329.416667,,,11.1,B,XCas,KTA,,\"~/observations/\"\"2\"\".txt\"\n");
}

TEST(ObservationExport, CsvTimesInUtWhateverTheListsOffset) {
  TList jst{u"---- V", u"V1234Cyg 20261014193204 11.19V KTA", u"------"};
  // With the list in JST (+540 minutes), 19:32:04 local less 9 h is 10:32:04 UT, the same row that
  // Night's first observation gives. The offset is set after the lines are in and still moves
  // them.
  jst.Set.SetUtcOffsetMinutes(9 * 60);
  EXPECT_EQ(Csv(jst), "line,ut,jd_utc,hjd_utc,bjd_tdb,magnitude,band,star,observer,sigma,list\n"
                      "2,2026-10-14T10:32:04,2461327.938935,,,11.19,V,V1234Cyg,KTA,,\n");
}

TEST(ObservationExport, CsvWithTheStarsCoordinatesAddsHjdAndBjd) {
  // A fixed sky position; the loop checks only bounds that hold for any position, not values
  // worked out for this one.
  const TSkyPosition star{ParseRightAscension("20:09:07.8"), ParseDeclination("+37:09:07")};
  std::istringstream rows(Csv(Night, star));
  std::string row;
  // Skips the header row.
  std::getline(rows, row);
  int count = 0;
  while (std::getline(rows, row)) {
    std::vector<std::string> fields;
    std::istringstream split(row);
    // A plain split on commas. The quoted "Tanaka, K" breaks apart the later fields of its row,
    // but JD, HJD and BJD are fields 2 to 4, before any name, so they are read right.
    for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
    const double jd = std::stod(fields[2]), hjd = std::stod(fields[3]), bjd = std::stod(fields[4]);
    // The light-time across the Earth's orbit is at most 8.4 minutes either way; BJD(TDB) is
    // later than HJD(UTC) by TT − UTC (69.184 s in 2026) and the Sun's small offset from the
    // barycentre (a few seconds at most).
    EXPECT_LT(std::abs(hjd - jd), 0.0058) << row;
    // The day difference times 86400 gives seconds, which must fall within 5 s of TT − UTC.
    EXPECT_NEAR((bjd - hjd) * 86400, 69.184, 5) << row;
    // Equal lengths mean HJD is written with as many decimals as JD, six in the rows above.
    EXPECT_EQ(fields[3].size(), fields[2].size()) << row;
    ++count;
  }
  // One row per observation of Night; the header was read before the loop.
  EXPECT_EQ(count, 4);
}

TEST(ObservationExport, AavsoExtendedFile) {
  // Only the first observation is written, so the file has a single observer, KTA, whom the header
  // names as OBSCODE. The list's "V1234Cyg" is written as "V1234 Cyg", fields the list does not
  // give are "na", and TRANS is NO.
  const std::vector<TExploreObservation> ktas{Night.Set.Observations()[0]};
  EXPECT_EQ(Aavso(Night, ktas),
            "#TYPE=Extended\n#OBSCODE=KTA\n#SOFTWARE=kurlo 0.1\n#DELIM=,\n#DATE=JD\n#OBSTYPE=CCD\n"
            "#NAME,DATE,MAG,MERR,FILT,TRANS,MTYPE,CNAME,CMAG,KNAME,KMAG,AIRMASS,GROUP,CHART,NOTES\n"
            "V1234 Cyg,2461327.938935,11.19,na,V,NO,STD,na,na,na,na,na,na,na,na\n");
  // No end marker, so the block runs to the last line. Both the C and the c band are written as
  // the filter CV. The rows are 60 s apart, 0.000694 of a day, so .938935 becomes .939630.
  const TList clear{u"---- V", u"RZCas 20261014103204 9.00C KTA", u"RZCas 20261014103304 9.50c KTA"};
  EXPECT_EQ(Aavso(clear),
            "#TYPE=Extended\n#OBSCODE=KTA\n#SOFTWARE=kurlo 0.1\n#DELIM=,\n#DATE=JD\n#OBSTYPE=CCD\n"
            "#NAME,DATE,MAG,MERR,FILT,TRANS,MTYPE,CNAME,CMAG,KNAME,KMAG,AIRMASS,GROUP,CHART,NOTES\n"
            "RZ Cas,2461327.938935,9.00,na,CV,NO,STD,na,na,na,na,na,na,na,na\n"
            "RZ Cas,2461327.939630,9.50,na,CV,NO,STD,na,na,na,na,na,na,na,na\n");
}

// A fainter-than estimate keeps its "<" before the magnitude, which with it holds at most the
// field's 8 characters; the file passes the format's rules and reads back as a limit.
TEST(ObservationExport, AavsoFainterThanKeepsItsSign) {
  // Makes a set the way another program's download would arrive: a header row of that file's
  // columns, then each byte row decoded into a new UTF-16 line. ReadObservationFile reads them
  // all, and the records are appended to list 0.
  auto download = [](std::initializer_list<const char*> rows) {
    std::vector<std::u16string> lines{u"JD,Magnitude,Uncertainty,Band,Observer Code,Star Name"};
    for (const char* row : rows) DecodeLineBytes(row, lines.emplace_back());
    const std::vector<std::u16string_view> views(lines.begin(), lines.end());
    TObservationSet set;
    set.AppendRecords(0, ReadObservationFile(views, nullptr), std::nullopt);
    return set;
  };
  // No line-text callable here, so each magnitude comes from its record.
  auto write = [](const TObservationSet& set) {
    std::ostringstream out;
    WriteObservationsAavso(out, set, set.Observations(), {"kurlo 0.1"});
    return out.str();
  };
  // With their "<", the limits are 5 and 7 characters, within the 8 the field allows.
  const TObservationSet limits = download({"2461327.93894,11.19,0.012,V,KTA,SS Aur", "2461327.94080,<13.5,,V,KTA,SS Aur",
                                           "2461327.95000,<9.8765,,V,KTA,SS Aur"});
  const std::string file = write(limits);
  // test::AavsoExtendedProblems lists the rules the file breaks; an empty list means it breaks
  // none.
  EXPECT_EQ(test::AavsoExtendedProblems(file), std::vector<std::string>{}) << file;
  // The MAGNITUDE field, the third, of each observation line.
  std::vector<std::string> magnitudes;
  std::istringstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.starts_with('#')) {
      // The magnitude lies between the second and third commas. This holds only because "SS Aur"
      // contains no comma; for the second row it gives "<13.5".
      const std::size_t second = line.find(',', line.find(',') + 1);
      magnitudes.push_back(line.substr(second + 1, line.find(',', second + 1) - second - 1));
    }
  EXPECT_EQ(magnitudes, (std::vector<std::string>{"11.19", "<13.5", "<9.8765"}));
  std::vector<std::u16string> back;
  in = std::istringstream(file);
  // Reads the file just written back with the same reader, "#" header lines included, so the
  // limits must survive the round trip.
  for (std::string line; std::getline(in, line);) DecodeLineBytes(line, back.emplace_back());
  const std::vector<std::u16string_view> views(back.begin(), back.end());
  const TFormatRead read = ReadObservationFile(views, nullptr);
  ASSERT_EQ(read.Records.size(), 3u);
  const bool fainter[] = {false, true, true};
  const double value[] = {11.19, 13.5, 9.8765};
  // Exact equality: the texts written read back to the same doubles.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(read.Records[i].FainterThan, fainter[i]) << i;
    EXPECT_EQ(read.Records[i].Magnitude, value[i]) << i;
  }
  // "<" and 8 characters of a magnitude are 9: refused, as the format would refuse the file.
  try {
    // "<12.34567" is 9 characters, one over the field, so the writer must throw EConvertError
    // quoting the text. Reaching ADD_FAILURE means it was written instead.
    write(download({"2461327.95000,<12.34567,,V,KTA,SS Aur"}));
    ADD_FAILURE() << "a limit of 9 characters written";
  } catch (const EConvertError& e) {
    EXPECT_NE(e.Message().find("<12.34567"), std::string::npos) << e.Message();
  }
}

// FILTER is one of the AAVSO's filter codes: a band of another program's file is written as its
// code in capitals, a band with none (a visual estimate's Vis.) is refused naming its line, and the
// file written passes the format's rules.
TEST(ObservationExport, AavsoFilterCodesOfBandNames) {
  // Each case writes a two-row file whose second row has the band under test. Filter is the code
  // expected in FILTER, or nullptr when writing must throw.
  const struct {
    const char* Band;
    const char* Filter;  // nullptr: refused
  } cases[] = {{"V", "V"}, {"tg", "TG"}, {"SG", "SG"}, {"STHBW", "STHBW"}, {"Vis.", nullptr}, {"Rc", nullptr}, {"?", nullptr}};
  for (const auto& c : cases) {
    std::vector<std::u16string> lines{u"JD,Magnitude,Uncertainty,Band,Observer Code,Star Name"};
    DecodeLineBytes("2461327.93894,11.19,0.012,V,KTA,SS Aur", lines.emplace_back());
    DecodeLineBytes(std::string("2461327.95000,10.90,,") + c.Band + ",KTA,SS Aur", lines.emplace_back());
    const std::vector<std::u16string_view> views(lines.begin(), lines.end());
    TObservationSet set;
    set.AppendRecords(0, ReadObservationFile(views, nullptr), std::nullopt);
    std::ostringstream out;
    try {
      WriteObservationsAavso(out, set, set.Observations(), {"kurlo 0.1"});
      // A throw jumps to the catch. An ASSERT failure here returns from the test, so a band
      // written when it should have been refused ends the whole loop.
      ASSERT_TRUE(c.Filter) << c.Band << " written:\n" << out.str();
      EXPECT_EQ(test::AavsoExtendedProblems(out.str()), std::vector<std::string>{}) << out.str();
      // Only the second row can match. It has no uncertainty, so its MERR is "na", and TRANS
      // follows FILTER; the first row's MERR is 0.012.
      EXPECT_NE(out.str().find(std::string(",na,") + c.Filter + ",NO,"), std::string::npos) << out.str();
    } catch (const EConvertError& e) {
      EXPECT_FALSE(c.Filter) << c.Band << ": " << e.Message();
      EXPECT_NE(e.Message().find(std::string("Line 3: the band \"") + c.Band + "\" has no AAVSO filter code"), std::string::npos)
          << e.Message();
    }
  }
}

// Each case must throw EConvertError with Says in its message; the message names the 1-based list
// line where there is one.
TEST(ObservationExport, AavsoRefusesWhatTheFormatCannotHold) {
  const TList unicode{u"---- V", u"\"V1234 Cyg\" 20261014103204 11.19V 田中"};
  const TList comma{u"---- V", u"\"RZ,Cas\" 20261014103204 11.19V KTA"};
  const TList huge{u"---- V", u"RZCas 20261014103204 1E99V KTA"};
  // The list's third line begins with "#". It decodes as an observation of the star "#RZCas",
  // which a written file would read as a comment.
  const TList comment{u"---- V", u"RZCas 20261014103204 11.19V KTA", u"#RZCas 20261014103304 11.20V KTA"};
  const TAavsoHeader plain{"kurlo 0.1"};
  const TList hash{u"---- V", u"#5Cyg 20261014103204 11.19V KTA"};
  // Header fields in order: software, observation type, the star as named in the list, and the
  // name to write for it. A given name is checked like the list's own names, at the first line
  // that has that star.
  const struct {
    const char* Case;
    const TList* List;
    TAavsoHeader Header;
    const char* Says;
  } cases[] = {
      {"two observers", &Night, plain, "Line 4: an AAVSO file holds one observer's observations"},
      {"a name not in ASCII", &unicode, plain, "Line 2: the observer code"},
      {"a comma in the name", &comma, plain, "Line 2: the star name \"RZ,Cas\""},
      {"a name that reads as a comment", &comment, plain, "Line 3: the star name \"#RZCas\" cannot begin with #"},
      {"a name given with a comma", &comment, {"kurlo 0.1", "CCD", u"RZCas", u"RZ,Cas"}, "Line 2: the star name \"RZ,Cas\""},
      {"a name given that reads as a comment", &comment, {"kurlo 0.1", "CCD", u"RZCas", u"#RZ Cas"},
       "Line 2: the star name \"#RZ Cas\" cannot begin with #"},
      {"a name given over 30 characters", &comment, {"kurlo 0.1", "CCD", u"RZCas", u"GSC 3151-1234 in the field of R"},
       "Line 2: the star name \"GSC 3151-1234 in the field of R\" must have 1 to 30 characters"},
      {"a magnitude in exponent form", &huge, plain, "Line 2: the magnitude 1e+99 cannot be written"},
      {"an observation type of no report", &comma, {"kurlo 0.1", "VISUAL"}, "the observation type \"VISUAL\""},
      {"a star name read back as a comment", &hash, plain, "Line 2: the star name \"#5Cyg\" cannot begin with #"},
  };
  for (const auto& c : cases) {
    try {
      // Night has two observers, so it fails at its fourth line, the first by Tanaka. Every other
      // case fails on a name, a number or the header.
      Aavso(*c.List, c.List->Set.Observations(), c.Header);
      ADD_FAILURE() << c.Case;
    } catch (const EConvertError& e) {
      EXPECT_NE(e.Message().find(c.Says), std::string::npos) << c.Case << ": " << e.Message();
    }
  }
  // An empty span throws as well.
  EXPECT_THROW(Aavso(Night, {}), EConvertError);
}

// Names a spreadsheet would run as a formula start with ', and a field holding a quote and a
// comma reads back whole with a reader of RFC 4180 written here.
std::vector<std::vector<std::string>> ReadRfc4180(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  // quoted: inside a quoted field. fieldStarted: the field already has a character or an opening
  // quote, so a later quote cannot open it.
  bool quoted = false, fieldStarted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // In a quoted field a doubled quote is one quote, a lone quote closes the field, and commas
    // and line ends are text. For "a""b, c" the field is a"b, c.
    if (quoted) {
      if (c != '"') field += c;
      else if (i + 1 < text.size() && text[i + 1] == '"') field += text[++i];
      else quoted = false;
    } else if (c == '"' && !fieldStarted) {
      // A quote opens a quoted field only as the field's first character.
      quoted = fieldStarted = true;
    } else if (c == ',') {
      // A comma outside quotes ends the field; an empty field between two commas is kept as "".
      row.push_back(field);
      field.clear();
      fieldStarted = false;
    } else if (c == '\n' || c == '\r') {
      // CR LF counts as one line end, and a lone CR or LF counts as one too.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      row.push_back(field);
      rows.push_back(row);
      row.clear();
      field.clear();
      fieldStarted = false;
    } else {
      // A quote after the start of an unquoted field breaks RFC 4180; the error carries the rest
      // of the text.
      if (c == '"') throw std::runtime_error("a quote inside an unquoted field: " + text.substr(i));
      field += c;
      fieldStarted = true;
    }
  }
  if (quoted) throw std::runtime_error("a quoted field left open");
  // A field or row still pending means the text did not end with a line end. Every CSV row
  // expected in these tests ends with \n.
  if (fieldStarted || !row.empty()) throw std::runtime_error("the last row has no line end");
  return rows;
}

TEST(ObservationExport, CsvNamesStayTextInASpreadsheetAndReadBackWhole) {
  // Names that begin with @, +, -, = or a tab; a name holding both a quote and a comma; and ' and
  // @ inside a name, which stay as they are.
  const TList names{
      u"---- V",
      u"@SUM 20261014103204 11.19V @KTA",
      u"+RZCas 20261014103304 11.20V +KTA",
      u"-RZCas 20261014103404 11.21V -KTA",
      u"=RZCas 20261014103504 11.22V =KTA",
      u"\"\tRZCas\" 20261014103604 11.23V \"\tKTA\"",
      u"\"a\"\"b, c\" 20261014103704 11.24V \"K\"\"T, A\"",
      u"RZ'Cas 20261014103804 11.25V K@TA",
  };
  const struct {
    const char* Star;
    const char* Observer;
  } expected[] = {
      {"'@SUM", "'@KTA"},          {"'+RZCas", "'+KTA"}, {"'-RZCas", "'-KTA"}, {"'=RZCas", "'=KTA"},
      {"'\tRZCas", "'\tKTA"},      {"a\"b, c", "K\"T, A"}, {"RZ'Cas", "K@TA"},
  };
  const std::string csv = Csv(names);
  // The writer doubles each quote and quotes the whole field, as RFC 4180 asks.
  EXPECT_NE(csv.find(",\"a\"\"b, c\",\"K\"\"T, A\",,\n"), std::string::npos) << csv;  // sigma and list empty
  const auto rows = ReadRfc4180(csv);
  // One row for the header plus one per observation; each row has 11 fields, with the star at
  // index 7 and the observer at 8.
  ASSERT_EQ(rows.size(), std::size(expected) + 1) << csv;
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    ASSERT_EQ(rows[i + 1].size(), 11u) << csv;
    EXPECT_EQ(rows[i + 1][7], expected[i].Star) << "row " << i + 1;
    EXPECT_EQ(rows[i + 1][8], expected[i].Observer) << "row " << i + 1;
  }
}

// The magnitude keeps the digits of the list; a text that is not a plain decimal number, or a
// line that no longer reads as the observation, gives the number's shortest text.
TEST(ObservationExport, MagnitudesWithTheDigitsOfTheList) {
  // Field is the list's magnitude and band; Csv and Aavso are what each writer must give. CSV
  // keeps the list's text but drops a leading +. AAVSO adds ".0" where the text has no decimal
  // point (0012 becomes 0012.0). 1.E1 and 12.E0 are not plain decimals, so both fall back to the
  // number's text, 10 and 12.
  const struct {
    const char16_t* Field;
    const char* Csv;
    const char* Aavso;
  } cases[] = {
      {u"11.200V", "11.200", "11.200"}, {u"9.00C", "9.00", "9.00"},   {u"-1.20V", "-1.20", "-1.20"},
      {u"+9.50V", "9.50", "9.50"},      {u"011.2V", "011.2", "011.2"}, {u"0012V", "0012", "0012.0"},
      {u"1.E1V", "10", "10.0"},         {u"12.E0V", "12", "12.0"},
  };
  for (const auto& c : cases) {
    // 10:32:04 UT on 2026-10-14, so the JD is 2461327.938935 in every case.
    const std::u16string line = std::u16string(u"RZCas 20261014103204 ") + c.Field + u" KTA";
    const TList list{u"---- V", line};
    ASSERT_EQ(list.Set.Observations().size(), 1u) << ToUtf8(c.Field);
    const std::string csv = Csv(list), aavso = Aavso(list);
    // ",,," closes jd_utc and then the empty HJD and BJD fields, so what follows is the magnitude.
    EXPECT_NE(csv.find(std::string(",,,") + c.Csv + ","), std::string::npos) << csv;
    EXPECT_NE(aavso.find(std::string(",2461327.938935,") + c.Aavso + ",na,"), std::string::npos) << aavso;
  }
  // The line not at hand, or read anew with another magnitude: the number of the observation.
  const TList list{u"---- V", u"RZCas 20261014103204 11.200V KTA"};
  std::ostringstream missing, rewritten;
  WriteObservationsCsv(missing, list.Set, list.Set.Observations(), std::nullopt);
  // The callable gives a line with 11.300, which no longer reads as the stored 11.2, so its digits
  // are not used.
  WriteObservationsCsv(rewritten, list.Set, list.Set.Observations(), std::nullopt,
                       [](std::uint32_t) { return std::u16string_view(u"RZCas 20261014103204 11.300V KTA"); });
  EXPECT_NE(missing.str().find(",,,11.2,V,"), std::string::npos) << missing.str();
  EXPECT_NE(rewritten.str().find(",,,11.2,V,"), std::string::npos) << rewritten.str();
}

TEST(ObservationExport, AavsoStarUnderTheNameGivenForTheListsStar) {
  // Only V5678Cyg is renamed by the header; RRLyr keeps its own name, written as "RR Lyr".
  const TList two{u"---- V", u"V5678Cyg 20261014103204 11.200V KTA", u"RRLyr 20261014103304 8.10V KTA"};
  // PEP goes into #OBSTYPE, and the list's 11.200 keeps its digits under the new name.
  const std::string file = Aavso(two, two.Set.Observations(), {"kurlo 0.1", "PEP", u"V5678Cyg", u"GSC 3151-1234"});
  EXPECT_NE(file.find("\n#OBSTYPE=PEP\n"), std::string::npos) << file;
  EXPECT_NE(file.find("\nGSC 3151-1234,2461327.938935,11.200,"), std::string::npos) << file;
  EXPECT_NE(file.find("\nRR Lyr,2461327.939630,8.10,"), std::string::npos) << file;
}

TEST(ObservationExport, ObserversOnceInOrderOfFirstAppearance) {
  // The observers run MHS, KTA, MHS, YOK; the repeated MHS appears once, where it first came.
  const TList many{u"---- V", u"RZCas 20261014103204 11.19V MHS", u"RZCas 20261014103304 11.19V KTA",
                   u"RZCas 20261014103404 11.19V MHS", u"RZCas 20261014103504 11.19V YOK"};
  std::vector<std::u16string> names;
  // ObserversOf gives indices into the set's Observers().
  for (std::uint32_t observer : ObserversOf(many.Set.Observations())) names.push_back(many.Set.Observers()[observer].Name);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"MHS", u"KTA", u"YOK"}));
  // The order follows the span passed, not the set: YOK's observation comes first here, so YOK's
  // index does too.
  const std::vector<TExploreObservation> last{many.Set.Observations()[3], many.Set.Observations()[0]};
  EXPECT_EQ(ObserversOf(last), (std::vector<std::uint32_t>{many.Set.Observations()[3].Observer,
                                                           many.Set.Observations()[0].Observer}));
}

}  // namespace
}  // namespace kurlo
