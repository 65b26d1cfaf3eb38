// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore window on its own for the benchmarks that time it: shown at 1200 × 800, with no
// main window, fed the lines of a list as following feeds them.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <QCoreApplication>

#include "app/explore/ExplorePlot.h"
#include "app/explore/ExploreWindow.h"
#include "data/LineStore.h"
#include "platform/gui/CommandGuard.h"

namespace kurlo::bench {

struct TExploreOnly {
  TExploreOnly() {
    Window.resize(1200, 800);
    Window.show();
  }
  // Feeds the lines, tells the window, and lets it paint.
  void Feed(const std::vector<std::u16string>& lines) {
    const std::vector<std::u16string_view> views(lines.begin(), lines.end());
    Window.FedObservations().Append(std::span(views));
    Window.ObservationsGrew();
    Window.Plot()->ReplotNow();
    QCoreApplication::processEvents();
  }

  TLineStore Store;
  TCommandGuard Commands;
  TExploreWindow Window{Store, Commands, {}};
};

}  // namespace kurlo::bench
