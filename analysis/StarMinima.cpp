// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/StarMinima.h"

#include <charconv>

#include "analysis/NumberText.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/TextDecoding.h"

namespace kurlo {

namespace {

const char* const Columns[] = {"origin", "band", "method", "jd_utc", "hjd_utc", "bjd_tdb", "sigma_d", "type", "source"};

std::string Number(double value) { return std::isfinite(value) ? ShortestText(value) : std::string(); }

// An empty cell is NaN; anything else must be a finite number.
bool ReadNumber(const std::string& cell, double& value) {
  value = NAN;
  if (cell.empty()) return true;
  const char* begin = cell.data() + (cell[0] == '+');
  const auto [end, error] = std::from_chars(begin, cell.data() + cell.size(), value);
  return error == std::errc() && end == cell.data() + cell.size() && std::isfinite(value);
}

bool ReadType(const std::string& cell, char& type) {
  if (cell.empty()) type = 0;
  else if (cell == "p" || cell == "P") type = 'p';
  else if (cell == "s" || cell == "S") type = 's';
  else return false;
  return true;
}

}  // namespace

double TStarMinimum::Time(TTimeScale scale) const {
  return scale == TTimeScale::JdUtc ? JdUtc : scale == TTimeScale::HjdUtc ? HjdUtc : BjdTdb;
}

std::string StarMinimaCsv(const std::vector<TStarMinimum>& minima) {
  std::string text;
  for (const char* column : Columns) text += (text.empty() ? "" : ",") + std::string(column);
  text += "\r\n";
  for (const TStarMinimum& m : minima) {
    const std::string cells[] = {m.Published ? "published" : "own", CsvField(m.Band), CsvField(m.Method),
                                 Number(m.JdUtc), Number(m.HjdUtc), Number(m.BjdTdb), Number(m.Sigma),
                                 m.Type ? std::string(1, m.Type) : std::string(), CsvField(m.Source)};
    for (std::size_t i = 0; i < std::size(cells); ++i) text += (i ? "," : "") + cells[i];
    text += "\r\n";
  }
  return text;
}

std::vector<TStarMinimum> ReadStarMinima(std::string_view text) {
  const TCsvTable table = ReadCsvTable(text);
  std::size_t index[std::size(Columns)];
  for (std::size_t i = 0; i < std::size(Columns); ++i) {
    const std::optional<std::size_t> column = table.Column(Columns[i]);
    if (!column)
      throw EConvertError(Translatable("StarMinima", "The table of minima has no column %1").Arg(std::string(Columns[i])));
    index[i] = *column;
  }
  std::vector<TStarMinimum> minima;
  for (std::size_t r = 0; r < table.Rows.size(); ++r) {
    const auto& row = table.Rows[r];
    TStarMinimum m;
    const std::string& origin = row[index[0]];
    m.Published = origin == "published";
    m.Band = row[index[1]];
    m.Method = row[index[2]];
    m.Source = row[index[8]];
    const bool read = (m.Published || origin == "own") && ReadNumber(row[index[3]], m.JdUtc) &&
                      ReadNumber(row[index[4]], m.HjdUtc) && ReadNumber(row[index[5]], m.BjdTdb) &&
                      ReadNumber(row[index[6]], m.Sigma) && ReadType(row[index[7]], m.Type);
    if (!read)
      throw EConvertError(Translatable("StarMinima", "Line %1 of the table of minima cannot be read")
                              .Arg(static_cast<std::int64_t>(table.Lines[r])));
    minima.push_back(std::move(m));
  }
  return minima;
}

std::vector<TStarMinimum> OwnMinima(const std::vector<TBandMinima>& found, const std::string& source) {
  std::vector<TStarMinimum> minima;
  for (const TBandMinima& band : found)
    for (const TMethodMinimum* method : {&band.KweeVanWoerden, &band.Model}) {
      if (!method->Minimum) continue;
      TStarMinimum m;
      m.Band = ToUtf8(band.Name);
      m.Method = MethodName(method->Method);
      m.JdUtc = method->Minimum->T0;
      if (method->HasPosition) {
        m.HjdUtc = method->Scales.HjdUtc;
        m.BjdTdb = method->Scales.BjdTdb;
      }
      m.Sigma = method->Minimum->Sigma;
      m.Source = source;
      minima.push_back(std::move(m));
    }
  return minima;
}

void KeepMinima(std::vector<TStarMinimum>& table, const std::vector<TStarMinimum>& measured, double from, double to) {
  std::erase_if(table, [&](const TStarMinimum& kept) {
    if (kept.Published || !(kept.JdUtc >= from && kept.JdUtc <= to)) return false;
    for (const TStarMinimum& m : measured)
      if (m.Source == kept.Source && m.Band == kept.Band) return true;
    return false;
  });
  table.insert(table.end(), measured.begin(), measured.end());
}

TPublishedMinima ReadPublishedMinima(const TCsvTable& table, TTimeScale scale) {
  std::optional<std::size_t> time = table.Column("time");
  TTimeScale timeScale = scale;
  const std::pair<const char*, TTimeScale> named[] = {
      {"bjd_tdb", TTimeScale::BjdTdb}, {"hjd_utc", TTimeScale::HjdUtc}, {"jd_utc", TTimeScale::JdUtc}};
  for (const auto& [name, its] : named)
    if (!time && (time = table.Column(name))) timeScale = its;
  if (!time)
    throw EConvertError(Translatable("StarMinima", "The file has no time column: its header names none of time, bjd_tdb, hjd_utc and jd_utc"));
  std::optional<std::size_t> sigma = table.Column("sigma");
  if (!sigma) sigma = table.Column("sigma_d");
  const std::optional<std::size_t> type = table.Column("type"), source = table.Column("source");
  TPublishedMinima read;
  for (std::size_t r = 0; r < table.Rows.size(); ++r) {
    const auto& row = table.Rows[r];
    TStarMinimum m;
    m.Published = true;
    double t = NAN;
    if (!ReadNumber(row[*time], t) || !std::isfinite(t)) {
      read.Bad.emplace_back(table.Lines[r], Translatable("StarMinima", "the time '%1' is not a number").Arg(row[*time]));
      continue;
    }
    (timeScale == TTimeScale::JdUtc ? m.JdUtc : timeScale == TTimeScale::HjdUtc ? m.HjdUtc : m.BjdTdb) = t;
    if (sigma && (!ReadNumber(row[*sigma], m.Sigma) || m.Sigma <= 0)) {
      read.Bad.emplace_back(table.Lines[r], Translatable("StarMinima", "the σ '%1' is not a positive number").Arg(row[*sigma]));
      continue;
    }
    if (type && !ReadType(row[*type], m.Type)) {
      read.Bad.emplace_back(table.Lines[r], Translatable("StarMinima", "the type is p or s, not '%1'").Arg(row[*type]));
      continue;
    }
    if (source) m.Source = row[*source];
    read.Minima.push_back(std::move(m));
  }
  return read;
}

std::vector<TOMinusCPoint> OMinusCPoints(const std::vector<TStarMinimum>& table, const TEphemeris& ephemeris,
                                         TTimeScale scale, std::string_view method,
                                         const std::optional<TSkyPosition>& star) {
  std::vector<TOMinusCPoint> points;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const TStarMinimum& m = table[i];
    double time = m.Time(scale);
    if (!std::isfinite(time) && star && std::isfinite(m.JdUtc)) {
      const TTimeScales scales = TimeScalesOf(m.JdUtc, *star);
      time = scale == TTimeScale::HjdUtc ? scales.HjdUtc : scales.BjdTdb;
    }
    if (!std::isfinite(time) || (!m.Published && m.Method != method)) continue;
    const TCycle cycle = m.Type ? CycleOf(ephemeris, time, m.Type == 's') : CycleOf(ephemeris, time);
    TOMinusCPoint point;
    point.Row = i;
    point.Timing = {cycle.E, time, m.Sigma};
    point.OMinusC = cycle.OMinusC;
    point.Secondary = cycle.E != std::floor(cycle.E);
    point.Published = m.Published;
    points.push_back(point);
  }
  return points;
}

}  // namespace kurlo
