// SPDX-License-Identifier: GPL-3.0-or-later
// A message for the user, kept so that it can be shown in the user's language: an English
// source text with places %1 … %9, its context (the translation's group, the name of the file
// that says it) and the argument of each place. An argument is a text shown as it is (a path, a
// number already written out, a quoted field) or a message of its own (a reason inside a
// sentence), translated in its turn.
//
// The core layers have no Qt: they build messages with Translatable and give them on (in an
// exception, or a result's reason); Text() is the English sentence, what the logs, the
// exceptions' what() and the window's own messages show. The Qt side translates a message with
// QCoreApplication::translate(context, source) (platform/gui/TranslatedMessage.h).
//
// lupdate reads every Translatable("Context", "source") call as it reads QT_TRANSLATE_NOOP
// (scripts/update-translations passes -tr-function-alias), so both must be string literals in
// the call itself; adjacent literals join, as in C++.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace kurlo {

class TMessage {
public:
  // The empty message: no text.
  TMessage() = default;
  // A text shown as it is in every language.
  static TMessage Literal(std::string text);
  // Two messages one after the other ("Line 8: " and the decoding error), each translated on its
  // own.
  static TMessage Joined(TMessage first, TMessage second);

  // Fills the next place: %1 with the first Arg, %2 with the second, and so on. On a temporary
  // the message is handed on by value, so that none refers to a temporary gone.
  TMessage Arg(std::string text) &&;
  TMessage Arg(TMessage message) &&;
  TMessage Arg(std::int64_t number) &&;
  TMessage& Arg(std::string text) &;
  TMessage& Arg(TMessage message) &;
  TMessage& Arg(std::int64_t number) &;

  // The message in English (UTF-8): the source with its places filled.
  std::string Text() const;
  bool Empty() const { return Source_ == nullptr && Literal_.empty(); }
  // Back to the empty message, keeping the memory for the next.
  void Clear() {
    Context_ = Source_ = nullptr;
    Literal_.clear();
    Args_.clear();
  }

  // The translation's group and the English source text; both null for a literal.
  const char* Context() const { return Context_; }
  const char* Source() const { return Source_; }
  // A literal's text (empty for a translatable message).
  const std::string& LiteralText() const { return Literal_; }
  const std::vector<TMessage>& Args() const { return Args_; }
  // Whether the source is looked up in the translation (a Joined message's is not).
  bool Translates() const { return Context_ != nullptr; }

  // The same parts: the same texts (not only the same literals) and arguments.
  friend bool operator==(const TMessage& a, const TMessage& b);

  friend TMessage Translatable(const char* context, const char* source);

private:
  const char* Context_ = nullptr;  // string literals, which live as long as the program
  const char* Source_ = nullptr;
  std::string Literal_;
  std::vector<TMessage> Args_;
};

// The English text, for logs and test output.
inline std::ostream& operator<<(std::ostream& out, const TMessage& message) { return out << message.Text(); }

// A message to translate: `context` and `source` must be string literals (see above).
TMessage Translatable(const char* context, const char* source);

// Fills the places %1 … %9 of `pattern` with `args` in one pass, so that a % in an argument is
// never taken for a place; a place without an argument stays as it is. The Qt side fills a
// translated pattern the same way.
std::string FillPlaces(const std::string& pattern, const std::vector<std::string>& args);

}  // namespace kurlo
