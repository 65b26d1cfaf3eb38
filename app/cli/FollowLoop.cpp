// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/FollowLoop.h"

#include <algorithm>

#include <QCoreApplication>

#include "app/cli/QuitOnSignal.h"
#include "platform/gui/Application.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

TFollowLoop::TFollowLoop(const QString& path, TFollowSink& sink, TRender render, std::ostream& errors, QObject* parent)
    : QObject(parent), Follower_(path, sink), Render_(std::move(render)), Errors_(errors) {
  // Single shot, so one timeout makes one picture; LinesChanged starts the timer again only once
  // it has fired or RenderNow has stopped it.
  RenderTimer_.setSingleShot(true);
  RenderTimer_.setInterval(kRenderDelay);
  connect(&RenderTimer_, &QTimer::timeout, this, &TFollowLoop::RenderNow);
  connect(&Follower_, &TFollower::LinesChanged, this, &TFollowLoop::LinesChanged);
  connect(&Follower_, &TFollower::StateChanged, this, &TFollowLoop::StateChanged);
}

void TFollowLoop::Start() {
  Follower_.Start();
  // The first picture at once, when the list could be read (otherwise once it can).
  if (Follower_.Last().State == TFollowState::Following) RenderNow();
}

void TFollowLoop::LinesChanged() {
  // A change while a picture is already due joins that picture, so a burst of lines makes one
  // picture.
  if (RenderTimer_.isActive()) return;
  // Example: with the last picture done 200 ms ago, the wait is max(100, 500 − 200) = 300 ms. Done
  // 2 s ago, the gap term is negative and the delay of 100 ms wins.
  const auto sinceLast = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - RenderDone_);
  RenderTimer_.start(std::max(kRenderDelay, kRenderGap - sinceLast));
}

void TFollowLoop::StateChanged() {
  const TFollowResult& last = Follower_.Last();
  if (last.State == TFollowState::Following)
    Reported_.clear();
  else
    Report(Translated(last.Message).toStdString());
}

void TFollowLoop::RenderNow() {
  RenderTimer_.stop();
  try {
    Render_();
    // Cleared only while following, so a read failure is not repeated after each successful
    // picture.
    if (Follower_.Last().State == TFollowState::Following) Reported_.clear();
  } catch (const std::exception&) {
    Report(TApplication::ExceptionMessage(std::current_exception()).toStdString());
  }
  // Set after a failure too, so the gap holds either way.
  RenderDone_ = std::chrono::steady_clock::now();
}

void TFollowLoop::Report(const std::string& message) {
  if (message == Reported_) return;
  Reported_ = message;
  Errors_ << "kurlo: " << message << std::endl;
}

int FollowUntilSignalled(TFollowLoop& loop) {
  QuitOnTerminationSignals();
  loop.Start();
  QCoreApplication::exec();
  return 0;
}

}  // namespace kurlo
