// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/FileWatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include "platform/gui/NativePath.h"

namespace kurlo {

TFileWatch::TFileWatch(const QString& path, QObject* parent)
    : QObject(parent), Path_(QFileInfo(path).absoluteFilePath()), Folder_(QFileInfo(Path_).absolutePath()) {
  Timer_.setInterval(kPollInterval);
  // The poll need not be punctual: a coarse timer lets the system bundle its wake-ups.
  Timer_.setTimerType(Qt::CoarseTimer);
  connect(&Timer_, &QTimer::timeout, this, &TFileWatch::Poll);
}

void TFileWatch::Start() {
  Watching_ = true;
  Last_ = StatusNow();
  if (Timer_.interval() > 0) Timer_.start();
  Arm(Last_);
}

void TFileWatch::Stop() {
  Watching_ = false;
  Timer_.stop();
  delete Watcher_;
  Watcher_ = nullptr;
  ArmedDevice_ = ArmedInode_ = 0;
}

void TFileWatch::SetPollInterval(std::chrono::milliseconds interval) {
  Timer_.setInterval(interval);
  if (interval.count() <= 0)
    Timer_.stop();
  else if (Watching_)
    Timer_.start();
}

void TFileWatch::SetNotifications(bool on) {
  Notifications_ = on;
  if (!on) {
    delete Watcher_;
    Watcher_ = nullptr;
    ArmedDevice_ = ArmedInode_ = 0;
  }
  Arm(Last_);
}

void TFileWatch::Poll() {
  if (!Watching_) return;
  const TStatus now = StatusNow();
  Arm(now);
  if (now == Last_) return;
  Last_ = now;
  emit Changed();
}

void TFileWatch::Notified() {
  if (!Watching_) return;
  Last_ = StatusNow();
  Arm(Last_);
  emit Changed();
}

// Watches the folder and the file, the file again when it was replaced (a watch follows the
// file it was put on, and the system drops it when that file goes).
void TFileWatch::Arm(const TStatus& status) {
  if (!Watching_ || !Notifications_) return;
  if (!Watcher_) {
    Watcher_ = new QFileSystemWatcher(this);
    connect(Watcher_, &QFileSystemWatcher::fileChanged, this, &TFileWatch::Notified);
    // Any file of the folder changes it; the poll's comparison keeps those of other files out.
    connect(Watcher_, &QFileSystemWatcher::directoryChanged, this, &TFileWatch::Poll);
  }
  if (!Watcher_->directories().contains(Folder_) && QFileInfo(Folder_).isDir()) Watcher_->addPath(Folder_);
  if (!status.Exists) return;
  const bool watched = Watcher_->files().contains(Path_);
  if (watched && ArmedInode_ == status.Inode && ArmedDevice_ == status.Device) return;
  if (watched) Watcher_->removePath(Path_);
  if (Watcher_->addPath(Path_)) {
    ArmedDevice_ = status.Device;
    ArmedInode_ = status.Inode;
  }
}

TFileWatch::TStatus TFileWatch::StatusNow() const {
  struct stat info;
  TStatus status;
  if (::stat(NativePath(Path_).constData(), &info) != 0) return status;
  status.Exists = true;
  status.Device = info.st_dev;
  status.Inode = info.st_ino;
  status.Size = static_cast<std::uint64_t>(info.st_size);
  status.ModifiedNs = info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec;
  status.ChangedNs = info.st_ctim.tv_sec * 1000000000LL + info.st_ctim.tv_nsec;
  return status;
}

}  // namespace kurlo
