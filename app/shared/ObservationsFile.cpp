// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shared/ObservationsFile.h"

#include <sstream>

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include "analysis/ObservationExport.h"
#include "app/shared/OutputGuard.h"
#include "platform/gui/TranslatedMessage.h"
#include "platform/runtime/CheckedWrite.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

TOutputFormat FormatOf(const QString& path) { return IsCsvExport(path) ? TOutputFormat::Csv : TOutputFormat::AavsoExtended; }

EInOutError CannotSave(const QString& path, const QString& reason, int error = 0) {
  return kurlo::CannotSave(path, FormatOf(path), reason, error);
}

}  // namespace

bool IsCsvExport(const QString& path) { return path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive); }

QString SeveralObserversText(const TObservationSet& set, const std::vector<std::uint32_t>& observers) {
  QStringList names;
  for (std::uint32_t observer : observers) names << QString::fromStdU16String(set.Observers()[observer].Name);
  return QCoreApplication::translate("kurlo::ObservationsFile",
                                     "an AAVSO file holds one observer's observations, and these are by %1 observers: %2")
      .arg(observers.size())
      .arg(names.join(QStringLiteral(", ")));
}

void WriteObservationsFile(const QString& path, const TObservationSet& set,
                           std::span<const TExploreObservation> observations, const TObservationsExport& how) {
  std::ostringstream text;
  if (IsCsvExport(path)) {
    WriteObservationsCsv(text, set, observations, how.Star, how.Lines);
  } else {
    TAavsoHeader header = how.Aavso;
    if (header.Software.empty()) header.Software = "kurlo " KURLO_VERSION;
    WriteObservationsAavso(text, set, observations, header, how.Lines);
  }
  const std::string bytes = text.str();
  try {
    WriteFileWhole(QFile::encodeName(path).toStdString(), bytes);
  } catch (const EInOutError& error) {
    throw CannotSave(path, QString::fromLocal8Bit(SystemReason(error.ErrorCode)), error.ErrorCode);
  }
}

void SaveObservations(const QString& path, const QString& listPath, const TObservationSet& set,
                      std::span<const TExploreObservation> observations, const TObservationsExport& how) {
  CheckOutput(path, FormatOf(path),
              listPath.isEmpty() ? QStringList() : QStringList{listPath});
  if (observations.empty())
    throw CannotSave(path, QCoreApplication::translate("kurlo::ObservationsFile", "no observations are shown"));
  try {
    WriteObservationsFile(path, set, observations, how);
  } catch (const EConvertError& e) {  // what the format cannot hold: said as a file not written
    throw CannotSave(path, Translated(e.Text()));
  }
}

}  // namespace kurlo
