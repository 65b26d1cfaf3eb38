// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/CommandInput.h"

#include <iostream>

#include "data/LineStore.h"
#include "data/LoadLines.h"
#include "platform/gui/Application.h"
#include "platform/gui/NativePath.h"
#include "platform/gui/TranslatedMessage.h"
#include "platform/gui/Translations.h"

namespace kurlo {

TCommandApplication::TCommandApplication()
    : Arguments_{const_cast<char*>("kurlo")}, Application_(Count_, Arguments_) {
  TApplication::SetApplicationNames();
  InstallTranslations(Application_);
}

TObservationSet ReadObservations(const QString& path, std::int32_t utcOffsetMinutes) {
  TLineStore store;
  return ReadObservations(path, utcOffsetMinutes, store);
}

TObservationSet ReadObservations(const QString& path, std::int32_t utcOffsetMinutes, TLineStore& store) {
  LoadLines(store, NativePath(path).toStdString());
  TObservationSet set;
  set.SetUtcOffsetMinutes(utcOffsetMinutes);
  set.Append(store.Lines);
  std::int64_t lastNamed = -1;
  WarnNotShown(set, lastNamed);
  return set;
}

void WarnNotShown(const TObservationSet& set, std::int64_t& lastNamed) {
  for (const TNotShown& line : set.NotShown()) {
    if (static_cast<std::int64_t>(line.Line) <= lastNamed) continue;
    SayOnStderr(QCoreApplication::translate("kurlo::MeasureCommands", "warning: line %1 is not shown: %2")
                    .arg(QString::number(line.Line + 1), Translated(line.Reason)));
    lastNamed = line.Line;
  }
}

void WarnOfMissingBands(const TObservationSet& set, const std::u16string& bands) {
  for (char16_t letter : bands) {
    bool present = false;
    for (const TBand& band : set.Bands()) present = present || band.Letter == letter;
    if (!present)
      SayOnStderr(QCoreApplication::translate("kurlo::MeasureCommands", "warning: the list has no band %1")
                      .arg(QString(QChar(letter))));
  }
}

void SayOnStderr(const QString& message) { std::cerr << "kurlo: " << message.toStdString() << '\n'; }

int Failed(std::exception_ptr error) {
  SayOnStderr(TApplication::ExceptionMessage(error));
  return 1;
}

}  // namespace kurlo
