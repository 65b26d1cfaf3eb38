// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/NativePath.h"

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>

#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

constexpr char16_t EscapeBase = 0xDC00;

bool IsEscape(QChar c) { return c.unicode() >= EscapeBase + 0x80 && c.unicode() <= EscapeBase + 0xFF; }

// The length of the well-formed UTF-8 character at `at` (RFC 3629: no overlong form, no
// surrogate, at most U+10FFFF), or 0.
qsizetype CharacterLength(const QByteArray& bytes, qsizetype at) {
  const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  qsizetype length = 0;
  unsigned char low = 0x80, high = 0xBF;   // the allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead == 0xE0) length = 3, low = 0xA0;
  else if (lead >= 0xE1 && lead <= 0xEC) length = 3;
  else if (lead == 0xED) length = 3, high = 0x9F;
  else if (lead >= 0xEE && lead <= 0xEF) length = 3;
  else if (lead == 0xF0) length = 4, low = 0x90;
  else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
  else if (lead == 0xF4) length = 4, high = 0x8F;
  else return 0;
  if (at + length > bytes.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (qsizetype i = 2; i < length; ++i)
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  return length;
}

}  // namespace

QString PathFromNative(const QByteArray& bytes) {
  QString path;
  qsizetype runStart = 0, at = 0;
  while (at < bytes.size()) {
    const qsizetype length = CharacterLength(bytes, at);
    if (length > 0) {
      at += length;
      continue;
    }
    path += QString::fromUtf8(bytes.constData() + runStart, at - runStart);
    path += QChar(char16_t(EscapeBase + static_cast<unsigned char>(bytes[at])));
    runStart = ++at;
  }
  path += QString::fromUtf8(bytes.constData() + runStart, at - runStart);
  return path;
}

QByteArray NativePath(const QString& path) {
  QByteArray bytes;
  qsizetype runStart = 0;
  for (qsizetype i = 0; i < path.size(); ++i) {
    if (!IsEscape(path[i])) continue;
    bytes += QStringView(path).mid(runStart, i - runStart).toUtf8();
    bytes += static_cast<char>(path[i].unicode() - EscapeBase);
    runStart = i + 1;
  }
  bytes += QStringView(path).mid(runStart).toUtf8();
  return bytes;
}

bool HoldsForeignBytes(const QString& path) {
  for (QChar c : path)
    if (IsEscape(c)) return true;
  return false;
}

bool IsFolder(const QString& path) {
  struct stat info {};
  return stat(NativePath(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

namespace {

// A failure of the stand-in's write, told of `path`.
[[noreturn]] void RethrowFor(const QString& path, const QString& standIn) {
  try {
    throw;
  } catch (const EInOutError& e) {
    throw EInOutError(QString::fromStdString(e.Message()).replace(standIn, path).toStdString(), e.ErrorCode);
  } catch (const Exception& e) {
    throw Exception(QString::fromStdString(e.Message()).replace(standIn, path).toStdString());
  }
}

class TFolderHandle {
public:
  explicit TFolderHandle(const QByteArray& folder) : Fd(open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
  ~TFolderHandle() {
    if (Fd >= 0) close(Fd);
  }
  TFolderHandle(const TFolderHandle&) = delete;
  TFolderHandle& operator=(const TFolderHandle&) = delete;
  const int Fd;
};

}  // namespace

void WriteUnderNativeName(const QString& path, const std::function<void(const QString& writable)>& write) {
  if (!HoldsForeignBytes(path)) {
    write(path);
    return;
  }
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  const QString folder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
  const QByteArray name = NativePath(path.mid(slash + 1));
  const TFolderHandle handle(NativePath(folder));
  const auto fail = [&path](int error) {
    throw EInOutError(QCoreApplication::translate("kurlo::NativePath", "Cannot write \"%1\": %2; nothing was written.")
                          .arg(path, QString::fromLocal8Bit(std::strerror(error)))
                          .toStdString(),
                      error);
  };
  if (handle.Fd < 0) fail(errno);
  static std::atomic<int> counter{0};
  const QString hidden = QStringLiteral(".kurlo-%1-%2.%3").arg(getpid()).arg(counter++).arg(QFileInfo(path).suffix());
  const QString standIn = QStringLiteral("/proc/self/fd/%1/%2").arg(handle.Fd).arg(hidden);
  try {
    write(standIn);
  } catch (...) {
    unlinkat(handle.Fd, hidden.toUtf8().constData(), 0);
    RethrowFor(path, standIn);
  }
  if (renameat(handle.Fd, hidden.toUtf8().constData(), handle.Fd, name.constData()) != 0) {
    const int error = errno;
    unlinkat(handle.Fd, hidden.toUtf8().constData(), 0);
    fail(error);
  }
}

}  // namespace kurlo
