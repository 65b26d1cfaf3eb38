// A read error part-way through a file. The error is injected by standing in for the C
// library's read(): this executable's definition is the one the file reader links against.
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StoreContents.h"
#include "data/LoadLines.h"
#include "platform/runtime/Errors.h"
#include "tests/support/OpenDescriptors.h"
#include "tests/support/TempDir.h"

namespace {

// While armed, the reads left before every further read fails with EIO.
bool ReadFailureArmed = false;
int ReadsBeforeFailure = 0;

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
  if (ReadFailureArmed) {
    if (ReadsBeforeFailure == 0) {
      errno = EIO;
      return -1;
    }
    --ReadsBeforeFailure;
  }
  return syscall(SYS_read, fd, buffer, count);
}

namespace kurlo {
namespace {

using test::OpenDescriptors;

class ReadError : public testing::TestWithParam<int> {
protected:
  void TearDown() override { ReadFailureArmed = false; }
};

// The first read brings the whole small file; the next one, which would report its end, fails.
// With 0 reads allowed the very first read fails.
TEST_P(ReadError, LeavesTheStoreAsItWasAndClosesTheFile) {
  test::TTempDir dir;
  TLineStore store;
  LoadLines(store, dir.Write("old.txt", "---- V\nold obs\n------\n"));
  const std::vector<std::string> before = test::StoredLines(store);
  const std::string path = dir.Write("new.txt", "new 1\nnew 2\nnew 3\nnew 4\n");
  const int descriptors = OpenDescriptors();

  ReadsBeforeFailure = GetParam();
  ReadFailureArmed = true;
  try {
    LoadLines(store, path);
    ADD_FAILURE() << "the read error was not reported";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.ErrorCode, EIO);
    EXPECT_NE(error.Message().find(path), std::string::npos) << error.Message();
  }
  ReadFailureArmed = false;

  EXPECT_EQ(test::StoredLines(store), before);
  EXPECT_EQ(store.LastIndex, 2);
  EXPECT_EQ(OpenDescriptors(), descriptors);
}

INSTANTIATE_TEST_SUITE_P(Reads, ReadError, testing::Values(0, 1));

}  // namespace
}  // namespace kurlo
