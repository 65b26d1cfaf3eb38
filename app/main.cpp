// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the command line first (the options that only print need no display), then either
// a headless command (render, Explore export, minimum, observation export, O − C, period
// search) or the application
// object, the main window created from its layout, and the message loop until that window
// closes. The line store and the command guard live from start to exit.
#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>

#include <QCoreApplication>
#include <QTimer>

#include "app/cli/CommandLine.h"
#include "app/cli/MeasureCommands.h"
#include "app/cli/PeriodCommands.h"
#include "app/cli/RenderCommand.h"
#include "app/cli/ExportCommand.h"
#include "app/StartFiles.h"
#include "app/kurlo.h"
#include "data/LineStore.h"
#include "platform/gui/Application.h"
#include "platform/gui/CommandGuard.h"
#include "platform/gui/Translations.h"

namespace {

// Writes what an option prints; a stdout that takes nothing (a full disk, /dev/full, a closed
// pipe) is a failure the caller must hear of, so it ends with 1 and says why on stderr.
int Print(const std::string& text) {
  std::cout << text << std::flush;
  if (std::cout) return 0;
  const int error = errno;
  std::cerr << "kurlo: " << std::strerror(error) << '\n';
  return 1;
}

// --help and a wrong command line print in the user's language. Their texts need Qt's
// translators, which need an application object: a QCoreApplication, which needs no display, is
// made for them alone, and the command line is read again under it so that the parser's and our
// messages are translated too.
int PrintUsage(int argc, char* argv[]) {
  kurlo::TApplication::SetApplicationNames();
  QCoreApplication application(argc, argv);
  kurlo::InstallTranslations(application);
  const kurlo::TCommandLine command = kurlo::ParseCommandLine(argc, argv);
  if (command.Mode == kurlo::TCommandLine::Help) return Print(kurlo::UsageText());
  std::cerr << "kurlo: " << command.Error << "\n\n" << kurlo::UsageText();
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  const kurlo::TCommandLine command = kurlo::ParseCommandLine(argc, argv);
  switch (command.Mode) {
    case kurlo::TCommandLine::Help:
    case kurlo::TCommandLine::Invalid:
      return PrintUsage(argc, argv);
    case kurlo::TCommandLine::Version:
      return Print(kurlo::VersionText());
    case kurlo::TCommandLine::Render:
      return kurlo::RenderToPng(argc, argv, command.Output, command.Files);
    case kurlo::TCommandLine::Export:
      return kurlo::ExportPicture(argc, argv, command);
    case kurlo::TCommandLine::Minimum:
      return kurlo::PrintMinima(command);
    case kurlo::TCommandLine::ExportObservations:
      return kurlo::ExportObservations(command);
    case kurlo::TCommandLine::Periods:
      return kurlo::PrintPeriods(command);
    case kurlo::TCommandLine::Periodogram:
      return kurlo::WritePeriodogram(command);
    case kurlo::TCommandLine::OMinusC:
      return kurlo::PrintOMinusC(command);
    case kurlo::TCommandLine::Window:
    case kurlo::TCommandLine::Explore:
      break;
  }

  kurlo::TLineStore lineStore;
  kurlo::TApplication& application = kurlo::Application();
  application.Initialize(argc, argv);
  application.MainFormOnTaskBar(true);
  // One command at a time, whichever window it comes from.
  kurlo::TCommandGuard commands;
  kurlo::TForm3* form = application.CreateForm<kurlo::TForm3>(lineStore, commands);
  // A list named on the command line loads once the window is up, as if picked in the dialog;
  // --explore then opens the Explore window over it (StartFiles.h).
  if (form && (!command.File().isEmpty() || command.Mode == kurlo::TCommandLine::Explore))
    QTimer::singleShot(0, form, [form, files = command.Files, explore = command.Mode == kurlo::TCommandLine::Explore] {
      kurlo::OpenStartFiles(*form, files, explore);
    });
  return application.Run();
}
