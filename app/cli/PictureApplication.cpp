// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/PictureApplication.h"

#include <QtGlobal>

#include "platform/gui/Translations.h"

namespace kurlo {

namespace {

// Holds the handler that was in place before DropQtNotes. Messages that are passed on go to it,
// and the destructor installs it again.
QtMessageHandler QtHandler = nullptr;

void DropQtNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // Only critical and fatal messages reach the earlier handler; debug, info and warning messages
  // end here.
  if ((type == QtCriticalMsg || type == QtFatalMsg) && QtHandler) QtHandler(type, context, message);
}

}  // namespace

TPictureApplication::TOffscreen::TOffscreen() {
  // Set in the Offscreen_ member, which is constructed before Application_, so the variable is in
  // place before the application object is made.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QtHandler = qInstallMessageHandler(DropQtNotes);
}

TPictureApplication::TPictureApplication(int& argc, char** argv) : Application_(argc, argv) {
  InstallTranslations(Application_);
}

TPictureApplication::~TPictureApplication() { qInstallMessageHandler(QtHandler); }

}  // namespace kurlo
