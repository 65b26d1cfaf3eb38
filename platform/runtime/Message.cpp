// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/runtime/Message.h"

#include <cstring>

namespace kurlo {

TMessage TMessage::Literal(std::string text) {
  TMessage message;
  message.Literal_ = std::move(text);
  return message;
}

TMessage TMessage::Joined(TMessage first, TMessage second) {
  TMessage message;
  message.Source_ = "%1%2";
  message.Args_.push_back(std::move(first));
  message.Args_.push_back(std::move(second));
  return message;
}

TMessage TMessage::Arg(std::string text) && { return std::move(Arg(std::move(text))); }
TMessage TMessage::Arg(TMessage message) && { return std::move(Arg(std::move(message))); }
TMessage TMessage::Arg(std::int64_t number) && { return std::move(Arg(std::to_string(number))); }

TMessage& TMessage::Arg(std::string text) & {
  Args_.push_back(Literal(std::move(text)));
  return *this;
}

TMessage& TMessage::Arg(TMessage message) & {
  Args_.push_back(std::move(message));
  return *this;
}

TMessage& TMessage::Arg(std::int64_t number) & { return Arg(std::to_string(number)); }

std::string TMessage::Text() const {
  if (!Source_) return Literal_;
  std::vector<std::string> args;
  args.reserve(Args_.size());
  for (const TMessage& arg : Args_) args.push_back(arg.Text());
  return FillPlaces(Source_, args);
}

namespace {

bool SameText(const char* a, const char* b) { return a == b || (a && b && std::strcmp(a, b) == 0); }

}  // namespace

bool operator==(const TMessage& a, const TMessage& b) {
  return SameText(a.Context_, b.Context_) && SameText(a.Source_, b.Source_) && a.Literal_ == b.Literal_ &&
         a.Args_ == b.Args_;
}

TMessage Translatable(const char* context, const char* source) {
  TMessage message;
  message.Context_ = context;
  message.Source_ = source;
  return message;
}

std::string FillPlaces(const std::string& pattern, const std::vector<std::string>& args) {
  std::string text;
  text.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    if (pattern[i] == '%' && next >= '1' && next <= '9' && static_cast<std::size_t>(next - '1') < args.size()) {
      text += args[static_cast<std::size_t>(next - '1')];
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

}  // namespace kurlo
