// Extended-precision arithmetic that never fails silently. All operands and results are x87
// long double (64-bit significand, round to nearest even). Errors are detected explicitly:
//   0/0, a NaN operand, or a Round that does not fit int64   -> EInvalidOp
//   x/0 with x != 0                                           -> EZeroDivide
//   a finite operation with an infinite result                -> EOverflow
// Underflow and inexact results pass silently.
#pragma once

#include <cstdint>

namespace kurlo {

using TExtended = long double;
static_assert(sizeof(long double) >= 10, "extended precision needs the x87 long double");

TExtended Add(TExtended a, TExtended b);
TExtended Subtract(TExtended a, TExtended b);
TExtended Multiply(TExtended a, TExtended b);
TExtended Divide(TExtended a, TExtended b);

// Nearest integer, ties to even, as a signed 64-bit integer.
std::int64_t Round(TExtended value);

// Stores an extended value as a double (round to nearest even); EOverflow when it becomes infinite.
double StoreDouble(TExtended value);

// Integer division truncating toward zero; EZeroDivide for a zero divisor.
std::int32_t Div(std::int32_t a, std::int32_t b);

// The low 32 bits of a 64-bit integer, as a signed 32-bit value (two's complement wrap).
constexpr std::int32_t Low32(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

}  // namespace kurlo
