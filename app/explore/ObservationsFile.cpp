// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/ObservationsFile.h"

#include <sstream>

#include <QCoreApplication>
#include <QSaveFile>

#include "analysis/ObservationExport.h"
#include "app/OutputGuard.h"
#include "platform/gui/TranslatedMessage.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

// Everything is formatted into memory before the file is touched, so an empty view or a writer
// error leaves the file as it was; ".csv" in any case picks CSV, and any other ending picks the
// AAVSO extended format.
void SaveObservations(const QString& path, const QString& listPath, const TObservationSet& set,
                      std::span<const TExploreObservation> observations, const std::optional<TSkyPosition>& star) {
  const bool csv = path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
  CheckOutput(path, csv ? TOutputFormat::Csv : TOutputFormat::AavsoExtended,
              listPath.isEmpty() ? QStringList() : QStringList{listPath});
  // Every failure gives the same EInOutError, naming the path and the reason, with code 0.
  const auto fail = [&path](const QString& reason) {
    return EInOutError(QCoreApplication::translate("kurlo::ObservationsFile",
                                                   "Cannot save the observations to \"%1\": %2; nothing was written.")
                           .arg(path, reason)
                           .toStdString(),
                       0);
  };
  if (observations.empty())
    throw fail(QCoreApplication::translate("kurlo::ObservationsFile", "no observations are shown"));
  std::ostringstream text;
  // The writers' own exceptions become the same error, with their text translated.
  try {
    if (csv)
      WriteObservationsCsv(text, set, observations, star);
    else
      WriteObservationsAavso(text, set, observations, {"kurlo " KURLO_VERSION, "CCD"});
  } catch (const Exception& e) {
    throw fail(Translated(e.Text()));
  }
  const std::string bytes = text.str();
  // QSaveFile replaces the file only on commit; a failed open, a short write or a failed commit
  // discards what was written.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) || !file.commit())
    throw fail(file.errorString());
}

}  // namespace kurlo
