// SPDX-License-Identifier: GPL-3.0-or-later
// What --export-observations writes in the AAVSO Extended File Format reads back as the same
// observations: seeded random lists, written out and read in again.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/ObservationExport.h"
#include "data/ReadObservationFile.h"
#include "platform/runtime/TextDecoding.h"

namespace kurlo {
namespace {

// ASCII without commas, not beginning with a blank or '#', not "na", as the format can hold it.
std::string RandomName(std::mt19937& random, std::size_t maxLength) {
  static const std::string Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static const std::string Inner = Letters + " -_+.()/'";
  const std::size_t length = std::uniform_int_distribution<std::size_t>(1, maxLength)(random);
  std::string name;
  for (std::size_t i = 0; i < length; ++i) {
    const std::string& pool = i == 0 || i + 1 == length ? Letters : Inner;
    name += pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random)];
  }
  return name.size() == 2 && (name == "na" || name == "NA" || name == "Na" || name == "nA") ? name + "x" : name;
}

std::string ListDateTime(std::int64_t seconds) {
  using namespace std::chrono;
  const sys_seconds time{std::chrono::seconds{seconds}};
  const sys_days day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss<std::chrono::seconds> clock{time - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02u%02u%02d%02d%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

struct TWritten {
  std::int64_t Seconds;
  std::string Magnitude;  // as in the list, without the filter letter
  char Letter;
  std::string Star;
};

TEST(AavsoRoundTrip, ExportReadsBackAsTheSameObservations) {
  for (unsigned seed = 1; seed <= 25; ++seed) {
    std::mt19937 random(seed);
    const std::string observer = RandomName(random, 12);
    std::vector<std::string> stars;
    for (int i = 0; i < 3; ++i) stars.push_back(RandomName(random, 30));
    std::vector<std::u16string> lines{u"Night of many stars", u"---- V"};
    std::vector<TWritten> written;
    const int count = std::uniform_int_distribution<int>(1, 150)(random);
    // 1990 to 2040, whole seconds.
    std::uniform_int_distribution<std::int64_t> second(631152000, 2208988800);
    for (int i = 0; i < count; ++i) {
      static const char Letters[] = "VBRIUCc";
      const char letter = Letters[std::uniform_int_distribution<int>(0, 6)(random)];
      // The filter letter stands at position 5 to 7 of the magnitude field (6 at most for c).
      const int decimals = std::uniform_int_distribution<int>(2, 3)(random);
      const double value = std::uniform_real_distribution<double>(-1.5, 19.9)(random);
      char magnitude[16];
      std::snprintf(magnitude, sizeof magnitude, "%.*f", decimals, value);
      const std::size_t position = std::string(magnitude).size() + 1;
      if (position < 5 || position > (letter == 'c' ? 6u : 7u)) continue;
      const TWritten w{second(random), magnitude, letter, stars[std::uniform_int_distribution<int>(0, 2)(random)]};
      written.push_back(w);
      std::u16string line;
      DecodeLineBytes("\"" + w.Star + "\" " + ListDateTime(w.Seconds) + " " + w.Magnitude + w.Letter + " \"" + observer + "\"", line);
      lines.push_back(line);
    }
    if (written.empty()) continue;
    lines.push_back(u"------");
    TObservationSet set;
    const std::vector<std::u16string_view> views(lines.begin(), lines.end());
    set.Append(views);
    ASSERT_EQ(set.Observations().size(), written.size()) << "seed " << seed;

    std::ostringstream out;
    WriteObservationsAavso(out, set, set.Observations(), {"kurlo test", "CCD"});
    std::vector<std::u16string> fileLines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) DecodeLineBytes(line, fileLines.emplace_back());
    const std::vector<std::u16string_view> fileViews(fileLines.begin(), fileLines.end());
    const TFormatRead read = ReadObservationFile(fileViews, nullptr);

    ASSERT_EQ(read.Format, TFileFormat::AavsoExtended) << "seed " << seed;
    EXPECT_TRUE(read.Faults.empty()) << "seed " << seed;
    ASSERT_EQ(read.Records.size(), written.size()) << "seed " << seed;
    for (std::size_t i = 0; i < written.size(); ++i) {
      const TObservationRecord& r = read.Records[i];
      const TExploreObservation& o = set.Observations()[i];
      SCOPED_TRACE("seed " + std::to_string(seed) + ", observation " + std::to_string(i));
      // The Julian date counts days from noon of 4713 BC; 1970-01-01 00:00 UTC is JD 2440587.5.
      EXPECT_EQ(std::llround((r.Time - 2440587.5) * 86400.0), written[i].Seconds);
      EXPECT_EQ(r.Scale, TRecordTimeScale::JdUtc);
      EXPECT_EQ(r.Magnitude, o.Magnitude);
      EXPECT_EQ(r.Magnitude, std::stod(written[i].Magnitude));
      EXPECT_FALSE(r.FainterThan);
      EXPECT_TRUE(std::isnan(r.Error));
      const char letter = written[i].Letter;
      EXPECT_EQ(r.Band, letter == 'C' || letter == 'c' ? std::string("CV") : std::string(1, letter));
      EXPECT_EQ(r.Observer, observer);
      EXPECT_EQ(r.Star, written[i].Star);
    }
  }
}

}  // namespace
}  // namespace kurlo
