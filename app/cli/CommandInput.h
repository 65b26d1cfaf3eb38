// SPDX-License-Identifier: GPL-3.0-or-later
// What the commands on the Explore view's observations (--export, --minimum,
// --export-observations) share: their application object, the list read as the Explore view
// reads it, the warnings about it on stderr, and the one way a command ends with its exit code.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include <QCoreApplication>
#include <QString>

#include "analysis/ObservationSet.h"
#include "data/LineStore.h"

namespace kurlo {

// The commands' messages are in the user's language: Qt's translators need an application
// object, and a QCoreApplication needs no display. It sets the user's locale, which the files and
// tables written do not follow (analysis/NumberText.h).
class TCommandApplication {
public:
  TCommandApplication();

private:
  int Count_ = 1;
  char* Arguments_[1];
  QCoreApplication Application_;
};

// The list read as the Explore view reads it, its times less the UTC offset; the lines it does
// not show are named on stderr.
TObservationSet ReadObservations(const QString& path, std::int32_t utcOffsetMinutes);
// The same, the list's lines left in `store`, which LoadLines fills.
TObservationSet ReadObservations(const QString& path, std::int32_t utcOffsetMinutes, TLineStore& store);

// Names on stderr, as warnings, the lines of the set not shown after the line `lastNamed`
// (0-based; -1 for all), and moves `lastNamed` to the last one named, so that a list read again
// as it grows names each line once.
void WarnNotShown(const TObservationSet& set, std::int64_t& lastNamed);

// Warns on stderr of each letter of `bands` that the set has no band of ("the list has no band Q").
void WarnOfMissingBands(const TObservationSet& set, const std::u16string& bands);

// A line on stderr that begins "kurlo: ".
void SayOnStderr(const QString& message);

// The exit code of a command that failed with `error`, after its message on stderr: 1, the
// work could not be done (the command line was checked before the command ran).
int Failed(std::exception_ptr error);

}  // namespace kurlo
