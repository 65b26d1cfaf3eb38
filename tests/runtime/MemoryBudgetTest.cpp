// SPDX-License-Identifier: GPL-3.0-or-later
// The memory rule: what is needed must fit the available memory less the margin, and the message
// of a refusal names both figures; sizes read as a user reads them, whatever the locale.
#include "platform/runtime/MemoryBudget.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>

#include "platform/runtime/Errors.h"
#include "tests/support/LocaleGuard.h"

namespace kurlo {
namespace {

constexpr std::uint64_t GB = 1'000'000'000;

class MemoryBudget : public testing::Test {
protected:
  void TearDown() override { SetAvailableMemoryProbe(nullptr); }
};

TEST_F(MemoryBudget, SystemFigureIsMemAvailable) {
  const std::uint64_t available = AvailableMemory();
  EXPECT_GT(available, 0u);
  EXPECT_LT(available, std::uint64_t{1} << 50);  // a figure, not the "no bound" of an unreadable /proc
}

TEST_F(MemoryBudget, RefusesOnlyWhatDoesNotFitBesideTheMargin) {
  SetAvailableMemoryProbe([] { return 8 * GB; });  // margin 1 GB: 7 GB can be spared
  EXPECT_EQ(MemoryMargin(8 * GB), 1 * GB);
  EXPECT_EQ(MemoryMargin(1 * GB), std::uint64_t{256} << 20);  // at least 256 MiB
  EXPECT_NO_THROW(RequireMemory(7 * GB, TMessage::Literal("Loading it")));
  try {
    RequireMemory(7 * GB + 1, TMessage::Literal("\"/data/disk.img\" is 3.3 GB; loading it"));
    FAIL() << "7 GB and a byte fit";
  } catch (const EOutOfMemory& e) {
    EXPECT_EQ(e.Message(), "\"/data/disk.img\" is 3.3 GB; loading it needs about 7.0 GB of memory, more than the "
                           "7.0 GB this system can spare (8.0 GB available, less 1.0 GB kept free).");
  }
  SetAvailableMemoryProbe([] { return std::uint64_t{100} << 20; });  // less than the margin
  EXPECT_THROW(RequireMemory(1, TMessage::Literal("Listing")), EOutOfMemory);
}

TEST_F(MemoryBudget, SizesUnderACommaLocale) {
  const test::TLocaleGuard locale(LC_NUMERIC, "de_DE.UTF-8");
  ASSERT_TRUE(locale.Active()) << "the de_DE.UTF-8 locale is missing (scripts/deps generates it)";
  const struct {
    std::uint64_t Bytes;
    const char* Text;
  } cases[] = {{0, "0 bytes"},           {1, "1 byte"},          {999, "999 bytes"},
               {1000, "1.0 kB"},         {34'567'890, "34.6 MB"}, {99'949'999, "99.9 MB"},
               {99'950'000, "100 MB"},   {123'456'789'012, "123 GB"}, {4'294'967'296, "4.3 GB"},
               // At each unit's upper edge the figure rounds into the next unit.
               {999'499, "999 kB"},      {999'500, "1.0 MB"},     {999'999, "1.0 MB"},
               {999'499'999, "999 MB"},  {999'500'000, "1.0 GB"},  {999'999'999'999, "1.0 TB"},
               {999'500'000'000'000'000, "1.0 EB"}, {UINT64_MAX, "18.4 EB"}};
  for (const auto& c : cases) EXPECT_EQ(FormatBytes(c.Bytes), c.Text) << c.Bytes;
  EXPECT_EQ(FormatCount(0), "0");
  EXPECT_EQ(FormatCount(999), "999");
  EXPECT_EQ(FormatCount(1'000'000), "1,000,000");
  EXPECT_EQ(FormatCount(12'345), "12,345");
  EXPECT_EQ(FormatCount(1'000), "1,000");
  EXPECT_EQ(FormatCount(UINT64_MAX), "18,446,744,073,709,551,615");
}

}  // namespace
}  // namespace kurlo
