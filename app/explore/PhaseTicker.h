// SPDX-License-Identifier: GPL-3.0-or-later
// The phase plot's key axis: keys are phases times PhaseKeyScale (analysis/PhaseFold.h), labelled
// as phases, 0 to 2.
#pragma once

#include <qcustomplot.h>

#include "analysis/PhaseFold.h"

namespace kurlo {

class TPhaseTicker : public QCPAxisTicker {
protected:
  QString getTickLabel(double tick, const QLocale& locale, QChar formatChar, int precision) override {
    return QCPAxisTicker::getTickLabel(tick / PhaseKeyScale, locale, formatChar, precision);
  }
};

}  // namespace kurlo
