// SPDX-License-Identifier: GPL-3.0-or-later
// View ▸ Error bars: a checkable action that draws each observation's ±σ on the plot (and so in
// every picture saved or copied from it), remembered in the settings for the next window.
#pragma once

class QAction;
class QObject;

namespace kurlo {

class TExplorePlot;

// The action, owned by `parent`, checked as the settings last left it (off at first); toggling
// it shows or hides the plot's error bars and keeps the choice.
QAction* MakeErrorBarsAction(TExplorePlot& plot, QObject* parent);

}  // namespace kurlo
