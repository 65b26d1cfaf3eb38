// SPDX-License-Identifier: GPL-3.0-or-later
// The ticks of the Explore view's axes. Time: keys are UT seconds since 1970-01-01 00:00:00 (as
// TExploreObservation::UtSeconds), ticks and labels in the axis's scale as TimeAxisTicks.h
// places them: the UT calendar (clock times over at most two days, dates beyond), JD, HJD or BJD.
#pragma once

#include <cstdint>

#include <QString>
#include <QVector>

#include <qcustomplot.h>

#include "analysis/AxisTime.h"

namespace kurlo {

// The round clock step, in seconds, that gives about `wanted` ticks (at least one) over `span` seconds.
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
  // With an axis, the ticker also gives it its title: the scale's name, and the offset the
  // labels leave out (TimeAxisTitle).
  explicit TTimeTicker(QCPAxis* axis = nullptr) : Axis_(axis) {}

  void SetTime(const TAxisTime& time) { Time_ = time; }
  const TAxisTime& Time() const { return Time_; }

protected:
  void generate(const QCPRange& range, const QLocale& locale, QChar formatChar, int precision, QVector<double>& ticks,
                QVector<double>* subTicks, QVector<QString>* tickLabels) override;

private:
  QCPAxis* Axis_;
  TAxisTime Time_;
};

// The time axis's title: "UT", "JD (UTC)", "HJD (UTC)", "BJD (TDB)", with " − 2461000" when the
// labels leave out that offset.
QString TimeAxisTitle(TAxisScale scale, double offset = 0);

}  // namespace kurlo
