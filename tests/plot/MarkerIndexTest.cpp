// SPDX-License-Identifier: GPL-3.0-or-later
// The drawn markers' centres as the drawing reports them, and the marker index built from them:
// the marker on top at a pixel is the last drawn whose 8 × 8 box holds it.
#include "plot/MarkerIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "platform/runtime/Errors.h"
#include "plot/PlotScale.h"
#include "plot/RenderLightCurve.h"

namespace kurlo {
namespace {

// A canvas that keeps the centre of every ellipse box drawn on it.
class TEllipseCanvas : public TCanvas {
public:
  std::int32_t Width() const override { return 722; }
  std::int32_t Height() const override { return 472; }
  void SetPenColor(TColor) override {}
  void SetBrushColor(TColor) override {}
  void Rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
  void MoveTo(std::int32_t, std::int32_t) override {}
  void LineTo(std::int32_t, std::int32_t) override {}
  void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    EXPECT_EQ(x2 - x1, 8);
    EXPECT_EQ(y2 - y1, 8);
    Centres.push_back({x1 + 4, y1 + 4});
  }
  std::vector<std::pair<std::int32_t, std::int32_t>> Centres;
};

TObservationList ListOf(std::vector<TObservation> observations) { return {observations.begin(), observations.end()}; }

TEST(MarkerIndexTest, TheDrawingReportsTheCentreOfEveryMarkerItDraws) {
  TObservationList many;  // markers in every row of the plot, many on one pixel
  std::mt19937 random(7);
  for (int i = 0; i < 100000; ++i)
    many.push_back({20 + i / 25000.0, 10 + (random() % 300) / 100.0, clGreen});
  struct TCase {
    const char* Name;
    TObservationList List;
    bool Fails;
  } cases[] = {
      {"worked example", ListOf({{20, 10.25, clBlue}, {21, 11.0, clGreen}, {22, 11.75, clRed}}), false},
      {"past midnight, two off the canvas",
       ListOf({{22, 10.25, clBlue}, {23, 11.0, clBlue}, {1, 11.75, clBlue}, {2, 11.0, clBlue}}), false},
      {"no observations", {}, false},
      {"an error at the third marker", ListOf({{0, 10.25, clBlue}, {1, 11.0, clRed}, {1e-300, 11.75, clGreen}}), true},
      {"100,000 markers", many, false},
  };
  for (const TCase& c : cases) {
    TPlotScale scale = ComputeScale(c.List, u'.');
    TEllipseCanvas canvas;
    TMarkerCentres drawn{{1, 2}};  // whatever it held is replaced
    if (c.Fails)
      EXPECT_THROW(RenderGridAndMarkers(canvas, c.List, scale, &drawn), EInvalidOp) << c.Name;
    else
      RenderGridAndMarkers(canvas, c.List, scale, &drawn);
    ASSERT_EQ(drawn.size(), canvas.Centres.size()) << c.Name;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      ASSERT_EQ(drawn[i].X, canvas.Centres[i].first) << c.Name << ", marker " << i;
      ASSERT_EQ(drawn[i].Y, canvas.Centres[i].second) << c.Name << ", marker " << i;
    }
  }
}

TEST(MarkerIndexTest, TheMarkerOnTopAtAPixel) {
  constexpr auto None = std::nullopt;
  constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
  struct TProbe {
    std::int32_t X, Y;
    std::optional<std::size_t> Marker;
  };
  struct TCase {
    const char* Name;
    TMarkerCentres Centres;
    std::vector<TProbe> Probes;
  } cases[] = {
      {"no markers", {}, {{0, 0, None}, {100, 100, None}}},
      {"the corners of one box and just outside",
       {{100, 100}},
       {{96, 96, 0}, {103, 96, 0}, {96, 103, 0}, {103, 103, 0}, {95, 100, None}, {104, 100, None},
        {100, 95, None}, {100, 104, None}}},
      {"overlapping: the one drawn later",
       {{100, 100}, {104, 102}, {100, 100}},
       {{100, 100, 2}, {103, 103, 2}, {104, 104, 1}, {107, 105, 1}, {107, 106, None}, {96, 96, 2}}},
      {"a later marker under an earlier one's box",
       {{50, 50}, {20, 20}, {53, 53}},
       {{49, 49, 2}, {46, 46, 0}, {20, 20, 1}, {56, 56, 2}}},
      {"boxes partly off the canvas",
       {{-3, -3}, {724, 474}, {-4, 200}},
       {{0, 0, 0}, {721, 471, 1}, {0, 200, None}, {-1, -1, None}, {722, 471, None}}},
      {"centres far off the canvas, wrapped", {{Min, Min}, {Max, Max}, {Min, 10}, {10, Max}}, {{0, 0, None}, {10, 10, None}}},
      {"pixels off the canvas", {{0, 0}, {721, 471}}, {{-1, 0, None}, {0, -1, None}, {722, 471, None}, {721, 472, None}}},
  };
  for (const TCase& c : cases) {
    const TMarkerIndex index(c.Centres, 722, 472);
    for (const TProbe& probe : c.Probes)
      EXPECT_EQ(index.TopmostAt(probe.X, probe.Y), probe.Marker) << c.Name << " at " << probe.X << ", " << probe.Y;
  }
}

// Every pixel of a small canvas against a look at every marker, for crowds of random markers
// in and around it and for markers of other sizes (the Explore view's 2 … 40 pixels, odd and
// even): the cells must never miss a marker nor pick one below another.
TEST(MarkerIndexTest, EveryPixelAgreesWithALookAtEveryMarker) {
  std::mt19937 random(2026);
  for (std::int32_t size : {8, 2, 3, 13, 40})
    for (int crowd : {1, 10, 200, 3000}) {
      const std::int32_t width = 41, height = 29;
      const std::int32_t before = size / 2, after = size - size / 2 - 1;  // the box, as drawn
      TMarkerCentres centres;
      for (int i = 0; i < crowd; ++i)
        centres.push_back({static_cast<std::int32_t>(random() % (width + 2 * size)) - size,
                           static_cast<std::int32_t>(random() % (height + 2 * size)) - size});
      const TMarkerIndex index(centres, width, height, size);
      for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
          std::optional<std::size_t> top;
          for (std::size_t i = 0; i < centres.size(); ++i)
            if (centres[i].X - before <= x && x <= centres[i].X + after && centres[i].Y - before <= y &&
                y <= centres[i].Y + after)
              top = i;
          ASSERT_EQ(index.TopmostAt(x, y), top) << size << " pixels, " << crowd << " markers, at " << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace kurlo
