// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/TablePreview.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/Errors.h"
#include "tests/support/TempDir.h"

namespace kurlo {
namespace {

using TRows = std::vector<std::vector<std::string>>;

TEST(TablePreview, HeaderAndFirstRowsAsTheReadersCutThem) {
  const struct {
    const char* Name;
    std::string Bytes;
    std::size_t Rows;
    std::vector<std::string> Header;
    TRows Want;
  } cases[] = {
      // Comments and blank lines before the header, a byte order mark, CR LF, quotes.
      {"comments.csv", "\xEF\xBB\xBF# exported\r\n\r\n  # night 2\r\nJD,Mag,\"Obs, code\"\r\n\r\n2461327.5,11.2,\"K, T\"\r\n"
                       "2461327.6,11.3\r\n",
       5, {"JD", "Mag", "Obs, code"}, TRows{{"2461327.5", "11.2", "K, T"}, {"2461327.6", "11.3"}}},
      // A tab in the header makes tabs the delimiter: the commas are text.
      {"tabs.tsv", "When\tMag, V\n2026-10-14T10:32:04\t11,2\n", 5, {"When", "Mag, V"}, TRows{{"2026-10-14T10:32:04", "11,2"}}},
      {"semicolons.csv", "t;m\n1;2\n3;4\n5;6\n", 2, {"t", "m"}, TRows{{"1", "2"}, {"3", "4"}}},
      {"empty.csv", "\n# only a comment\n", 5, {}, TRows{}},
  };
  const test::TTempDir folder;
  for (const auto& c : cases) {
    const TTablePreview preview = ReadTablePreview(folder.Write(c.Name, c.Bytes), c.Rows);
    EXPECT_EQ(preview.Header, c.Header) << c.Name;
    EXPECT_EQ(preview.Rows, c.Want) << c.Name;
  }
  EXPECT_THROW(ReadTablePreview(folder.PathOf("missing.csv"), 5), EInOutError);
}

}  // namespace
}  // namespace kurlo
