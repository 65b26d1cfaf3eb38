// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shared/Follower.h"

#include <cerrno>
#include <exception>

#include <QFile>

#include "platform/gui/Application.h"
#include "platform/gui/NativePath.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

TFollower::TFollower(const QString& path, TFollowSink& sink, QObject* parent)
    : QObject(parent), Path_(path), Sink_(sink), File_(NativePath(path).toStdString()), Watch_(path) {
  connect(&Watch_, &TFileWatch::Changed, this, &TFollower::ReadNow);
  Retry_.setSingleShot(true);
  Retry_.setInterval(std::chrono::milliseconds(100));
  connect(&Retry_, &QTimer::timeout, this, &TFollower::ReadNow);
  MemoryRetry_.setSingleShot(true);
  MemoryRetry_.setInterval(kMemoryRetry);
  MemoryRetry_.setTimerType(Qt::CoarseTimer);
  connect(&MemoryRetry_, &QTimer::timeout, this, &TFollower::ReadNow);
}

void TFollower::Start() {
  Watch_.Start();
  ReadNow();
}

void TFollower::Stop() {
  Watch_.Stop();
  Retry_.stop();
  MemoryRetry_.stop();
}

void TFollower::ReadNow() {
  if (!Following()) return;
  if (Gate_ && !Gate_()) {
    Retry_.start();
    return;
  }
  TFollowResult result;
  try {
    result = File_.Read(Sink_);
  } catch (const std::exception&) {
    // The sink failed (its memory, say): what it holds is void, and the next read starts over.
    result.State = TFollowState::Unreadable;
    result.StartedOver = true;
    result.Message = TApplication::ExceptionText(std::current_exception());
  }
  const bool stateChanged = result.State != Last_.State || result.Message != Last_.Message;
  Last_ = result;
  if (result.State == TFollowState::Following) Modified_ = result.Modified;
  if (result.State == TFollowState::Unreadable && result.ErrorCode == ENOMEM) MemoryRetry_.start();
  if (result.StartedOver || result.NewLines > 0) emit LinesChanged();
  if (stateChanged) emit StateChanged();
}

}  // namespace kurlo
