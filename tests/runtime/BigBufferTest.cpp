#include "platform/runtime/BigBuffer.h"

#include <cstddef>
#include <cstring>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace kurlo {
namespace {

constexpr std::size_t MiB = std::size_t{1} << 20;

// Each case starts from an empty cache and leaves one.
class BigBuffer : public ::testing::Test {
protected:
  void SetUp() override { ReleaseBigBufferCache(); }
  void TearDown() override { ReleaseBigBufferCache(); }
};

TEST_F(BigBuffer, FreedBufferIsReusedByARequestThatFitsIt) {
  struct TCase {
    std::size_t Freed, Requested;
    bool Reused;
  };
  const TCase cases[] = {
      {8 * MiB, 8 * MiB, true},   {8 * MiB, 7 * MiB + 1, true}, {8 * MiB, 3 * MiB, true},
      {16 * MiB, 2 * MiB, false},  // would pin eight times the memory it needs
      {8 * MiB, 9 * MiB, false},  {MiB / 2, MiB / 2, false},    // small: operator new's
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Freed << " freed, " << c.Requested << " requested");
    void* freed = AllocateBigBuffer(c.Freed);
    std::memset(freed, 0x5A, c.Freed);
    FreeBigBuffer(freed, c.Freed);
    void* next = AllocateBigBuffer(c.Requested);
    if (c.Reused) {
      EXPECT_EQ(next, freed);
    } else if (c.Freed >= MiB) {
      EXPECT_EQ(BigBufferCacheCount(), 1u);  // still kept, not handed out
    }
    std::memset(next, 0xA5, c.Requested);  // the whole of it is writable
    FreeBigBuffer(next, c.Requested);
    ReleaseBigBufferCache();
  }
}

// A longer mapping handed out for a shorter request is cut to it, so freeing the buffer with
// its own size keeps it in full and a request of the old size finds nothing to reuse.
TEST_F(BigBuffer, ReusedBufferIsCutToTheRequest) {
  void* first = AllocateBigBuffer(16 * MiB);
  FreeBigBuffer(first, 16 * MiB);
  void* shorter = AllocateBigBuffer(6 * MiB);
  ASSERT_EQ(shorter, first);
  std::memset(shorter, 1, 6 * MiB);
  FreeBigBuffer(shorter, 6 * MiB);
  void* longer = AllocateBigBuffer(16 * MiB);
  EXPECT_NE(longer, first);
  std::memset(longer, 2, 16 * MiB);
  FreeBigBuffer(longer, 16 * MiB);
  EXPECT_EQ(BigBufferCacheCount(), 2u);
}

// When every slot is in use, the smallest buffer goes, the oldest of equals: a buffer smaller
// than all that are kept is not kept itself, a larger one pushes out the oldest of the smallest.
TEST_F(BigBuffer, KeepsTheLargestWhenFull) {
  std::vector<void*> kept;
  for (std::size_t i = 0; i < BigBufferCacheSlots; ++i) kept.push_back(AllocateBigBuffer(4 * MiB));
  void* small = AllocateBigBuffer(2 * MiB);
  void* large = AllocateBigBuffer(8 * MiB);
  for (void* buffer : kept) FreeBigBuffer(buffer, 4 * MiB);
  FreeBigBuffer(small, 2 * MiB);
  FreeBigBuffer(large, 8 * MiB);
  EXPECT_EQ(BigBufferCacheCount(), BigBufferCacheSlots);

  EXPECT_EQ(AllocateBigBuffer(8 * MiB), large);
  std::set<void*> again;
  for (std::size_t i = 1; i < BigBufferCacheSlots; ++i) again.insert(AllocateBigBuffer(4 * MiB));
  EXPECT_EQ(again, std::set<void*>(kept.begin() + 1, kept.end()));  // kept[0] went for large
  EXPECT_EQ(BigBufferCacheCount(), 0u);
  FreeBigBuffer(large, 8 * MiB);
  for (void* buffer : again) FreeBigBuffer(buffer, 4 * MiB);
  ReleaseBigBufferCache();
  EXPECT_EQ(BigBufferCacheCount(), 0u);
}

}  // namespace
}  // namespace kurlo
