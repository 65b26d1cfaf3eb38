// SPDX-License-Identifier: GPL-3.0-or-later
// What the commands on the Explore view's observations (--export, --minimum,
// --export-observations) share: their application object, the list read as the Explore view
// reads it, the warnings about it on stderr, and the one way a command ends with its exit code.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include "analysis/BandSelection.h"
#include "analysis/ObservationSet.h"
#include "analysis/TimeScales.h"
#include "data/ColumnChoice.h"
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

// The files read as the Explore view reads them, one list of the set each (named by its path as
// given), in order: a file in the list format as always, its times less the UTC offset; a file
// in another format by its reader (data/ReadObservationFile.h), its columns chosen by `columns`
// where given, its HJD or BJD times turned into UT with the star's position. The lines not shown
// are named on stderr, and so are the stars when the files name more than one: they are read as
// one star all the same. The first file's lines are left in `firstLines` when given and that
// file is in the list format. Throws EColumnChoiceError for a column a table does not have.
TObservationSet ReadObservations(const QStringList& paths, std::int32_t utcOffsetMinutes,
                                 const std::optional<TColumnChoice>& columns = std::nullopt,
                                 const std::optional<TSkyPosition>& star = std::nullopt,
                                 TLineStore* firstLines = nullptr);

// What WarnNotShown has told so far of a set, read again as its list grows.
struct TNotShownTold {
  std::size_t Seen = 0;   // lines not shown already counted (named or not)
  std::size_t Named = 0;  // lines named
};

// Warns on stderr of the lines of the set not shown since `told`: the first 20 of all are named
// with their reason, the others counted in one line "and N more lines not shown"; a list read
// again as it grows names each line once.
void WarnNotShown(const TObservationSet& set, TNotShownTold& told);

// Warns on stderr of each band of `bands` that the set has none of ("the list has no band Q"); for
// letters read as single letters ("TG") that the set has as one band's name, it says how to ask
// for that band.
void WarnOfMissingBands(const TObservationSet& set, const TBandSelection& bands);

// A line on stderr that begins "kurlo: ".
void SayOnStderr(const QString& message);

// The exit code of a command that failed with `error`, after its message on stderr: 2 for a
// column of --columns that a table does not have, else 1, the work could not be done (the
// command line was checked before the command ran).
int Failed(std::exception_ptr error);

}  // namespace kurlo
