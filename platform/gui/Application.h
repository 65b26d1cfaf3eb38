// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: owns the Qt application and the program's forms, runs the message
// loop, and is the one place where an exception that leaves a command is caught and shown.
//
// Start-up reads: Initialize, MainFormOnTaskBar, CreateForm, Run. Every handler a form connects
// runs through Invoke, so a failing command ends with a message box over the window and the
// program carries on; the window's own code catches nothing.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QString>

#include "platform/gui/TranslatedMessage.h"

class QApplication;
class QWidget;

namespace kurlo {

class TForm;

class TApplication {
public:
  // Shows a failure's message over a window (null: no window yet). The default is ShowErrorBox.
  using TErrorDisplay = std::function<void(QWidget* over, const QString& message)>;

  TApplication();
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Creates the Qt application with the program's names and the translations of its added texts
  // for the user's language. argc and argv must outlive the application object, as main's do.
  void Initialize(int& argc, char** argv);
  // The organisation and application names (where QSettings keeps the settings) and the desktop
  // file name; before the Qt application exists, or without one.
  static void SetApplicationNames();

  // The main form gets a taskbar entry of its own (an ordinary top-level window).
  void MainFormOnTaskBar(bool value) { MainFormOnTaskBar_ = value; }

  // Creates a form; the first one created becomes the main form. A form that cannot be created
  // shows its error and makes Run end at once.
  template <class TFormClass, class... Args>
  TFormClass* CreateForm(Args&&... args);

  // Shows the main form and runs the message loop until it closes; then releases the forms and
  // the Qt application. Returns the process exit code.
  int Run();

  // Runs a command; an exception leaving it is shown over `over` (null: the main form) and goes
  // no further. A cancel (ECancelled) is shown not at all. The message is in the user's language,
  // or, for the main window's own commands (File, Data, Exit and the loads that run File's
  // steps), in the words of the source texts, as in every locale.
  void Invoke(const std::function<void()>& command, QWidget* over,
              TMessageLanguage language = TMessageLanguage::User) noexcept;
  // Shows the message of `error` through the error display, over `over` (null: the main form).
  void HandleException(std::exception_ptr error, QWidget* over,
                       TMessageLanguage language = TMessageLanguage::User) noexcept;

  // Replaces the error display (tests); an empty function restores the message box.
  void SetErrorDisplay(TErrorDisplay display) { ErrorDisplay_ = std::move(display); }

  // The message of an exception: the system's message for its own errors and any
  // std::exception, a clear sentence for exhausted memory and for unknown exceptions.
  static TMessage ExceptionText(std::exception_ptr error);
  // The same as shown: in the user's language, or in that of the source texts.
  static QString ExceptionMessage(std::exception_ptr error, TMessageLanguage language = TMessageLanguage::User);
  // The default display: a modal message box over `over` with the critical icon and one OK button.
  static void ShowErrorBox(QWidget* over, const QString& message);

private:
  void AddForm(TForm* form);

  std::unique_ptr<QApplication> QtApplication_;
  std::vector<std::unique_ptr<TForm>> Forms_;  // released before the Qt application
  TForm* MainForm_ = nullptr;
  bool MainFormOnTaskBar_ = false;
  bool Failed_ = false;
  TErrorDisplay ErrorDisplay_;
};

// The program's one application object.
TApplication& Application();

template <class TFormClass, class... Args>
TFormClass* TApplication::CreateForm(Args&&... args) {
  TFormClass* form = nullptr;
  try {
    form = new TFormClass(std::forward<Args>(args)...);
  } catch (...) {
    Failed_ = true;
    HandleException(std::current_exception(), nullptr);
    return nullptr;
  }
  AddForm(form);
  return form;
}

}  // namespace kurlo
