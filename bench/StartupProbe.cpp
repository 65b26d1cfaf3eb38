// The program's start-up, observable from outside: the benchmark runs this in a process of its
// own and reads what it reports on standard output.
//
//   kurlo_startup_probe kurlo        what main.cpp does; reports "shown" once the window is first
//                                    exposed and painted, then quits
//   kurlo_startup_probe bare         the same for a bare QWidget of 1020 × 706
//   kurlo_startup_probe load PATH    kurlo as above, then File on PATH (the dialog answers PATH);
//                                    reports the peak resident memory before and after the load
//
// Memory is the VmHWM of /proc/self/status: the peak of this process's own memory. (getrusage's
// ru_maxrss would also count the benchmark that started it, which a new process inherits.)
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "app/kurlo.h"
#include "data/LineStore.h"
#include "platform/gui/Application.h"

namespace {

long PeakResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  return -1;
}

void Report(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

// Calls back once, when the event loop comes round after the first expose of a window: the
// expose has then been handled, and the window painted.
class TFirstShow : public QObject {
public:
  explicit TFirstShow(std::function<void()> shown) : Shown_(std::move(shown)) {}

  bool eventFilter(QObject* object, QEvent* event) override {
    if (!Seen_ && event->type() == QEvent::Expose && object->isWindowType() &&
        static_cast<QWindow*>(object)->isExposed()) {
      Seen_ = true;
      QTimer::singleShot(0, this, Shown_);
    }
    return false;
  }

private:
  std::function<void()> Shown_;
  bool Seen_ = false;
};

int RunBare(int argc, char** argv) {
  QApplication application(argc, argv);
  TFirstShow observer([] {
    Report("shown");
    QCoreApplication::quit();
  });
  application.installEventFilter(&observer);
  QWidget window;
  window.resize(1020, 706);
  window.show();
  return QApplication::exec();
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
  if (argc >= 2 && std::strcmp(argv[1], "bare") == 0) return RunBare(argc, argv);
  if (argc >= 2 && std::strcmp(argv[1], "kurlo") == 0) return RunKurlo(argc, argv, std::nullopt);
  if (argc >= 3 && std::strcmp(argv[1], "load") == 0) return RunKurlo(argc, argv, std::string(argv[2]));
  std::fputs("usage: kurlo_startup_probe kurlo | bare | load PATH\n", stderr);
  return 2;
}
