// SPDX-License-Identifier: GPL-3.0-or-later
// The application object of the commands that draw pictures (--render, --export): Qt's widgets
// on the offscreen platform, so that no display is needed whatever the environment says, the
// user's locale and language (the labels read as in the window, the messages in the user's
// language), and Qt's warnings dropped: they are notes about the environment (as root with no
// XDG_RUNTIME_DIR, a font substituted) and say nothing about the picture; a script reads the exit
// code, and on success nothing may be printed. Critical and fatal messages still pass; our own
// failure messages do not go through Qt's logging.
#pragma once

#include <QApplication>

namespace kurlo {

class TPictureApplication {
public:
  TPictureApplication(int& argc, char** argv);
  ~TPictureApplication();
  TPictureApplication(const TPictureApplication&) = delete;
  TPictureApplication& operator=(const TPictureApplication&) = delete;

private:
  struct TOffscreen {
    TOffscreen();
  } Offscreen_;  // before the application object
  QApplication Application_;
};

}  // namespace kurlo
