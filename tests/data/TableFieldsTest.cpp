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
                    TFieldsCase{u"\"x\"\"y\",\"p\"\"q\"", u',', F{"x\"y", "p\"q"}},
                    // Rows longer than eight characters, whose delimiters are found eight at a time.
                    TFieldsCase{u"2461328.06250,11.200,  0.005  ,V,,KTA\r", u',',
                                F{"2461328.06250", "11.200", "0.005", "V", "", "KTA"}},
                    TFieldsCase{u"2461328.06250,SS Aur , \"clouds, then clear\" ,1.25,\"x\"\"y\"", u',',
                                F{"2461328.06250", "SS Aur", "clouds, then clear", "1.25", "x\"y"}},
                    TFieldsCase{u"abcdefghijklmnop,", u',', F{"abcdefghijklmnop", ""}},
                    TFieldsCase{u"               \r", u',', F{}},
                    TFieldsCase{u"               ,", u',', F{"", ""}},
                    TFieldsCase{u"ABCDEFGH\"quoted\",12345678901234567", u',', F{"ABCDEFGH\"quoted\"", "12345678901234567"}}));

INSTANTIATE_TEST_SUITE_P(
    OtherDelimiters, TableFieldsRules,
    testing::Values(TFieldsCase{u"a\tb c\t", u'\t', F{"a", "b c", ""}},
                    TFieldsCase{u"2461328.0625\t  12.345678 \t\tV  \r", u'\t', F{"2461328.0625", "12.345678", "", "V"}},
                    TFieldsCase{u"\ta\t\tb", u'\t', F{"", "a", "", "b"}},
                    TFieldsCase{u"a;\"b;c\"", u';', F{"a", "b;c"}},
                    TFieldsCase{u"a|b, c", u'|', F{"a", "b, c"}},
                    TFieldsCase{u"  JD  V-C\ts1 \r", WhitespaceDelimiter, F{"JD", "V-C", "s1"}},
                    TFieldsCase{u"\"a b\" c", WhitespaceDelimiter, F{"\"a", "b\"", "c"}}));

// A limit keeps the fields before it, whether they are cut eight characters at a time or scanned
// for quotes.
TEST(TableFields, StopsAtTheLimit) {
  const std::u16string line = u"2461328.06250,11.200,\"a, b\",V,KTA";
  const struct {
    std::size_t Limit;
    std::vector<std::string> Fields;
  } cases[] = {{1, {"2461328.06250"}},
               {2, {"2461328.06250", "11.200"}},
               {3, {"2461328.06250", "11.200", "a, b"}},
               {4, {"2461328.06250", "11.200", "a, b", "V"}},
               {9, {"2461328.06250", "11.200", "a, b", "V", "KTA"}}};
  TTableFields fields;
  for (const auto& c : cases) {
    fields.Split(line, u',', c.Limit);
    std::vector<std::string> got;
    for (std::size_t i = 0; i < fields.Count(); ++i) got.push_back(ToUtf8(fields[i]));
    EXPECT_EQ(got, c.Fields) << c.Limit;
  }
}

TEST(TableFields, HeaderDelimiter) {
  EXPECT_EQ(HeaderDelimiter(u"JD,Magnitude\tBand"), u'\t');
  EXPECT_EQ(HeaderDelimiter(u"JD;Mag,Err"), u',');
  EXPECT_EQ(HeaderDelimiter(u"JD;Mag"), u';');
  EXPECT_EQ(HeaderDelimiter(u"JD V-C s1"), WhitespaceDelimiter);
}

// Header names match whatever the case of their ASCII letters, a to z; nothing else is folded.
TEST(TableFields, SameName) {
  const struct {
    std::u16string_view A, B;
    bool Same;
  } cases[] = {{u"JD", u"jd", true},          {u"Mag_Err", u"mag_err", true}, {u"abcxyz", u"ABCXYZ", true},
               {u"z", u"Z", true},            {u"Z", u"z", true},             {u"a", u"A", true},
               {u"JD", u"JD_", false},        {u"a", u"b", false},            {u"{", u"[", false},
               {u"`", u"@", false},           {u"\u00e9", u"\u00c9", false}, {u"", u"", true}};
  for (const auto& c : cases) {
    EXPECT_EQ(SameName(c.A, c.B), c.Same) << ToUtf8(c.A) << " " << ToUtf8(c.B);
    EXPECT_EQ(SameName(c.B, c.A), c.Same) << ToUtf8(c.B) << " " << ToUtf8(c.A);
  }
}

}  // namespace
}  // namespace kurlo
