// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore window following its list as it is written: the check item "Follow file" (on by
// default; Ctrl+Shift+F), the lines the list appends decoded into the window's observation set
// within a second of being written, and a status-bar text with the last observation's UT and how
// long ago the file changed, or why it cannot be followed now (missing, unreadable).
//
// While it follows, it keeps the text of the lines it read that the program's line store, loaded by
// File, does not hold (the window's tooltips and clicks need it): those after the store's, and,
// once it had to read the list again from its start, those that differ from the store's
// (TFollowedLines). A list read again unchanged is not kept twice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include <QObject>
#include <QString>
#include <QTimer>

#include "analysis/ObservationSet.h"
#include "analysis/SetFollowSink.h"
#include "data/FollowedFile.h"
#include "data/FollowedLines.h"
#include "data/LineStore.h"

class QAction;
class QLabel;
class QMainWindow;

namespace kurlo {

class TFollower;

// The set is fed as TSetFollowSink feeds it; the lines read are kept beside it.
class TExploreFollow : public QObject, private TSetFollowSink {
  Q_OBJECT

public:
  // `mayRead` says whether the set may change now (no command of the window runs); when it says
  // no, a read waits.
  TExploreFollow(QMainWindow& window, TObservationSet& set, std::function<bool()> mayRead);
  ~TExploreFollow() override;

  QAction* Action() const { return Action_; }
  // Follows this list from now on while the action is checked (empty: none). `loaded`, when
  // given, is the store whose lines the set holds now, loaded from this list: following takes up
  // where that load left off instead of reading the list again.
  void SetList(const QString& path, const TLineStore* loaded = nullptr);
  bool Following() const;
  // The set's times changed (another UTC offset): the status bar tells them again.
  void TimesChanged();
  // The text of a line the follower read (0-based), while following.
  std::optional<std::u16string_view> Line(std::size_t index) const;
  // The status-bar text, for tests; the follower, for tests that drive its poll.
  QString StatusText() const;
  TFollower* Follower() const { return Follower_; }
  // The text kept of the lines read, for tests.
  const TFollowedLines& Lines() const { return Lines_; }

signals:
  // New lines were added to the set: its observations, bands, observers and lines not shown grew.
  void Grew();
  // The set was filled again (the list was read from its start, or a heading marker came).
  void Refilled();

private:
  void StartOver() override;
  void Append(std::span<const std::u16string_view> lines) override;
  void Toggled(bool on);
  void LinesChanged();
  void UpdateStatus();
  void RememberSizes();
  void TakeNewest(std::size_t first);  // the observations from `first` on into Newest_

  QMainWindow& Window_;
  TObservationSet& Set_;
  std::function<bool()> MayRead_;
  QString Path_;
  TFollower* Follower_ = nullptr;
  const TLineList* Store_ = nullptr;  // the lines File loaded from the list followed
  TFollowedLines Lines_;              // the lines read
  bool StartedOver_ = false;
  std::size_t Shown_ = 0;       // the observations last told
  std::uint64_t Starts_ = 0;    // the set's block starts last told
  std::optional<std::int64_t> Newest_;  // the latest UT of the set's observations
  QAction* Action_ = nullptr;
  QLabel* Status_ = nullptr;
  QTimer Clock_;  // the "changed … ago" text, once a second while following
};

}  // namespace kurlo
