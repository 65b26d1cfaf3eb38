// SPDX-License-Identifier: GPL-3.0-or-later
// A message's English text: its places filled once each, in one pass, its parts in order; and
// an exception keeps the English message it always had beside the message to translate.
#include <gtest/gtest.h>

#include "platform/runtime/Errors.h"
#include "platform/runtime/Message.h"

namespace kurlo {
namespace {

struct TFillCase {
  const char* Pattern;
  std::vector<std::string> Args;
  const char* Text;
};

TEST(Message, FillsEachPlaceOnce) {
  const TFillCase cases[] = {
      {"Line %1: ", {"8"}, "Line 8: "},
      {"expected 4 fields, found %1 (list index %1 out of bounds)", {"2"}, "expected 4 fields, found 2 (list index 2 out of bounds)"},
      {"%2 before %1", {"a", "b"}, "b before a"},
      {"an argument's %1 is no place: %1", {"%2"}, "an argument's %2 is no place: %2"},
      {"a place without an argument stays: %3", {"x"}, "a place without an argument stays: %3"},
      {"100% and %0 and a last %", {"x"}, "100% and %0 and a last %"},
  };
  for (const TFillCase& c : cases) EXPECT_EQ(FillPlaces(c.Pattern, c.Args), c.Text) << c.Pattern;
}

TEST(Message, NestedAndJoinedMessagesReadInOrder) {
  const TMessage reason = Translatable("CalendarTime", "month %1").Arg(13);
  const TMessage message =
      Translatable("CalendarTime", "not a real date: %1 in %2").Arg(reason).Arg("'20261314103807'");
  EXPECT_EQ(message.Text(), "not a real date: month 13 in '20261314103807'");
  const TMessage joined = TMessage::Joined(Translatable("DecodeBlock", "Line %1: ").Arg(8), message);
  EXPECT_EQ(joined.Text(), "Line 8: not a real date: month 13 in '20261314103807'");
  EXPECT_FALSE(joined.Translates());   // its parts are, each on its own
  EXPECT_EQ(joined.Args().size(), 2u);
  EXPECT_TRUE(TMessage().Empty());
  EXPECT_FALSE(TMessage::Literal("x").Empty());
}

TEST(Message, EqualByTextNotByAddress) {
  // The same source written in two places is the same message.
  const std::string context = "TextFile";
  const std::string source = "File not found: \"%1\"";
  TMessage a = Translatable("TextFile", "File not found: \"%1\"").Arg("/a.txt");
  TMessage b = Translatable(context.c_str(), source.c_str()).Arg("/a.txt");
  EXPECT_EQ(a, b);
  EXPECT_NE(a, Translatable("TextFile", "File not found: \"%1\"").Arg("/b.txt"));
  EXPECT_NE(a, TMessage::Literal("File not found: \"/a.txt\""));
  b.Clear();
  EXPECT_TRUE(b.Empty());
}

TEST(Message, ExceptionsKeepTheirEnglishMessage) {
  EConvertError error(Translatable("TextToFloat", "'%1' is not a valid number").Arg("<13.5"));
  error.PrependMessage(Translatable("DecodeBlock", "Line %1: ").Arg(8));
  EXPECT_STREQ(error.what(), "Line 8: '<13.5' is not a valid number");
  EXPECT_EQ(error.Text().Text(), error.Message());
  // A message given as text (the Qt layer's, translated already) is shown as it is.
  const Exception plain("画像を保存できません");
  EXPECT_FALSE(plain.Text().Translates());
  EXPECT_EQ(plain.Text().Text(), plain.Message());
}

}  // namespace
}  // namespace kurlo
