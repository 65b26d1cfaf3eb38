// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/ErrorBarsAction.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QSettings>

#include "app/explore/ExplorePlot.h"
#include "app/explore/MarkerLayer.h"

namespace kurlo {

namespace {

const char* const SettingKey = "explore/errorBars";

}  // namespace

QAction* MakeErrorBarsAction(TExplorePlot& plot, QObject* parent) {
  auto* action = new QAction(QCoreApplication::translate("kurlo::TExploreWindow", "&Error bars"), parent);
  action->setCheckable(true);
  action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
  // The stored state is applied to the plot directly, because setChecked runs before the connect
  // and reaches no handler.
  const bool shown = QSettings().value(QLatin1String(SettingKey), false).toBool();
  action->setChecked(shown);
  plot.Markers().SetErrorBars(shown);
  // The plot is the context object, so the connection ends with the plot and the captured
  // reference is never used after it. A queued replot merges quick toggles into one.
  QObject::connect(action, &QAction::toggled, &plot, [&plot](bool on) {
    QSettings().setValue(QLatin1String(SettingKey), on);
    plot.Markers().SetErrorBars(on);
    plot.replot(QCustomPlot::rpQueuedReplot);
  });
  return action;
}

}  // namespace kurlo
