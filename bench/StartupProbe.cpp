// The program's start-up, observable from outside: the benchmark runs this in a process of its
// own and reads what it reports on standard output.
//
//   kurlo_startup_probe kurlo        what main.cpp does; reports "shown" once the window is first
//                                    exposed and painted, then quits
//   kurlo_startup_probe load PATH    kurlo as above, then File on PATH (the dialog answers PATH);
//                                    reports the peak resident memory before and after the load
//
// Memory is the VmHWM of /proc/self/status: the peak of this process's own memory. (getrusage's
// ru_maxrss would also count the benchmark that started it, which a new process inherits.)
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include <QApplication>

#include "app/kurlo.h"
#include "bench/FirstShow.h"
#include "data/LineStore.h"
#include "platform/gui/Application.h"

namespace {

using kurlo::bench::Report;
using kurlo::bench::TFirstShow;

long PeakResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  return -1;
}

// main.cpp's steps, with the observer installed as soon as the Qt application exists.
int RunKurlo(int argc, char** argv, std::optional<std::string> load) {
  kurlo::TLineStore lineStore;
  kurlo::TApplication& application = kurlo::Application();
  application.Initialize(argc, argv);
  kurlo::TForm3* form = nullptr;
  TFirstShow observer([&] {
    Report("shown");
    Report("window " + std::to_string(form->width()) + "x" + std::to_string(form->height()));
    if (load) {
      Report("idle-peak-kb " + std::to_string(PeakResidentKilobytes()));
      const QString path = QString::fromStdString(*load);
      form->OpenDialog1->SetScript([path](const QString&) { return std::optional<QString>(path); });
      application.SetErrorDisplay([](QWidget*, const QString& message) {
        Report("error " + message.toStdString());
      });
      form->Button1->click();
      QCoreApplication::processEvents();  // the new picture painted
      Report("loaded-peak-kb " + std::to_string(PeakResidentKilobytes()));
      Report("observations " + std::to_string(lineStore.LastIndex + 1) + " lines");
    }
    QCoreApplication::quit();
  });
  qApp->installEventFilter(&observer);
  application.MainFormOnTaskBar(true);
  form = application.CreateForm<kurlo::TForm3>(lineStore);
  return application.Run();
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc >= 2 && std::strcmp(argv[1], "kurlo") == 0) return RunKurlo(argc, argv, std::nullopt);
  if (argc >= 3 && std::strcmp(argv[1], "load") == 0) return RunKurlo(argc, argv, std::string(argv[2]));
  std::fputs("usage: kurlo_startup_probe kurlo | load PATH\n", stderr);
  return 2;
}
