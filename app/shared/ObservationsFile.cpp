// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shared/ObservationsFile.h"

#include <sstream>

#include <QCoreApplication>
#include <QFile>

#include "analysis/ObservationExport.h"
#include "app/shared/OutputGuard.h"
#include "platform/gui/TranslatedMessage.h"
#include "platform/runtime/CheckedWrite.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

bool IsCsv(const QString& path) { return path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive); }

EInOutError CannotSave(const QString& path, const QString& reason, int error = 0) {
  return EInOutError(QCoreApplication::translate("kurlo::ObservationsFile",
                                                 "Cannot save the observations to \"%1\": %2; nothing was written.")
                         .arg(path, reason)
                         .toStdString(),
                     error);
}

}  // namespace

void WriteObservationsFile(const QString& path, const TObservationSet& set,
                           std::span<const TExploreObservation> observations, const std::optional<TSkyPosition>& star) {
  std::ostringstream text;
  if (IsCsv(path))
    WriteObservationsCsv(text, set, observations, star);
  else
    WriteObservationsAavso(text, set, observations, {"kurlo " KURLO_VERSION, "CCD"});
  const std::string bytes = text.str();
  try {
    WriteFileWhole(QFile::encodeName(path).toStdString(), bytes);
  } catch (const EInOutError& error) {
    throw CannotSave(path, QString::fromLocal8Bit(SystemReason(error.ErrorCode)), error.ErrorCode);
  }
}

void SaveObservations(const QString& path, const QString& listPath, const TObservationSet& set,
                      std::span<const TExploreObservation> observations, const std::optional<TSkyPosition>& star) {
  CheckOutput(path, IsCsv(path) ? TOutputFormat::Csv : TOutputFormat::AavsoExtended,
              listPath.isEmpty() ? QStringList() : QStringList{listPath});
  if (observations.empty())
    throw CannotSave(path, QCoreApplication::translate("kurlo::ObservationsFile", "no observations are shown"));
  try {
    WriteObservationsFile(path, set, observations, star);
  } catch (const EConvertError& e) {  // what the format cannot hold: said as a file not written
    throw CannotSave(path, Translated(e.Text()));
  }
}

}  // namespace kurlo
