// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/AavsoDownload.h"

#include <cstdio>
#include <cmath>
#include <random>
#include <stdexcept>

namespace kurlo::bench {

std::uint64_t WriteAavsoDownload(const std::string& path, std::uint64_t rows, std::uint64_t seed) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot create " + path);
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  static const char* const Observers[] = {"KTA", "MHS", "BXQ", "DKS", "LMK", "PEX", "ABCD", "WTHA"};
  static const char* const Bands[] = {"V", "B", "TG", "CV"};
  std::fputs("JD,Magnitude,Uncertainty,HQuncertainty,Band,Observer Code,Comment Code(s),Comp Star 1,Comp Star 2,"
             "Charts,Comments,Transfomed,Airmass,Validation Flag,Cmag,Kmag,HJD,Star Name,Observer Affiliation,"
             "Measurement Method,Grouping Method,ADS Reference,Digitizer,Credit\r\n",
             file);
  double jd = 2445000.5;
  char row[512];
  for (std::uint64_t i = 0; i < rows; ++i) {
    jd += unit(random) * 0.02;
    const double magnitude = 11.5 + 1.5 * std::sin(jd / 7.3) + (unit(random) - 0.5) * 0.2;
    const char* observer = Observers[random() % 8];
    if (unit(random) < 0.4) {
      const bool fainter = unit(random) < 0.1;
      std::snprintf(row, sizeof row, "%.5f,%s%.1f,,,Vis.,%s,%s,110,125,X12345AB,%s,0,,Z,,,,SS Aur,AAVSO,STD,,,,\r\n",
                    jd, fainter ? "<" : "", fainter ? 13.5 : magnitude, observer, unit(random) < 0.2 ? "B" : "",
                    unit(random) < 0.05 ? "\"clouds, then clear\"" : "");
    } else {
      const char* band = Bands[random() % 4];
      std::snprintf(row, sizeof row,
                    "%.5f,%.3f,%.3f,,%s,%s,,000-BBC-123,000-BBC-124,X12345AB,,1,%.3f,V,12.301,12.877,%.5f,SS Aur,"
                    "AAVSO,STD,,,,\r\n",
                    jd, magnitude, 0.005 + unit(random) * 0.03, band, observer, 1.0 + unit(random), jd + 0.004);
    }
    std::fputs(row, file);
  }
  const long size = std::ftell(file);
  if (std::fclose(file) != 0) throw std::runtime_error("cannot write " + path);
  return static_cast<std::uint64_t>(size);
}

}  // namespace kurlo::bench
