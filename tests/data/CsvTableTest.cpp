// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/CsvTable.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kurlo {
namespace {

using TRows = std::vector<std::vector<std::string>>;

// The records of RFC 4180 (section 2) and what spreadsheets write around them.
TEST(CsvTable, RecordsAndQuotedFields) {
  const struct {
    const char* Text;
    std::vector<std::string> Header;
    TRows Rows;
    std::vector<std::size_t> Lines;
  } cases[] = {
      {"a,b\n1,2\n", {"a", "b"}, {{"1", "2"}}, {2}},
      {"a,b\r\n1,2\r\n3,4", {"a", "b"}, {{"1", "2"}, {"3", "4"}}, {2, 3}},   // CR LF, no last line end
      {"\xEF\xBB\xBF" "a,b\n1,2\n", {"a", "b"}, {{"1", "2"}}, {2}},               // a byte-order mark
      {"a,b\n\"x,y\",\"say \"\"hi\"\"\"\n", {"a", "b"}, {{"x,y", "say \"hi\""}}, {2}},
      {"a,b\n\"two\nlines\",2\n3,4\n", {"a", "b"}, {{"two\nlines", "2"}, {"3", "4"}}, {2, 4}},
      {"a,b,c\n1\n\n  \n2,,\n", {"a", "b", "c"}, {{"1", "", ""}, {"2", "", ""}}, {2, 5}},   // short and blank
      {" a , b \n 1 ,\" 2 \"\n", {"a", "b"}, {{"1", " 2 "}}, {2}},              // blanks outside quotes go
      {"", {}, {}, {}},
  };
  for (const auto& c : cases) {
    const TCsvTable table = ReadCsvTable(c.Text);
    EXPECT_EQ(table.Header, c.Header) << c.Text;
    EXPECT_EQ(table.Rows, c.Rows) << c.Text;
    EXPECT_EQ(table.Lines, c.Lines) << c.Text;
  }
  const TCsvTable table = ReadCsvTable("Time,SIGMA_D\n1,2,3\n");
  EXPECT_EQ(table.Column("time"), 0u);
  EXPECT_EQ(table.Column("sigma_d"), 1u);
  EXPECT_FALSE(table.Column("type"));
  EXPECT_EQ(table.LongRows, std::vector<std::size_t>{0});
}

TEST(CsvTable, FieldsWrittenReadBack) {
  const std::vector<std::string> fields = {"plain", "a,b", "say \"hi\"", "two\r\nlines", " padded ", "", "~/obs/night 1.txt"};
  // A header whose first name begins with a byte-order mark keeps it.
  const TCsvTable marked = ReadCsvTable(CsvField("\xEF\xBB\xBFh") + ",g\n1,2\n");
  EXPECT_EQ(marked.Header, (std::vector<std::string>{"\xEF\xBB\xBFh", "g"}));
  std::string text = "h";
  for (std::size_t i = 1; i < fields.size(); ++i) text += ",h" + std::to_string(i);
  text += "\r\n";
  for (std::size_t i = 0; i < fields.size(); ++i) text += (i ? "," : "") + CsvField(fields[i]);
  text += "\r\n";
  const TCsvTable table = ReadCsvTable(text);
  ASSERT_EQ(table.Rows.size(), 1u);
  EXPECT_EQ(table.Rows[0], fields);
  EXPECT_EQ(CsvField("plain"), "plain");
  EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
  EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
}

}  // namespace
}  // namespace kurlo
