#include "bench/Table.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace kurlo::bench {

namespace {

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string Duration(double seconds) {
  if (seconds >= 1) return Format("%.2f s", seconds);
  if (seconds >= 0.01) return Format("%.0f ms", seconds * 1e3);
  if (seconds >= 0.001) return Format("%.1f ms", seconds * 1e3);
  return Format("%.2f ms", seconds * 1e3);
}

std::string Megabytes(double mb) { return Format(mb >= 10 ? "%.0f MB" : "%.1f MB", mb); }

std::string Thousands(std::uint64_t n) {
  const std::string digits = std::to_string(n);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
    grouped.push_back(digits[i]);
  }
  return grouped;
}

class TTable {
public:
  TTable(const TMedianReporter& medians, const std::vector<TBenchFile>& files) : Medians_(medians), Files_(files) {}

  std::optional<double> Seconds(const std::string& name) const {
    const TMedian* median = Medians_.Find(name);
    if (!median) return std::nullopt;
    return median->Seconds;
  }
  std::optional<double> Counter(const std::string& name, const std::string& counter) const {
    const TMedian* median = Medians_.Find(name);
    if (!median) return std::nullopt;
    const auto it = median->Counters.find(counter);
    if (it == median->Counters.end()) return std::nullopt;
    return it->second;
  }

  void TimeRow(std::ostream& out, const std::string& title, const std::string& family) const {
    out << "| " << title << " |";
    for (const TBenchFile& file : Files_) {
      const auto seconds = Seconds(family + "/" + file.Label);
      out << " " << (seconds ? Duration(*seconds) : "–") << " |";
    }
    out << "\n";
  }
  void CounterRow(std::ostream& out, const std::string& title, const std::string& family,
                  const std::string& counter) const {
    out << "| " << title << " |";
    for (const TBenchFile& file : Files_) {
      const auto ms = Counter(family + "/" + file.Label, counter);
      out << " " << (ms ? Duration(*ms / 1e3) : "–") << " |";
    }
    out << "\n";
  }

private:
  const TMedianReporter& Medians_;
  const std::vector<TBenchFile>& Files_;
};

void TargetRow(std::ostream& out, const std::string& title, const std::string& measured, const std::string& limit,
               std::optional<bool> met) {
  out << "| " << title << " | " << measured << " | " << limit << " | "
      << (met ? (*met ? "yes" : "**no**") : "not measured") << " |\n";
}

}  // namespace

void PrintTable(std::ostream& out, const TMedianReporter& medians, const std::vector<TBenchFile>& files) {
  const TTable table(medians, files);
  out << "\n| Median time | ";
  for (const TBenchFile& file : files) out << Thousands(file.Observations) << " lines | ";
  out << "\n|---|";
  for (std::size_t i = 0; i < files.size(); ++i) out << "---:|";
  out << "\n| File size |";
  for (const TBenchFile& file : files) out << " " << Megabytes(static_cast<double>(file.Bytes) / 1048576.0) << " |";
  out << "\n";
  table.TimeRow(out, "Floor: read the bytes, count the LFs", "Floor");
  table.TimeRow(out, "`LoadLines`", "LoadLines");
  table.TimeRow(out, "`DecodeBlock`", "DecodeBlock");
  table.TimeRow(out, "`ComputeScale` + `RenderLightCurve`", "ScaleAndRender");
  table.TimeRow(out, "File pipeline, path to drawn raster", "FilePipeline");
  table.TimeRow(out, "Data: listing into `Memo2`, until painted", "Data");
  table.CounterRow(out, "Ctrl+End in `Memo2` right after Data", "Data", "respond_ms");

  const auto kurlo = table.Seconds("Startup/kurlo");
  const auto bare = table.Seconds("Startup/bare");
  if (kurlo || bare)
    out << "\nStart-up, process start to window shown and painted: kurlo " << (kurlo ? Duration(*kurlo) : "–")
        << ", bare 1020 × 706 QWidget " << (bare ? Duration(*bare) : "–") << ".\n";

  out << "\n| Target | Measured | Limit | Met |\n|---|---:|---:|---|\n";
  const std::string big = files.back().Label;
  const std::string middle = files[files.size() - 2].Label;
  {
    const auto pipeline = table.Seconds("FilePipeline/" + big);
    const auto floor = table.Seconds("Floor/" + big);
    std::optional<bool> met;
    std::string measured = "–";
    if (pipeline && floor) {
      const double ratio = *pipeline / *floor;
      measured = Format("%.1f×", ratio);
      met = ratio <= 10;
    }
    TargetRow(out, "File pipeline / floor, " + Thousands(files.back().Observations) + " lines", measured, "≤ 10×",
              met);
  }
  {
    const auto large = table.Seconds("FilePipeline/" + big);
    const auto small = table.Seconds("FilePipeline/" + middle);
    std::optional<bool> met;
    std::string measured = "–";
    if (large && small) {
      const double ratio = *large / *small;
      measured = Format("%.1f×", ratio);
      met = ratio <= 11;
    }
    TargetRow(out, "File pipeline " + big + " / " + middle + " (linear growth)", measured, "≤ 11×", met);
  }
  {
    const auto above = table.Counter("PeakMemory/" + big, "above_idle_MB");
    const auto size = table.Counter("PeakMemory/" + big, "file_MB");
    std::optional<bool> met;
    std::string measured = "–";
    if (above && size) {
      const double ratio = *above / *size;
      measured = Format("%.2f×", ratio) + " (" + Megabytes(*above) + " for " + Megabytes(*size) + ")";
      met = ratio <= 4;
    }
    TargetRow(out, "Peak memory of File above the idle window / file size, " + big, measured, "≤ 4×", met);
  }
  {
    const auto data = table.Seconds("Data/" + big);
    TargetRow(out, "Data on " + Thousands(files.back().Observations) + " lines", data ? Duration(*data) : "–",
              "< 1.5 s", data ? std::optional<bool>(*data < 1.5) : std::nullopt);
    const auto respond = table.Counter("Data/" + big, "respond_ms");
    TargetRow(out, "Responsive right after: Ctrl+End handled and painted", respond ? Duration(*respond / 1e3) : "–",
              "< 0.1 s", respond ? std::optional<bool>(*respond < 100) : std::nullopt);
  }
  {
    std::optional<bool> met;
    std::string measured = "–";
    if (kurlo && bare) {
      const double ratio = *kurlo / *bare;
      measured = Format("%.2f×", ratio);
      met = ratio <= 1.5;
    }
    TargetRow(out, "Start-up / bare Qt window", measured, "≤ 1.5×", met);
  }
}

}  // namespace kurlo::bench
