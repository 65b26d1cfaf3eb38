// SPDX-License-Identifier: GPL-3.0-or-later
// The checked write (platform/runtime/CheckedWrite.h) as a QIODevice, for Qt's writers:
// QImage::save, QSvgGenerator and QPdfWriter write into it as into a file, and nothing reaches
// the target before Commit. Those writers carry on after a failed write, so the first failure
// is kept and Commit throws it; the target is then as it was and no temporary file is left.
//
//   TCheckedFile file(path);         // open for writing; throws EInOutError
//   if (!image.save(&file, "PNG")) { file.ThrowFailure(); /* the encoder's own failure */ }
//   file.Commit();                   // throws EInOutError with the system's reason
#pragma once

#include <exception>
#include <memory>

#include <QIODevice>
#include <QString>

namespace kurlo {

class TCheckedWrite;

class TCheckedFile : public QIODevice {
  Q_OBJECT

public:
  explicit TCheckedFile(const QString& path);
  ~TCheckedFile() override;  // uncommitted: the target stays as it was

  void Commit();
  // Throws the first failed write, if any (the target stays as it was); for a writer that
  // reports only that it failed, to give the system's reason.
  void ThrowFailure() const;
  bool isSequential() const override { return true; }

protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override;

private:
  std::unique_ptr<TCheckedWrite> Write_;
  std::exception_ptr Failure_;
};

// Writes `bytes` to `path` through the checked write; throws EInOutError as it does.
void WriteFileWhole(const QString& path, const QByteArray& bytes);

}  // namespace kurlo
