// SPDX-License-Identifier: GPL-3.0-or-later
// The observations of the Explore view as a QCustomPlot plottable: one filled circle per shown
// observation, in its filter's colour, in file order (later lines on top); a fainter-than
// estimate (an upper limit) is an open circle, a ring of that colour. With error bars on, each
// observation's ±σ is a vertical line of its marker's colour under the markers. On a raster device
// every marker is stamped as the File picture draws it (the same ellipse rows, unsmoothed), into
// an image kept until the view, the size or the set changes; on a vector device (SVG, PDF) each
// is a true circle. QCustomPlot's graphs would thin a million points or take seconds for them.
//
// Keys are UT seconds since 1970-01-01 00:00:00, values magnitudes. The observations are not
// owned: after they change (new points, a new set, other times), call Changed().
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include <QImage>

#include <qcustomplot.h>

#include "analysis/ObservationSet.h"
#include "plot/MarkerIndex.h"

namespace kurlo {

class TMarkerLayer : public QCPAbstractPlottable {
  Q_OBJECT

public:
  TMarkerLayer(QCPAxis* timeAxis, QCPAxis* magnitudeAxis);

  // The observations drawn (null: none) and which bands show, by index into the set's bands (a
  // band beyond the list shows).
  void SetObservations(const TExploreObservations* observations);
  const TExploreObservations* Observations() const { return Observations_; }
  void SetBandShown(std::size_t band, bool shown);
  bool BandShown(std::size_t band) const;
  // With an observer picked, that observer's markers keep their colours and are drawn over the
  // others, which are grey.
  void SetHighlightedObserver(std::optional<std::uint32_t> observer);
  std::optional<std::uint32_t> HighlightedObserver() const { return Highlighted_; }
  // The marker's diameter in pixels, 2 … 40; 8 as on the File picture.
  void SetMarkerSize(int pixels);
  int MarkerSize() const { return Size_; }
  // The error bars: off at first. An observation without an error (NaN) has none, nor has a
  // fainter-than estimate: it is a limit, not a measurement.
  void SetErrorBars(bool shown);
  bool ErrorBars() const { return ErrorBars_; }
  // The width in pixels of an open marker's ring, which grows with the marker's size.
  int RingWidth() const { return std::max(1, (Size_ + 2) / 5); }
  // Call after the observations changed.
  void Changed();

  // For an SVG written in parts (ExploreSvg.h): while kept, a draw paints nothing and keeps
  // the frame (the axis rect at the picture's size) and the places it would draw at; then
  // WriteSvgCircles writes each shown marker as an SVG <circle> there, in runs of one colour
  // inside <g fill="#rrggbb"> (an open one with fill="none" and a stroke of that colour), each
  // error bar as a <line> inside <g stroke="#rrggbb"> before them, in pieces of some hundred
  // kilobytes. False: no draw was kept.
  using TSvgSink = std::function<void(std::string_view text)>;
  void KeepVectorDraw(bool keep) {
    KeepVectorDraw_ = keep;
    if (keep) KeptTransform_.reset();
  }
  bool WriteSvgCircles(const TSvgSink& sink) const;
  QRect KeptFrame() const { return KeptFrame_; }

  bool Shown(const TExploreObservation& observation) const;
  std::size_t ShownCount() const;
  // The time and magnitude ranges of the shown observations; false when none shows.
  bool ShownRanges(QCPRange& time, QCPRange& magnitude) const;
  // The index of the topmost shown marker whose box holds the pixel (the one drawn last), or
  // nothing; only within the axis rect, where markers are drawn. Asked through a marker index
  // (plot/MarkerIndex.h) of the markers in the axis rect, built at the first question after
  // the view, the size or the set changed.
  std::optional<std::size_t> MarkerAt(QPointF pixel) const;

  // The colour of the markers of observers not picked.
  static constexpr QRgb GreyedColor = 0xFFC8C8C8;

  double selectTest(const QPointF& pos, bool onlySelectable, QVariant* details = nullptr) const override;
  QCPRange getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
  QCPRange getValueRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                         const QCPRange& inKeyRange = QCPRange()) const override;

protected:
  void draw(QCPPainter* painter) override;
  void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override;

private:
  // The pixel of a key and of a value, as a start and a slope from the range's lower end, so
  // that keys of 1.8e9 s keep their fraction.
  struct TTransform {
    double KeyOrigin, KeyPixel, KeyScale;
    double ValueOrigin, ValuePixel, ValueScale;
    QPointF Pixel(const TExploreObservation& o) const {
      return {KeyPixel + (static_cast<double>(o.UtSeconds) - KeyOrigin) * KeyScale,
              ValuePixel + (o.Magnitude - ValueOrigin) * ValueScale};
    }
  };
  TTransform Transform() const;
  void StampMarkers(QImage& image, QPoint offset) const;
  void DrawCircles(QCPPainter* painter) const;
  // Calls draw(observation, greyed) for the shown observations in drawing order: with an
  // observer highlighted, the others first (greyed), then the observer's on top.
  template <class TDraw>
  void InDrawingOrder(const TDraw& draw) const;
  // Calls group(in, greyed) for each group of markers drawn in turn: with an observer
  // highlighted, the others (greyed), then the observer's; `in` tells an observation of it.
  template <class TGroup>
  void InGroups(const TGroup& group) const;
  // As InDrawingOrder, with the error bars: each group's bars (when shown), then its markers.
  template <class TBar, class TMarker>
  void InDrawingOrder(const TBar& bar, const TMarker& marker) const;
  // Whether an observation has an error bar: a positive, finite σ, and no limit.
  static bool HasBar(const TExploreObservation& o) { return !o.FainterThan && o.Error > 0 && std::isfinite(o.Error); }
  // The marker's rows as the File picture's ellipse draws them: columns First … Last of its box.
  struct TRow {
    int First, Last;
  };
  void PlanRows();
  QRgb Color(const TExploreObservation& o, bool greyed) const;
  // A ring's pixels in a row of the marker's box: columns First … Last, in row Row.
  struct TRun {
    int Row, First, Last;
  };

  const TExploreObservations* Observations_ = nullptr;
  std::vector<bool> Hidden_;  // by band
  std::optional<std::uint32_t> Highlighted_;
  int Size_ = 8;
  bool ErrorBars_ = false;
  std::vector<TRow> Rows_;
  std::vector<TRun> Ring_;   // the open marker: the disc less a disc RingWidth() inside it
  // A marker to stamp: its box's top left corner in the image, its colour, open or filled.
  struct TStamp {
    int Left, Top;
    QRgb Color;
    bool Open;
  };
  mutable std::vector<TStamp> Stamps_;   // the markers of a group in view, with the bars on
  TRow Middle_{0, -1};       // the rows of the disc's middle column (First … Last)

  // The stamped markers and what they were stamped for.
  QImage Stamped_;
  std::uint64_t Version_ = 1, StampedVersion_ = 0;
  QRect StampedRect_;
  QCPRange StampedKeys_, StampedValues_;
  bool KeepVectorDraw_ = false;
  std::optional<TTransform> KeptTransform_;
  QRect KeptFrame_;

  // The marker index and what it was built for; entry i of Drawn_ is the observation of its
  // marker i.
  void BuildIndex(const QRect& area) const;
  mutable TMarkerIndex Index_;
  mutable std::vector<std::uint32_t> Drawn_;
  mutable std::uint64_t IndexedVersion_ = 0;
  mutable QRect IndexedRect_;
  mutable QCPRange IndexedKeys_, IndexedValues_;
};

}  // namespace kurlo
