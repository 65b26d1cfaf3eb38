// SPDX-License-Identifier: GPL-3.0-or-later
// The published rules of the AAVSO Extended File Format (version 1.2), as the upload tool
// applies them to a file, checked independently of kurlo's writer: what a test expects an
// export to pass.
//
//   - Plain ASCII text; the format is not case sensitive. A line that is blank and not
//     commented out is refused.
//   - Parameters are lines "#NAME=value" at the top; the six required ones (TYPE, OBSCODE,
//     SOFTWARE, DELIM, DATE, OBSTYPE) all stand before the first observation. TYPE says
//     Extended; SOFTWARE has at most 255 characters; DELIM is one character from 32 to 126 but
//     # and the space, or the word "comma" or "tab"; DATE is JD or HJD (EXCEL dates are not
//     checked here, so refused); OBSTYPE is CCD, DSLR or PEP. Any other line beginning with #
//     is a comment.
//   - An observation line has the fifteen fields STARID, DATE, MAGNITUDE, MAGERR, FILTER, TRANS,
//     MTYPE, CNAME, CMAG, KNAME, KMAG, AMASS, GROUP, CHART, NOTES, separated by the delimiter
//     (so no field holds it), and "na" where there is nothing to give: no field is empty.
//     STARID (required) at most 30 characters; DATE a full Julian date, at most 16 characters;
//     MAGNITUDE a number with a decimal point, "<" before it for a fainter-than, at most 8;
//     MAGERR a number, at most 6; FILTER one of the AAVSO filter codes; TRANS YES or NO; MTYPE
//     STD or DIF (DIF needs CNAME and CMAG); CNAME and KNAME at most 20; CMAG and KMAG numbers,
//     at most 8; AMASS a number, at most 7; GROUP an integer, at most 5; CHART at most 20; NOTES
//     at most 100.
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace kurlo::test {

namespace aavso_rules {

inline std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// Digits, optionally a point and digits, with a leading minus allowed: "11.200", "-1.5", "2".
inline bool IsNumber(std::string_view text, bool needsPoint = false) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  auto digits = [](std::string_view part) {
    return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(whole)) return false;
  if (point == std::string_view::npos) return !needsPoint;
  return digits(fraction);
}

inline bool IsNa(std::string_view field) { return Upper(field) == "NA"; }

// The filter codes of the AAVSO band list.
inline bool IsFilter(std::string_view field) {
  static constexpr std::array<std::string_view, 34> Filters{
      "U",  "B",  "V",  "R",   "I",   "J",   "H",   "K",     "TG",    "TB", "TR", "CV",
      "CR", "SZ", "SU", "SG",  "SR",  "SI",  "STU", "STV",   "STB",   "STY", "STHBW",
      "STHBN", "MA", "MB", "MI", "ZS", "Y", "HA", "HAC", "O", "RJ", "IJ"};
  const std::string upper = Upper(field);
  return std::find(Filters.begin(), Filters.end(), upper) != Filters.end();
}

}  // namespace aavso_rules

// Every breach of the rules in `file`, each as "line N: what"; none for a file the upload tool
// takes.
inline std::vector<std::string> AavsoExtendedProblems(std::string_view file) {
  using namespace aavso_rules;
  std::vector<std::string> problems;
  auto problem = [&problems](std::size_t line, const std::string& what) {
    problems.push_back("line " + std::to_string(line) + ": " + what);
  };
  for (unsigned char c : file)
    if ((c < 32 || c > 126) && c != '\n' && c != '\r' && c != '\t') {
      problems.push_back("a byte outside printable ASCII: " + std::to_string(c));
      return problems;
    }

  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < file.size();) {
    std::size_t end = file.find('\n', start);
    if (end == std::string_view::npos) end = file.size();
    std::string_view line = file.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }

  const std::array<std::string_view, 6> required{"TYPE", "OBSCODE", "SOFTWARE", "DELIM", "DATE", "OBSTYPE"};
  std::array<bool, 6> seen{};
  std::string delimiter;
  bool dataStarted = false;
  std::size_t observations = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const std::size_t number = i + 1;
    if (line.find_first_not_of(" \t") == std::string_view::npos) {
      problem(number, "a blank line that is not commented out");
      continue;
    }
    if (line.front() == '#') {
      const std::size_t equals = line.find('=');
      if (equals == std::string_view::npos) continue;   // a comment
      std::string name = Upper(line.substr(1, equals - 1));
      name.erase(name.find_last_not_of(' ') + 1);
      const std::string_view value = line.substr(equals + 1);
      const auto at = std::find(required.begin(), required.end(), name);
      if (at == required.end()) continue;               // a comment holding '='
      if (dataStarted && name != "OBSCODE" && name != "DATE") {
        problem(number, "#" + name + " after the first observation");
        continue;
      }
      seen[static_cast<std::size_t>(at - required.begin())] = true;
      const std::string upper = Upper(value);
      if (name == "TYPE" && upper != "EXTENDED") problem(number, "#TYPE is not Extended");
      if (name == "OBSCODE" && value.empty()) problem(number, "#OBSCODE is empty");
      if (name == "SOFTWARE" && (value.empty() || value.size() > 255)) problem(number, "#SOFTWARE is empty or over 255 characters");
      if (name == "DELIM") {
        if (upper == "COMMA") delimiter = ",";
        else if (upper == "TAB") delimiter = "\t";
        else if (value.size() == 1 && value[0] != '#' && value[0] != ' ' && value[0] != '\t') delimiter = std::string(value);
        else problem(number, "#DELIM is not one character (but # and space), comma or tab");
      }
      if (name == "DATE" && upper != "JD" && upper != "HJD") problem(number, "#DATE is neither JD nor HJD");
      if (name == "OBSTYPE" && upper != "CCD" && upper != "DSLR" && upper != "PEP")
        problem(number, "#OBSTYPE is none of CCD, DSLR and PEP");
      continue;
    }

    if (!dataStarted) {
      dataStarted = true;
      for (std::size_t p = 0; p < required.size(); ++p)
        if (!seen[p]) problem(number, "the parameter #" + std::string(required[p]) + " is missing before the data");
    }
    ++observations;
    if (delimiter.empty()) {
      problem(number, "an observation without a delimiter declared");
      continue;
    }
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
      const std::size_t end = line.find(delimiter[0], start);
      fields.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
    if (fields.size() != 15) {
      problem(number, std::to_string(fields.size()) + " fields, not 15");
      continue;
    }
    static constexpr std::array<std::string_view, 15> Names{"STARID", "DATE",  "MAGNITUDE", "MAGERR", "FILTER",
                                                            "TRANS",  "MTYPE", "CNAME",     "CMAG",   "KNAME",
                                                            "KMAG",   "AMASS", "GROUP",     "CHART",  "NOTES"};
    static constexpr std::array<std::size_t, 15> Limits{30, 16, 8, 6, 5, 3, 3, 20, 8, 20, 8, 7, 5, 20, 100};
    bool empty = false;
    for (std::size_t f = 0; f < fields.size(); ++f) {
      if (fields[f].empty()) {
        problem(number, std::string(Names[f]) + " is empty (na stands for nothing)");
        empty = true;
      } else if (fields[f].size() > Limits[f]) {
        problem(number, std::string(Names[f]) + " is over " + std::to_string(Limits[f]) + " characters");
      }
    }
    if (empty) continue;
    if (IsNa(fields[0])) problem(number, "STARID is required");
    if (!IsNumber(fields[1]) || std::strtod(std::string(fields[1]).c_str(), nullptr) < 2400000)
      problem(number, "DATE is not a full Julian date");
    std::string_view magnitude = fields[2];
    if (magnitude.front() == '<') magnitude.remove_prefix(1);
    if (!IsNumber(magnitude, true)) problem(number, "MAGNITUDE is not a number with a decimal point");
    auto numberOrNa = [&](std::size_t f, bool integer) {
      if (!IsNa(fields[f]) && (!IsNumber(fields[f]) || (integer && fields[f].find('.') != std::string_view::npos)))
        problem(number, std::string(Names[f]) + " is neither a number nor na");
    };
    numberOrNa(3, false);
    if (!IsFilter(fields[4])) problem(number, "FILTER is not an AAVSO filter code");
    if (Upper(fields[5]) != "YES" && Upper(fields[5]) != "NO") problem(number, "TRANS is neither YES nor NO");
    const std::string mtype = Upper(fields[6]);
    if (mtype != "STD" && mtype != "DIF") problem(number, "MTYPE is neither STD nor DIF");
    if (mtype == "DIF" && (IsNa(fields[7]) || IsNa(fields[8]))) problem(number, "MTYPE DIF without CNAME and CMAG");
    numberOrNa(8, false);
    numberOrNa(10, false);
    numberOrNa(11, false);
    numberOrNa(12, true);
  }
  if (observations == 0) problem(lines.size(), "no observation");
  return problems;
}

}  // namespace kurlo::test
