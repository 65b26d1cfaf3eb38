// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/TimeTicker.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QDateTime>
#include <QFontMetricsF>
#include <QTimeZone>

namespace kurlo {

namespace {

constexpr double Day = 86400;
// Steps of the clock: seconds, minutes and hours that divide the next unit evenly.
constexpr std::array<double, 19> ClockSteps{1,    2,    5,    10,   15,   30,    60,    120,   300,  600,
                                            900,  1800, 3600, 7200, 10800, 21600, 43200, 86400, 172800};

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

// The least distance between two ticks, in pixels, that keeps their labels apart.
double LabelRoom(const QCPAxis* axis) {
  const QFontMetricsF metrics(axis->tickLabelFont());
  const double gap = metrics.height() / 2;
  if (axis->orientation() == Qt::Vertical) return metrics.height() + gap;
  double widest = 0;
  for (const char* text : {"00:00:00", "0000-00-00"}) widest = std::max(widest, metrics.horizontalAdvance(QLatin1String(text)));
  return widest + gap;
}

// The least step in axis units whose labels keep apart over `span`; 0 when not known.
double LeastStep(const QCPAxis* axis, double span) {
  const double length = AxisLength(axis);
  if (!(length > 0) || !(span > 0)) return 0;
  return span * LabelRoom(axis) / length;
}

}  // namespace

double TimeTickStepAtLeast(double minimum) {
  for (double step : ClockSteps)
    if (step >= minimum) return step;
  const double days = minimum / Day;
  const double power = std::pow(10.0, std::floor(std::log10(days)));
  for (double mantissa : {1.0, 2.0, 5.0, 10.0})
    if (mantissa * power * Day >= minimum) return mantissa * power * Day;
  return 10 * power * Day;
}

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

// Of two neighbouring steps, the one whose tick count lies nearer the wanted count (by ratio).
double TimeTickStep(double span, int wanted) {
  wanted = std::max(wanted, 1);
  const double ideal = span / wanted;
  if (!(ideal > ClockSteps.front())) return ClockSteps.front();
  for (std::size_t i = 1; i < ClockSteps.size(); ++i)
    if (ClockSteps[i] >= ideal) return ideal / ClockSteps[i - 1] < ClockSteps[i] / ideal ? ClockSteps[i - 1] : ClockSteps[i];
  // Beyond two days: 1, 2 or 5 × 10^n days.
  const double days = ideal / Day;
  const double power = std::pow(10.0, std::floor(std::log10(days)));
  for (double mantissa : {1.0, 2.0, 5.0, 10.0})
    if (mantissa * power >= days) return mantissa * power * Day;
  return 10 * power * Day;
}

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
  const QDateTime time = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(std::llround(seconds)), QTimeZone::utc());
  QString label = time.toString(stepBelowMinute ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
  if (withDate) label += QLatin1Char('\n') + time.toString(QStringLiteral("yyyy-MM-dd"));
  return label;
}

double TTimeTicker::getTickStep(const QCPRange& range) {
  Step_ = TimeTickStep(range.size(), tickCount());
  if (const double least = LeastStep(Axis_, range.size()); least > Step_) Step_ = TimeTickStepAtLeast(least);
  return Step_;
}

// From a whole multiple of the step after 0h UT of the range's first day (a step of days from
// the epoch's day count), so that the ticks read as round times.
QVector<double> TTimeTicker::createTickVector(double tickStep, const QCPRange& range) {
  QVector<double> ticks;
  Lower_ = range.lower;
  if (!(tickStep > 0) || !std::isfinite(range.lower) || !std::isfinite(range.upper)) return ticks;
  const double origin = tickStep < Day ? std::floor(range.lower / Day) * Day : 0;
  const double first = origin + std::floor((range.lower - origin) / tickStep) * tickStep;
  const double count = std::floor((range.upper - first) / tickStep) + 1;
  if (count > 10000) return ticks;  // a range no axis could show
  for (double i = 0; i <= count; ++i) ticks.append(first + i * tickStep);
  return ticks;
}

QVector<QString> TTimeTicker::createLabelVector(const QVector<double>& ticks, const QLocale&, QChar, int) {
  QVector<QString> labels;
  labels.reserve(ticks.size());
  // QCustomPlot keeps one tick beyond each end of the range, not drawn: the date goes on the
  // first tick inside the range and on every tick whose day differs from the tick before.
  bool dated = false;
  qint64 lastDay = 0;
  for (double tick : ticks) {
    const qint64 day = static_cast<qint64>(std::floor(tick / Day));
    const bool inside = tick >= Lower_;
    labels.append(TimeTickLabel(tick, Step_ < 60, inside && (!dated || day != lastDay)));
    if (inside) dated = true;
    lastDay = day;
  }
  return labels;
}

}  // namespace kurlo
