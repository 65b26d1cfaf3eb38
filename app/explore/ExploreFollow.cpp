// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/ExploreFollow.h"

#include <chrono>

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimeZone>

#include "app/shared/Follower.h"
#include "platform/gui/TranslatedMessage.h"

namespace kurlo {

// The action starts checked and the label joins the status bar. The clock refreshes the status
// text once a second, but it runs only when Toggled starts it. No follower exists until SetList
// makes one.
TExploreFollow::TExploreFollow(QMainWindow& window, TObservationSet& set, std::function<bool()> mayRead)
    : QObject(&window), TSetFollowSink(set), Window_(window), Set_(set), MayRead_(std::move(mayRead)) {
  Action_ = new QAction(tr("&Follow file"), this);
  Action_->setCheckable(true);
  Action_->setChecked(true);
  Action_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
  Action_->setToolTip(tr("Show the lines the list gets as it is written"));
  connect(Action_, &QAction::toggled, this, &TExploreFollow::Toggled);
  Status_ = new QLabel(&Window_);
  Window_.statusBar()->addPermanentWidget(Status_);
  Clock_.setInterval(std::chrono::seconds(1));
  Clock_.setTimerType(Qt::CoarseTimer);
  connect(&Clock_, &QTimer::timeout, this, &TExploreFollow::UpdateStatus);
}

TExploreFollow::~TExploreFollow() { delete Follower_; }

void TExploreFollow::SetList(const QString& path, const TLineStore* loaded) {
  delete Follower_;
  Follower_ = nullptr;
  Store_ = loaded ? &loaded->Lines : nullptr;
  Lines_.Reset(Store_, 0);
  Path_ = path;
  RememberSizes();
  TimesChanged();
  if (!path.isEmpty()) {
    Follower_ = new TFollower(path, *this, this);
    Follower_->SetGate(MayRead_);
    if (loaded && loaded->Lines.Count() > 0) {
      const std::size_t count = loaded->Lines.Count();
      Lines_.Reset(Store_, count);
      Follower_->Adopt(loaded->Bytes, count, loaded->Lines[count - 1]);
    }
    connect(Follower_, &TFollower::LinesChanged, this, &TExploreFollow::LinesChanged);
    connect(Follower_, &TFollower::StateChanged, this, &TExploreFollow::UpdateStatus);
  }
  // The current check state decides whether the new follower starts. With no path, this only stops
  // the clock and clears the status.
  Toggled(Action_->isChecked());
}

bool TExploreFollow::Following() const { return Follower_ && Follower_->Following(); }

std::optional<std::u16string_view> TExploreFollow::Line(std::size_t index) const {
  // Kept lines are not handed out while following is off.
  if (!Following()) return std::nullopt;
  return Lines_.Line(index);
}

void TExploreFollow::Toggled(bool on) {
  if (!Follower_) {
    Clock_.stop();
    UpdateStatus();
    return;
  }
  if (on) {
    Follower_->Start();
    Clock_.start();
  } else {
    Follower_->Stop();
    Clock_.stop();
  }
  UpdateStatus();
}

void TExploreFollow::StartOver() {
  TSetFollowSink::StartOver();
  Lines_.Reset(Store_, 0);  // what the store holds the same is read from it
  StartedOver_ = true;
}

void TExploreFollow::Append(std::span<const std::u16string_view> lines) {
  TSetFollowSink::Append(lines);
  for (const std::u16string_view line : lines) Lines_.Append(line);
}

// Tells the window how the set changed: grown, or filled again (read from the start, or a late
// heading marker that started the block anew).
void TExploreFollow::LinesChanged() {
  // A start over, or a changed count of block starts, means the set was rebuilt. Newest_ is then
  // found again from index 0. For growth, only new rows are scanned: with Shown_ 50 and 53
  // observations now, indices 50 to 52 are scanned.
  const bool refilled = StartedOver_ || Set_.Starts() != Starts_;
  StartedOver_ = false;
  if (refilled) Newest_.reset();
  TakeNewest(refilled ? 0 : Shown_);
  RememberSizes();
  if (refilled)
    emit Refilled();
  else
    emit Grew();
  UpdateStatus();
}

void TExploreFollow::TimesChanged() {
  Newest_.reset();
  TakeNewest(0);
  UpdateStatus();
}

void TExploreFollow::RememberSizes() {
  Shown_ = Set_.Observations().size();
  Starts_ = Set_.Starts();
}

void TExploreFollow::TakeNewest(std::size_t first) {
  const TExploreObservations& observations = Set_.Observations();
  for (std::size_t i = first; i < observations.size(); ++i)
    if (!Newest_ || observations[i].UtSeconds > *Newest_) Newest_ = observations[i].UtSeconds;
}

QString TExploreFollow::StatusText() const { return Status_->text(); }

void TExploreFollow::UpdateStatus() {
  // The texts are checked in order of precedence: no list, not following, missing, unreadable,
  // then the normal line.
  if (!Follower_) {
    Status_->clear();
    return;
  }
  if (!Following()) {
    Status_->setText(tr("Not following"));
    return;
  }
  const TFollowResult& last = Follower_->Last();
  const QString name = QFileInfo(Path_).fileName();
  if (last.State == TFollowState::Missing) {
    Status_->setText(tr("%1 is missing: following resumes when it is back").arg(name));
    return;
  }
  if (last.State == TFollowState::Unreadable) {
    Status_->setText(tr("%1 cannot be read: %2").arg(name, Translated(last.Message)));
    return;
  }
  const QString latest =
      Newest_ ? tr("last observation %1 UT")
                    .arg(QDateTime::fromSecsSinceEpoch(*Newest_, QTimeZone::utc()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
              : tr("no observation yet");
  const auto ago = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now() -
                                                                    Follower_->LastModified()).count();
  // A modification time ahead of now is shown as 0 s. Otherwise 125 s gives "changed 2 min ago"
  // and 7300 s gives "changed 2 h ago", rounded down.
  const QString changed = ago < 60    ? tr("changed %n s ago", nullptr, static_cast<int>(std::max<std::int64_t>(ago, 0)))
                          : ago < 3600 ? tr("changed %n min ago", nullptr, static_cast<int>(ago / 60))
                                       : tr("changed %n h ago", nullptr, static_cast<int>(ago / 3600));
  Status_->setText(tr("Following: %1, %2").arg(latest, changed));
}

}  // namespace kurlo
