// SPDX-License-Identifier: GPL-3.0-or-later
// SIGINT and SIGTERM end the application's event loop (QCoreApplication::quit) instead of the
// process at once, so that a picture being written is finished and the program exits with 0.
#pragma once

namespace kurlo {

// Installs the handlers; needs the application object. Calling it again changes nothing.
void QuitOnTerminationSignals();

}  // namespace kurlo
