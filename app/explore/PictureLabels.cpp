// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/PictureLabels.h"

#include <algorithm>
#include <set>

#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>

#include "app/explore/MarkerLayer.h"

namespace kurlo {

namespace {

// Seconds since the epoch are shown as a UTC calendar date.
QString Date(std::int64_t ut) {
  return QDateTime::fromSecsSinceEpoch(ut, QTimeZone::utc()).toString(QStringLiteral("yyyy-MM-dd"));
}

QString DateTime(std::int64_t ut) {
  return QDateTime::fromSecsSinceEpoch(ut, QTimeZone::utc()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace

QString PictureTitle(const TObservationSet& set, const TMarkerLayer& markers, QCPRange time) {
  std::set<std::uint32_t> stars;
  std::int64_t first = 0, last = 0;
  bool any = false;
  for (const TExploreObservation& o : set.Observations()) {
    // Only observations that are both shown and inside the time range, ends included, count toward
    // the title.
    if (!markers.Shown(o) || o.UtSeconds < time.lower || o.UtSeconds > time.upper) continue;
    stars.insert(o.Star);
    first = any ? std::min(first, o.UtSeconds) : o.UtSeconds;
    last = any ? std::max(last, o.UtSeconds) : o.UtSeconds;
    any = true;
  }
  if (!any) return QString();
  QStringList names;
  // The set orders stars by index; three names at most, then "…", and indexes beyond the set's
  // stars are skipped.
  for (std::uint32_t star : stars) {
    if (names.size() == 3) {
      names << QStringLiteral("…");
      break;
    }
    if (star < set.Stars().size()) names << QString::fromStdU16String(set.Stars()[star].Name);
  }
  // Observations that all fall on one UTC date give that single date rather than a range.
  const QString when = Date(first) == Date(last) ? QCoreApplication::translate("kurlo::PictureLabels", "%1 UT").arg(Date(first)) : QCoreApplication::translate("kurlo::PictureLabels", "%1 to %2 UT").arg(Date(first), Date(last));
  // With no star names the title is the date part alone.
  return names.isEmpty() ? when : QCoreApplication::translate("kurlo::PictureLabels", "%1 — %2").arg(names.join(QStringLiteral(", ")), when);
}

std::vector<TLegendEntry> PictureLegend(const TObservationSet& set, const TMarkerLayer& markers) {
  std::vector<TLegendEntry> legend;
  for (std::size_t i = 0; i < set.Bands().size(); ++i)
    if (set.Bands()[i].Count > 0 && markers.BandShown(i))
      legend.push_back({QString::fromStdU16String(set.Bands()[i].Name), 0xFF000000u | ColorToRgb(set.Bands()[i].Color)});
  return legend;
}

QString PictureStamp(const TObservationSet& set, std::int64_t writtenUt) {
  const QString written = QCoreApplication::translate("kurlo::PictureLabels", "written %1 UT").arg(DateTime(writtenUt));
  // An empty set gets only the time of writing.
  if (set.Observations().empty()) return written;
  std::int64_t last = set.Observations()[0].UtSeconds;
  // The latest observation is searched for, since the set's order is not relied on.
  for (const TExploreObservation& o : set.Observations()) last = std::max(last, o.UtSeconds);
  return QCoreApplication::translate("kurlo::PictureLabels", "Last observation %1 UT · %2").arg(DateTime(last), written);
}

}  // namespace kurlo
