// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/MinimaCsv.h"

#include <cmath>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/Errors.h"

namespace kurlo {
namespace {

TEST(MinimaCsv, TimeColumnIsTheFirstThatEveryRowFills) {
  const struct {
    const char* Text;
    const char* Column;
    std::vector<double> Times, Sigmas;
    std::vector<bool> Secondary;
  } cases[] = {
      // The rows kurlo --minimum prints without the star's position: jd_utc alone is filled.
      {"band,method,jd_utc,hjd_utc,bjd_tdb,sigma_d,n\nV,kvw,2460000.5,,,0.0002,40\nV,model,2460001.25,,,0.0003,40\n",
       "jd_utc", {2460000.5, 2460001.25}, {0.0002, 0.0003}, {false, false}},
      {"jd_utc,hjd_utc,bjd_tdb\n1,2,3\n4,5,6\n", "bjd_tdb", {3, 6}, {NAN, NAN}, {false, false}},
      {"jd_utc,hjd_utc,bjd_tdb\n1,2,3\n4,5,\n", "hjd_utc", {2, 5}, {NAN, NAN}, {false, false}},
      {"HJD_UTC,Sigma_D,Type\n10,,p\n11,0.001,s\n12,,\n", "HJD_UTC", {10, 11, 12}, {NAN, 0.001, NAN}, {false, true, false}},
  };
  for (const auto& c : cases) {
    const TMinimaRead read = ReadMinimaCsv(ReadCsvTable(c.Text));
    EXPECT_EQ(read.TimeColumn, c.Column) << c.Text;
    ASSERT_EQ(read.Minima.size(), c.Times.size()) << c.Text;
    for (std::size_t i = 0; i < c.Times.size(); ++i) {
      EXPECT_EQ(read.Minima[i].Time, c.Times[i]) << c.Text;
      EXPECT_TRUE(read.Minima[i].Sigma == c.Sigmas[i] || (std::isnan(c.Sigmas[i]) && std::isnan(read.Minima[i].Sigma)));
      EXPECT_EQ(read.Minima[i].Secondary, c.Secondary[i]);
    }
  }
}

TEST(MinimaCsv, BadFilesAreNamed) {
  const struct {
    const char* Text;
    const char* Says;
  } cases[] = {
      {"time,sigma\n2460000.5,0.001\n", "no time column"},
      {"jd_utc\n2460000.5\n\n,\n", "no time column"},            // a row leaves it empty
      {"jd_utc\n2460000.5\n24600x1\n", "Line 3, column jd_utc: '24600x1' is not a number"},
      {"jd_utc,sigma_d\n2460000.5,-1\n", "Line 2, column sigma_d"},
      {"jd_utc,type\n2460000.5,q\n", "Line 2, column type"},
      {"", "no time column"},
  };
  for (const auto& c : cases) {
    try {
      ReadMinimaCsv(ReadCsvTable(c.Text));
      ADD_FAILURE() << c.Text;
    } catch (const EConvertError& e) {
      EXPECT_NE(e.Message().find(c.Says), std::string::npos) << e.Message();
    }
  }
}

// Two CSV tables (RFC 4180 records, a header row each) apart by one empty line; every number
// reads back as the double written (17 significant digits).
TEST(MinimaCsv, OMinusCTableFormat) {
  TEphemerisFit fit;
  fit.Ephemeris = {2455000.1234567891, 0.37812345678901234};
  fit.SigmaM0 = 1.2345678901234567e-4;
  fit.SigmaP = 3e-8;
  fit.N = 2;
  fit.Chi2 = 1.5;
  const TEphemeris given{2455000.12, 0.378};
  const std::vector<TTiming> minima = {{0, 2455000.1201, 0.0005}, {100.5, 2455000.12 + 100.5 * 0.378 - 0.0003, NAN}};
  for (const bool quadratic : {false, true}) {
    if (quadratic) {
      fit.Q = -1.25e-11;
      fit.SigmaQ = 4e-12;
    }
    std::ostringstream out;
    WriteOMinusCCsv(out, fit, minima, given);
    const std::string text = out.str();
    const std::size_t blank = text.find("\n\n");
    ASSERT_NE(blank, std::string::npos);
    const TCsvTable top = ReadCsvTable(text.substr(0, blank + 1)), bottom = ReadCsvTable(text.substr(blank + 2));
    EXPECT_EQ(top.Header, (std::vector<std::string>{"m0", "sigma_m0", "p", "sigma_p", "q", "sigma_q", "n", "chi2"}));
    ASSERT_EQ(top.Rows.size(), 1u);
    const auto& row = top.Rows[0];
    EXPECT_EQ(std::stod(row[0]), fit.Ephemeris.Epoch);
    EXPECT_EQ(std::stod(row[1]), fit.SigmaM0);
    EXPECT_EQ(std::stod(row[2]), fit.Ephemeris.Period);
    EXPECT_EQ(std::stod(row[3]), fit.SigmaP);
    EXPECT_EQ(row[4].empty(), !quadratic);
    EXPECT_EQ(row[5].empty(), !quadratic);
    if (quadratic) {
      EXPECT_EQ(std::stod(row[4]), -1.25e-11);
    }
    EXPECT_EQ(row[6], "2");
    EXPECT_EQ(std::stod(row[7]), 1.5);
    EXPECT_EQ(row[0], "2455000.1234567892");   // 17 significant digits of the double nearest 2455000.1234567891
    EXPECT_EQ(bottom.Header, (std::vector<std::string>{"e", "time", "o_c_d", "sigma_d"}));
    ASSERT_EQ(bottom.Rows.size(), 2u);
    EXPECT_EQ(bottom.Rows[1][0], "100.5");
    EXPECT_NEAR(std::stod(bottom.Rows[0][2]), 0.0001, 1e-9);
    EXPECT_NEAR(std::stod(bottom.Rows[1][2]), -0.0003, 1e-9);
    EXPECT_EQ(std::stod(bottom.Rows[0][3]), 0.0005);
    EXPECT_EQ(bottom.Rows[1][3], "");
    EXPECT_EQ(text.back(), '\n');
  }
}

}  // namespace
}  // namespace kurlo
