// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore view's observation set on arbitrary lists (the input's lines, split at LF, each
// decoded as a file's line is). Every line of the block (tests/support/BlockRules.h) is
// shown or not shown, exactly once, and no other line; the indices of bands, observers and stars
// are in range and their counts add up; the set fed line by line, and in two parts, is the set
// fed at once.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/ObservationSet.h"
#include "fuzz/FuzzCheck.h"
#include "platform/runtime/TextDecoding.h"
#include "tests/support/BlockRules.h"

namespace {

using kurlo::fuzz::Fail;

void CheckBlock(const kurlo::TObservationSet& set, const std::vector<std::u16string>& lines) {
  const auto [start, end] = kurlo::test::BlockOf(lines);
  const kurlo::TExploreObservations& shown = set.Observations();
  const std::vector<kurlo::TNotShown>& notShown = set.NotShown();
  if (shown.size() + notShown.size() != (end > start ? end - start : 0)) Fail("the block's lines are not all there");
  std::size_t s = 0, n = 0;
  for (std::size_t line = start; line < end; ++line) {
    if (s < shown.size() && shown[s].Line == line) {
      ++s;
    } else if (n < notShown.size() && notShown[n].Line == line) {
      if (notShown[n].Reason().Empty()) Fail("a line not shown without a reason");
      ++n;
    } else {
      Fail("a block line neither shown nor not shown, or out of order");
    }
  }
  std::vector<std::size_t> bands(set.Bands().size()), observers(set.Observers().size()), stars(set.Stars().size());
  for (const kurlo::TExploreObservation& o : shown) {
    if (o.Band >= bands.size() || o.Observer >= observers.size() || o.Star >= stars.size())
      Fail("an index beyond its list");
    if (set.Bands()[o.Band].Color != o.Color) Fail("an observation's colour is not its band's");
    ++bands[o.Band];
    ++observers[o.Observer];
    ++stars[o.Star];
  }
  for (std::size_t i = 0; i < bands.size(); ++i)
    if (bands[i] != set.Bands()[i].Count || bands[i] == 0) Fail("a band's count is wrong");
  for (std::size_t i = 0; i < observers.size(); ++i)
    if (observers[i] != set.Observers()[i].Count || observers[i] == 0) Fail("an observer's count is wrong");
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (stars[i] != set.Stars()[i].Count || stars[i] == 0) Fail("a star's count is wrong");
}

bool Same(const kurlo::TObservationSet& a, const kurlo::TObservationSet& b) {
  if (a.Observations().size() != b.Observations().size() || a.NotShown().size() != b.NotShown().size() ||
      a.Bands().size() != b.Bands().size() || a.Observers().size() != b.Observers().size() ||
      a.Stars().size() != b.Stars().size())
    return false;
  for (std::size_t i = 0; i < a.Observations().size(); ++i) {
    const kurlo::TExploreObservation &x = a.Observations()[i], &y = b.Observations()[i];
    if (x.Line != y.Line || x.UtSeconds != y.UtSeconds || x.Color != y.Color || x.Band != y.Band ||
        x.Observer != y.Observer || x.Star != y.Star || !(x.Magnitude == y.Magnitude))
      return false;
  }
  for (std::size_t i = 0; i < a.NotShown().size(); ++i)
    if (a.NotShown()[i].Line != b.NotShown()[i].Line || !(a.NotShown()[i].Reason() == b.NotShown()[i].Reason()))
      return false;
  for (std::size_t i = 0; i < a.Observers().size(); ++i)
    if (a.Observers()[i].Name != b.Observers()[i].Name) return false;
  for (std::size_t i = 0; i < a.Stars().size(); ++i)
    if (a.Stars()[i].Name != b.Stars()[i].Name) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::u16string> lines;
  for (std::size_t from = 0; from <= bytes.size();) {
    std::size_t to = bytes.find('\n', from);
    if (to == std::string_view::npos) to = bytes.size();
    lines.emplace_back();
    kurlo::DecodeLineBytes(bytes.substr(from, to - from), lines.back());
    from = to + 1;
  }
  const std::vector<std::u16string_view> views(lines.begin(), lines.end());

  kurlo::TObservationSet atOnce;
  atOnce.Append(views);
  CheckBlock(atOnce, lines);

  kurlo::TObservationSet oneByOne;
  for (const std::u16string_view& line : views) oneByOne.Append(std::span(&line, 1));
  if (!Same(atOnce, oneByOne)) Fail("the set fed line by line differs from the set fed at once");

  // Split where the first byte says. (A line list, as the unit tests feed it, would cost this
  // target most of its speed: its index reserves 2 MiB once it holds 64 lines.)
  kurlo::TObservationSet inParts;
  const std::size_t split = size > 0 ? data[0] % (views.size() + 1) : 0;
  inParts.Append(std::span(views).first(split));
  inParts.Append(std::span(views).subspan(split));
  if (!Same(atOnce, inParts)) Fail("the set fed in two parts differs from the set fed at once");
  return 0;
}
