// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/StarSettings.h"

#include <QSettings>

namespace kurlo {

namespace {

// The UTF-8 name is percent-encoded, so a '/' or space in it adds no settings group: "V1 Cyg"
// gives explore/star/V1%20Cyg/ra.
QString Key(const QString& star, const char* field) {
  return QStringLiteral("explore/star/") + QString::fromUtf8(star.toUtf8().toPercentEncoding()) + QLatin1Char('/') +
         QLatin1String(field);
}

}  // namespace

TStarSettings LoadStar(const QString& star) {
  TStarSettings entry;
  // An empty name gets the defaults without reading the settings.
  if (star.isEmpty()) return entry;
  const QSettings settings;
  entry.Ra = settings.value(Key(star, "ra")).toString();
  entry.Dec = settings.value(Key(star, "dec")).toString();
  entry.Epoch = settings.value(Key(star, "epoch")).toString();
  entry.Period = settings.value(Key(star, "period")).toString();
  // A missing scale gives HJD. A stored number outside 0…BjdTdb is ignored, which keeps the
  // struct's default.
  const int scale = settings.value(Key(star, "scale"), static_cast<int>(TTimeScale::HjdUtc)).toInt();
  if (scale >= 0 && scale <= static_cast<int>(TTimeScale::BjdTdb)) entry.Scale = static_cast<TTimeScale>(scale);
  bool ok = false;
  // A missing key gives ok == false, so the offset stays unset and a stored 0 stays distinct from
  // "not set".
  const int offset = settings.value(Key(star, "utcOffset")).toInt(&ok);
  if (ok) entry.UtcOffsetMinutes = offset;
  entry.ReportName = settings.value(Key(star, "reportName")).toString();
  entry.ObsType = settings.value(Key(star, "obsType")).toString();
  entry.TimeAxis = settings.value(Key(star, "timeAxis")).toString();
  return entry;
}

void SaveStar(const QString& star, const TStarSettings& entry) {
  if (star.isEmpty()) return;
  QSettings settings;
  settings.setValue(Key(star, "ra"), entry.Ra.trimmed());
  settings.setValue(Key(star, "dec"), entry.Dec.trimmed());
  settings.setValue(Key(star, "epoch"), entry.Epoch.trimmed());
  settings.setValue(Key(star, "period"), entry.Period.trimmed());
  settings.setValue(Key(star, "scale"), static_cast<int>(entry.Scale));
  // An unset offset removes the key, so the next load gives an empty optional again.
  if (entry.UtcOffsetMinutes)
    settings.setValue(Key(star, "utcOffset"), *entry.UtcOffsetMinutes);
  else
    settings.remove(Key(star, "utcOffset"));
  settings.setValue(Key(star, "reportName"), entry.ReportName.trimmed());
  settings.setValue(Key(star, "obsType"), entry.ObsType.trimmed());
  // Unlike the typed fields, the axis name is stored as given, untrimmed.
  settings.setValue(Key(star, "timeAxis"), entry.TimeAxis);
}

}  // namespace kurlo
