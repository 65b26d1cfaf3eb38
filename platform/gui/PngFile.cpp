#include "platform/gui/PngFile.h"

#include <cerrno>

#include <QSaveFile>

#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

[[noreturn]] void Fail(const QString& path, const QString& reason) {
  const int error = errno;
  throw EInOutError(QStringLiteral("Cannot save the picture to \"%1\": %2").arg(path, reason).toStdString(), error);
}

}  // namespace

void SavePng(const QImage& image, const QString& path) {
  QSaveFile file(path);  // never falls back to writing the target directly
  if (!file.open(QIODevice::WriteOnly)) Fail(path, file.errorString());
  if (!image.save(&file, "PNG")) {
    const QString reason = file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("the PNG could not be written");
    file.cancelWriting();
    Fail(path, reason);
  }
  if (!file.commit()) Fail(path, file.errorString());
}

}  // namespace kurlo
