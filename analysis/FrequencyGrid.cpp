// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/FrequencyGrid.h"

#include <algorithm>

#include "platform/runtime/Errors.h"
#include "analysis/NumberText.h"

namespace kurlo {

namespace {

// Ten significant digits are used so that period limits quoted in messages keep their precision.
std::string Days(double value) { return SignificantText(value, 10); }

}  // namespace

TFrequencyGrid MakeFrequencyGrid(std::span<const double> times, const TGridRequest& request) {
  if (times.size() < 4)
    throw EInvalidOp(Translatable("Periods", "A period search needs at least 4 observations; there are %1.")
                         .Arg(static_cast<std::int64_t>(times.size())));
  for (double t : times)
    if (!std::isfinite(t)) throw EInvalidOp(Translatable("Periods", "An observation's time is not a number."));
  const auto [low, high] = std::minmax_element(times.begin(), times.end());
  const double span = *high - *low;
  if (!(span > 0)) throw EInvalidOp(Translatable("Periods", "All observations have the same time: there is no period to search."));
  // A NaN MaxPeriod takes the span of the times, which is finite because every time was checked.
  const double maxPeriod = std::isnan(request.MaxPeriod) ? span : request.MaxPeriod;
  // The negated comparisons also reject NaN.
  if (!(request.MinPeriod > 0) || !std::isfinite(request.MinPeriod))
    throw EInvalidOp(Translatable("Periods", "The least period, %1 d, is not a positive number.").Arg(Days(request.MinPeriod)));
  if (!(maxPeriod > 0) || !std::isfinite(maxPeriod))
    throw EInvalidOp(Translatable("Periods", "The greatest period, %1 d, is not a positive number.").Arg(Days(maxPeriod)));
  if (!(request.MinPeriod < maxPeriod))
    throw EInvalidOp(Translatable("Periods", "The least period, %1 d, is not below the greatest, %2 d.")
                         .Arg(Days(request.MinPeriod))
                         .Arg(Days(maxPeriod)));
  TFrequencyGrid grid;
  grid.Span = span;
  grid.First = 1 / maxPeriod;
  const double last = 1 / request.MinPeriod;
  // A count above this cannot be evaluated, and the limit is also tested before the conversion to
  // size_t.
  constexpr double MostFrequencies = 2147483648.0;  // 2^31
  if (request.Frequencies != 0) {
    if (request.Frequencies < 2)
      throw EInvalidOp(Translatable("Periods", "A periodogram needs at least 2 frequencies."));
    if (static_cast<double>(request.Frequencies) > MostFrequencies)
      throw EInvalidOp(Translatable("Periods", "A periodogram of %1 frequencies is more than the 2,147,483,648 kurlo evaluates.")
                           .Arg(std::to_string(request.Frequencies)));
    grid.Count = request.Frequencies;
    // For example, MinPeriod 0.05 and MaxPeriod 100 give 0.01 to 20 per day, and N = 1000 gives a
    // step of 19.99/999 ≈ 0.02001.
    grid.Step = (last - grid.First) / static_cast<double>(request.Frequencies - 1);
    return grid;
  }
  if (!(request.Oversample > 0) || !std::isfinite(request.Oversample))
    throw EInvalidOp(Translatable("Periods", "The oversampling, %1, is not a positive number.").Arg(Days(request.Oversample)));
  // For example, T = 100 d and K = 10 give a step of 0.001 per day, and 0.01 to 20 per day then
  // gives about 19,991 frequencies.
  grid.Step = 1 / (request.Oversample * span);
  const double count = std::floor((last - grid.First) / grid.Step) + 1;
  // The negated test also rejects an infinite or NaN count before the cast.
  if (!(count <= MostFrequencies))
    throw EInvalidOp(Translatable("Periods", "A periodogram of %1 frequencies is more than the 2,147,483,648 kurlo evaluates.")
                         .Arg(SignificantText(count, 4)));
  grid.Count = static_cast<std::size_t>(count);
  // The count falls below 2 when the frequency range is shorter than one step, for example when
  // MinPeriod is barely below the greatest period.
  if (grid.Count < 2)
    throw EInvalidOp(Translatable("Periods", "A periodogram needs at least 2 frequencies."));
  return grid;
}

}  // namespace kurlo
