// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/StarMinimaFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/runtime/CheckedWrite.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

// Each forbidden character is replaced one for one, so "V1 Cyg/b" becomes "V1 Cyg_b" and ".x"
// becomes "_x" (only the first dot). "a/b" and "a:b" both map to "a_b" and so share a file.
QString StarFileName(const QString& star) {
  QString name = star.trimmed();
  for (QChar& c : name)
    if (c.unicode() < 32 || c.unicode() == 127 || QStringLiteral("/\\:*?\"<>|").contains(c)) c = QLatin1Char('_');
  if (name.startsWith(QLatin1Char('.'))) name[0] = QLatin1Char('_');
  return name.isEmpty() ? QStringLiteral("unnamed") : name;
}

QString StarMinimaPath(const QString& star) {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/kurlo/minima/") +
         StarFileName(star) + QStringLiteral(".csv");
}

std::vector<TStarMinimum> LoadStarMinima(const QString& star) {
  QFile file(StarMinimaPath(star));
  // A missing file means an empty table, whereas a file that exists but cannot be opened throws.
  if (!file.exists()) return {};
  if (!file.open(QIODevice::ReadOnly))
    throw Exception(QCoreApplication::translate("kurlo::StarMinimaFile", "Cannot read the table of minima %1: %2").arg(file.fileName(), file.errorString()).toStdString());
  const QByteArray text = file.readAll();
  try {
    return ReadStarMinima(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
  } catch (Exception& e) {
    // The file name is put in front of the parse error, and the same exception object is rethrown
    // so its type is kept.
    e.PrependMessage(TMessage::Literal(file.fileName().toStdString() + ": "));
    throw;
  }
}

void SaveStarMinima(const QString& star, const std::vector<TStarMinimum>& minima) {
  const QString path = StarMinimaPath(star);
  // Creates the minima folder on the first save.
  QDir().mkpath(QFileInfo(path).path());
  try {
    WriteFileWhole(QFile::encodeName(path).toStdString(), StarMinimaCsv(minima));
  } catch (const EInOutError& e) {
    // Rethrown with the path and the system's reason, keeping the error code for callers.
    throw EInOutError(QCoreApplication::translate("kurlo::StarMinimaFile",
                                                  "Cannot save the table of minima to %1: %2; the table there was left as it was.")
                          .arg(path, QString::fromStdString(SystemReason(e.ErrorCode)))
                          .toStdString(),
                      e.ErrorCode);
  }
}

}  // namespace kurlo
