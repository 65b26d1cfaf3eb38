// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/FollowedLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kurlo {
namespace {

using TLines = std::vector<std::u16string>;

TLineList ListOf(const TLines& lines) {
  TLineList list;
  for (const std::u16string& line : lines) list.Append(line);
  return list;
}

struct TCase {
  const char* Name;
  TLines Store;     // what File loaded
  bool WithStore;   // the follower refers to it (no: it follows without one)
  std::size_t First;
  TLines Handed;    // the lines handed on from First on
  std::size_t Kept; // of them, those whose text must be kept: they differ from the store's
};

// Every line handed on reads back as it was handed on, and only those the store does not hold
// the same take memory of their own.
TEST(FollowedLinesTest, KeepsOnlyWhatTheStoreDoesNotHold) {
  const TLines night{u"A title", u"---- V", u"XCas 20261014220000 11.00V KTA", u"XCas 20261014221000 11.50B KTA"};
  TLines edited = night;
  edited[2] = u"XCas 20261014220000 11.05V KTA";
  TLines longer = night;
  longer.push_back(u"XCas 20261014222000 11.70V KTA");
  TLines inserted = night;
  inserted.insert(inserted.begin() + 1, u"");
  TLines edge = longer;  // its first line the start of the store's
  edge[0] = u"A titl";
  const std::vector<TCase> cases{
      {"lines appended after File's load", night, true, 4, {u"XCas 20261014222000 11.70V KTA", u""}, 2},
      {"read again unchanged", night, true, 0, night, 0},
      {"read again with a line more", night, true, 0, longer, 1},
      {"read again with a line edited", night, true, 0, edited, 1},
      {"read again with a line inserted", night, true, 0, inserted, 4},
      {"read again, shorter", night, true, 0, {u"A title", u"---- B"}, 1},
      {"read again, a line cut short", night, true, 0, edge, 2},
      {"a store of no lines", {}, true, 0, night, 4},
      {"no store", night, false, 0, night, 4},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TLineList store = ListOf(c.Store);
    TFollowedLines lines;
    lines.Reset(c.WithStore ? &store : nullptr, c.First);
    for (const std::u16string& line : c.Handed) lines.Append(line);
    EXPECT_EQ(lines.Kept(), c.Kept);
    EXPECT_EQ(lines.First(), c.First);
    EXPECT_EQ(lines.End(), c.First + c.Handed.size());
    for (std::size_t i = 0; i < c.Handed.size(); ++i) {
      ASSERT_TRUE(lines.Line(c.First + i).has_value()) << i;
      EXPECT_EQ(*lines.Line(c.First + i), c.Handed[i]) << i;
    }
    if (c.First > 0) {
      EXPECT_FALSE(lines.Line(c.First - 1).has_value());
    }
    EXPECT_FALSE(lines.Line(c.First + c.Handed.size()).has_value());
  }
}

// A Reset forgets what was handed on, and its memory: the next lines are compared afresh.
TEST(FollowedLinesTest, ResetStartsAfresh) {
  const TLineList store = ListOf({u"a", u"b"});
  TFollowedLines lines;
  lines.Reset(&store, 2);
  for (int i = 0; i < 100000; ++i) lines.Append(u"XCas 20261014222000 11.70V KTA");
  EXPECT_EQ(lines.Kept(), 100000u);
  lines.Reset(&store, 0);
  EXPECT_EQ(lines.Kept(), 0u);
  EXPECT_FALSE(lines.Line(2).has_value());
  lines.Append(u"a");
  lines.Append(u"c");
  lines.Append(u"d");
  EXPECT_EQ(lines.Kept(), 2u);
  EXPECT_EQ(lines.Line(0).value_or(u"?"), std::u16string_view(u"a"));
  EXPECT_EQ(lines.Line(1).value_or(u"?"), std::u16string_view(u"c"));
  EXPECT_EQ(lines.Line(2).value_or(u"?"), std::u16string_view(u"d"));
}

// The store loaded another, shorter list before the follower was told: no line of it is read
// beyond its end.
TEST(FollowedLinesTest, AStoreThatShrankIsNotReadPastItsEnd) {
  TLineList store = ListOf({u"a", u"b", u"c"});
  TFollowedLines lines;
  lines.Reset(&store, 0);
  lines.Append(u"a");
  lines.Append(u"b");
  store.Clear();
  store.Append(u"x");
  lines.Append(u"c");  // kept: the store has no line 2 now
  EXPECT_EQ(lines.Kept(), 1u);
  EXPECT_EQ(lines.Line(2).value_or(u"?"), std::u16string_view(u"c"));
  EXPECT_FALSE(lines.Line(1).has_value());
}

}  // namespace
}  // namespace kurlo
