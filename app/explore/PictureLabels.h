// SPDX-License-Identifier: GPL-3.0-or-later
// What an exported picture may carry beside the plot: a title above it (the star and the night,
// or the range of dates shown), a legend of the bands shown, and a stamp below it (the time of
// the last observation and of writing, for a picture a web page shows while a list is followed).
#pragma once

#include <cstdint>
#include <vector>

#include <QRgb>
#include <QString>

#include <qcustomplot.h>

#include "analysis/ObservationSet.h"

namespace kurlo {

class TMarkerLayer;

struct TLegendEntry {
  QString Name;   // "V", "B" …
  QRgb Colour;
};

struct TPictureLabels {
  QString Title;                      // empty: none
  std::vector<TLegendEntry> Legend;   // empty: none
  QString Stamp;                      // empty: none
};

// "V1234 Cyg — 2026-10-14 UT" for observations of one UT date, "V1234 Cyg — 2026-10-01 to
// 2026-11-03 UT" over several; the stars of the observations shown in `time` (UT seconds),
// at most three named. Empty when none is shown.
QString PictureTitle(const TObservationSet& set, const TMarkerLayer& markers, QCPRange time);
// The bands with an observation shown, in the set's order.
std::vector<TLegendEntry> PictureLegend(const TObservationSet& set, const TMarkerLayer& markers);
// "Last observation 2026-10-14 23:21:05 UT · written 2026-10-14 23:25:40 UT"; `writtenUt` in
// UT seconds. Without observations, only the time of writing.
QString PictureStamp(const TObservationSet& set, std::int64_t writtenUt);

}  // namespace kurlo
