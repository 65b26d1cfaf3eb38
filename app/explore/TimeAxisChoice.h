// SPDX-License-Identifier: GPL-3.0-or-later
// View ▸ Time axis: the scale the Explore plot's time axis reads in, the UT calendar, JD(UTC),
// HJD(UTC) or BJD(TDB). The choice is the star's: remembered with its settings (StarSettings.h)
// and shown again whenever a list of that star is (a star without a name keeps it while shown).
// HJD and BJD take the star's position from the Star dialog; chosen without one, they ask for
// it (the dialog opens) and the axis stays on the scale before when none is given. A star
// whose position is taken away again reads in the UT calendar.
#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QString>

#include "analysis/AxisTime.h"

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

namespace kurlo {

class TExplorePlot;

class TTimeAxisChoice : public QObject {
  Q_OBJECT

public:
  // `star` gives the name of the star shown; `askPosition` opens the Star dialog (modal).
  TTimeAxisChoice(QWidget& window, TExplorePlot& plot, std::function<QString()> star, std::function<void()> askPosition);

  QMenu* Menu() const { return Menu_; }
  QAction* Action(TAxisScale scale) const;
  TAxisScale Scale() const { return Scale_; }

  // As the menu does: HJD and BJD without a position ask for one first.
  void Choose(TAxisScale scale);
  // Another star is shown, or the star's position changed: its choice, with the position now.
  void StarChanged();
  // Stands in for the Star dialog (tests).
  void SetAskPosition(std::function<void()> ask) { AskPosition_ = std::move(ask); }

signals:
  void Changed();

private:
  std::optional<TSkyPosition> Position() const;
  void Apply(TAxisScale scale, const std::optional<TSkyPosition>& position);

  TExplorePlot& Plot_;
  std::function<QString()> Star_;
  std::function<void()> AskPosition_;
  QMenu* Menu_;
  QActionGroup* Group_;
  TAxisScale Scale_ = TAxisScale::UtCalendar;
};

// The status bar's readout of a point of the plot in the axis's scale: on the UT calendar
// "2026-10-14 13:30:00 UT   JD 2461328.06250   mag 12.345"; in JD, HJD or BJD that scale first,
// "HJD 2461328.06402   2026-10-14 13:30:00 UT   mag 12.345" (five decimals of a day). Where
// the scale has no value (HJD and BJD outside 1960 to 2100), as on the calendar.
QString TimeReadout(double key, double magnitude, const TAxisTime& time);

}  // namespace kurlo
