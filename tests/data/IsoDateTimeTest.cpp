// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/IsoDateTime.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/TextDecoding.h"

namespace kurlo {
namespace {

std::u16string Wide(const char* text) {
  std::u16string wide;
  DecodeLineBytes(text, wide);
  return wide;
}

// Published epochs: J2000.0 is JD 2451545.0 (2000-01-01 12:00), MJD 0 is JD 2400000.5
// (1858-11-17 0 h), the Unix epoch JD 2440587.5; 2024-01-01 0 h is JD 2460310.5, so 29 February
// 2024 is 31 + 28 days later.
TEST(IsoDateTime, KnownEpochs) {
  const struct {
    const char* Text;
    double Jd;
  } cases[] = {
      {"2000-01-01T12:00:00", 2451545.0},
      {"2000-01-01 12:00Z", 2451545.0},
      {"1858-11-17", 2400000.5},
      {"1970-01-01T00:00:00Z", 2440587.5},
      {"2024-02-29T00:00", 2460369.5},
      {"2024-01-01T06:00:00.000", 2460310.75},
      {"2000-01-01T12:00:43.2", 2451545.0005},
      {"  2000-01-01t18:00:00z ", 2451545.25},
  };
  for (const auto& c : cases) {
    double jd = 0;
    ASSERT_TRUE(IsoDateTimeToJd(Wide(c.Text), jd)) << c.Text;
    EXPECT_NEAR(jd, c.Jd, 1e-9) << c.Text;
  }
}

TEST(IsoDateTime, RefusesWhatIsNoRealUtcTime) {
  for (const char* text : {"", "2026", "26-10-14", "2026-1-14", "2026-13-01", "2026-02-29", "2026-10-32",
                           "2026-10-14T24:00", "2026-10-14T10:60", "2026-10-14T10:32:60", "2026-10-14T10",
                           "2026-10-14T10:32:04.", "2026-10-14T10:32:04,5", "2026-10-14T10:32:04+09:00",
                           "2026-10-14X10:32", "2461327.5", "2026-10-14T10:32:04ZZ"}) {
    double jd = 0;
    EXPECT_FALSE(IsoDateTimeToJd(Wide(text), jd)) << text;
  }
}

}  // namespace
}  // namespace kurlo
