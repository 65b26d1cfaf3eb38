// The frame, the grid and the markers of a light curve. All arithmetic on magnitudes and times
// runs in checked extended precision; pixel coordinates are 32-bit and wrap like the integers
// of the original drawing code, and an error ends the drawing where it stands.
#include "RenderLightCurve.h"

#include "GridRows.h"
#include "platform/runtime/CheckedMath.h"

namespace kurlo {

namespace {

constexpr std::int32_t PlotWidth = 722;
constexpr std::int32_t PlotHeight = 472;
constexpr std::int32_t GridLineEnd = 721;  // the line covers x = 0 … 720, inside the right border
constexpr TExtended TimeSpan = 700;
constexpr std::int32_t TimeOrigin = 10;
constexpr std::int32_t TimeMiddle = TimeOrigin + 350;  // every marker when the list has no time span
constexpr TExtended MagnitudeSpan = 473;
constexpr std::int32_t MarkerRadius = 4;
constexpr TExtended Tenth = 0.1L;

std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t WrapMultiply(std::uint64_t a, std::int32_t b) {
  return Low32(static_cast<std::int64_t>(a * static_cast<std::uint64_t>(static_cast<std::int64_t>(b))));
}

// One grey line per observation at y = k × GridStep. Coinciding lines are drawn once and lines
// off the canvas not at all, which leaves the same pixels; the pen ends where the last line of
// the loop would leave it.
void RenderGrid(TCanvas& canvas, std::uint64_t count, std::int32_t gridStep) {
  if (count == 0)
    return;
  canvas.SetPenColor(clGray);
  const std::vector<std::int32_t> rows = GridRows(count, gridStep, canvas.Height());
  for (std::int32_t y : rows) {
    canvas.MoveTo(0, y);
    canvas.LineTo(GridLineEnd, y);
  }
  const std::int32_t lastY = WrapMultiply(count - 1, gridStep);
  if (rows.empty() || rows.back() != lastY)
    canvas.MoveTo(GridLineEnd, lastY);
}

void RenderMarkers(TCanvas& canvas, const TObservationList& list, const TPlotScale& scale) {
  if (list.empty())
    return;
  const bool noTimeSpan = scale.LastHours == scale.FirstHours;
  // The two spans are the same for every marker; differences of finite doubles, they cannot fail.
  const TExtended timeSpan = Subtract(scale.LastHours, scale.FirstHours);
  const TExtended magnitudeSpan = Subtract(scale.MagMax, scale.MagMin);
  for (const TObservation& observation : list) {
    canvas.SetBrushColor(observation.Color);
    canvas.SetPenColor(observation.Color);
    std::int32_t x = TimeMiddle;
    if (!noTimeSpan) {
      const TExtended share = Divide(Subtract(observation.Hours, scale.FirstHours), timeSpan);
      x = WrapAdd(Low32(Round(Multiply(share, TimeSpan))), TimeOrigin);
    }
    const TExtended depth = Divide(Subtract(observation.Magnitude, scale.MagMin), magnitudeSpan);
    const std::int32_t y = Low32(Round(Multiply(depth, MagnitudeSpan)));
    canvas.Ellipse(WrapAdd(x, -MarkerRadius), WrapAdd(y, -MarkerRadius), WrapAdd(x, MarkerRadius),
                   WrapAdd(y, MarkerRadius));
  }
}

}  // namespace

void RenderFrame(TCanvas& canvas) { canvas.Rectangle(0, 0, PlotWidth, PlotHeight); }

void RenderGridAndMarkers(TCanvas& canvas, const TObservationList& list, TPlotScale& scale) {
  // N counts the 0.1-magnitude intervals between the edges; 472 div N raises on an N of 0.
  const std::int32_t intervals = Low32(Round(Divide(Subtract(scale.MagMax, scale.MagMin), Tenth)));
  scale.GridStep = Div(PlotHeight, intervals);
  RenderGrid(canvas, list.size(), scale.GridStep);
  RenderMarkers(canvas, list, scale);
}

void RenderLightCurve(TCanvas& canvas, const TObservationList& list, TPlotScale& scale) {
  RenderFrame(canvas);
  RenderGridAndMarkers(canvas, list, scale);
}

}  // namespace kurlo
