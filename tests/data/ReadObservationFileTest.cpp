// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/ReadObservationFile.h"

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
