// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/runtime/GrowingArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace kurlo {
namespace {

constexpr std::size_t MiB = std::size_t{1} << 20;

struct TItem {
  std::uint64_t Index;
  double Value;
  std::uint32_t Tag;
};

TItem ItemAt(std::size_t i) { return {i, static_cast<double>(i) * 0.5, static_cast<std::uint32_t>(i * 2654435761u)}; }

bool SameItems(const TGrowingArray<TItem>& array, std::size_t count) {
  if (array.size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const TItem expected = ItemAt(i);
    if (array[i].Index != expected.Index || array[i].Value != expected.Value || array[i].Tag != expected.Tag) return false;
  }
  return true;
}

// The peak resident memory of this process, in kB, since start or since ResetPeak.
long PeakKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  return -1;
}
bool ResetPeak() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5"); }

// Grown in every way, from empty through the small mappings to the large aligned ones and on,
// the elements are those written, in order.
TEST(GrowingArray, KeepsEveryElementAsItGrows) {
  struct TCase {
    const char* Name;
    std::vector<std::size_t> Steps;  // pieces appended: 1 = push_back, more = append of a span
  };
  const std::vector<TCase> cases = {
      {"one at a time past 1 MiB", std::vector<std::size_t>(70'000, 1)},
      {"pieces of every size", {3, 1, 200, 4'000, 1, 90'000, 7, 300'000, 1, 1}},
      {"one piece of 3 MiB, then a line", {3 * MiB / sizeof(TItem), 1}},
  };
  for (const TCase& c : cases) {
    TGrowingArray<TItem> array;
    std::size_t count = 0;
    for (std::size_t piece : c.Steps) {
      if (piece == 1) {
        array.push_back(ItemAt(count++));
      } else {
        std::vector<TItem> items;
        for (std::size_t i = 0; i < piece; ++i) items.push_back(ItemAt(count++));
        array.append(items);
      }
      ASSERT_GE(array.capacity(), array.size()) << c.Name;
    }
    EXPECT_TRUE(SameItems(array, count)) << c.Name;
    if (array.capacity() * sizeof(TItem) >= MiB) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(array.data()) % (2 * MiB), 0u) << c.Name;
    }

    TGrowingArray<TItem> moved(std::move(array));
    EXPECT_TRUE(array.empty()) << c.Name;
    EXPECT_TRUE(SameItems(moved, count)) << c.Name;
    moved.clear();
    moved.push_back(ItemAt(0));
    EXPECT_TRUE(SameItems(moved, 1)) << c.Name;
  }
}

// Growing moves the pages instead of copying them: the peak memory stays where it was, where a
// copy would hold the old and the new elements at once for a moment.
TEST(GrowingArray, GrowsWithoutACopy) {
  const std::size_t count = 64 * MiB / sizeof(TItem);
  TGrowingArray<TItem> array;
  array.reserve(count);
  for (std::size_t i = 0; array.size() < array.capacity(); ++i) array.push_back(ItemAt(i));
  if (!ResetPeak()) GTEST_SKIP() << "this kernel cannot reset the peak memory";
  const long before = PeakKb();
  const std::size_t filled = array.size();
  array.push_back(ItemAt(filled));
  EXPECT_GT(array.capacity(), filled);
  EXPECT_LT(PeakKb() - before, 16 * 1024) << "kB more at the peak";
  EXPECT_TRUE(SameItems(array, filled + 1));
}

}  // namespace
}  // namespace kurlo
