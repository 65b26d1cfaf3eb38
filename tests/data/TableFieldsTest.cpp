// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/TableFields.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/TextDecoding.h"

namespace kurlo {
namespace {

struct TFieldsCase {
  std::u16string Line;
  char16_t Delimiter;
  std::vector<std::string> Fields;
};

void PrintTo(const TFieldsCase& c, std::ostream* os) { *os << '"' << ToUtf8(c.Line) << '"'; }

class TableFieldsRules : public testing::TestWithParam<TFieldsCase> {};

TEST_P(TableFieldsRules, CutTheRow) {
  TTableFields fields;
  fields.Split(u"stale,row,first", u',');  // storage from an earlier row never shows through
  fields.Split(GetParam().Line, GetParam().Delimiter);
  std::vector<std::string> got;
  for (std::size_t i = 0; i < fields.Count(); ++i) got.push_back(ToUtf8(fields[i]));
  EXPECT_EQ(got, GetParam().Fields);
  EXPECT_TRUE(fields[fields.Count()].empty());
}

using F = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Rfc4180, TableFieldsRules,
    testing::Values(TFieldsCase{u"", u',', F{}}, TFieldsCase{u"  \r", u',', F{}}, TFieldsCase{u"a", u',', F{"a"}},
                    TFieldsCase{u"a,b", u',', F{"a", "b"}}, TFieldsCase{u"a,", u',', F{"a", ""}},
                    TFieldsCase{u",", u',', F{"", ""}}, TFieldsCase{u" a , b \r", u',', F{"a", "b"}},
                    TFieldsCase{u"a,,b", u',', F{"a", "", "b"}},
                    TFieldsCase{u"\"a,b\",c", u',', F{"a,b", "c"}},
                    TFieldsCase{u"\"say \"\"hi\"\"\",x", u',', F{"say \"hi\"", "x"}},
                    TFieldsCase{u"\"\"\"\",\"\"", u',', F{"\"", ""}},
                    TFieldsCase{u" \"a\" ,b", u',', F{"a", "b"}},
                    TFieldsCase{u"\"a\"b,c", u',', F{"ab", "c"}},
                    TFieldsCase{u"\"open,to the end", u',', F{"open,to the end"}},
                    TFieldsCase{u"a\"b,c", u',', F{"a\"b", "c"}},
                    TFieldsCase{u"\"x\"\"y\",\"p\"\"q\"", u',', F{"x\"y", "p\"q"}}));

INSTANTIATE_TEST_SUITE_P(
    OtherDelimiters, TableFieldsRules,
    testing::Values(TFieldsCase{u"a\tb c\t", u'\t', F{"a", "b c", ""}},
                    TFieldsCase{u"\ta\t\tb", u'\t', F{"", "a", "", "b"}},
                    TFieldsCase{u"a;\"b;c\"", u';', F{"a", "b;c"}},
                    TFieldsCase{u"a|b, c", u'|', F{"a", "b, c"}},
                    TFieldsCase{u"  JD  V-C\ts1 \r", WhitespaceDelimiter, F{"JD", "V-C", "s1"}},
                    TFieldsCase{u"\"a b\" c", WhitespaceDelimiter, F{"\"a", "b\"", "c"}}));

TEST(TableFields, HeaderDelimiter) {
  EXPECT_EQ(HeaderDelimiter(u"JD,Magnitude\tBand"), u'\t');
  EXPECT_EQ(HeaderDelimiter(u"JD;Mag,Err"), u',');
  EXPECT_EQ(HeaderDelimiter(u"JD;Mag"), u';');
  EXPECT_EQ(HeaderDelimiter(u"JD V-C s1"), WhitespaceDelimiter);
}

}  // namespace
}  // namespace kurlo
