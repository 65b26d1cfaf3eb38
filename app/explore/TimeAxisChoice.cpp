// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/TimeAxisChoice.h"

#include <cmath>

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDateTime>
#include <QMenu>
#include <QTimeZone>

#include "app/explore/ExplorePlot.h"
#include "app/explore/StarDialog.h"
#include "app/explore/StarSettings.h"
#include "app/explore/TimeTicker.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

// Action() looks an action up by the enum's integer value, which relies on this order, the menu's,
// matching those values.
constexpr TAxisScale Scales[] = {TAxisScale::UtCalendar, TAxisScale::Jd, TAxisScale::Hjd, TAxisScale::Bjd};

TAxisScale SavedScale(const QString& star) {
  // An empty or unknown stored name falls back to the UT calendar.
  return AxisScaleOfName(LoadStar(star).TimeAxis.toStdString()).value_or(TAxisScale::UtCalendar);
}

}  // namespace

TTimeAxisChoice::TTimeAxisChoice(QWidget& window, TExplorePlot& plot, std::function<QString()> star,
                                 std::function<void()> askPosition)
    : QObject(&window), Plot_(plot), Star_(std::move(star)), AskPosition_(std::move(askPosition)) {
  Menu_ = new QMenu(tr("Time axis"), &window);
  Group_ = new QActionGroup(this);
  const QString names[] = {tr("UT calendar"), tr("JD (UTC)"), tr("HJD (UTC)"), tr("BJD (TDB)")};
  for (int i = 0; i < 4; ++i) {
    QAction* action = Menu_->addAction(names[i]);
    action->setCheckable(true);
    action->setChecked(Scales[i] == Scale_);
    action->setData(i);
    Group_->addAction(action);
    connect(action, &QAction::triggered, this, [this, scale = Scales[i]] { Choose(scale); });
  }
}

// value() gives nullptr for an index outside the group.
QAction* TTimeAxisChoice::Action(TAxisScale scale) const { return Group_->actions().value(static_cast<int>(scale)); }

std::optional<TSkyPosition> TTimeAxisChoice::Position() const {
  TMinimumRequest request;
  // The error text is dropped: a bad ephemeris still leaves a position that was read.
  ReadStar(LoadStar(Star_()), request);  // the position is read before the fields after it
  return request.Star;
}

void TTimeAxisChoice::Choose(TAxisScale scale) {
  std::optional<TSkyPosition> position = Position();
  // Only HJD and BJD need a position. After the dialog the settings are read again, since it may
  // have saved one.
  if (NeedsPosition(scale) && !position) {
    if (AskPosition_) AskPosition_();
    position = Position();
    if (!position) {
      // The group has already checked the action that was triggered, so the previous scale's
      // action is checked again.
      Action(Scale_)->setChecked(true);
      return;
    }
  }
  const QString star = Star_();
  // For an unnamed star the choice is not saved; it is kept only in Scale_.
  if (!star.isEmpty()) {
    TStarSettings settings = LoadStar(star);
    settings.TimeAxis = QString::fromUtf8(AxisScaleName(scale).data(), static_cast<qsizetype>(AxisScaleName(scale).size()));
    SaveStar(star, settings);
  }
  Apply(scale, position);
}

void TTimeAxisChoice::StarChanged() {
  const QString star = Star_();
  TAxisScale scale = star.isEmpty() ? Scale_ : SavedScale(star);
  const std::optional<TSkyPosition> position = Position();
  // The fallback to the UT calendar is not saved, so the saved HJD or BJD returns once a position
  // is given again.
  if (NeedsPosition(scale) && !position) scale = TAxisScale::UtCalendar;
  Apply(scale, position);
}

void TTimeAxisChoice::Apply(TAxisScale scale, const std::optional<TSkyPosition>& position) {
  Scale_ = scale;
  Action(scale)->setChecked(true);
  // JD and the UT calendar get no position even when one exists.
  Plot_.TimeTicker().SetTime(TAxisTime(scale, NeedsPosition(scale) ? position : std::nullopt));
  // A queued replot lets several changes in a row draw once.
  Plot_.replot(QCustomPlot::rpQueuedReplot);
  emit Changed();
}

QString TimeReadout(double key, double magnitude, const TAxisTime& time) {
  // Keys are UT seconds, rounded to milliseconds: a key of 1.5 gives 1500 ms.
  const QString ut = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(key * 1000)), QTimeZone::utc())
                         .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (time.Scale() != TAxisScale::UtCalendar) {
    try {
      const QString name = time.Scale() == TAxisScale::Jd ? QStringLiteral("JD") : time.Scale() == TAxisScale::Hjd ? QStringLiteral("HJD") : QStringLiteral("BJD");
      return QCoreApplication::translate("kurlo::TTimeAxisChoice", "%1 %2   %3 UT   mag %4")
          .arg(name)
          .arg(time.DaysOfKey(key), 0, 'f', 5)
          .arg(ut)
          .arg(magnitude, 0, 'f', 3);
    } catch (const EConvertError&) {
    }
  }
  // The JD column comes from a default-constructed TAxisTime rather than `time`. The text is
  // translated under the TExploreWindow context.
  return QCoreApplication::translate("kurlo::TExploreWindow", "%1 UT   JD %2   mag %3")
      .arg(ut)
      .arg(TAxisTime().DaysOfKey(key), 0, 'f', 5)
      .arg(magnitude, 0, 'f', 3);
}

}  // namespace kurlo
