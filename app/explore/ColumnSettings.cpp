// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/ColumnSettings.h"

#include <array>
#include <utility>

#include <QCryptographicHash>
#include <QSettings>

namespace kurlo {

namespace {

// The group name is "columnChoice/" followed by the hex SHA-256 of the names in order, each
// preceded by its decimal length and a colon. For example, ["a","bc"] hashes "1:a2:bc", while
// ["ab"] hashes "2:ab", so headers that join to the same text still get different groups.
QString Group(const std::vector<std::string>& header) {
  QCryptographicHash digest(QCryptographicHash::Sha256);
  for (const std::string& name : header) {
    // Each name with its length first: no two headers give the same bytes.
    digest.addData(QByteArray::number(static_cast<qulonglong>(name.size())) + ':');
    digest.addData(QByteArrayView(name.data(), static_cast<qsizetype>(name.size())));
  }
  return QStringLiteral("columnChoice/") + QString::fromLatin1(digest.result().toHex());
}

using TSlot = std::optional<std::string> TColumnChoice::*;

// Both functions walk this table, so the keys that are written and the keys that are read stay the
// same. Each entry points at one optional column field of TColumnChoice.
constexpr std::array<std::pair<const char*, TSlot>, 6> Slots{{{"time", &TColumnChoice::Time},
                                                             {"mag", &TColumnChoice::Magnitude},
                                                             {"err", &TColumnChoice::Error},
                                                             {"band", &TColumnChoice::Band},
                                                             {"observer", &TColumnChoice::Observer},
                                                             {"star", &TColumnChoice::Star}}};

// The scale is stored by these names under the key "time-scale".
constexpr std::array<std::pair<const char*, TChoiceTimeScale>, 4> Scales{{{"jd", TChoiceTimeScale::Jd},
                                                                         {"hjd", TChoiceTimeScale::Hjd},
                                                                         {"bjd", TChoiceTimeScale::Bjd},
                                                                         {"iso", TChoiceTimeScale::Iso}}};

}  // namespace

std::optional<TColumnChoice> RememberedColumns(const std::vector<std::string>& header) {
  QSettings settings;
  settings.beginGroup(Group(header));
  // An empty group means nothing was remembered. RememberColumns always writes "made", so a
  // remembered choice of no columns still has a key and comes back as a choice.
  if (settings.childKeys().isEmpty()) return std::nullopt;
  TColumnChoice choice;
  for (const auto& [key, slot] : Slots)
    if (settings.contains(QLatin1String(key))) choice.*slot = settings.value(QLatin1String(key)).toString().toStdString();
  const QString scale = settings.value(QStringLiteral("time-scale")).toString();
  for (const auto& [name, value] : Scales)
    if (scale == QLatin1String(name)) choice.TimeScale = value;
  return choice;
}

void RememberColumns(const std::vector<std::string>& header, const TColumnChoice& choice) {
  QSettings settings;
  // The group is cleared first, so a column dropped from the new choice does not linger from an
  // earlier one.
  settings.remove(Group(header));
  settings.beginGroup(Group(header));
  for (const auto& [key, slot] : Slots)
    if (choice.*slot) settings.setValue(QLatin1String(key), QString::fromStdString(*(choice.*slot)));
  for (const auto& [name, value] : Scales)
    if (choice.TimeScale == value) settings.setValue(QStringLiteral("time-scale"), QLatin1String(name));
  // A choice of nothing is still a choice made: the group is not empty.
  settings.setValue(QStringLiteral("made"), true);
}

}  // namespace kurlo
