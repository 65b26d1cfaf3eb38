// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/ProgressRunner.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QWidget>

#include "platform/gui/TranslatedMessage.h"
#include "platform/runtime/MemoryBudget.h"

namespace kurlo {

namespace {

constexpr int Steps = 1000;  // the dialog's bar counts in thousandths

}  // namespace

TProgressRunner::TProgressRunner(TCommandGuard& commands, QWidget* window, QString what, TUnit unit)
    : Commands_(commands), Command_(commands, window), Window_(window), What_(std::move(what)), Unit_(unit),
      Start_(TClock::now()) {}

TProgressRunner::~TProgressRunner() = default;

void TProgressRunner::NextStep(QString what, TUnit unit) {
  What_ = std::move(what);
  Unit_ = unit;
}

QString TProgressRunner::Text(std::uint64_t done, std::uint64_t total) const {
  const QString figures =
      Unit_ == Bytes   ? tr("%1 of %2").arg(Translated(BytesText(done)), Translated(BytesText(total)))
      : Unit_ == Lines ? tr("%1 of %2 lines").arg(QString::fromStdString(FormatCount(done)), QString::fromStdString(FormatCount(total)))
                       : tr("%1 of %2 markers").arg(QString::fromStdString(FormatCount(done)), QString::fromStdString(FormatCount(total)));
  return What_ + QLatin1Char('\n') + figures;
}

void TProgressRunner::Step(std::uint64_t done, std::uint64_t total) {
  if (Cancelled_ || Commands_.CancelRequested()) throw ECancelled();
  const TCommandGuard::TProgressSettings& settings = Commands_.ProgressSettings();
  const TClock::time_point now = TClock::now();
  // Until the dialog is due the step runs undisturbed, the user's input waiting: handling the
  // events (repaints) in the middle of a short File made it a quarter slower.
  if (!Dialog_ && now - Start_ < settings.ShowAfter) return;
  // The end is always a slice: a Cancel pressed during the last block still counts.
  if (Dialog_ && now - LastEvents_ < settings.Slice && done < total) return;
  LastEvents_ = now;
  const int value = total == 0 ? Steps : static_cast<int>(static_cast<double>(done) / static_cast<double>(total) * Steps);
  if (!Dialog_) {
    Dialog_ = std::make_unique<QProgressDialog>(Text(done, total), tr("Cancel"), 0,
                                                Steps, Window_);
    Dialog_->setWindowTitle(QGuiApplication::applicationDisplayName());
    // Not modal: the guard holds off the windows' input, and a close of the window reaches it.
    Dialog_->setWindowModality(Qt::NonModal);
    Dialog_->setAutoReset(false);
    Dialog_->setAutoClose(false);
    Dialog_->setMinimumDuration(0);
    connect(Dialog_.get(), &QProgressDialog::canceled, this, [this] { Cancelled_ = true; });
    Dialog_->setValue(value);
    Dialog_->show();
  } else {
    Dialog_->setLabelText(Text(done, total));
    Dialog_->setValue(value);
  }
  QCoreApplication::processEvents();
  if (settings.StepObserver) settings.StepObserver(done, total);
  if (Cancelled_ || Commands_.CancelRequested()) throw ECancelled();
}

}  // namespace kurlo
