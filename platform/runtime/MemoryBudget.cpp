// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/runtime/MemoryBudget.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>

#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

std::function<std::uint64_t()>& Probe() {
  static std::function<std::uint64_t()> probe;
  return probe;
}

std::uint64_t SystemAvailableMemory() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  std::uint64_t kilobytes = 0;
  std::string unit;
  while (meminfo >> key >> kilobytes) {
    std::getline(meminfo, unit);
    if (key == "MemAvailable:") return kilobytes * 1024;
  }
  // Kernels before 3.14 do not estimate it: the free memory is the safe side.
  const long pages = ::sysconf(_SC_AVPHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages > 0 && pageSize > 0) return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
  return std::numeric_limits<std::uint64_t>::max();  // nothing to go by: no bound
}

}  // namespace

std::uint64_t AvailableMemory() { return Probe() ? Probe()() : SystemAvailableMemory(); }

std::uint64_t MemoryMargin(std::uint64_t available) {
  return std::max<std::uint64_t>(available / 8, std::uint64_t{256} << 20);
}

void RequireMemory(std::uint64_t needed, TMessage what) {
  const std::uint64_t available = AvailableMemory();
  const std::uint64_t margin = MemoryMargin(available);
  const std::uint64_t spare = available > margin ? available - margin : 0;
  if (needed <= spare) return;
  throw EOutOfMemory(Translatable("MemoryBudget",
                                  "%1 needs about %2 of memory, more than the %3 this system can "
                                  "spare (%4 available, less %5 kept free).")
                         .Arg(std::move(what))
                         .Arg(BytesText(needed))
                         .Arg(BytesText(spare))
                         .Arg(BytesText(available))
                         .Arg(BytesText(margin)));
}

std::string FormatBytes(std::uint64_t bytes) { return BytesText(bytes).Text(); }

TMessage BytesText(std::uint64_t bytes) {
  if (bytes == 1) return Translatable("MemoryBudget", "1 byte");
  if (bytes < 1000) return Translatable("MemoryBudget", "%1 bytes").Arg(static_cast<std::int64_t>(bytes));
  static constexpr const char* Units[] = {"kB", "MB", "GB", "TB", "PB", "EB"};
  std::size_t unit = 0;
  std::uint64_t scale = 1000;  // bytes per unit
  // The next unit as soon as the figure would round to 1000 of this one: 999,500 bytes is
  // 1.0 MB, not 1000 kB.
  const auto roundsToThousand = [bytes](std::uint64_t scale) {
    return bytes / scale >= 1000 || (bytes / scale == 999 && bytes % scale >= scale / 2);
  };
  while (unit + 1 < std::size(Units) && roundsToThousand(scale)) {
    scale *= 1000;
    ++unit;
  }
  // Tenths, rounded half up, in integers so that the locale plays no part.
  const std::uint64_t tenths = bytes / (scale / 10) + (bytes % (scale / 10) >= scale / 20 ? 1 : 0);
  std::string text = tenths >= 1000 ? std::to_string((bytes + scale / 2) / scale)
                                    : std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
  return TMessage::Literal(text + " " + Units[unit]);
}

std::string FormatCount(std::uint64_t count) {
  const std::string digits = std::to_string(count);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

void SetAvailableMemoryProbe(std::function<std::uint64_t()> probe) { Probe() = std::move(probe); }

}  // namespace kurlo
