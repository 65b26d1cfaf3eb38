// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/TimeTicker.h"

#include "analysis/TimeAxisTicks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QCoreApplication>
#include <QFontMetricsF>

namespace kurlo {

namespace {

// The pixels the axis spans at the size being drawn: the plot's viewport (the picture's size
// while one is drawn) less the axis rect's margins, which follow from the labels' fonts and not
// from the size; before the plot was ever laid out (a picture drawn without a window), margins
// for two lines of tick labels and the axis's title; 0 when unknown.
double AxisLength(const QCPAxis* axis) {
  if (!axis || !axis->parentPlot() || !axis->axisRect()) return 0;
  const QRect viewport = axis->parentPlot()->viewport();
  QMargins margins = axis->axisRect()->margins();
  if (margins.isNull()) {
    const int line = static_cast<int>(std::ceil(QFontMetricsF(axis->tickLabelFont()).height()));
    margins = QMargins(5 * line, line, line, 4 * line);
  }
  return axis->orientation() == Qt::Horizontal ? viewport.width() - margins.left() - margins.right()
                                               : viewport.height() - margins.top() - margins.bottom();
}

// The least distance between two magnitude ticks, in pixels, that keeps their labels apart: a
// line and half a line on the vertical axis (the time axis's labels are placed by TimeAxisTicks).
double LabelRoom(const QCPAxis* axis) { return QFontMetricsF(axis->tickLabelFont()).height() * 1.5; }

// The least step in axis units whose labels keep apart over `span`; 0 when not known.
double LeastStep(const QCPAxis* axis, double span) {
  const double length = AxisLength(axis);
  if (!(length > 0) || !(span > 0)) return 0;
  return span * LabelRoom(axis) / length;
}

}  // namespace

double TimeTickStepAtLeast(double minimum) { return ClockTickStepAtLeast(minimum); }

double MagnitudeTickStepAtLeast(double minimum) {
  if (!(minimum > 0) || !std::isfinite(minimum)) return 1;
  const double power = std::pow(10.0, std::floor(std::log10(minimum)));
  for (double mantissa : {1.0, 2.0, 5.0, 10.0})
    if (mantissa * power >= minimum * (1 - 1e-12)) return mantissa * power;
  return 10 * power;
}

int MagnitudeDecimals(double step) {
  if (!(step > 0) || !std::isfinite(step)) return 0;
  return std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 0, 9);
}

double TMagnitudeTicker::getTickStep(const QCPRange& range) {
  Step_ = MagnitudeTickStep(range.size(), tickCount());
  if (const double least = LeastStep(Axis_, range.size()); least > Step_) Step_ = MagnitudeTickStepAtLeast(least);
  Decimals_ = MagnitudeDecimals(Step_);
  return Step_;
}

QString TMagnitudeTicker::getTickLabel(double tick, const QLocale& locale, QChar, int) {
  if (std::abs(tick) < Step_ * 1e-6) tick = 0;  // no "-0.0"
  return locale.toString(tick, 'f', Decimals_);
}

double TimeTickStep(double span, int wanted) { return ClockTickStep(span, wanted); }

double MagnitudeTickStep(double span, int wanted) {
  const double ideal = span / std::max(wanted, 1);
  if (!(ideal > 0) || !std::isfinite(ideal)) return 1;
  const double power = std::pow(10.0, std::floor(std::log10(ideal)));
  double best = power;
  for (double mantissa : {1.0, 2.0, 5.0, 10.0}) {
    const double step = mantissa * power;
    if (std::abs(std::log(step / ideal)) < std::abs(std::log(best / ideal))) best = step;
  }
  return best;
}

QString TimeTickLabel(double seconds, bool stepBelowMinute, bool withDate) {
  return QString::fromStdString(ClockTickLabel(seconds, stepBelowMinute, withDate));
}

void TTimeTicker::generate(const QCPRange& range, const QLocale&, QChar, int, QVector<double>& ticks,
                           QVector<double>* subTicks, QVector<QString>* tickLabels) {
  TLabelRoom room;
  if (const double length = AxisLength(Axis_); length > 0) {
    const QFontMetricsF metrics(Axis_->tickLabelFont());
    room.Length = length;
    room.Gap = metrics.height() / 2;
    room.Width = [metrics](std::string_view line) {
      return metrics.horizontalAdvance(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    };
  }
  const TTimeAxisTicks placed = TimeAxisTicks(range.lower, range.upper, tickCount(), Time_, room);
  // The ticks just outside the range place the sub ticks at the ends; the axis gets only those
  // inside (it would draw the others' labels in its margin).
  QVector<double> all;
  for (const TTimeTick& tick : placed.Ticks) all.append(tick.Key);
  if (subTicks) {
    *subTicks = placed.SubTicks > 0 ? createSubTickVector(placed.SubTicks, all) : QVector<double>();
    trimTicks(range, *subTicks, false);
  }
  ticks.clear();
  if (tickLabels) tickLabels->clear();
  for (const TTimeTick& tick : placed.Ticks) {
    if (!range.contains(tick.Key)) continue;
    ticks.append(tick.Key);
    if (tickLabels) tickLabels->append(QString::fromStdString(tick.Label));
  }
  if (Axis_) Axis_->setLabel(TimeAxisTitle(Time_.Scale(), placed.Offset));
}

QString TimeAxisTitle(TAxisScale scale, double offset) {
  QString title;
  switch (scale) {
    case TAxisScale::UtCalendar: return QCoreApplication::translate("kurlo::TimeTicker", "UT");
    case TAxisScale::Jd: title = QCoreApplication::translate("kurlo::TimeTicker", "JD (UTC)"); break;
    case TAxisScale::Hjd: title = QCoreApplication::translate("kurlo::TimeTicker", "HJD (UTC)"); break;
    case TAxisScale::Bjd: title = QCoreApplication::translate("kurlo::TimeTicker", "BJD (TDB)"); break;
  }
  if (offset != 0) title = QCoreApplication::translate("kurlo::TimeTicker", "%1 − %2").arg(title).arg(offset, 0, 'f', 0);
  return title;
}

}  // namespace kurlo
