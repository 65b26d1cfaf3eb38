// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/FollowedFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/LoadLines.h"
#include "platform/runtime/MemoryBudget.h"
#include "platform/runtime/TextDecoding.h"
#include "platform/runtime/TextFile.h"
#include "tests/support/OpenDescriptors.h"
#include "tests/support/TempDir.h"
#include "tests/support/Utf8.h"

namespace kurlo {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using test::FromUtf8;
using test::TTempDir;

// Keeps what a view would keep: the lines since the last StartOver.
class TRecordingSink : public TFollowSink {
public:
  void StartOver() override {
    Lines.clear();
    ++StartOvers;
  }
  void Append(std::span<const std::u16string_view> lines) override {
    ++Batches;
    for (const auto line : lines) Lines.emplace_back(line);
  }

  std::vector<std::u16string> Lines;
  int StartOvers = 0;
  int Batches = 0;
};

// Changes to a file as writers make them, each byte for byte.
void Append(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0) << path;
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}
void WriteAt(const std::string& path, std::uint64_t offset, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0) << path;
  ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset)), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}
// Truncates in place (the same inode) and writes the bytes, as an editor that overwrites does.
void Overwrite(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0) << path;
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}
// Writes a new file beside it and renames it over the path, as an editor's save does.
void Replace(const std::string& path, std::string_view bytes) {
  const std::string temporary = path + ".new";
  Overwrite(temporary, bytes);
  ASSERT_EQ(::rename(temporary.c_str(), path.c_str()), 0);
}

// The complete lines of the file as File would read them now: TTextFile's lines, less a last
// line that has no line end yet (nor a Ctrl-Z to end it).
std::vector<std::u16string> CompleteLines(const std::string& path) {
  std::vector<std::u16string> lines;
  TTextFile file(path);
  while (!file.Eof()) {
    lines.emplace_back();
    file.ReadLine(lines.back());
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t ctrlZ = bytes.find('\x1a');
  if (ctrlZ == std::string::npos && !bytes.empty() && bytes.back() != '\n') lines.pop_back();
  return lines;
}

// One step of a case: a change to the file, then a Read, and what the sink holds after it.
struct TStep {
  std::function<void(const std::string& path)> Change;
  std::vector<std::u16string> Lines;
  bool StartedOver = false;
  TFollowState State = TFollowState::Following;
};

struct TChangeCase {
  const char* Name;
  std::vector<TStep> Steps;
};

void PrintTo(const TChangeCase& c, std::ostream* os) { *os << c.Name; }

auto Appending(std::string bytes) {
  return [bytes](const std::string& path) { Append(path, bytes); };
}
auto Overwriting(std::string bytes) {
  return [bytes](const std::string& path) { Overwrite(path, bytes); };
}
auto WritingAt(std::uint64_t offset, std::string bytes) {
  return [offset, bytes](const std::string& path) { WriteAt(path, offset, bytes); };
}
auto Replacing(std::string bytes) {
  return [bytes](const std::string& path) { Replace(path, bytes); };
}
auto TruncatingTo(off_t size) {
  return [size](const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), size), 0); };
}
void Removing(const std::string& path) { ASSERT_EQ(::unlink(path.c_str()), 0); }
void Nothing(const std::string&) {}

const auto kMissing = TFollowState::Missing;
const auto kUnreadable = TFollowState::Unreadable;

class FollowedFileChangeTest : public testing::TestWithParam<TChangeCase> {};

TEST_P(FollowedFileChangeTest, HandsOnEachCompleteLineOnce) {
  TTempDir dir;
  const std::string path = dir.PathOf("night.txt");
  TFollowedFile followed(path);
  TRecordingSink sink;
  const int descriptors = test::OpenDescriptors();
  int step = 0;
  for (const TStep& s : GetParam().Steps) {
    SCOPED_TRACE("step " + std::to_string(++step));
    s.Change(path);
    const int startOvers = sink.StartOvers;
    const TFollowResult result = followed.Read(sink);
    EXPECT_EQ(result.State, s.State) << result.Message;
    EXPECT_EQ(result.StartedOver, s.StartedOver);
    EXPECT_EQ(sink.StartOvers - startOvers, s.StartedOver ? 1 : 0);
    EXPECT_EQ(sink.Lines, s.Lines);
    if (result.State == TFollowState::Following) {
      EXPECT_EQ(followed.LinesRead(), sink.Lines.size());
      EXPECT_EQ(sink.Lines, CompleteLines(path)) << "differs from a fresh read of the file";
    } else {
      EXPECT_FALSE(result.Message.Empty());
      EXPECT_NE(result.Message.Text().find(path), std::string::npos) << result.Message;
    }
    EXPECT_EQ(test::OpenDescriptors(), descriptors) << "a descriptor stays open between reads";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FollowedFileChangeTest,
    testing::Values(
        TChangeCase{"AppendWholeLines",
                    {{Appending("a\nbb\n"), {u"a", u"bb"}, true},
                     {Appending("ccc\n"), {u"a", u"bb", u"ccc"}},
                     {Nothing, {u"a", u"bb", u"ccc"}},
                     {Appending("\n\n"), {u"a", u"bb", u"ccc", u"", u""}}}},
        TChangeCase{"EmptyFileThenLines",
                    {{Appending(""), {}, true},
                     {Appending("a\n"), {u"a"}}}},
        TChangeCase{"HalfLinesThenTheRest",
                    {{Appending("a\nb"), {u"a"}, true},
                     {Appending("c"), {u"a"}},
                     {Appending("d\ne"), {u"a", u"bcd"}},
                     {Appending("\n"), {u"a", u"bcd", u"e"}}}},
        TChangeCase{"CrLfSplitAcrossReads",
                    {{Appending("a\r"), {}, true},
                     {Appending("\n"), {u"a"}},
                     {Appending("b\r\r"), {u"a"}},
                     {Appending("\nc\rd"), {u"a", u"b"}},
                     {Appending("\r\n"), {u"a", u"b", u"cd"}},
                     {Appending("\r"), {u"a", u"b", u"cd"}},
                     {Appending("\n"), {u"a", u"b", u"cd", u""}}}},
        TChangeCase{"CharacterSplitAcrossReads",
                    // é in UTF-8 (C3 A9), then 日本 in Shift_JIS (93 FA 96 7B), each cut in two.
                    {{Appending("V \xC3"), {}, true},
                     {Appending("\xA9\n\x93"), {FromUtf8("V é")}},
                     {Appending("\xFA\x96"), {FromUtf8("V é")}},
                     {Appending("\x7B\r\n"), {FromUtf8("V é"), FromUtf8("日本")}}}},
        TChangeCase{"CtrlZEndsTheData",
                    {{Appending("a\nb"), {u"a"}, true},
                     {Appending("c\x1a" "d\n"), {u"a", u"bc"}},
                     {Appending("e\n"), {u"a", u"bc"}}}},
        TChangeCase{"CtrlZStartingALineAddsNone",
                    {{Appending("a\n\x1a"), {u"a"}, true},
                     {Appending("b\n"), {u"a"}}}},
        TChangeCase{"Truncated",
                    {{Appending("a\nb\nc\n"), {u"a", u"b", u"c"}, true},
                     {TruncatingTo(4), {u"a", u"b"}, true},
                     {Appending("d\n"), {u"a", u"b", u"d"}}}},
        TChangeCase{"TruncatedInsideTheKeptBackLine",
                    {{Appending("a\nbcd"), {u"a"}, true},
                     {TruncatingTo(3), {u"a"}, true},
                     {Appending("x\n"), {u"a", u"bx"}}}},
        TChangeCase{"OverwrittenLongerInPlace",
                    {{Appending("a\nb\n"), {u"a", u"b"}, true},
                     {Overwriting("x\ny\nz\n"), {u"x", u"y", u"z"}, true}}},
        TChangeCase{"RewrittenInPlaceSameSize",
                    {{Appending("a\nb\n"), {u"a", u"b"}, true},
                     {WritingAt(0, "c\nd\n"), {u"c", u"d"}, true}}},
        TChangeCase{"LastLineRewrittenInPlace",
                    {{Appending("a\nb\n"), {u"a", u"b"}, true},
                     {WritingAt(2, "x\ny\n"), {u"a", u"x", u"y"}, true}}},
        TChangeCase{"LastLineRewrittenBeyondTheFirstBytes",
                    // The first 4 KiB are the same: the last bytes read tell the change.
                    {{Appending(std::string(5000, 'h') + "\nb\n"), {std::u16string(5000, u'h'), u"b"}, true},
                     {WritingAt(5001, "x\n"), {std::u16string(5000, u'h'), u"x"}, true}}},
        TChangeCase{"KeptBackLineRewritten",
                    {{Appending("a\nb"), {u"a"}, true},
                     {WritingAt(2, "c\n"), {u"a", u"c"}, true}}},
        TChangeCase{"ReplacedByRename",
                    // The same lines and one more: still another file, read from its start.
                    {{Appending("a\nb\n"), {u"a", u"b"}, true},
                     {Replacing("a\nb\nc\n"), {u"a", u"b", u"c"}, true},
                     {Appending("d\n"), {u"a", u"b", u"c", u"d"}}}},
        TChangeCase{"DeletedThenRecreated",
                    {{Appending("a\n"), {u"a"}, true},
                     {Removing, {u"a"}, false, kMissing},
                     {Nothing, {u"a"}, false, kMissing},
                     {Appending("a\nb\n"), {u"a", u"b"}, true},
                     {Appending("c\n"), {u"a", u"b", u"c"}}}},
        TChangeCase{"MissingAtFirst",
                    {{Nothing, {}, false, kMissing},
                     {Appending("a\n"), {u"a"}, true}}},
        TChangeCase{"ADirectoryInItsPlace",
                    {{Appending("a\n"), {u"a"}, true},
                     {[](const std::string& path) {
                        Removing(path);
                        fs::create_directory(path);
                      },
                      {u"a"}, false, kUnreadable},
                     {[](const std::string& path) {
                        fs::remove(path);
                        Append(path, "b\n");
                      },
                      {u"b"}, true}}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Following a list after LoadLines read it: the sink holds the store's lines; Adopt takes up
// where the load left off, or, when the file changed in between, the first Read starts over.
struct TAdoptCase {
  const char* Name;
  std::string Loaded;                                       // the file when LoadLines read it
  std::function<void(const std::string& path)> Between;     // a change before Adopt
  std::string Appended;                                     // appended after Adopt
  bool StartsOver;
};

void PrintTo(const TAdoptCase& c, std::ostream* os) { *os << c.Name; }

class FollowedFileAdoptTest : public testing::TestWithParam<TAdoptCase> {};

TEST_P(FollowedFileAdoptTest, TakesUpWhereTheLoadLeftOff) {
  const TAdoptCase& c = GetParam();
  TTempDir dir;
  const std::string path = dir.Write("night.txt", c.Loaded);
  TLineStore store;
  LoadLines(store, path);
  c.Between(path);
  TFollowedFile followed(path);
  const std::size_t count = store.Lines.Count();
  followed.Adopt(store.Bytes, count, count ? store.Lines[count - 1] : std::u16string_view());
  TRecordingSink sink;
  for (std::size_t i = 0; i < count; ++i) sink.Lines.emplace_back(store.Lines[i]);
  Append(path, c.Appended);
  const TFollowResult result = followed.Read(sink);
  EXPECT_EQ(result.StartedOver, c.StartsOver);
  EXPECT_EQ(sink.Lines, CompleteLines(path));
  EXPECT_EQ(followed.LinesRead(), sink.Lines.size());
}

INSTANTIATE_TEST_SUITE_P(
    Adopt, FollowedFileAdoptTest,
    testing::Values(
        TAdoptCase{"Unchanged", "a\nbb\n", Nothing, "c\n", false},
        TAdoptCase{"CrLf", "a\r\nbb\r\n", Nothing, "c\r\n", false},
        TAdoptCase{"AppendedBetween", "a\nbb\n", Appending("x\n"), "c\n", false},
        TAdoptCase{"Empty", "", Nothing, "a\n", false},
        TAdoptCase{"LongLastLine", "a\n" + std::string(10000, 'l') + "\n", Nothing, "c\n", false},
        // The load counts the bytes read past a Ctrl-Z too: the first Read reads the list again.
        TAdoptCase{"EndedByCtrlZ", "a\nb\x1a" "c\n", Nothing, "d\n", true},
        // The last line had no line end when it was loaded: it may have grown since.
        TAdoptCase{"LastLineOpen", "a\nb", Nothing, "c\n", true},
        TAdoptCase{"LastLineOpenEndedBetween", "a\nb", Appending("\n"), "c\n", true},
        TAdoptCase{"ReplacedBetween", "a\nbb\n", Replacing("a\nxx\n"), "c\n", true},
        TAdoptCase{"TruncatedBetween", "a\nbb\n", TruncatingTo(2), "c\n", true},
        TAdoptCase{"DeletedBetween", "a\nbb\n", [](const std::string& path) {
                     Removing(path);
                     Append(path, "x\n");
                   }, "c\n", true}),
    [](const auto& info) { return std::string(info.param.Name); });

// Reading in blocks of every size from one byte up gives the lines a single read gives.
// A burst appended, or the whole file after a start over, is charged to the memory as File
// charges a list of its size: with 44 MiB to spare (300 MiB available, 256 MiB kept free), a
// burst of 20 MB (about 40 MB of lines and more for their index) is refused before any of it
// is read, and taken once there is memory for it; a small append always passes.
TEST(FollowedFileTest, ABurstIsChargedToTheMemory) {
  TTempDir dir;
  const std::string path = dir.Write("night.txt", "---- V\nV1 20261014103204 11.19V KTA\n");
  std::uint64_t available = std::uint64_t{300} << 20;
  SetAvailableMemoryProbe([&] { return available; });
  TFollowedFile followed(path);
  TRecordingSink sink;
  EXPECT_EQ(followed.Read(sink).State, TFollowState::Following);
  ASSERT_EQ(sink.Lines.size(), 2u);
  const std::string line = "V1 20261014103204 11.19V KTA\n";
  std::string burst;
  while (burst.size() < 20'000'000) burst += line;
  Append(path, burst);
  const TFollowResult refused = followed.Read(sink);
  EXPECT_EQ(refused.State, TFollowState::Unreadable);
  EXPECT_EQ(refused.ErrorCode, ENOMEM);
  EXPECT_NE(refused.Message.Text().find("memory"), std::string::npos) << refused.Message.Text();
  EXPECT_EQ(sink.Lines.size(), 2u);  // nothing of the burst
  Append(path, line);  // one line more: the burst and it are still charged together
  EXPECT_EQ(followed.Read(sink).State, TFollowState::Unreadable);
  available = std::uint64_t{8} << 30;
  EXPECT_EQ(followed.Read(sink).State, TFollowState::Following);
  EXPECT_EQ(sink.Lines.size(), 2 + burst.size() / line.size() + 1);
  SetAvailableMemoryProbe(nullptr);
}

TEST(FollowedFileTest, BlockSizeDoesNotChangeTheLines) {
  TTempDir dir;
  const std::string bytes = "---- V\r\nV1 20261014103204 11.19V KTA\r\n\r\nx\ry\n\xC3\xA9\n\x93\xFA\nlast";
  const std::string path = dir.Write("night.txt", bytes);
  const std::vector<std::u16string> expected = CompleteLines(path);
  ASSERT_EQ(expected.size(), 6u);
  for (std::size_t block = 1; block <= bytes.size(); ++block) {
    SCOPED_TRACE("block " + std::to_string(block));
    TFollowedFile followed(path);
    followed.SetBlockSize(block);
    TRecordingSink sink;
    followed.Read(sink);
    EXPECT_EQ(sink.Lines, expected);
    EXPECT_EQ(followed.BytesRead(), bytes.size());
  }
}

// A long list is handed on in batches, the lines in order across them.
TEST(FollowedFileTest, ManyLinesComeInBatches) {
  TTempDir dir;
  std::string bytes;
  for (int i = 0; i < 200000; ++i) bytes += std::to_string(i) + "\n";
  const std::string path = dir.Write("night.txt", bytes);
  TFollowedFile followed(path);
  TRecordingSink sink;
  EXPECT_EQ(followed.Read(sink).NewLines, 200000u);
  ASSERT_EQ(sink.Lines.size(), 200000u);
  EXPECT_GT(sink.Batches, 1);
  for (int i : {0, 65535, 65536, 199999}) EXPECT_EQ(ToUtf8(sink.Lines[i]), std::to_string(i));
}

// Changes made while a read runs, after its first block (of 4 bytes) is read.
struct TDuringReadCase {
  const char* Name;
  std::string Before;
  std::function<void(const std::string& path)> Change;
  std::vector<std::u16string> AfterRead;  // what the sink holds after the Read that saw it
  bool StartedOverAgain;                  // that Read told the sink StartOver twice
  std::vector<std::u16string> AfterNext;  // and after the next Read
};

void PrintTo(const TDuringReadCase& c, std::ostream* os) { *os << c.Name; }

class FollowedFileDuringReadTest : public testing::TestWithParam<TDuringReadCase> {};

TEST_P(FollowedFileDuringReadTest, NeverHandsOnAMix) {
  const TDuringReadCase& c = GetParam();
  TTempDir dir;
  const std::string path = dir.Write("night.txt", c.Before);
  TFollowedFile followed(path);
  followed.SetBlockSize(4);
  bool changed = false;
  followed.SetBlockHook([&] {
    if (!changed) c.Change(path);
    changed = true;
  });
  TRecordingSink sink;
  const TFollowResult first = followed.Read(sink);
  EXPECT_EQ(first.State, TFollowState::Following) << first.Message;
  EXPECT_EQ(sink.Lines, c.AfterRead);
  EXPECT_EQ(sink.StartOvers, c.StartedOverAgain ? 2 : 1);
  followed.Read(sink);
  EXPECT_EQ(sink.Lines, c.AfterNext);
}

INSTANTIATE_TEST_SUITE_P(
    Races, FollowedFileDuringReadTest,
    testing::Values(
        // Read up to the size the file had: what is appended meanwhile comes with the next Read.
        TDuringReadCase{"Appended", "aa\nbb\ncc\n", Appending("dd\n"),
                        {u"aa", u"bb", u"cc"}, false, {u"aa", u"bb", u"cc", u"dd"}},
        TDuringReadCase{"TruncatedAndRewritten", "aa\nbb\ncc\n", Overwriting("xx\nyy\nzz\nww\n"),
                        {u"xx", u"yy", u"zz", u"ww"}, true, {u"xx", u"yy", u"zz", u"ww"}},
        // What was read up to the new end is still the file: nothing to read again.
        TDuringReadCase{"TruncatedShorter", "aa\nbb\ncc\ndd\n", TruncatingTo(6),
                        {u"aa", u"bb"}, false, {u"aa", u"bb"}},
        TDuringReadCase{"RewrittenInPlaceBehindTheRead", "aa\nbb\ncc\n", WritingAt(0, "xx"),
                        {u"xx", u"bb", u"cc"}, true, {u"xx", u"bb", u"cc"}},
        // The open descriptor still reads the file it opened: whole and consistent; the next Read
        // sees the new file.
        TDuringReadCase{"ReplacedByRename", "aa\nbb\ncc\n", Replacing("xx\n"),
                        {u"aa", u"bb", u"cc"}, false, {u"xx"}},
        TDuringReadCase{"Deleted", "aa\nbb\ncc\n", Removing,
                        {u"aa", u"bb", u"cc"}, false, {u"aa", u"bb", u"cc"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A file rewritten at every block of every read: a Read gives up after a few attempts, and the
// next Read, once the file keeps still, starts over and reads it whole.
TEST(FollowedFileTest, FileThatNeverKeepsStillIsReadAgainOnceItDoes) {
  TTempDir dir;
  const std::string path = dir.Write("night.txt", "a0\nb0\nc0\n");
  TFollowedFile followed(path);
  followed.SetBlockSize(3);
  int rewrites = 0;
  followed.SetBlockHook([&] {
    const std::string n = std::to_string(++rewrites % 10);
    Overwrite(path, "a" + n + "\nb" + n + "\nc" + n + "\n");
  });
  TRecordingSink sink;
  EXPECT_EQ(followed.Read(sink).State, TFollowState::Following);
  EXPECT_GT(sink.StartOvers, 1);
  followed.SetBlockHook(nullptr);
  const int startOvers = sink.StartOvers;
  EXPECT_TRUE(followed.Read(sink).StartedOver);
  EXPECT_EQ(sink.StartOvers, startOvers + 1);
  EXPECT_EQ(sink.Lines, CompleteLines(path));
}

// A sink that fails leaves the reader where the next Read starts over: no line lost or twice.
TEST(FollowedFileTest, SinkFailureMakesTheNextReadStartOver) {
  TTempDir dir;
  const std::string path = dir.Write("night.txt", "a\nb\n");
  TFollowedFile followed(path);
  TRecordingSink sink;
  followed.Read(sink);
  Append(path, "c\n");
  struct TFailing : TFollowSink {
    void StartOver() override {}
    void Append(std::span<const std::u16string_view>) override { throw std::bad_alloc(); }
  } failing;
  EXPECT_THROW(followed.Read(failing), std::bad_alloc);
  const TFollowResult result = followed.Read(sink);
  EXPECT_TRUE(result.StartedOver);
  EXPECT_EQ(sink.Lines, (std::vector<std::u16string>{u"a", u"b", u"c"}));
}

// The reader never writes: the file's bytes and its times are as the writer left them.
TEST(FollowedFileTest, LeavesTheFileAsItIs) {
  TTempDir dir;
  const std::string path = dir.Write("night.txt", "a\nb");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  struct stat before;
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  TFollowedFile followed(path);
  TRecordingSink sink;
  EXPECT_EQ(followed.Read(sink).State, TFollowState::Following);
  struct stat after;
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_size, before.st_size);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(after.st_mode, before.st_mode);
}

// A line of the writer's lines, generation g, number i: "g:i" and some text, with now and then
// characters of two or three UTF-8 bytes so that splits fall inside them.
std::string WriterLine(int generation, int i) {
  std::string line = "V1234Cyg " + std::to_string(generation) + ":" + std::to_string(i);
  if (i % 7 == 0) line += " é";
  if (i % 11 == 0) line += " 観測";
  return line + (i % 3 == 0 ? "\r\n" : "\n");
}

// Every line of the sink comes from one generation and they are its lines 0, 1, 2 … in order.
void ExpectOneGenerationInOrder(const std::vector<std::u16string>& lines) {
  if (lines.empty()) return;
  const std::string first = ToUtf8(lines.front());
  const int generation = std::stoi(first.substr(first.find(' ') + 1));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string expected = WriterLine(generation, static_cast<int>(i));
    expected.erase(expected.find_last_not_of("\r\n") + 1);
    ASSERT_EQ(ToUtf8(lines[i]), expected) << "line " << i;
  }
}

// A writer thread appends lines in pieces cut at random points, as an acquisition program's
// buffered writes come, while the reader reads as fast as it can: at every Read the sink holds
// the lines written so far, in order, and at the end all of them, each once. The timeline is
// compressed: 1,200 lines (a minute at 20 lines a second), written without pauses.
TEST(FollowedFileTest, WriterThreadAppendingInRandomPieces) {
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TTempDir dir;
    const std::string path = dir.PathOf("night.txt");
    std::string all;
    for (int i = 0; i < 1200; ++i) all += WriterLine(0, i);
    std::atomic<bool> done = false;
    std::thread writer([&] {
      std::mt19937 random(seed);
      const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
      for (std::size_t pos = 0; pos < all.size();) {
        const std::size_t piece = std::min<std::size_t>(all.size() - pos, 1 + random() % 40);
        if (::write(fd, all.data() + pos, piece) != static_cast<ssize_t>(piece)) break;
        pos += piece;
      }
      ::close(fd);
      done = true;
    });
    TFollowedFile followed(path);
    TRecordingSink sink;
    int reads = 0;
    for (bool last = false; !last; ++reads) {
      last = done;
      followed.Read(sink);
      ExpectOneGenerationInOrder(sink.Lines);
    }
    writer.join();
    EXPECT_EQ(sink.Lines.size(), 1200u);
    EXPECT_EQ(sink.StartOvers, 1);
    EXPECT_EQ(sink.Lines, CompleteLines(path));
    RecordProperty("reads", reads);
  }
}

// A writer thread that appends, rewrites the file in place, replaces it by a rename, deletes and
// writes it again, at random, each new version holding the lines of a new generation; the reader
// reads meanwhile. After every Read the sink holds lines of one version only, in order; at the
// end, exactly the lines of the final file.
TEST(FollowedFileTest, WriterThreadChangingTheFileEveryWay) {
  for (const std::uint32_t seed : {7u, 8u, 9u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TTempDir dir;
    const std::string path = dir.PathOf("night.txt");
    std::atomic<bool> done = false;
    std::thread writer([&] {
      std::mt19937 random(seed);
      int generation = 0;
      int count = 0;
      auto lines = [&](int from, int to) {
        std::string bytes;
        for (int i = from; i < to; ++i) bytes += WriterLine(generation, i);
        return bytes;
      };
      for (int action = 0; action < 600; ++action) {
        const unsigned what = random() % 20;
        if (what < 14) {  // append a few lines, the last perhaps in two pieces
          const int more = 1 + static_cast<int>(random() % 5);
          const std::string bytes = lines(count, count + more);
          const std::size_t cut = random() % bytes.size();
          Append(path, bytes.substr(0, cut));
          Append(path, bytes.substr(cut));
          count += more;
        } else {
          ++generation;
          count = static_cast<int>(random() % 50);
          const std::string bytes = lines(0, count);
          if (what < 16) {
            Overwrite(path, bytes);
          } else if (what < 18) {
            Replace(path, bytes);
          } else {
            ::unlink(path.c_str());
            Append(path, bytes);
          }
        }
      }
      done = true;
    });
    TFollowedFile followed(path);
    followed.SetBlockSize(64);  // reads of many blocks, so that changes fall inside them
    TRecordingSink sink;
    for (bool last = false; !last;) {
      last = done;
      followed.Read(sink);
      ExpectOneGenerationInOrder(sink.Lines);
    }
    writer.join();
    // The last Read may have given up on a file that kept changing; one more reads it still.
    followed.Read(sink);
    EXPECT_EQ(sink.Lines, CompleteLines(path));
  }
}

}  // namespace
}  // namespace kurlo
