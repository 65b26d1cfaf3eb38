// SPDX-License-Identifier: GPL-3.0-or-later
// The error types of the platform layer. Every failure of the tool is one of these exceptions:
// it ends the running command and the application object shows its message.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/runtime/Message.h"

namespace kurlo {

// Common base: carries the human-readable message (UTF-8), and the same as a TMessage for the
// user's language. A message given as a plain string is shown as it is in every language (the
// Qt layer's, already translated).
class Exception : public std::exception {
public:
  explicit Exception(std::string message) : Message_(std::move(message)), Text_(TMessage::Literal(Message_)) {}
  explicit Exception(TMessage message) : Message_(message.Text()), Text_(std::move(message)) {}
  const char* what() const noexcept override { return Message_.c_str(); }
  // The message in English, as the window's own messages show it.
  const std::string& Message() const noexcept { return Message_; }
  // The message to translate.
  const TMessage& Text() const noexcept { return Text_; }
  // Adds context in front of the message (for example "Line 17: ") while keeping the type.
  void PrependMessage(TMessage prefix) {
    Message_.insert(0, prefix.Text());
    Text_ = TMessage::Joined(std::move(prefix), std::move(Text_));
  }
  // The 1-based number of the file's line the error is about; 0 when it is about no line.
  std::int64_t Line() const noexcept { return Line_; }
  void SetLine(std::int64_t line) noexcept { Line_ = line; }

private:
  std::string Message_;
  TMessage Text_;
  std::int64_t Line_ = 0;
};

// A file could not be opened or read; carries the operating system's error code (errno).
class EInOutError : public Exception {
public:
  EInOutError(std::string message, int errorCode) : Exception(std::move(message)), ErrorCode(errorCode) {}
  EInOutError(TMessage message, int errorCode) : Exception(std::move(message)), ErrorCode(errorCode) {}
  int ErrorCode;
};

// An index outside a list, such as a missing field of an observation line.
class EListIndexError : public Exception {
public:
  using Exception::Exception;
};

// A file or listing that would need more memory than the system can spare.
class EOutOfMemory : public Exception {
public:
  using Exception::Exception;
};

// A text that is not a number.
class EConvertError : public Exception {
public:
  using Exception::Exception;
};

// Floating-point errors: never silent, each ends the running command.
class EMathError : public Exception {
public:
  using Exception::Exception;
};

// Zero divided by zero, a NaN operand, or a Round whose result does not fit 64 bits.
class EInvalidOp : public EMathError {
public:
  using EMathError::EMathError;
};

// A non-zero value divided by zero (floating-point or integer).
class EZeroDivide : public EMathError {
public:
  using EMathError::EMathError;
};

// A result beyond the range of its type.
class EOverflow : public EMathError {
public:
  using EMathError::EMathError;
};

}  // namespace kurlo
