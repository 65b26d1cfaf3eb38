// SPDX-License-Identifier: GPL-3.0-or-later
// Following a list as it is written: whenever its watch sees a change (TFileWatch), the lines
// appended since are read (TFollowedFile) and handed to the sink. The Explore view and the
// headless export follow a list through this.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>

#include <QObject>
#include <QString>
#include <QTimer>

#include "data/FollowedFile.h"
#include "platform/gui/FileWatch.h"

namespace kurlo {

class TFollower : public QObject {
  Q_OBJECT

public:
  TFollower(const QString& path, TFollowSink& sink, QObject* parent = nullptr);

  // The sink holds the lines a load of the whole file read (see TFollowedFile::Adopt): the first
  // read takes up from there. Before Start.
  void Adopt(std::uint64_t bytes, std::uint64_t lines, std::u16string_view last) { File_.Adopt(bytes, lines, last); }
  // Reads now, then at every change until Stop. Start after Stop reads what came meanwhile.
  void Start();
  void Stop();
  bool Following() const { return Watch_.Watching(); }

  const QString& Path() const { return Path_; }
  // The result of the last read. A failure of the sink is Unreadable with its message, and the
  // next read starts over.
  const TFollowResult& Last() const { return Last_; }
  // When the file was last modified, as the last read that found it said; the epoch before any.
  std::chrono::system_clock::time_point LastModified() const { return Modified_; }
  // The reader, for tests.
  const TFollowedFile& File() const { return File_; }
  // The watch, for tests that drive its poll.
  TFileWatch& Watch() { return Watch_; }
  // While this says no (a command of the window runs, and the sink must not change under it), a
  // read waits and is tried again shortly after. A read refused for want of memory is tried
  // again every kMemoryRetry while the file stays as it is (the memory may come back).
  void SetGate(std::function<bool()> mayRead) { Gate_ = std::move(mayRead); }

  static constexpr std::chrono::milliseconds kMemoryRetry{1000};

public slots:
  void ReadNow();

signals:
  // The sink took new lines, or started over.
  void LinesChanged();
  // The file's state or its error message is not what the read before found.
  void StateChanged();

private:
  QString Path_;
  TFollowSink& Sink_;
  TFollowedFile File_;
  TFileWatch Watch_;
  TFollowResult Last_;
  std::chrono::system_clock::time_point Modified_{};
  std::function<bool()> Gate_;
  QTimer Retry_;
  QTimer MemoryRetry_;
};

}  // namespace kurlo
