// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/CheckedFile.h"

#include <string_view>

#include <QFile>

#include "platform/runtime/CheckedWrite.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

TCheckedFile::TCheckedFile(const QString& path)
    : Write_(std::make_unique<TCheckedWrite>(QFile::encodeName(path).toStdString())) {
  open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

TCheckedFile::~TCheckedFile() = default;

qint64 TCheckedFile::writeData(const char* data, qint64 size) {
  if (Failure_) return -1;
  try {
    Write_->Write(std::string_view(data, static_cast<std::size_t>(size)));
  } catch (const EInOutError& error) {
    Failure_ = std::current_exception();
    setErrorString(QString::fromLocal8Bit(SystemReason(error.ErrorCode)));
    return -1;
  }
  return size;
}

void TCheckedFile::ThrowFailure() const {
  if (Failure_) std::rethrow_exception(Failure_);
}

void TCheckedFile::Commit() {
  ThrowFailure();
  close();
  Write_->Commit();
}

void WriteFileWhole(const QString& path, const QByteArray& bytes) {
  WriteFileWhole(QFile::encodeName(path).toStdString(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace kurlo
