// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/MarkerLayer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/runtime/RasterCanvas.h"

namespace kurlo {

namespace {

// Sets the alpha byte to full over ColorToRgb's RGB. With alpha at 0xFF, the premultiplied image
// format holds the same value as a straight colour.
QRgb Opaque(TColor color) { return 0xFF000000u | ColorToRgb(color); }

// An exact comparison of both ends, used to test whether a cached image or index is stale. Any
// change of range, however small, rebuilds them.
bool SameRange(const QCPRange& a, const QCPRange& b) { return a.lower == b.lower && a.upper == b.upper; }

}  // namespace

// The plottable never reports a hit (selectTest gives −1), and the marker shapes are planned once
// here for the default size of 8.
TMarkerLayer::TMarkerLayer(QCPAxis* timeAxis, QCPAxis* magnitudeAxis) : QCPAbstractPlottable(timeAxis, magnitudeAxis) {
  setAntialiased(false);
  setSelectable(QCP::stNone);
  PlanRows();
}

void TMarkerLayer::SetObservations(const TExploreObservations* observations) {
  // The pointer is only kept, not owned. Changed() bumps Version_ so the stamped image and the
  // marker index are rebuilt on next use.
  Observations_ = observations;
  Changed();
}

void TMarkerLayer::SetBandShown(std::size_t band, bool shown) {
  // New entries are false, meaning shown, so every band never mentioned stays visible.
  if (band >= Hidden_.size()) Hidden_.resize(band + 1, false);
  Hidden_[band] = !shown;
  Changed();
}

bool TMarkerLayer::BandShown(std::size_t band) const { return band >= Hidden_.size() || !Hidden_[band]; }

void TMarkerLayer::SetHighlightedObserver(std::optional<std::uint32_t> observer) {
  Highlighted_ = observer;
  Changed();
}

void TMarkerLayer::SetMarkerSize(int pixels) {
  // For example, 1 becomes 2 and 50 becomes 40. The rows, ring and middle column all depend on
  // Size_, so they are planned again.
  Size_ = std::clamp(pixels, 2, 40);
  PlanRows();
  Changed();
}

// Version_ starts at 1 and the stamped and indexed versions at 0, so the first draw and the first
// MarkerAt always build.
void TMarkerLayer::Changed() { ++Version_; }

void TMarkerLayer::SetErrorBars(bool shown) {
  ErrorBars_ = shown;
  Changed();
}

// The rows of a Size_ × Size_ ellipse drawn by the File picture's canvas with pen and brush of
// one colour: the same pixels, whatever the size. The ring of an open marker is that disc less
// the disc drawn RingWidth() inside it.
void TMarkerLayer::PlanRows() {
  auto disc = [](int size) {
    // The canvas is at least 1×1 and nothing is drawn for a size of 0 or less, so an empty inner
    // disc yields no black pixels.
    TRasterCanvas canvas(std::max(size, 1), std::max(size, 1));
    canvas.SetPenColor(clBlack);
    canvas.SetBrushColor(clBlack);
    if (size > 0) canvas.Ellipse(0, 0, size, size);
    return canvas;
  };
  const TRasterCanvas outer = disc(Size_);
  // For Size_ 8: RingWidth is (8+2)/5 = 2 and innerSize is 4, an inner disc drawn 2 pixels in from
  // each edge. For Size_ 2: width is 1 and innerSize is 0, so the ring is the whole disc.
  const int width = RingWidth(), innerSize = Size_ - 2 * width;
  const TRasterCanvas inner = disc(innerSize);
  auto inInner = [&](int x, int y) {
    const int ix = x - width, iy = y - width;
    // False when there is no inner disc, or the pixel lies outside its box or is not painted in
    // it.
    return innerSize > 0 && ix >= 0 && iy >= 0 && ix < innerSize && iy < innerSize && inner.Pixel(ix, iy) == clBlack;
  };
  // Each row starts empty (First = Size_ > Last = −1). A row with no painted pixel keeps that, and
  // stamping it writes nothing.
  Rows_.assign(static_cast<std::size_t>(Size_), TRow{Size_, -1});
  Ring_.clear();
  for (int y = 0; y < Size_; ++y) {
    std::optional<int> runStart;
    // x runs one past the box, where nothing is painted, so a ring run that reaches the right edge
    // is still closed and recorded.
    for (int x = 0; x <= Size_; ++x) {
      const bool painted = x < Size_ && outer.Pixel(x, y) == clBlack;
      if (painted) {
        Rows_[y].First = std::min(Rows_[y].First, x);
        Rows_[y].Last = std::max(Rows_[y].Last, x);
      }
      const bool ring = painted && !inInner(x, y);
      if (ring && !runStart) runStart = x;
      if (!ring && runStart) {
        Ring_.push_back({y, *runStart, x - 1});
        runStart.reset();
      }
    }
  }
  // The rows of the middle column, where an error bar runs, that the disc covers.
  const int half = Size_ / 2;
  // Middle_ spans the lowest through highest row whose painted span holds column Size_/2. For
  // Size_ 8 that is column 4.
  Middle_ = TRow{Size_, -1};
  for (int y = 0; y < Size_; ++y)
    if (Rows_[y].First <= half && half <= Rows_[y].Last) Middle_.First = std::min(Middle_.First, y), Middle_.Last = std::max(Middle_.Last, y);
}

bool TMarkerLayer::Shown(const TExploreObservation& o) const { return BandShown(o.Band); }

std::size_t TMarkerLayer::ShownCount() const {
  if (!Observations_) return 0;
  // When no band is hidden, every observation shows and the count needs no pass.
  if (std::none_of(Hidden_.begin(), Hidden_.end(), [](bool hidden) { return hidden; })) return Observations_->size();
  return static_cast<std::size_t>(
      std::count_if(Observations_->begin(), Observations_->end(), [this](const auto& o) { return Shown(o); }));
}

bool TMarkerLayer::ShownRanges(QCPRange& time, QCPRange& magnitude) const {
  bool found = false;
  if (!Observations_) return false;
  for (const TExploreObservation& o : *Observations_) {
    // Observations with a non-finite magnitude take no part in either range.
    if (!Shown(o) || !std::isfinite(o.Magnitude)) continue;
    const double t = static_cast<double>(o.UtSeconds);
    if (!found) {
      time = QCPRange(t, t);
      magnitude = QCPRange(o.Magnitude, o.Magnitude);
      found = true;
    } else {
      time.lower = std::min(time.lower, t);
      time.upper = std::max(time.upper, t);
      magnitude.lower = std::min(magnitude.lower, o.Magnitude);
      magnitude.upper = std::max(magnitude.upper, o.Magnitude);
    }
  }
  return found;
}

// Each axis is stored as the pixel of the range's lower end plus pixels per unit. For example,
// keys spanning 3600 s over 600 px give a KeyScale of 1/6. An empty range gives a scale of 0,
// which places everything at the lower end's pixel.
TMarkerLayer::TTransform TMarkerLayer::Transform() const {
  const QCPRange keys = keyAxis()->range(), values = valueAxis()->range();
  TTransform t{};
  t.KeyOrigin = keys.lower;
  t.KeyPixel = keyAxis()->coordToPixel(keys.lower);
  t.KeyScale = keys.size() > 0 ? (keyAxis()->coordToPixel(keys.upper) - t.KeyPixel) / keys.size() : 0;
  t.ValueOrigin = values.lower;
  t.ValuePixel = valueAxis()->coordToPixel(values.lower);
  t.ValueScale = values.size() > 0 ? (valueAxis()->coordToPixel(values.upper) - t.ValuePixel) / values.size() : 0;
  return t;
}

std::optional<std::size_t> TMarkerLayer::MarkerAt(QPointF pixel) const {
  if (!Observations_) return std::nullopt;
  const QRect area = clipRect();
  // Pixels beyond ±1e9, and NaN, are refused before floor and the int32 conversion.
  if (area.isEmpty() || !(std::abs(pixel.x()) < 1e9 && std::abs(pixel.y()) < 1e9)) return std::nullopt;
  // The index is built lazily: only when the set version, the axis rect or either axis range
  // differs from what it was built for.
  if (IndexedVersion_ != Version_ || IndexedRect_ != area || !SameRange(IndexedKeys_, keyAxis()->range()) ||
      !SameRange(IndexedValues_, valueAxis()->range()))
    BuildIndex(area);
  // Pixels are taken relative to the axis rect's top-left corner, the same origin BuildIndex used
  // for the centres.
  const std::optional<std::size_t> marker = Index_.TopmostAt(static_cast<std::int32_t>(std::floor(pixel.x())) - area.left(),
                                                             static_cast<std::int32_t>(std::floor(pixel.y())) - area.top());
  if (!marker) return std::nullopt;
  // The index answers with a position in drawing order, and Drawn_ turns that into the
  // observation's index.
  return Drawn_[*marker];
}

// The markers in drawing order, each centred where it is stamped; those whose box cannot reach
// the area are left out.
void TMarkerLayer::BuildIndex(const QRect& area) const {
  const TTransform transform = Transform();
  TMarkerCentres centres;
  centres.reserve(Observations_->size());
  Drawn_.clear();
  Drawn_.reserve(Observations_->size());
  // A margin of Size_ + 1 pixels keeps markers whose centre lies just outside the rect but whose
  // box still reaches into it.
  const double reach = Size_ + 1.0;
  const double left = area.left() - reach, right = area.right() + reach;
  const double top = area.top() - reach, bottom = area.bottom() + reach;
  const TExploreObservation* first = Observations_->size() > 0 ? &(*Observations_)[0] : nullptr;
  // Same order as the drawing, error bars aside, so the index's topmost marker is the one drawn
  // last.
  InDrawingOrder([&](const TExploreObservation& o, bool) {
    const QPointF centre = transform.Pixel(o);
    // The negated test also drops NaN centres.
    if (!(centre.x() >= left && centre.x() <= right && centre.y() >= top && centre.y() <= bottom)) return;
    centres.push_back({static_cast<std::int32_t>(std::lround(centre.x())) - area.left(),
                       static_cast<std::int32_t>(std::lround(centre.y())) - area.top()});
    // The observation's index is its offset from the first element.
    Drawn_.push_back(static_cast<std::uint32_t>(&o - first));
  });
  Index_ = TMarkerIndex(std::move(centres), area.width(), area.height(), Size_);
  IndexedVersion_ = Version_;
  IndexedRect_ = area;
  IndexedKeys_ = keyAxis()->range();
  IndexedValues_ = valueAxis()->range();
}

// A greyed marker always takes GreyedColor, whatever its filter's colour.
QRgb TMarkerLayer::Color(const TExploreObservation& o, bool greyed) const { return greyed ? GreyedColor : Opaque(o.Color); }

template <class TDraw>
void TMarkerLayer::InDrawingOrder(const TDraw& draw) const {
  // Without a highlight there is one pass in file order. With one, there are two passes, so the
  // picked observer's markers land on top.
  if (!Highlighted_) {
    for (const TExploreObservation& o : *Observations_)
      if (Shown(o)) draw(o, false);
    return;
  }
  for (const TExploreObservation& o : *Observations_)
    if (Shown(o) && o.Observer != *Highlighted_) draw(o, true);
  for (const TExploreObservation& o : *Observations_)
    if (Shown(o) && o.Observer == *Highlighted_) draw(o, false);
}

template <class TGroup>
void TMarkerLayer::InGroups(const TGroup& group) const {
  if (!Highlighted_) {
    group([this](const TExploreObservation& o) { return Shown(o); }, false);
    return;
  }
  const std::uint32_t picked = *Highlighted_;
  group([this, picked](const TExploreObservation& o) { return Shown(o) && o.Observer != picked; }, true);
  group([this, picked](const TExploreObservation& o) { return Shown(o) && o.Observer == picked; }, false);
}

template <class TBar, class TMarker>
void TMarkerLayer::InDrawingOrder(const TBar& bar, const TMarker& marker) const {
  InGroups([&](auto in, bool greyed) {
    // Within each group, bars come before markers. Because the greyed group is finished first, the
    // picked observer's bars lie over the grey markers.
    if (ErrorBars_)
      for (const TExploreObservation& o : *Observations_)
        if (in(o) && HasBar(o)) bar(o, greyed);
    for (const TExploreObservation& o : *Observations_)
      if (in(o)) marker(o, greyed);
  });
}

// Each marker's rows written straight into the image, clipped to it: no painter call per marker.
void TMarkerLayer::StampMarkers(QImage& image, QPoint offset) const {
  // Cleared on every restamp, so pixels outside the markers stay transparent for drawImage.
  image.fill(Qt::transparent);
  if (!Observations_) return;
  const TTransform transform = Transform();
  const int width = image.width(), height = image.height();
  const int half = Size_ / 2;
  auto* pixels = reinterpret_cast<QRgb*>(image.bits());
  // bytesPerLine is in bytes; dividing by 4 gives the stride in QRgb pixels.
  const qsizetype stride = image.bytesPerLine() / 4;
  // Far outside (or not a number): not drawn; the limit keeps the conversions defined.
  auto drawable = [](QPointF p) { return std::abs(p.x()) < 1e9 && std::abs(p.y()) < 1e9; };
  // The marker's box in the image, false when none of it is there.
  auto place = [&](QPointF centre, int& left, int& top) {
    // The box's corner is the rounded centre less half the size, less the image's offset in the
    // widget. For example, Size_ 8, centre x 100.4 and offset 10 give left 100 − 4 − 10 = 86.
    left = static_cast<int>(std::lround(centre.x())) - half - offset.x();
    top = static_cast<int>(std::lround(centre.y())) - half - offset.y();
    // False only when the box lies wholly off the image on some side.
    return !(left >= width || top >= height || left + Size_ <= 0 || top + Size_ <= 0);
  };
  auto stamp = [&](const TStamp& marker) {
    auto run = [&](int r, int first, int last) {
      const int y = marker.Top + r;
      if (y < 0 || y >= height) return;
      QRgb* row = pixels + y * stride;
      // Each run is clipped: rows outside the image are skipped, and columns are clamped to 0 …
      // width − 1.
      for (int x = std::max(marker.Left + first, 0), end = std::min(marker.Left + last, width - 1); x <= end; ++x)
        row[x] = marker.Color;
    };
    // An upper limit (FainterThan) is stamped as its ring's runs, and any other marker as the full
    // disc rows.
    if (marker.Open) {
      for (const TRun& ring : Ring_) run(ring.Row, ring.First, ring.Last);
    } else {
      for (int r = 0; r < Size_; ++r) run(r, Rows_[r].First, Rows_[r].Last);
    }
  };
  if (!ErrorBars_) {
    InDrawingOrder([&](const TExploreObservation& o, bool greyed) {
      const QPointF centre = transform.Pixel(o);
      // Left and Top are filled in by place(); the marker is stamped only when place() finds some
      // of it in the image.
      TStamp marker{0, 0, Color(o, greyed), o.FainterThan};
      if (drawable(centre) && place(centre, marker.Left, marker.Top)) stamp(marker);
    });
    return;
  }
  // A line one pixel wide in the marker's middle column x, from the pixel of m − σ to that of
  // m + σ. The rows its own marker (its box's top at `top`) covers, stamped over it later in the
  // same group, are left out: on a season in view most bars end inside their marker.
  auto bar = [&](const TExploreObservation& o, double centreY, int x, int top, QRgb color) {
    // Pixels per magnitude times σ. For example, a ValueScale of −50 and σ 0.1 reach 5 pixels
    // above and below.
    const double reach = std::abs(transform.ValueScale) * o.Error;
    // Written as a negation so that a NaN reach is also rejected.
    if (!(reach < 1e9)) return;
    const int first = std::max(static_cast<int>(std::lround(centreY - reach)) - offset.y(), 0);
    const int last = std::min(static_cast<int>(std::lround(centreY + reach)) - offset.y(), height - 1);
    // The upper part stops above the first middle row of the marker, and the lower part starts
    // below its last. For example, with top 96 and Middle_ 0 … 7, the bar runs to row 95 and
    // resumes at row 104.
    for (int y = first, end = std::min(last, top + Middle_.First - 1); y <= end; ++y) pixels[y * stride + x] = color;
    for (int y = std::max(first, top + Middle_.Last + 1); y <= last; ++y) pixels[y * stride + x] = color;
  };
  // One pass over the observations of a group draws its bars and keeps its markers in the
  // image, stamped over the bars after: a second pass over a million observations took more
  // than the bars themselves. A marker whose columns miss the image has no bar in it either.
  InGroups([&](auto in, bool greyed) {
    Stamps_.clear();
    for (const TExploreObservation& o : *Observations_) {
      if (!in(o)) continue;
      const QPointF centre = transform.Pixel(o);
      if (!drawable(centre)) continue;
      const int x = static_cast<int>(std::lround(centre.x())) - offset.x();
      // The marker's columns miss the image, so neither it nor its bar is drawn.
      if (x - half >= width || x - half + Size_ <= 0) continue;
      const int top = static_cast<int>(std::lround(centre.y())) - half - offset.y();
      const QRgb color = Color(o, greyed);
      // The bar is drawn only when its column lies in the image, since it writes pixels[y * stride
      // + x] without further clipping.
      if (HasBar(o) && x >= 0 && x < width) bar(o, centre.y(), x, top, color);
      // The stamp is kept only when some of its rows overlap the image.
      if (top < height && top + Size_ > 0) Stamps_.push_back({x - half, top, color, o.FainterThan});
    }
    // The group's markers are stamped after all of its bars, so they always cover them.
    for (const TStamp& marker : Stamps_) stamp(marker);
  });
}

// True circles at the exact place of each observation, for SVG and PDF.
void TMarkerLayer::DrawCircles(QCPPainter* painter) const {
  if (!Observations_) return;
  const TTransform transform = Transform();
  // Widened by one marker size on each side, so circles centred just outside the rect, yet partly
  // in view, are still drawn.
  const QRectF area = QRectF(clipRect()).adjusted(-Size_, -Size_, Size_, Size_);
  const double radius = Size_ / 2.0, ring = RingWidth();
  auto bar = [&](const TExploreObservation& o, bool greyed) {
    const QPointF centre = transform.Pixel(o);
    const double reach = std::abs(transform.ValueScale) * o.Error;
    if (!(std::abs(centre.x()) < 1e9 && std::abs(centre.y()) < 1e9 && reach < 1e9)) return;
    if (centre.x() < area.left() || centre.x() > area.right()) return;
    // A flat cap makes the line end exactly at m − σ and m + σ.
    painter->setPen(QPen(QColor::fromRgb(Color(o, greyed)), 1, Qt::SolidLine, Qt::FlatCap));
    painter->drawLine(QPointF(centre.x(), centre.y() - reach), QPointF(centre.x(), centre.y() + reach));
  };
  auto circle = [&](const TExploreObservation& o, bool greyed) {
    const QPointF centre = transform.Pixel(o);
    if (!area.contains(centre)) return;
    const QColor colour = QColor::fromRgb(Color(o, greyed));
    if (o.FainterThan) {
      painter->setPen(QPen(colour, ring));
      painter->setBrush(Qt::NoBrush);
      // The radius is reduced by half the pen, so the stroke's outer edge meets the filled disc's
      // edge. For Size_ 8 with ring 2, radius 3 with a 2-pixel pen covers 2 … 4.
      painter->drawEllipse(centre, radius - ring / 2, radius - ring / 2);
    } else {
      painter->setPen(Qt::NoPen);
      painter->setBrush(colour);
      painter->drawEllipse(centre, radius, radius);
    }
  };
  InDrawingOrder(bar, circle);
}

// The circles as SVG text, a few hundred kilobytes at a time: the picture of ten million
// observations is never held whole.
bool TMarkerLayer::WriteSvgCircles(const TSvgSink& sink) const {
  // Without a kept draw there is no frame or transform to write at.
  if (!KeptTransform_) return false;
  if (!Observations_) return true;
  const TTransform transform = *KeptTransform_;
  const QRectF area = QRectF(KeptFrame_).adjusted(-Size_, -Size_, Size_, Size_);
  char radius[32], openRadius[32], ringWidth[16];
  // %g writes 4 for a size of 8, and 3.5 for a size of 7.
  std::snprintf(radius, sizeof radius, "%g", Size_ / 2.0);
  std::snprintf(openRadius, sizeof openRadius, "%g", Size_ / 2.0 - RingWidth() / 2.0);
  std::snprintf(ringWidth, sizeof ringWidth, "%d", RingWidth());
  std::string text;
  text.reserve(1 << 18);
  // The group open: its colour and whether it strokes (bars) or fills (markers).
  std::optional<std::pair<QRgb, bool>> run;
  auto number = [&text](double value) {
    char digits[32];
    // Fixed notation with three decimals. The 1e9 guards keep every value within the 32
    // characters.
    const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 3).ptr;
    text.append(digits, end);
  };
  auto colourText = [](QRgb colour) {
    char hex[8];
    // The low 24 bits as #rrggbb; the alpha byte is dropped.
    std::snprintf(hex, sizeof hex, "#%06x", static_cast<unsigned>(colour & 0xFFFFFF));
    return std::string(hex);
  };
  auto group = [&](QRgb colour, bool stroke) {
    // Consecutive elements of the same colour and kind share one open <g>; any change closes it
    // and opens another.
    if (run == std::pair(colour, stroke)) return;
    if (run) text += "</g>\n";
    text += stroke ? "<g stroke=\"" + colourText(colour) + "\" stroke-width=\"1\" fill=\"none\">\n"
                   : "<g fill=\"" + colourText(colour) + "\">\n";
    run = std::pair(colour, stroke);
  };
  auto flush = [&] {
    // Hands the text over once it comes within 256 bytes of the reserve, so the next element
    // rarely makes the string grow.
    if (text.size() > (1 << 18) - 256) {
      sink(text);
      text.clear();
    }
  };
  auto bar = [&](const TExploreObservation& o, bool greyed) {
    const QPointF centre = transform.Pixel(o);
    const double reach = std::abs(transform.ValueScale) * o.Error;
    if (!(std::abs(centre.x()) < 1e9 && std::abs(centre.y()) < 1e9 && reach < 1e9)) return;
    if (centre.x() < area.left() || centre.x() > area.right()) return;
    group(Color(o, greyed), true);
    text += "<line x1=\"";
    number(centre.x());
    text += "\" y1=\"";
    number(centre.y() - reach);
    text += "\" x2=\"";
    number(centre.x());
    text += "\" y2=\"";
    number(centre.y() + reach);
    text += "\"/>\n";
    flush();
  };
  auto circle = [&](const TExploreObservation& o, bool greyed) {
    const QPointF centre = transform.Pixel(o);
    if (!area.contains(centre)) return;
    const QRgb colour = Color(o, greyed);
    group(colour, false);
    text += "<circle cx=\"";
    number(centre.x());
    text += "\" cy=\"";
    number(centre.y());
    text += "\" r=\"";
    if (o.FainterThan) {
      text += openRadius;
      text += "\" fill=\"none\" stroke=\"" + colourText(colour) + "\" stroke-width=\"";
      text += ringWidth;
    } else {
      text += radius;
    }
    text += "\"/>\n";
    flush();
  };
  InDrawingOrder(bar, circle);
  // The last group is closed and the rest is sent, which may be empty when nothing was in view.
  if (run) text += "</g>\n";
  sink(text);
  return true;
}

void TMarkerLayer::draw(QCPPainter* painter) {
  // While kept, nothing is painted: the axis rect and transform are recorded for WriteSvgCircles.
  if (KeepVectorDraw_) {
    KeptFrame_ = clipRect();
    KeptTransform_ = Transform();
    return;
  }
  // A vector painter (SVG, PDF) gets antialiased true circles. save and restore keep the pen,
  // brush and hint changes from leaking to later layers.
  if (painter->modes().testFlag(QCPPainter::pmVectorized)) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    DrawCircles(painter);
    painter->restore();
    return;
  }
  const QRect area = clipRect();
  if (area.isEmpty()) return;
  // The markers are stamped again only when the set version, rect or either range has changed.
  // Otherwise the cached image is drawn as it is.
  if (StampedVersion_ != Version_ || StampedRect_ != area || !SameRange(StampedKeys_, keyAxis()->range()) ||
      !SameRange(StampedValues_, valueAxis()->range())) {
    // The image is reused when the rect keeps its size; a new one is made only on resize.
    if (Stamped_.size() != area.size()) Stamped_ = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    StampMarkers(Stamped_, area.topLeft());
    StampedVersion_ = Version_;
    StampedRect_ = area;
    StampedKeys_ = keyAxis()->range();
    StampedValues_ = valueAxis()->range();
  }
  painter->drawImage(area.topLeft(), Stamped_);
}

// Draws nothing, so the layer has no legend icon.
void TMarkerLayer::drawLegendIcon(QCPPainter*, const QRectF&) const {}

// −1 tells QCustomPlot the layer is never hit, so clicks go through; MarkerAt serves hit-testing
// instead.
double TMarkerLayer::selectTest(const QPointF&, bool, QVariant*) const { return -1; }

QCPRange TMarkerLayer::getKeyRange(bool& foundRange, QCP::SignDomain) const {
  QCPRange time, magnitude;
  // Rescaling fits the shown observations only. The sign domain is not used.
  foundRange = ShownRanges(time, magnitude);
  return time;
}

QCPRange TMarkerLayer::getValueRange(bool& foundRange, QCP::SignDomain, const QCPRange&) const {
  QCPRange time, magnitude;
  foundRange = ShownRanges(time, magnitude);
  return magnitude;
}

}  // namespace kurlo
