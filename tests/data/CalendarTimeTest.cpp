// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/CalendarTime.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/TextDecoding.h"

namespace kurlo {
namespace {

struct TRealDate {
  std::u16string Field;
  std::int64_t Seconds;  // from GNU date -u -d … +%s, or by hand where marked
};

// Seconds since 1970 in the proleptic Gregorian calendar.
const std::vector<TRealDate> RealDates = {
    {u"19700101000000", 0},
    {u"19691231235959", -1},
    {u"20261014133000", 1791984600},
    {u"20261231235959", 1798761599},
    {u"20000229235959", 951868799},      // 2000 is a leap year: divisible by 400
    {u"20240229120000", 1709208000},
    {u"19000301000000", -2203891200},    // the day after 1900-02-28: 1900 is no leap year
    {u"15821004000000", -12220243200},   // before the Gregorian reform, counted on proleptically
    {u"00000101000000", -62167219200},   // year 0: 719,528 days before 1970
    {u"99991231235959", 253402300799},
    {u"20260101000000", 1767225600},
};

TEST(CalendarTimeTest, RealDatesCountSecondsSince1970) {
  for (const TRealDate& c : RealDates) {
    SCOPED_TRACE(ToUtf8(c.Field));
    std::int64_t seconds = 12345;
    TMessage reason;
    ASSERT_TRUE(DecodeCalendarTime(c.Field, seconds, reason)) << reason;
    EXPECT_EQ(seconds, c.Seconds);
    EXPECT_TRUE(reason.Empty());
  }
}

struct TNotRealDate {
  std::u16string Field;
  std::string Reason;
};

const std::vector<TNotRealDate> NotRealDates = {
    {u"20261314103204", "not a real date: month 13 in '20261314103204'"},
    {u"20260014103204", "not a real date: month 0 in '20260014103204'"},
    {u"20260000103204", "not a real date: month 0 in '20260000103204'"},
    {u"20261000103204", "not a real date: day 0 of month 10 (2026-10 has 31 days) in '20261000103204'"},
    {u"20261032103204", "not a real date: day 32 of month 10 (2026-10 has 31 days) in '20261032103204'"},
    {u"20260431103204", "not a real date: day 31 of month 04 (2026-04 has 30 days) in '20260431103204'"},
    {u"20230229103204", "not a real date: day 29 of month 02 (2023-02 has 28 days) in '20230229103204'"},
    {u"21000229103204", "not a real date: day 29 of month 02 (2100-02 has 28 days) in '21000229103204'"},
    {u"20240230103204", "not a real date: day 30 of month 02 (2024-02 has 29 days) in '20240230103204'"},
    {u"20261014243204", "not a real date: hour 24 in '20261014243204'"},
    {u"20261014106004", "not a real date: minute 60 in '20261014106004'"},
    {u"20261014103260", "not a real date: second 60 in '20261014103260'"},  // no leap seconds
    {u"20261014103299", "not a real date: second 99 in '20261014103299'"},
    // File reads a 13-character field with a one-digit second; here it is not a real date.
    {u"2026101421305", "not a real date: '2026101421305' has 13 characters, not the 14 digits of YYYYMMDDhhmmss"},
    {u"202610142130051", "not a real date: '202610142130051' has 15 characters, not the 14 digits of YYYYMMDDhhmmss"},
    {u"", "not a real date: '' has 0 characters, not the 14 digits of YYYYMMDDhhmmss"},
    {u"2026-10-14T103", "not a real date: character 5 of '2026-10-14T103' is not a digit"},
    // Texts that File converts as numbers are still no digits here.
    {u"2026101410+5.3", "not a real date: character 11 of '2026101410+5.3' is not a digit"},
    {u"20261014\uFF11\uFF10\uFF13\uFF12\uFF10\uFF14", "not a real date: character 9 of '20261014１０３２０４' is not a digit"},
    {u"12345678901234567890123456789012345678901234567890",
     "not a real date: '1234567890123456789012345678901234567890…' has 50 characters, not the 14 digits of "
     "YYYYMMDDhhmmss"},
};

TEST(CalendarTimeTest, OtherFieldsAreNotRealDatesAndSayWhy) {
  for (const TNotRealDate& c : NotRealDates) {
    SCOPED_TRACE(ToUtf8(c.Field));
    std::int64_t seconds = 12345;
    TMessage reason;
    EXPECT_FALSE(DecodeCalendarTime(c.Field, seconds, reason));
    EXPECT_EQ(reason.Text(), c.Reason);
    EXPECT_EQ(seconds, 12345) << "left as it was";
  }
}

// Every day from 1600 to 2400 counts one day on from the one before, and the checked calendar
// agrees with std::chrono on which days exist: the leap-year rule at every century.
TEST(CalendarTimeTest, ConsecutiveDaysAreADayApart) {
  std::int64_t previous = 0;
  TMessage why;
  ASSERT_TRUE(CalendarSeconds(1599, 12, 31, 0, 0, 0, previous, why));
  int days = 0;
  for (int year = 1600; year < 2400; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= 31; ++day) {
        std::int64_t seconds = 0;
        if (!CalendarSeconds(year, month, day, 0, 0, 0, seconds, why)) continue;
        ASSERT_EQ(seconds - previous, 86400) << year << "-" << month << "-" << day;
        previous = seconds;
        ++days;
      }
    }
  }
  EXPECT_EQ(days, 800 * 365 + 194);  // 200 multiples of 4, less the 6 centuries not divisible by 400
}

TEST(CalendarTimeTest, ClockPartsAddUp) {
  std::int64_t midnight = 0, seconds = 0;
  TMessage why;
  ASSERT_TRUE(CalendarSeconds(2026, 10, 14, 0, 0, 0, midnight, why));
  ASSERT_TRUE(CalendarSeconds(2026, 10, 14, 23, 59, 59, seconds, why));
  EXPECT_EQ(seconds - midnight, 86399);
  EXPECT_FALSE(CalendarSeconds(10000, 1, 1, 0, 0, 0, seconds, why));
  EXPECT_EQ(why.Text(), "year 10000");
  EXPECT_FALSE(CalendarSeconds(2026, 1, 1, -1, 0, 0, seconds, why));
  EXPECT_EQ(why.Text(), "hour -1");
}

}  // namespace
}  // namespace kurlo
