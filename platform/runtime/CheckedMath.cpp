// SPDX-License-Identifier: GPL-3.0-or-later
// The error paths of the checked operations (the operations themselves are inline in the header)
// and the operations that run once per drawing.
#include "CheckedMath.h"

#include <cmath>
#include <limits>

#include "Errors.h"

namespace kurlo {

namespace checked_math {

void ThrowInvalidOp() { throw EInvalidOp(Translatable("CheckedMath", "Invalid floating-point operation")); }
void ThrowZeroDivide() { throw EZeroDivide(Translatable("CheckedMath", "Floating-point division by zero")); }
void ThrowOverflow() { throw EOverflow(Translatable("CheckedMath", "Floating-point overflow")); }

}  // namespace checked_math

double StoreDouble(TExtended value) {
  if (std::isnan(value))
    checked_math::ThrowInvalidOp();
  double stored = static_cast<double>(value);
  if (std::isinf(stored))
    checked_math::ThrowOverflow();
  return stored;
}

std::int32_t Div(std::int32_t a, std::int32_t b) {
  if (b == 0)
    throw EZeroDivide(Translatable("CheckedMath", "Integer division by zero"));
  if (a == std::numeric_limits<std::int32_t>::min() && b == -1)
    throw EOverflow(Translatable("CheckedMath", "Integer overflow"));
  return a / b;
}

}  // namespace kurlo
