// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/runtime/TextFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/Errors.h"
#include "platform/runtime/TextDecoding.h"
#include "tests/support/OpenDescriptors.h"
#include "tests/support/RunAsNobody.h"
#include "tests/support/TempDir.h"
#include "tests/support/Utf8.h"

namespace kurlo {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using test::OpenDescriptors;
using test::TTempDir;

// The next line, as a new string.
std::u16string NextLine(TTextFile& file) {
  std::u16string line;
  file.ReadLine(line);
  return line;
}

std::vector<std::u16string> ReadAll(const std::string& path) {
  TTextFile file(path);
  std::vector<std::u16string> lines;
  while (!file.Eof()) lines.push_back(NextLine(file));
  return lines;
}

struct TLineCase {
  const char* Name;
  std::string Bytes;
  std::vector<std::u16string> Lines;
};

void PrintTo(const TLineCase& c, std::ostream* os) { *os << c.Name; }

class TextFileLinesTest : public testing::TestWithParam<TLineCase> {};

TEST_P(TextFileLinesTest, ReadsLines) {
  TTempDir dir;
  EXPECT_EQ(ReadAll(dir.Write("list.txt", GetParam().Bytes)), GetParam().Lines);
}

INSTANTIATE_TEST_SUITE_P(
    LineRules, TextFileLinesTest,
    testing::Values(
        TLineCase{"Lf", "a\nbb\nccc\n", {u"a", u"bb", u"ccc"}},
        TLineCase{"CrLf", "a\r\nbb\r\nccc\r\n", {u"a", u"bb", u"ccc"}},
        TLineCase{"NoFinalLf", "a\nbb\nccc", {u"a", u"bb", u"ccc"}},
        TLineCase{"CrLfNoFinalLineEnd", "a\r\nbb\r\nccc", {u"a", u"bb", u"ccc"}},
        TLineCase{"DoubleFinalLf", "a\nbb\n\n", {u"a", u"bb", u""}},
        TLineCase{"DoubleFinalCrLf", "a\r\n\r\n", {u"a", u""}},
        TLineCase{"EmptyLinesInside", "\n\na\n\n", {u"", u"", u"a", u""}},
        TLineCase{"LoneCrsJoinTheLine", "a\rb\rc\nd\r", {u"abc", u"d"}},
        TLineCase{"CrBeforeCrLf", "a\r\r\nb\n", {u"a", u"b"}},
        TLineCase{"OnlyCr", "\r", {u""}},
        TLineCase{"Empty", "", {}},
        TLineCase{"OnlyLf", "\n", {u""}},
        TLineCase{"CtrlZFirst", "\x1a" "a\nb\n", {}},
        TLineCase{"CtrlZAtLineStart", "a\n\x1a" "b\nc\n", {u"a"}},
        TLineCase{"CtrlZMidLine", "a\nbc\x1a" "d\ne\n", {u"a", u"bc"}},
        TLineCase{"CtrlZAfterCr", "a\r\x1a\n", {u"a"}},
        TLineCase{"CtrlZAtEnd", "a\nb\x1a", {u"a", u"b"}},
        TLineCase{"NulInLine", "a\0b\n\0\n"s, {u"a\0b"s, u"\0"s}},
        TLineCase{"ControlCharsKept", "\t a \x1f\n", {u"\t a \x1f"}},
        TLineCase{"ByteOrderMarkIsText", "\xEF\xBB\xBF" "a\n", {u"\uFEFF" u"a"}},
        TLineCase{"EachLineDecodedOnItsOwn", "\xE5\xA4\x89\n\x95\xCF\n\xFF\n", {u"変", u"変", u"\uFFFD"}}),
    [](const testing::TestParamInfo<TLineCase>& info) { return std::string(info.param.Name); });

TEST(TextFile, EofIsTrueExactlyWhenNoLineIsLeft) {
  TTempDir dir;
  {
    TTextFile file(dir.Write("one.txt", "a\n"));
    EXPECT_FALSE(file.Eof());
    EXPECT_FALSE(file.Eof());  // asking twice reads nothing
    EXPECT_EQ(NextLine(file), u"a");
    EXPECT_TRUE(file.Eof());
  }
  {
    TTextFile file(dir.Write("empty.txt", ""));
    EXPECT_TRUE(file.Eof());
  }
  {
    TTextFile file(dir.Write("ctrlz.txt", "\x1a" "abc\n"));
    EXPECT_TRUE(file.Eof());
  }
}

TEST(TextFile, LineLongerThanTheReadBlock) {
  // Lines far past one read block (1 MiB), with CR LF pairs split across block ends.
  TTempDir dir;
  const std::string big(3 * 1024 * 1024 + 17, 'x');
  std::string bytes;
  for (std::size_t length : {std::size_t{1} << 20, (std::size_t{1} << 20) - 1, std::size_t{5}})
    bytes += std::string(length - 1, 'a') + "b\r\n";
  bytes += big + "\r\n" + "tail";
  const auto lines = ReadAll(dir.Write("long.txt", bytes));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], std::u16string((1u << 20) - 1, u'a') + u"b");
  EXPECT_EQ(lines[1], std::u16string((1u << 20) - 2, u'a') + u"b");
  EXPECT_EQ(lines[2], u"aaaab");
  EXPECT_EQ(lines[3], std::u16string(big.size(), u'x'));
  EXPECT_EQ(lines[4], u"tail");
}

TEST(TextFile, CtrlZInALaterBlockEndsTheFile) {
  TTempDir dir;
  const std::string first(1536 * 1024, 'a');
  const auto lines = ReadAll(dir.Write("z.txt", first + "\nb\x1a" + std::string(2 << 20, 'c') + "\n"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), first.size());
  EXPECT_EQ(lines[1], u"b");
}

// Many random files of a few block sizes, against the line rules applied byte by byte and each
// line's bytes decoded whole. From round 12 on the text holds UTF-8 or Shift_JIS characters too,
// split by block ends and by CRs; lines running over several blocks are decoded block by block.
TEST(TextFile, RandomFilesMatchTheLineRules) {
  TTempDir dir;
  std::mt19937_64 random(20240101);
  for (int round = 0; round < 16; ++round) {
    const std::size_t size = random() % (3u << 20);
    const bool withCtrlZ = round % 3 == 0;
    const std::string character = round < 12 ? "" : round % 2 == 0 ? "\x95\xCF" : "\xE5\xA4\x89";
    std::string bytes(size, 'a');
    for (std::size_t i = 0; i < size; ++i) {
      const unsigned pick = random() % 1000;
      if (pick < 3) bytes[i] = '\n';
      else if (pick < 5) bytes[i] = '\r';
      else if (pick < 6 && withCtrlZ) bytes[i] = '\x1a';
      else if (pick < 300 && !character.empty() && i + character.size() <= size) {
        bytes.replace(i, character.size(), character);
        i += character.size() - 1;
      } else {
        bytes[i] = static_cast<char>('a' + pick % 26);
      }
    }
    if (round == 5) bytes = std::string(size, 'q');  // one line over several blocks
    if (round == 13) {  // one UTF-8 line over several blocks but for its last byte: Shift_JIS
      bytes.clear();
      while (bytes.size() + 3 < size) bytes += character;
      bytes += '\xFF';
    }
    if (round % 2 == 1)  // mostly Windows line ends: CR LF pairs everywhere, lone CRs too
      for (std::size_t i = 1; i < bytes.size(); ++i)
        if (bytes[i] == '\n' && random() % 4 != 0) bytes[i - 1] = '\r';

    std::vector<std::u16string> expected;
    std::string current;
    bool open = false;
    for (char c : bytes) {
      if (c == '\x1a') break;
      open = true;
      if (c == '\n') {
        expected.push_back(test::Decoded(current));
        current.clear();
        open = false;
      } else if (c != '\r') {
        current.push_back(c);
      }
    }
    if (open) expected.push_back(test::Decoded(current));

    const auto lines = ReadAll(dir.Write("random.txt", bytes));
    ASSERT_EQ(lines.size(), expected.size()) << "round " << round;
    EXPECT_TRUE(lines == expected) << "round " << round;
  }
}

TEST(TextFile, MissingFileIsNotFoundAndNotCreated) {
  TTempDir dir;
  const std::string path = (dir.Path() / "missing.txt").string();
  try {
    TTextFile file(path);
    FAIL() << "opened a missing file";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode, ENOENT);
    EXPECT_EQ(e.Message(), "File not found: \"" + path + "\"");
  }
  EXPECT_FALSE(fs::exists(path));
}

TEST(TextFile, MissingFolderOnTheWay) {
  TTempDir dir;
  const std::string path = dir.Write("plain.txt", "x\n") + "/inner.txt";
  try {
    TTextFile file(path);
    FAIL() << "opened a path below a file";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode, ENOTDIR);
    EXPECT_EQ(e.Message(), "Cannot open \"" + path + "\": Not a directory");
  }
}

struct TRefusedCase {
  const char* Name;
  int ErrorCode;
  const char* Reason;
};

void PrintTo(const TRefusedCase& c, std::ostream* os) { *os << c.Name; }

class TextFileRefusesTest : public testing::TestWithParam<TRefusedCase> {};

// Paths that are not regular files are refused at the open: reading a pipe could hang and a device
// could deliver bytes without end. No descriptor is left open.
TEST_P(TextFileRefusesTest, NonRegularFile) {
  TTempDir dir;
  std::string path;
  const std::string name = GetParam().Name;
  if (name == "Directory") {
    path = dir.Path().string();
  } else if (name == "NamedPipe") {
    path = (dir.Path() / "pipe").string();
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  } else {
    path = "/dev/zero";
  }
  const int descriptors = OpenDescriptors();
  try {
    TTextFile file(path);
    FAIL() << "opened " << path;
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode, GetParam().ErrorCode);
    EXPECT_EQ(e.Message(), "Cannot open \"" + path + "\": " + GetParam().Reason);
  }
  EXPECT_EQ(OpenDescriptors(), descriptors);
}

INSTANTIATE_TEST_SUITE_P(Paths, TextFileRefusesTest,
                         testing::Values(TRefusedCase{"Directory", EISDIR, "it is a directory, not a file"},
                                         TRefusedCase{"NamedPipe", EINVAL, "it is a named pipe, not a file"},
                                         TRefusedCase{"Device", EINVAL, "it is a device, not a file"}),
                         [](const testing::TestParamInfo<TRefusedCase>& info) {
                           return std::string(info.param.Name);
                         });

TEST(TextFile, NoReadPermission) {
  TTempDir dir;
  ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
  const std::string path = dir.Write("secret.txt", "a\n");
  ASSERT_EQ(chmod(path.c_str(), 0200), 0);
  // Permission bits do not stop root. As root, read as the user "nobody" instead.
  const test::TAsNobody nobody;
  if (geteuid() == 0 && !nobody.Active)
    GTEST_SKIP() << "running as root, which may read any file, and cannot switch to an unprivileged user";
  try {
    TTextFile file(path);
    FAIL() << "opened a file without read permission";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode, EACCES);
    EXPECT_EQ(e.Message(), "Cannot open \"" + path + "\": Permission denied");
  }
}

// Only the bytes the file had when it was opened are read, whatever happens to it meanwhile; a
// file of the kernel's that reports no size (as those under /proc do) reads as empty, so that
// none can be read without end. (The read error is tested where it is injected,
// LoadLinesReadErrorTest.)
struct TChangeCase {
  const char* Name;
  std::string Before;                                     // the file when it is opened
  std::function<void(const std::string& path)> Change;    // done after the first line is read
  std::size_t Lines;                                      // lines read in all
};

void PrintTo(const TChangeCase& c, std::ostream* os) { *os << c.Name; }

// Lines of 16 bytes, "line 0000000000\n" on.
std::string NumberedLines(std::size_t count) {
  std::string bytes;
  char line[32];  // 16 bytes for the counts used here
  for (std::size_t i = 0; i < count; ++i) {
    std::snprintf(line, sizeof line, "line %010zu\n", i);
    bytes += line;
  }
  return bytes;
}

void Append(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}

class TextFileChangedTest : public testing::TestWithParam<TChangeCase> {};

TEST_P(TextFileChangedTest, ReadsWhatWasThereAtTheOpen) {
  TTempDir dir;
  const std::string path = dir.Write("list.txt", GetParam().Before);
  TTextFile file(path);
  ASSERT_FALSE(file.Eof());
  std::vector<std::u16string> lines{NextLine(file)};
  GetParam().Change(path);
  while (!file.Eof()) lines.push_back(NextLine(file));
  ASSERT_EQ(lines.size(), GetParam().Lines);
  EXPECT_EQ(file.BytesRead(), std::min<std::uint64_t>(fs::file_size(path), GetParam().Before.size()));
  const std::string expected = NumberedLines(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i)
    ASSERT_EQ(lines[i], test::FromUtf8(expected.substr(16 * i, 15))) << "line " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Files, TextFileChangedTest,
    testing::Values(
        // 3 MiB: the first block is read, the rest after the file has grown by 2 MiB of lines.
        TChangeCase{"Appended", NumberedLines(3 << 16),
                    [](const std::string& path) { Append(path, NumberedLines(2 << 16)); }, 3 << 16},
        // The last line has no line end yet; the writer ends it and adds lines.
        TChangeCase{"AppendedToTheLastLine", NumberedLines(4) + "line 0000000004",
                    [](const std::string& path) { Append(path, "\n" + NumberedLines(9).substr(16 * 5)); }, 5},
        // Cut to 1.5 MiB while the first of three blocks is read: the read ends there.
        TChangeCase{"Truncated", NumberedLines(3 << 16),
                    [](const std::string& path) { fs::resize_file(path, 3 << 19); }, 3 << 15}),
    [](const testing::TestParamInfo<TChangeCase>& info) { return std::string(info.param.Name); });

TEST(TextFile, KernelFileWithoutSizeReadsAsEmpty) {
  for (const std::string path : {"/proc/self/status", "/proc/self/mem"}) {
    TTextFile file(path);
    EXPECT_EQ(file.Size(), 0u) << path;
    EXPECT_TRUE(file.Eof()) << path;
  }
}

TEST(TextFile, ClosesOnEveryPath) {
  TTempDir dir;
  const std::string path = dir.Write("list.txt", "a\r\nb\n");
  const int descriptors = OpenDescriptors();
  {
    TTextFile file(path);
    EXPECT_EQ(OpenDescriptors(), descriptors + 1);
    EXPECT_EQ(NextLine(file), u"a");
  }  // destroyed part-way through
  EXPECT_EQ(OpenDescriptors(), descriptors);
  {
    TTextFile file(path);
    file.Close();
    EXPECT_EQ(OpenDescriptors(), descriptors);
    EXPECT_TRUE(file.Eof());
    file.Close();  // harmless
  }
  EXPECT_EQ(OpenDescriptors(), descriptors);
}

// The reader is the one part of the tool that touches the file: reading it, whole or part-way,
// leaves its bytes, size, times, mode and inode as they were (the access time aside).
TEST(TextFile, LeavesTheFileAsItWas) {
  TTempDir dir;
  const std::string bytes = "---- V\r\nobs\r\n------\r\n\x1a" "after";
  const std::string path = dir.Write("list.txt", bytes);
  // An old, exact modification time, so that any write or touch would show.
  const timespec times[2] = {{978'307'200, 123'456'789}, {978'307'200, 987'654'321}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);

  EXPECT_EQ(ReadAll(path).size(), 3u);
  {
    TTextFile file(path);
    EXPECT_EQ(NextLine(file), u"---- V");
  }

  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_size, before.st_size);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(after.st_ctim.tv_sec, before.st_ctim.tv_sec);  // no change of metadata either
  EXPECT_EQ(after.st_ctim.tv_nsec, before.st_ctim.tv_nsec);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_ino, before.st_ino);
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
}

}  // namespace
}  // namespace kurlo
