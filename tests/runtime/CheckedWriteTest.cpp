// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/runtime/CheckedWrite.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/Errors.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TempDir.h"

namespace kurlo {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A write that fails anywhere (the first piece past the buffer, a piece kept in the buffer
// until Commit, the folder itself) leaves the old file as it was and nothing beside it, and
// says the system's reason for the errno of the call that failed.
struct TFailure {
  const char* Name;
  std::size_t Bytes;    // written in one piece
  rlim_t Limit;         // the file-size limit; RLIM_INFINITY for none
  const char* Folder;   // the target's folder under the scratch one
  int Error;
};

class CheckedWriteFailure : public testing::TestWithParam<TFailure> {};

TEST_P(CheckedWriteFailure, LeavesTheOldFileAndSaysWhy) {
  const TFailure& c = GetParam();
  test::TTempDir scratch;
  const fs::path folder = scratch.Path();
  const std::string old(3000, 'o');
  const std::string target = (folder / c.Folder / "out.csv").string();
  if (std::string(c.Folder) == ".") scratch.Write("out.csv", old);
  const auto before = Entries(folder);
  const std::string bytes(c.Bytes, 'n');
  std::string message;
  int error = 0;
  {
    test::TFullDisk limit(c.Limit);
    try {
      WriteFileWhole(target, bytes);
    } catch (const EInOutError& e) {
      message = e.Message();
      error = e.ErrorCode;
    }
  }
  EXPECT_EQ(error, c.Error);
  EXPECT_EQ(message, "Cannot write \"" + target + "\": " + std::strerror(c.Error) + "; the file there was left as it was.");
  EXPECT_EQ(Entries(folder), before);
  if (std::string(c.Folder) == ".") EXPECT_EQ(Contents(target), old);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, CheckedWriteFailure,
    testing::Values(TFailure{"PastTheBufferInOnePiece", 1 << 20, 4096, ".", EFBIG},
                    TFailure{"KeptInTheBufferUntilCommit", 10000, 4096, ".", EFBIG},
                    TFailure{"OneByteOverTheLimit", 4097, 4096, ".", EFBIG},
                    TFailure{"AFolderThatDoesNotExist", 10, RLIM_INFINITY, "missing", ENOENT}),
    [](const testing::TestParamInfo<TFailure>& info) { return std::string(info.param.Name); });

TEST(CheckedWrite, ReplacesTheFileALinkNamesKeepingTheLinkAndThePermissions) {
  test::TTempDir scratch;
  const fs::path folder = scratch.Path();
  const std::string file = scratch.Write("real.csv", "old");
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  fs::create_symlink("real.csv", folder / "link.csv");
  WriteFileWhole((folder / "link.csv").string(), "new");
  EXPECT_TRUE(fs::is_symlink(folder / "link.csv"));
  EXPECT_EQ(Contents(file), "new");
  struct stat status {};
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(Entries(folder), (std::vector<std::string>{"link.csv", "real.csv"}));
}

TEST(CheckedWrite, ANewFileGetsTheUmasksPermissionsAndExactlyItsBytes) {
  test::TTempDir scratch;
  const mode_t mask = umask(027);
  const std::string target = (scratch.Path() / "new.txt").string();
  std::string bytes;
  for (int i = 0; i < 100000; ++i) bytes += std::to_string(i) + '\n';
  {
    TCheckedWrite out(target);
    for (std::size_t at = 0; at < bytes.size(); at += 7777) out.Write(std::string_view(bytes).substr(at, 7777));
    EXPECT_FALSE(fs::exists(target));  // nothing in place before Commit
    out.Commit();
  }
  umask(mask);
  EXPECT_EQ(Contents(target), bytes);
  struct stat status {};
  ASSERT_EQ(stat(target.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST(CheckedWrite, AbandonedBeforeCommitLeavesNothing) {
  test::TTempDir scratch;
  const std::string target = scratch.Write("out.csv", "old");
  {
    TCheckedWrite out(target);
    out.Write(std::string(1 << 20, 'x'));
    EXPECT_TRUE(fs::exists(out.TemporaryPath()));
  }
  EXPECT_EQ(Contents(target), "old");
  EXPECT_EQ(Entries(scratch.Path()), std::vector<std::string>{"out.csv"});
}

}  // namespace
}  // namespace kurlo
