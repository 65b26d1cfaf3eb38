// SPDX-License-Identifier: GPL-3.0-or-later
// The ticks of the Explore view's axes. Time: Keys are UT seconds since 1970-01-01 00:00:00 (as
// TExploreObservation::UtSeconds). Ticks fall on round steps of the clock (1 s … 30 min, 1 … 12 h,
// days), counted from 0h UT; a label reads hh:mm (hh:mm:ss for steps below a minute), and the
// date YYYY-MM-DD is added below it at the first tick and wherever the day changes.
#pragma once

#include <cstdint>

#include <QString>
#include <QVector>

#include <qcustomplot.h>

namespace kurlo {

// The round step, in seconds, that gives about `wanted` ticks (at least one) over `span` seconds.
double TimeTickStep(double span, int wanted);
// The label of a tick; `withDate` adds the date on a second line.
QString TimeTickLabel(double seconds, bool stepBelowMinute, bool withDate);

// The magnitude axis: steps of 1, 2 or 5 × 10^n (0.5, 0.1, 0.05 …), about `wanted` of them.
double MagnitudeTickStep(double span, int wanted);
// The smallest step of each kind that is at least `minimum`.
double TimeTickStepAtLeast(double minimum);
double MagnitudeTickStepAtLeast(double minimum);
// The decimals a magnitude label of this step shows: as many as the step has (0.5: 1, 0.05: 2,
// 2: 0), the same for every label of the axis.
int MagnitudeDecimals(double step);

// With an axis, the tickers take fewer ticks than they want when their labels would otherwise
// overlap or touch: adjacent labels keep at least half a line apart on the axis's length at the
// size being drawn (the window's or a picture's).
class TMagnitudeTicker : public QCPAxisTicker {
public:
  explicit TMagnitudeTicker(const QCPAxis* axis = nullptr) : Axis_(axis) {}

protected:
  double getTickStep(const QCPRange& range) override;
  QString getTickLabel(double tick, const QLocale& locale, QChar formatChar, int precision) override;

private:
  const QCPAxis* Axis_;
  int Decimals_ = 1;
  double Step_ = 1;
};

class TTimeTicker : public QCPAxisTicker {
public:
  explicit TTimeTicker(const QCPAxis* axis = nullptr) : Axis_(axis) {}

protected:
  double getTickStep(const QCPRange& range) override;
  QVector<double> createTickVector(double tickStep, const QCPRange& range) override;
  QVector<QString> createLabelVector(const QVector<double>& ticks, const QLocale& locale, QChar formatChar,
                                     int precision) override;

private:
  const QCPAxis* Axis_;
  double Step_ = 3600;
  double Lower_ = 0;
};

}  // namespace kurlo
