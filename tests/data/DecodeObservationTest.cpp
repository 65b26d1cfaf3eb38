#include "data/DecodeObservation.h"

#include <bit>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/Errors.h"
#include "platform/runtime/TextDecoding.h"

namespace kurlo {
namespace {

// Hours as the decoder must form them: left to right in extended precision, then stored.
double ExpectedHours(double h, double m, double s) {
  long double sum = static_cast<long double>(h) + static_cast<long double>(m) / 60.0L;
  sum = sum + static_cast<long double>(s) / 3600.0L;
  return static_cast<double>(sum);
}

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

struct TDecodeCase {
  const char* Name;
  std::u16string Line;
  double Hours;
  double Magnitude;
  TColor Color;
};

void PrintTo(const TDecodeCase& c, std::ostream* os) { *os << ToUtf8(c.Line); }

void ExpectDecodes(const TDecodeCase& c) {
  SCOPED_TRACE(ToUtf8(c.Line));
  TObservation o = DecodeObservation(c.Line);
  EXPECT_EQ(Bits(o.Hours), Bits(c.Hours)) << o.Hours << " vs " << c.Hours;
  EXPECT_EQ(Bits(o.Magnitude), Bits(c.Magnitude)) << o.Magnitude << " vs " << c.Magnitude;
  EXPECT_EQ(o.Color, c.Color);
}

const double H213005 = ExpectedHours(21, 30, 5);

// The magnitude as the decoder converts it: rounded to extended precision, then to double.
double Mag(long double value) { return static_cast<double>(value); }

using namespace std::string_literals;

const std::vector<TDecodeCase> DecodeCases = {
    {"Typical", u"SSCyg 20230115213005 12.34V Obs", H213005, Mag(12.34L), clGreen},
    {"RowsBeforePositions", u"SSCyg 20230115213005 9.87RB Obs", H213005, Mag(9.87L), clRed},
    {"HigherRowFurtherLeft", u"SSCyg 20230115213005 12.3BV Obs", H213005, Mag(12.3L), clBlue},
    {"ExponentMark", u"SSCyg 20230115213005 12E1V Obs", H213005, 120.0, clGreen},
    {"LowerCaseCAtFive", u"SSCyg 20230115213005 10.2c Obs", H213005, Mag(10.2L), clGray},
    {"UpperCaseCAtFive", u"SSCyg 20230115213005 10.2C Obs", H213005, Mag(10.2L), clGray},
    {"UpperCaseCAtSeven", u"SSCyg 20230115213005 12.345C Obs", H213005, Mag(12.345L), clGray},
    {"LowerCaseCNeverAtSeven", u"SSCyg 20230115213005 12.345c Obs", H213005, 0.0, clBlack},
    {"LowerCaseCAtSix", u"SSCyg 20230115213005 12.34c Obs", H213005, Mag(12.34L), clGray},
    {"RAtSeven", u"SSCyg 20230115213005 12.345R Obs", H213005, Mag(12.345L), clRed},
    {"RAtFive", u"SSCyg 20230115213005 9.87R Obs", H213005, Mag(9.87L), clRed},
    {"B", u"SSCyg 20230115213005 12.34B Obs", H213005, Mag(12.34L), clBlue},
    {"I", u"SSCyg 20230115213005 12.34I Obs", H213005, Mag(12.34L), clMaroon},
    {"U", u"SSCyg 20230115213005 12.34U Obs", H213005, Mag(12.34L), clFuchsia},
    {"NegativeMagnitude", u"SSCyg 20230115213005 -1.5V Obs", H213005, -1.5, clGreen},
    {"CharactersAfterTheLetterIgnored", u"SSCyg 20230115213005 12.34Vxyz Obs", H213005, Mag(12.34L), clGreen},
    {"NoLetter", u"SSCyg 20230115213005 12.34 Obs", H213005, 0.0, clBlack},
    {"LetterAtFour", u"SSCyg 20230115213005 9.8B Obs", H213005, 0.0, clBlack},
    {"LetterAtEight", u"SSCyg 20230115213005 12.3456V Obs", H213005, 0.0, clBlack},
    {"LowerCaseV", u"SSCyg 20230115213005 12.34v Obs", H213005, 0.0, clBlack},
    {"EmptyMagnitude", u"SSCyg 20230115213005 \"\" Obs", H213005, 0.0, clBlack},
    {"Midnight", u"SSCyg 20230115000000 12.34V Obs", 0.0, Mag(12.34L), clGreen},
    {"ThirteenCharacterDateTime", u"SSCyg 2023011521305 12.34V Obs", H213005, Mag(12.34L), clGreen},
    {"DateNotRead", u"SSCyg xxxxxxxx213005 12.34V Obs", H213005, Mag(12.34L), clGreen},
    {"CharactersAfterSecondsIgnored", u"SSCyg 20230115213005.25xx 12.34V Obs", H213005, Mag(12.34L), clGreen},
    {"PartsSimplyAddUp", u"SSCyg 20230115993099 12.34V Obs", ExpectedHours(99, 30, 99), Mag(12.34L), clGreen},
    // The extended-precision sum differs in the last bit from a sum in doubles here.
    {"ExtendedSum", u"SSCyg 20230115210102 12.34V Obs", 0x1.50468acf1357ap+4, Mag(12.34L), clGreen},
    {"BlanksInsideQuotedDateTime", u"SSCyg \"20230115 9 005\" 12.34V Obs", ExpectedHours(9, 0, 5), Mag(12.34L), clGreen},
    {"Commas", u"SSCyg,20230115213005,12.34V,Obs", H213005, Mag(12.34L), clGreen},
    {"CommasAndBlanks", u"  SSCyg , 20230115213005 ,12.34V\t, Obs  ", H213005, Mag(12.34L), clGreen},
    {"QuotedStarName", u"\"SS Cyg\" 20230115213005 12.34V Obs", H213005, Mag(12.34L), clGreen},
    {"QuotedNameWithDoubledQuotes", u"\"SS \"\"Cyg\"\"\" 20230115213005 12.34V Obs", H213005, Mag(12.34L), clGreen},
    {"ThreeFieldsAndTrailingComma", u"SSCyg 20230115213005 12.34V,", H213005, Mag(12.34L), clGreen},
    {"FieldsAfterTheFourthIgnored", u"SSCyg 20230115213005 12.34V Obs x y", H213005, Mag(12.34L), clGreen},
    {"DecimalCommaSplitsTheMagnitude", u"SSCyg 20230115213005 12,34V Obs", H213005, 0.0, clBlack},
    {"NulEndsTheLine", u"SSCyg 20230115213005 12.34V Obs\0 12.3VR"s, H213005, Mag(12.34L), clGreen},
};

class DecodeObservationCases : public testing::TestWithParam<TDecodeCase> {};

TEST_P(DecodeObservationCases, GiveExactDoubles) { ExpectDecodes(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Lines, DecodeObservationCases, testing::ValuesIn(DecodeCases),
                         [](const testing::TestParamInfo<TDecodeCase>& info) { return info.param.Name; });

TEST(DecodeObservation, ExtendedSumIsNotTheDoubleSum) {
  EXPECT_NE(Bits(0x1.50468acf1357ap+4), Bits(21.0 + 1.0 / 60.0 + 2.0 / 3600.0));
  EXPECT_EQ(Bits(0x1.50468acf1357ap+4), Bits(ExpectedHours(21, 1, 2)));
}

enum class TError { ListIndex, Convert, Overflow };

struct TErrorCase {
  const char* Name;
  std::u16string Line;
  TError Type;
  const char* Message;
};

void PrintTo(const TErrorCase& c, std::ostream* os) { *os << ToUtf8(c.Line); }

void ExpectFails(const TErrorCase& c) {
  SCOPED_TRACE(ToUtf8(c.Line));
  try {
    DecodeObservation(c.Line);
    ADD_FAILURE() << "decoded without an error";
  } catch (const Exception& error) {
    switch (c.Type) {
    case TError::ListIndex: EXPECT_EQ(typeid(error), typeid(EListIndexError)); break;
    case TError::Convert: EXPECT_EQ(typeid(error), typeid(EConvertError)); break;
    case TError::Overflow: EXPECT_EQ(typeid(error), typeid(EOverflow)); break;
    }
    EXPECT_EQ(error.Message(), c.Message);
  }
}

const std::vector<TErrorCase> ErrorCases = {
    {"ThreeFields", u"SSCyg 20230115213005 12.34V", TError::ListIndex,
     "expected 4 fields, found 3 (list index 3 out of bounds)"},
    {"TrailingCommaAndBlank", u"SSCyg 20230115213005 12.34V, ", TError::ListIndex,
     "expected 4 fields, found 3 (list index 3 out of bounds)"},
    {"EmptyLine", u"", TError::ListIndex, "expected 4 fields, found 0 (list index 0 out of bounds)"},
    {"BlanksOnly", u"  \t ", TError::ListIndex, "expected 4 fields, found 0 (list index 0 out of bounds)"},
    {"IdeographicSpaces", u"変光星名　日時　等級　フィルター　観測者", TError::ListIndex,
     "expected 4 fields, found 1 (list index 1 out of bounds)"},
    {"TwoFields", u"SSCyg,20230115213005", TError::ListIndex,
     "expected 4 fields, found 2 (list index 2 out of bounds)"},
    {"UnclosedQuoteTakesTheRest", u"SSCyg \"20230115213005 12.34V Obs", TError::ListIndex,
     "expected 4 fields, found 2 (list index 2 out of bounds)"},
    // Fields are taken before anything converts, so a bad number in a short line is not reached.
    {"FieldsBeforeConversion", u"SSCyg 2023 12.3VR", TError::ListIndex,
     "expected 4 fields, found 3 (list index 3 out of bounds)"},
    {"FilterLetterTakenFromTheWrongPlace", u"SSCyg 20230115213005 12.3VR Obs", TError::Convert,
     "'12.3V' is not a valid number"},
    {"TwelveCharacterDateTime", u"SSCyg 202301152130 12.34V Obs", TError::Convert, "'' is not a valid number"},
    {"UnquotedNameWithBlank", u"SS Cyg 20230115213005 12.34V Obs", TError::Convert, "'' is not a valid number"},
    {"ColonInTime", u"SSCyg 2023011521:30:05 12.34V Obs", TError::Convert, "':3' is not a valid number"},
    {"MinutesFirst", u"SSCyg 20230115xxyyzz 12.3VR Obs", TError::Convert, "'yy' is not a valid number"},
    {"SecondsBeforeHours", u"SSCyg 20230115xx30zz 12.3VR Obs", TError::Convert, "'zz' is not a valid number"},
    {"HoursBeforeMagnitude", u"SSCyg 20230115xx3005 12.3VR Obs", TError::Convert, "'xx' is not a valid number"},
    {"LessThanSign", u"SSCyg 20230115213005 <12.3V Obs", TError::Convert, "'<12.3' is not a valid number"},
    {"ColonInMagnitude", u"SSCyg 20230115213005 12:3V Obs", TError::Convert, "'12:3' is not a valid number"},
    {"MagnitudeOverflow", u"SSCyg 20230115213005 1E999V Obs", TError::Overflow,
     "'1E999' is beyond the range of a floating-point number"},
    {"DecimalComma", u"SSCyg 20230115213005 \"12,3V\" Obs", TError::Convert, "'12,3' is not a valid number"},
};

class DecodeObservationErrors : public testing::TestWithParam<TErrorCase> {};

TEST_P(DecodeObservationErrors, NameWhatIsWrong) { ExpectFails(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Lines, DecodeObservationErrors, testing::ValuesIn(ErrorCases),
                         [](const testing::TestParamInfo<TErrorCase>& info) { return info.param.Name; });

struct TFilterCase {
  const char* Field;
  bool Found;
  std::size_t Position;
  TColor Color;
};

TEST(FilterColor, FindsTheFirstRowThenItsFirstPosition) {
  const TFilterCase cases[] = {
      {"12.34V", true, 6, clGreen},   {"9.87RB", true, 5, clRed},     {"12.3VR", true, 6, clRed},
      {"12.345C", true, 7, clGray},   {"12.345c", false, 0, clBlack}, {"10.2c", true, 5, clGray},
      {"12.3cc", true, 6, clGray},    {"9.8B", false, 0, clBlack},    {"", false, 0, clBlack},
      {"RRRRRRRR", true, 7, clRed},   {"UIUIUIU", true, 6, clMaroon}, {"12.3cV", true, 6, clGreen},
      {"12.3Vc", true, 5, clGreen},   {"12.3456U", false, 0, clBlack}, {"1.2U", false, 0, clBlack},
  };
  for (const TFilterCase& c : cases) {
    std::size_t position = 0;
    TColor color = clBlack;
    EXPECT_EQ(FilterColor(FromUtf8(c.Field), position, color), c.Found) << c.Field;
    EXPECT_EQ(position, c.Position) << c.Field;
    EXPECT_EQ(color, c.Color) << c.Field;
  }
}

// Every field of 4 to 8 characters whose characters 5 to 7 come from the letters (and a few
// others), against the rule written out plainly: the rows in order, each row's positions in
// order, the first match wins.
TEST(FilterColor, AgreesWithTheRowsTriedInOrder) {
  struct TRow {
    char16_t Letter;
    std::vector<std::size_t> Positions;
    TColor Color;
  };
  const TRow rows[] = {{u'R', {7, 6, 5}, clRed},     {u'B', {7, 6, 5}, clBlue},  {u'V', {7, 6, 5}, clGreen},
                       {u'C', {7, 6, 5}, clGray},    {u'I', {7, 6, 5}, clMaroon}, {u'U', {7, 6, 5}, clFuchsia},
                       {u'c', {6, 5}, clGray}};
  const std::u16string alphabet = u"RBVCIUcv.\u0152";
  int compared = 0;
  for (std::size_t length = 4; length <= 8; ++length)
    for (char16_t a : alphabet)
      for (char16_t b : alphabet)
        for (char16_t d : alphabet) {
          std::u16string field = std::u16string(u"1.23xyzw").substr(0, length);
          const char16_t chosen[] = {a, b, d};
          for (std::size_t p = 5; p <= 7 && p <= length; ++p) field[p - 1] = chosen[p - 5];
          std::size_t expectedPosition = 0;
          TColor expectedColor = clBlack;
          for (const TRow& row : rows) {
            for (std::size_t p : row.Positions)
              if (p <= field.size() && field[p - 1] == row.Letter) {
                expectedPosition = p;
                expectedColor = row.Color;
                break;
              }
            if (expectedPosition != 0) break;
          }
          std::size_t position = 0;
          TColor color = clBlack;
          ASSERT_EQ(FilterColor(field, position, color), expectedPosition != 0) << ToUtf8(field);
          ASSERT_EQ(position, expectedPosition) << ToUtf8(field);
          ASSERT_EQ(color, expectedColor) << ToUtf8(field);
          ++compared;
        }
  EXPECT_EQ(compared, 5 * 10 * 10 * 10);
}

}  // namespace
}  // namespace kurlo
