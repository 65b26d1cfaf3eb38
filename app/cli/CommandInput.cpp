// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/CommandInput.h"

#include <algorithm>
#include <climits>
#include <iostream>
#include <vector>

#include "data/LineStore.h"
#include "data/LoadLines.h"
#include "data/ReadObservationFile.h"
#include "platform/gui/Application.h"
#include "platform/gui/NativePath.h"
#include "platform/gui/TranslatedMessage.h"
#include "platform/gui/Translations.h"

namespace kurlo {

// Count_ and Arguments_ are members declared before Application_, so they are set before it is
// built, and they live as long as it does, since QCoreApplication keeps references to argc and
// argv. The single argument is a fixed program name, so the real command line never reaches Qt's
// own option parsing.
TCommandApplication::TCommandApplication()
    : Arguments_{const_cast<char*>("kurlo")}, Application_(Count_, Arguments_) {
  TApplication::SetApplicationNames();
  InstallTranslations(Application_);
}

TObservationSet ReadObservations(const QStringList& paths, std::int32_t utcOffsetMinutes,
                                 const std::optional<TColumnChoice>& columns, const std::optional<TSkyPosition>& star,
                                 TLineStore* firstLines) {
  TObservationSet set;
  set.SetUtcOffsetMinutes(utcOffsetMinutes);
  for (qsizetype i = 0; i < paths.size(); ++i) {
    // The set's list 0 takes the first path without AddList, and every later path adds a list of
    // its own, so list i holds paths[i].
    const std::size_t list = i == 0 ? 0 : set.AddList({});
    set.NameList(list, paths[i].toStdU16String());
    const std::string path = NativePath(paths[i]).toStdString();
    // A TColumnChoice is passed by pointer, and null means no --columns was given.
    const TFormatRead read = ReadObservationFile(path, columns ? &*columns : nullptr);
    // A file in any other format goes in as records, with the star's position used for its times,
    // and never reaches the line loader below.
    if (read.Format != TFileFormat::List) {
      set.AppendRecords(list, read, star);
      continue;
    }
    TLineStore own;
    // Only the first file's lines go into the caller's store. Every other file, and the first one
    // when no store is given, uses a local store that is dropped after its iteration.
    TLineStore& store = i == 0 && firstLines ? *firstLines : own;
    LoadLines(store, path);
    set.Append(list, store.Lines);
  }
  // A fresh TNotShownTold means every line not shown in the new set is counted, and the first 20
  // are named.
  TNotShownTold told;
  WarnNotShown(set, told);
  if (set.ListCount() > 1 && set.Stars().size() > 1) {
    QStringList names;
    for (const TNamedCount& star : set.Stars()) names << QString::fromStdU16String(star.Name);
    SayOnStderr(QCoreApplication::translate("kurlo::MeasureCommands", "warning: the lists name different stars (%1); they are read as one star")
                    .arg(names.join(QStringLiteral(", "))));
  }
  return set;
}

void WarnNotShown(const TObservationSet& set, TNotShownTold& told) {
  constexpr std::size_t NamedAtMost = 20;
  const std::vector<TNotShown>& notShown = set.NotShown();
  // Fewer lines not shown than already counted means the set was read anew, so Seen and Named both
  // start again from zero.
  if (notShown.size() < told.Seen) told = {};  // read again from the start
  std::size_t more = 0;
  for (std::size_t i = told.Seen; i < notShown.size(); ++i) {
    if (told.Named == NamedAtMost) {
      more = notShown.size() - i;
      break;
    }
    const TNotShown& line = notShown[i];
    // The list's name, which is its path, is shown only when the set holds several lists.
    if (set.ListCount() > 1)
      SayOnStderr(QCoreApplication::translate("kurlo::MeasureCommands", "warning: %1 line %2 is not shown: %3")
                      .arg(QString::fromStdU16String(set.ListName(line.List)), QString::number(line.Line + 1),
                           Translated(line.Reason())));
    else
      SayOnStderr(QCoreApplication::translate("kurlo::MeasureCommands", "warning: line %1 is not shown: %2")
                      .arg(QString::number(line.Line + 1), Translated(line.Reason())));
    ++told.Named;
  }
  if (more > 0) {
    // The %n form takes an int, so the count is clamped at INT_MAX.
    const int count = static_cast<int>(std::min<std::size_t>(more, INT_MAX));
    SayOnStderr(QCoreApplication::translate("kurlo::MeasureCommands", "and %n more lines not shown", nullptr, count));
  }
  // Seen moves past the lines that were only counted too, so a later call reports only lines added
  // after this one.
  told.Seen = notShown.size();
}

void WarnOfMissingBands(const TObservationSet& set, const TBandSelection& bands) {
  const auto has = [&set](std::u16string_view name) {
    for (const TBand& band : set.Bands())
      if (band.Name == name) return true;
    return false;
  };
  bool missing = false;
  std::u16string letters;
  QStringList each;
  for (const std::u16string& name : bands.Names()) {
    // letters joins every name asked for. For example, bands T and G give "TG", which the check
    // below looks up as a single band name.
    letters += name;
    each << QString::fromStdU16String(name);
    if (has(name)) continue;
    missing = true;
    SayOnStderr(QCoreApplication::translate("kurlo::MeasureCommands", "warning: the list has no band %1").arg(each.back()));
  }
  // The hint is given only when some band is missing, the selection came from letters, and the
  // joined letters name a band the set has.
  if (missing && bands.FromLetters() && has(letters))
    SayOnStderr(QCoreApplication::translate("kurlo::MeasureCommands",
                                            "warning: --bands %1 is read as the bands %2; for the band %1 write --bands %1,")
                    .arg(QString::fromStdU16String(letters), each.join(QLatin1Char(','))));
}

void SayOnStderr(const QString& message) { std::cerr << "kurlo: " << message.toStdString() << '\n'; }

int Failed(std::exception_ptr error) {
  SayOnStderr(TApplication::ExceptionMessage(error));
  // A column --columns names that the table lacks is a wrong command line, as a malformed one is.
  try {
    // The error is rethrown only to test its type. Every type other than EColumnChoiceError ends
    // in exit code 1.
    std::rethrow_exception(error);
  } catch (const EColumnChoiceError&) {
    return 2;
  } catch (...) {
  }
  return 1;
}

}  // namespace kurlo
