// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/ExploreSvg.h"

#include <string_view>

#include <QBuffer>
#include <QCoreApplication>
#include <QSvgGenerator>

#include "app/explore/ExplorePlot.h"
#include "app/explore/MarkerLayer.h"

namespace kurlo {

namespace {

// A stand-in drawn where the clipped part begins or ends: a rectangle of a colour nothing else
// has, far outside the picture, which Qt's SVG generator writes as a group of its own.
class TSvgMark : public QCPLayerable {
public:
  TSvgMark(QCustomPlot* plot, const QString& layer, QRgb colour) : QCPLayerable(plot, layer), Colour_(colour) {}

protected:
  void applyDefaultAntialiasingHint(QCPPainter*) const override {}
  void draw(QCPPainter* painter) override {
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor::fromRgb(Colour_));
    painter->drawRect(QRectF(-7777, -7777, 1, 1));
  }

private:
  QRgb Colour_;
};

constexpr QRgb StartColour = 0xFF0A0B0C, EndColour = 0xFF0C0B0A;

// The generated group holding the mark of this colour, as [start, end) in `body`.
std::pair<qsizetype, qsizetype> MarkGroup(const QByteArray& body, QRgb colour) {
  const QByteArray fill = "<g fill=\"" + QColor::fromRgb(colour).name().toLatin1() + "\"";
  const qsizetype start = body.indexOf(fill);
  if (start < 0) return {-1, -1};
  const qsizetype close = body.indexOf("</g>", start);
  if (close < 0) return {-1, -1};
  return {start, close + 4};
}

}  // namespace

bool WriteExploreSvg(TExplorePlot& plot, QSize size, QIODevice& out) {
  // The marks on layers of their own, right under the markers' layer and right over the layer
  // of what is drawn over them.
  const QString startLayer = QStringLiteral("svg-frame-start"), endLayer = QStringLiteral("svg-frame-end");
  QCPLayer* main = plot.layer(QStringLiteral("main"));
  QCPLayer* over = plot.OverlayLayer() ? plot.OverlayLayer() : main;
  plot.addLayer(startLayer, main, QCustomPlot::limBelow);
  plot.addLayer(endLayer, over, QCustomPlot::limAbove);
  auto* start = new TSvgMark(&plot, startLayer, StartColour);
  auto* end = new TSvgMark(&plot, endLayer, EndColour);
  TMarkerLayer& markers = plot.Markers();
  markers.KeepVectorDraw(true);

  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  bool drawn = false;
  {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(96);
    svg.setTitle(QCoreApplication::translate("kurlo::TExplorePicture", "Light curve"));
    QCPPainter painter(&svg);
    if (painter.isActive()) {
      painter.setMode(QCPPainter::pmVectorized);
      painter.setMode(QCPPainter::pmNoCaching);
      plot.toPainter(&painter, size.width(), size.height());
      drawn = painter.end();
    }
  }
  markers.KeepVectorDraw(false);
  delete start;
  delete end;
  plot.removeLayer(plot.layer(startLayer));
  plot.removeLayer(plot.layer(endLayer));
  if (!drawn) return false;

  const QByteArray document = buffer.data();
  const auto [startAt, startEnd] = MarkGroup(document, StartColour);
  const auto [endAt, endEnd] = MarkGroup(document, EndColour);
  if (startAt < 0 || endAt < startEnd) return false;
  const QRect frame = markers.KeptFrame();
  out.write(document.left(startAt));
  out.write(QStringLiteral("<clipPath id=\"plot-frame\"><rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"/></clipPath>\n"
                           "<g clip-path=\"url(#plot-frame)\">\n")
                .arg(frame.x())
                .arg(frame.y())
                .arg(frame.width())
                .arg(frame.height())
                .toUtf8());
  if (!markers.WriteSvgCircles([&out](std::string_view text) { out.write(text.data(), static_cast<qint64>(text.size())); }))
    return false;
  out.write(document.mid(startEnd, endAt - startEnd));
  out.write("</g>\n");
  out.write(document.mid(endEnd));
  return true;
}

}  // namespace kurlo
