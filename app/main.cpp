// Start-up: the application object, the main window created from its layout, and the message
// loop until that window closes. The line store lives from start to exit.
#include "app/kurlo.h"
#include "data/LineStore.h"
#include "platform/gui/Application.h"

int main(int argc, char* argv[]) {
  kurlo::TLineStore lineStore;
  kurlo::TApplication& application = kurlo::Application();
  application.Initialize(argc, argv);
  application.MainFormOnTaskBar(true);
  application.CreateForm<kurlo::TForm3>(lineStore);
  return application.Run();
}
