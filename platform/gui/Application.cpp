// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/Application.h"

#include <new>

#include <QApplication>
#include <QMessageBox>

#include "platform/gui/Form.h"
#include "platform/gui/Translations.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/Progress.h"

namespace kurlo {

TApplication::TApplication() = default;

TApplication::~TApplication() {
  Forms_.clear();
  QtApplication_.reset();
}

TApplication& Application() {
  static TApplication application;
  return application;
}

void TApplication::Initialize(int& argc, char** argv) {
  // QApplication also calls setlocale(LC_ALL, ""), which gives the labels the user's separator.
  if (QtApplication_ || QApplication::instance()) return;
  SetApplicationNames();
  QtApplication_ = std::make_unique<QApplication>(argc, argv);
  InstallTranslations(*QtApplication_);
}

void TApplication::SetApplicationNames() {
  // The settings file is $XDG_CONFIG_HOME/kurlo/kurlo.conf (QSettings' default place for these
  // two names); the desktop file name ties the window to the menu entry (on Wayland its app id).
  QCoreApplication::setOrganizationName(QStringLiteral("kurlo"));
  QCoreApplication::setApplicationName(QStringLiteral("kurlo"));
  QGuiApplication::setDesktopFileName(QStringLiteral("example.kurlo.kurlo"));
}

void TApplication::AddForm(TForm* form) {
  Forms_.emplace_back(form);
  if (!MainForm_) {
    MainForm_ = form;
    // Qt gives every parentless window its own taskbar entry; the main form is one.
    if (MainFormOnTaskBar_) form->setWindowFlag(Qt::Window);
  }
}

int TApplication::Run() {
  int exitCode = 1;
  if (MainForm_ && !Failed_) {
    MainForm_->show();
    // The main form is the only window that quits on close (dialogs and message boxes are
    // transient), so the loop ends exactly when it closes.
    exitCode = QApplication::exec();
  }
  MainForm_ = nullptr;
  Forms_.clear();
  QtApplication_.reset();
  return exitCode;
}

void TApplication::Invoke(const std::function<void()>& command, QWidget* over, TMessageLanguage language) noexcept {
  try {
    command();
  } catch (const ECancelled&) {
    // The user stopped the command: nothing went wrong, nothing to show.
  } catch (...) {
    HandleException(std::current_exception(), over, language);
  }
}

void TApplication::HandleException(std::exception_ptr error, QWidget* over, TMessageLanguage language) noexcept {
  try {
    if (!over) over = MainForm_;
    const QString message = ExceptionMessage(error, language);
    if (ErrorDisplay_)
      ErrorDisplay_(over, message);
    else
      ShowErrorBox(over, message);
  } catch (...) {
    // Showing the error failed too (no memory left for the box): nothing more can be done,
    // and the message loop must not see an exception.
  }
}

TMessage TApplication::ExceptionText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const Exception& e) {
    return e.Text();
  } catch (const std::bad_alloc&) {
    return Translatable("Application", "Out of memory: the command needs more memory than is available.");
  } catch (const std::exception& e) {
    return TMessage::Literal(e.what());
  } catch (...) {
    return Translatable("Application", "The command failed with an unknown error.");
  }
}

QString TApplication::ExceptionMessage(std::exception_ptr error, TMessageLanguage language) {
  return MessageText(ExceptionText(error), language);
}

void TApplication::ShowErrorBox(QWidget* over, const QString& message) {
  QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), message,
                  QMessageBox::Ok, over ? over->window() : nullptr);
  box.exec();
}

}  // namespace kurlo
