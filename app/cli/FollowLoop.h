// SPDX-License-Identifier: GPL-3.0-or-later
// Following a list without a window, for a picture on an observatory's web page: the picture is
// made when the loop starts and again after each change of the list, until SIGINT or SIGTERM.
//
// The render callback draws what the sink holds and writes the picture whole (a web server never
// serves half of one); it throws an Exception whose message says what failed. Changes that come
// close together make one picture: it is made kRenderDelay after the first of them, and no sooner
// than kRenderGap after the last picture was done, so that a list written line by line keeps the
// picture within about a second of the file without drawing all the time. A failure, to
// read the list or to write the picture, is reported once on the error stream, and the loop
// follows on: the same failure again is not repeated, one after a success is.
#pragma once

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

#include <QObject>
#include <QString>
#include <QTimer>

#include "app/shared/Follower.h"

namespace kurlo {

class TFollowLoop : public QObject {
  Q_OBJECT

public:
  using TRender = std::function<void()>;
  static constexpr std::chrono::milliseconds kRenderDelay{100};
  static constexpr std::chrono::milliseconds kRenderGap{500};

  TFollowLoop(const QString& path, TFollowSink& sink, TRender render, std::ostream& errors,
              QObject* parent = nullptr);

  // The first read and picture, then watching.
  void Start();
  TFollower& Follower() { return Follower_; }

  // For tests: a picture due after changes, made now instead of after the delay.
  bool RenderPending() const { return RenderTimer_.isActive(); }
  void RenderNow();

private:
  void LinesChanged();
  void StateChanged();
  void Report(const std::string& message);

  TFollower Follower_;
  TRender Render_;
  std::ostream& Errors_;
  QTimer RenderTimer_;
  std::string Reported_;  // the failure last reported, until a success
  std::chrono::steady_clock::time_point RenderDone_{};
};

// Runs the loop on the application's event loop until SIGINT or SIGTERM; returns 0.
int FollowUntilSignalled(TFollowLoop& loop);

}  // namespace kurlo
