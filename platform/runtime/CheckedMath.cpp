// Each operation runs in x87 long double and inspects its operands and result: the checks are
// plain comparisons, so no floating-point trap or signal is ever involved.
#include "CheckedMath.h"

#include <cmath>
#include <limits>

#include "Errors.h"

namespace kurlo {

namespace {

[[noreturn]] void ThrowInvalidOp() { throw EInvalidOp("Invalid floating-point operation"); }
[[noreturn]] void ThrowZeroDivide() { throw EZeroDivide("Floating-point division by zero"); }
[[noreturn]] void ThrowOverflow() { throw EOverflow("Floating-point overflow"); }

void CheckOperands(TExtended a, TExtended b) {
  if (std::isnan(a) || std::isnan(b))
    ThrowInvalidOp();
}

// A NaN result from non-NaN operands (inf − inf, 0 × inf, inf / inf) is an invalid operation;
// an infinite result from finite operands is an overflow.
TExtended CheckResult(TExtended a, TExtended b, TExtended result) {
  if (std::isnan(result))
    ThrowInvalidOp();
  if (std::isinf(result) && std::isfinite(a) && std::isfinite(b))
    ThrowOverflow();
  return result;
}

}  // namespace

TExtended Add(TExtended a, TExtended b) {
  CheckOperands(a, b);
  return CheckResult(a, b, a + b);
}

TExtended Subtract(TExtended a, TExtended b) {
  CheckOperands(a, b);
  return CheckResult(a, b, a - b);
}

TExtended Multiply(TExtended a, TExtended b) {
  CheckOperands(a, b);
  return CheckResult(a, b, a * b);
}

TExtended Divide(TExtended a, TExtended b) {
  CheckOperands(a, b);
  if (b == 0) {
    if (a == 0)
      ThrowInvalidOp();
    ThrowZeroDivide();
  }
  return CheckResult(a, b, a / b);
}

std::int64_t Round(TExtended value) {
  if (std::isnan(value))
    ThrowInvalidOp();
  // 2^63 is exact in long double; the valid results are [−2^63, 2^63).
  constexpr TExtended Limit = 9223372036854775808.0L;
  if (!(value >= -Limit && value < Limit))
    ThrowInvalidOp();
  // Ties to even, spelled out so that no rounding mode is involved; value − floor(value) is exact.
  TExtended whole = std::floor(value);
  TExtended fraction = value - whole;
  if (fraction > 0.5L || (fraction == 0.5L && std::fmod(whole, 2.0L) != 0))
    whole += 1;
  if (whole >= Limit)  // 2^63 − 0.5 rounds to the even 2^63
    ThrowInvalidOp();
  return static_cast<std::int64_t>(whole);
}

double StoreDouble(TExtended value) {
  if (std::isnan(value))
    ThrowInvalidOp();
  double stored = static_cast<double>(value);
  if (std::isinf(stored))
    ThrowOverflow();
  return stored;
}

std::int32_t Div(std::int32_t a, std::int32_t b) {
  if (b == 0)
    throw EZeroDivide("Integer division by zero");
  if (a == std::numeric_limits<std::int32_t>::min() && b == -1)
    throw EOverflow("Integer overflow");
  return a / b;
}

}  // namespace kurlo
