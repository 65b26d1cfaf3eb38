// The frame, the grid and the markers of a light curve. All arithmetic on magnitudes and times
// runs in checked extended precision; pixel coordinates are 32-bit and wrap like the integers
// of the original drawing code, and an error ends the drawing where it stands.
#include "RenderLightCurve.h"

#include <atomic>
#include <new>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "GridRows.h"
#include "platform/runtime/BigBuffer.h"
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

// What places every marker: the two spans are the same for all of them; differences of finite
// doubles, they cannot fail.
struct TMarkerScale {
  explicit TMarkerScale(const TPlotScale& scale)
      : NoTimeSpan(scale.LastHours == scale.FirstHours),
        FirstHours(scale.FirstHours),
        MagMin(scale.MagMin),
        TimeSpanHours(Subtract(scale.LastHours, scale.FirstHours)),
        MagnitudeSpan(Subtract(scale.MagMax, scale.MagMin)) {}

  bool NoTimeSpan;
  double FirstHours, MagMin;
  TExtended TimeSpanHours, MagnitudeSpan;
};

struct TMarkerPlace {
  std::int32_t X = 0, Y = 0;  // the centre
};

TMarkerPlace PlaceMarker(const TObservation& observation, const TMarkerScale& scale) {
  TMarkerPlace place{TimeMiddle, 0};
  if (!scale.NoTimeSpan) {
    const TExtended share = Divide(Subtract(observation.Hours, scale.FirstHours), scale.TimeSpanHours);
    place.X = WrapAdd(Low32(Round(Multiply(share, TimeSpan))), TimeOrigin);
  }
  const TExtended depth = Divide(Subtract(observation.Magnitude, scale.MagMin), scale.MagnitudeSpan);
  place.Y = Low32(Round(Multiply(depth, MagnitudeSpan)));
  return place;
}

void SetMarkerColor(TCanvas& canvas, TColor color) {
  canvas.SetBrushColor(color);
  canvas.SetPenColor(color);
}

void DrawMarker(TCanvas& canvas, TMarkerPlace place, TMarkerCentres* drawn) {
  canvas.Ellipse(WrapAdd(place.X, -MarkerRadius), WrapAdd(place.Y, -MarkerRadius),
                 WrapAdd(place.X, MarkerRadius), WrapAdd(place.Y, MarkerRadius));
  if (drawn)
    drawn->push_back({place.X, place.Y});
}

// From this many markers on, a second thread places the later ones while this one places and
// draws the earlier ones, then draws the later ones from their places.
constexpr std::size_t SharedMarkers = std::size_t{1} << 16;
// The share this thread places and draws itself, in 256ths: placing a marker costs about as
// much as drawing one and a half, so this thread is done with its share at about the time the
// other has placed the rest.
constexpr std::size_t OwnShare = 98;

// The later markers' places, computed by a second thread: from First on, Placed of them, up to
// the first that cannot be placed or the end of the list. Read after Join.
class TLaterPlaces {
public:
  TLaterPlaces(const TObservationList& list, const TMarkerScale& scale, std::size_t first) : First(first) {
    // The thread works on copies and locals and writes its results once, at its end: memory it
    // shared with the drawing thread on every marker would pass between the two cores each time.
    Thread_ = std::thread([this, &list, scale] {
      std::vector<TMarkerPlace, TBigBufferAllocator<TMarkerPlace>> places;
      try {
        places.resize(list.size() - First);
      } catch (const std::bad_alloc&) {
        return;  // nothing placed: the drawing thread places them itself
      }
      std::size_t i = First;
      for (; i < list.size() && !Stop_.load(std::memory_order_relaxed); ++i) {
        try {
          places[i - First] = PlaceMarker(list[i], scale);
        } catch (...) {
          break;  // the drawing thread places this one itself, and fails the same way
        }
      }
      Placed = i - First;
      Places_ = std::move(places);
    });
  }
  ~TLaterPlaces() {
    Stop_ = true;
    Join();
  }
  TLaterPlaces(const TLaterPlaces&) = delete;
  TLaterPlaces& operator=(const TLaterPlaces&) = delete;

  void Join() {
    if (Thread_.joinable())
      Thread_.join();
  }
  TMarkerPlace operator[](std::size_t i) const { return Places_[i - First]; }

  const std::size_t First;
  std::size_t Placed = 0;

private:
  std::vector<TMarkerPlace, TBigBufferAllocator<TMarkerPlace>> Places_;
  std::thread Thread_;
  alignas(64) std::atomic<bool> Stop_{false};  // last, on a cache line of its own
};

// The markers in list order, each in its observation's colour; a marker that cannot be placed
// ends the drawing with its colours set. Split between two threads or not, the canvas sees the
// same calls in the same order.
void RenderMarkers(TCanvas& canvas, const TObservationList& list, const TPlotScale& plotScale,
                   TMarkerCentres* drawn) {
  if (list.empty())
    return;
  const TMarkerScale scale(plotScale);
  std::unique_ptr<TLaterPlaces> later;  // away from this thread's stack
  if (list.size() >= SharedMarkers) {
    try {
      later = std::make_unique<TLaterPlaces>(list, scale, list.size() / 256 * OwnShare);
    } catch (const std::system_error&) {
      // No second thread: this one places every marker.
    } catch (const std::bad_alloc&) {
    }
  }
  const std::size_t own = later ? later->First : list.size();
  for (std::size_t i = 0; i < own; ++i) {
    SetMarkerColor(canvas, list[i].Color);
    DrawMarker(canvas, PlaceMarker(list[i], scale), drawn);
  }
  if (!later)
    return;
  later->Join();
  const std::size_t placedEnd = own + later->Placed;
  for (std::size_t i = own; i < list.size(); ++i) {
    SetMarkerColor(canvas, list[i].Color);
    DrawMarker(canvas, i < placedEnd ? (*later)[i] : PlaceMarker(list[i], scale), drawn);
  }
}

}  // namespace

void RenderFrame(TCanvas& canvas) { canvas.Rectangle(0, 0, PlotWidth, PlotHeight); }

void RenderGridAndMarkers(TCanvas& canvas, const TObservationList& list, TPlotScale& scale,
                          TMarkerCentres* drawn) {
  if (drawn) {
    drawn->clear();
    drawn->reserve(list.size());
  }
  // N counts the 0.1-magnitude intervals between the edges; 472 div N raises on an N of 0.
  const std::int32_t intervals = Low32(Round(Divide(Subtract(scale.MagMax, scale.MagMin), Tenth)));
  scale.GridStep = Div(PlotHeight, intervals);
  RenderGrid(canvas, list.size(), scale.GridStep);
  RenderMarkers(canvas, list, scale, drawn);
}

void RenderLightCurve(TCanvas& canvas, const TObservationList& list, TPlotScale& scale) {
  RenderFrame(canvas);
  RenderGridAndMarkers(canvas, list, scale);
}

}  // namespace kurlo
