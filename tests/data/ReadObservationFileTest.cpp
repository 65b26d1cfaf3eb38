// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/ReadObservationFile.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/LineStore.h"
#include "platform/runtime/Errors.h"
#include "tests/data/FormatReads.h"
#include "tests/support/TempDir.h"

namespace kurlo {
namespace {

using Texts = std::vector<std::string>;

// A file far longer than the lines kept for detection reads the same streamed from disk (line
// ends CRLF, a Ctrl-Z ending the data) as from lines in memory, and as a line list.
TEST(ReadObservationFile, FileLinesAndLineListReadAlike) {
  std::string bytes = "JD,Magnitude,Uncertainty,Band,Observer Code\r\n";
  std::vector<std::string> lines{"JD,Magnitude,Uncertainty,Band,Observer Code"};
  TLineList list;
  list.Append(u"JD,Magnitude,Uncertainty,Band,Observer Code");
  for (int i = 0; i < 500; ++i) {
    const std::string row = std::to_string(2461327.5 + i / 1000.0) + "," + (i % 7 == 3 ? "bad" : "11.2") + ",0.01,V,KTA";
    bytes += row + "\r\n";
    lines.push_back(row);
    std::u16string wide;
    DecodeLineBytes(row, wide);
    list.Append(wide);
  }
  bytes += "\x1a" "2461400.5,9.9,0.01,V,KTA\n";
  test::TTempDir dir;
  const TFormatRead fromFile = ReadObservationFile(dir.Write("long.csv", bytes), nullptr);
  const TFormatRead fromLines = test::ReadLines(lines);
  const TFormatRead fromList = ReadObservationFile(list, nullptr);
  EXPECT_EQ(fromFile.Format, TFileFormat::AavsoDownload);
  EXPECT_EQ(fromFile.Records.size(), 500u - 71u);
  EXPECT_EQ(fromFile.Faults.size(), 71u);
  EXPECT_EQ(test::RecordTexts(fromFile), test::RecordTexts(fromLines));
  EXPECT_EQ(test::FaultTexts(fromFile), test::FaultTexts(fromLines));
  EXPECT_EQ(test::RecordTexts(fromFile), test::RecordTexts(fromList));
  EXPECT_EQ(fromFile.Records.back().Line, 500u);
}

// A long download, its rows cut eight characters at a time and its quoted fields and bad rows
// among them: every row in line order, each as the file states it, and each bad row a fault at
// its line, alike from the file and from lines in memory.
TEST(ReadObservationFile, LongFileKeepsEveryRowInLineOrder) {
  std::string bytes = "JD,Magnitude,Uncertainty,Band,Observer Code\r\n";
  std::vector<std::string> lines{"JD,Magnitude,Uncertainty,Band,Observer Code"};
  Texts records, faults;
  const char* const bands[] = {"V", "B", "Vis.", "TG"};
  char text[160];
  for (unsigned i = 1; i <= 20'000; ++i) {
    std::string row;
    if (i % 29 == 0) {
      row = i % 58 == 0 ? "" : "   ";
    } else if (i % 31 == 0) {
      row = "2461327.5,,0.01,V,KTA";
      faults.push_back("L" + std::to_string(i) + " MissingField Magnitude");
    } else if (i % 37 == 0) {
      row = "2461327.5, abc ,0.01,V,KTA";
      faults.push_back("L" + std::to_string(i) + " BadMagnitude abc");
    } else if (i % 41 == 0) {
      row = "2461327.5";
      faults.push_back("L" + std::to_string(i) + " TooFewFields 1");
    } else {
      const double time = 2461327 + i / 1e6, magnitude = 10 + (i % 1000) / 1000.0, error = (i % 9 + 1) / 1000.0;
      const bool fainter = i % 17 == 0;
      const char* band = bands[i % 4];
      const bool quoted = i % 13 == 0;
      std::snprintf(text, sizeof text, "%.6f,%s%.3f,%.3f,%s,%s", time, fainter ? "<" : "", magnitude, error, band,
                    quoted ? "\"K, T\"" : "KTA");
      row = text;
      char magnitudeText[16];
      std::snprintf(magnitudeText, sizeof magnitudeText, "%.3f", magnitude);
      std::snprintf(text, sizeof text, "L%u %.6f JD %s%.10g '%s' ±%.10g %s %s []", i, time, fainter ? "<" : "",
                    magnitude, magnitudeText, error, band, quoted ? "K, T" : "KTA");
      records.push_back(text);
    }
    bytes += row + "\r\n";
    lines.push_back(row);
  }
  test::TTempDir dir;
  const TFormatRead fromFile = ReadObservationFile(dir.Write("long.csv", bytes), nullptr);
  const TFormatRead fromLines = test::ReadLines(lines);
  for (const TFormatRead* read : {&fromFile, &fromLines}) {
    EXPECT_EQ(read->Format, TFileFormat::AavsoDownload);
    EXPECT_EQ(test::RecordTexts(*read), records);
    EXPECT_EQ(test::FaultTexts(*read), faults);
  }
}

// A list is left to the list reader: nothing is read here.
TEST(ReadObservationFile, ListIsNotReadHere) {
  const TFormatRead read = test::ReadLines({"SS Aur", "---- V", "SSAur 20261102113000 10.9V MHS", "------"});
  EXPECT_EQ(read.Format, TFileFormat::List);
  EXPECT_TRUE(read.Records.empty());
  EXPECT_TRUE(read.Faults.empty());
}

// A spreadsheet's UTF-8 export begins with a byte order mark, which is no part of the header.
TEST(ReadObservationFile, ByteOrderMarkBeforeTheHeader) {
  test::TTempDir dir;
  const TFormatRead fromFile =
      ReadObservationFile(dir.Write("bom.csv", "\xEF\xBB\xBFJD,Magnitude,Band\r\n2461327.5,11.2,V\r\n"), nullptr);
  const TFormatRead fromLines = test::ReadLines({"\xEF\xBB\xBFJD,Magnitude,Band", "2461327.5,11.2,V"});
  for (const TFormatRead* read : {&fromFile, &fromLines}) {
    EXPECT_EQ(read->Format, TFileFormat::AavsoDownload);
    EXPECT_EQ(test::RecordTexts(*read), Texts{"L1 2461327.500000 JD 11.2 '11.2' ±- V  []"});
  }
}

TEST(ReadObservationFile, MissingFileSaysSo) {
  test::TTempDir dir;
  EXPECT_THROW(ReadObservationFile((dir.Path() / "none.csv").string(), nullptr), EInOutError);
}

}  // namespace
}  // namespace kurlo
