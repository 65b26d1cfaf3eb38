// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PictureCommands.h"

#include <utility>

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPalette>

#include "app/shared/PlotPicture.h"
#include "platform/gui/Application.h"
#include "platform/gui/PngFile.h"

namespace kurlo {

TPictureCommands::TPictureCommands(QWidget& window, TImage& image, TLabel& topLabel, TLabel& bottomLabel,
                                   TSaveDialog& dialog, std::function<QString()> listPath)
    : QObject(&window),
      Window_(window),
      Image_(image),
      TopLabel_(topLabel),
      BottomLabel_(bottomLabel),
      Dialog_(dialog),
      ListPath_(std::move(listPath)),
      SaveAction_(new QAction(tr("Save picture as…"), this)),
      CopyAction_(new QAction(tr("Copy picture"), this)) {
  SaveAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  SaveAction_->setShortcutContext(Qt::WindowShortcut);
  window.addAction(SaveAction_);
  // Only on the plot: in the memos Ctrl+C copies their text.
  CopyAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  CopyAction_->setShortcutContext(Qt::WidgetShortcut);
  image.addAction(CopyAction_);
  connect(SaveAction_, &QAction::triggered, this, [this] { Application().Invoke([this] { SavePicture(); }, &Window_); });
  connect(CopyAction_, &QAction::triggered, this, [this] { Application().Invoke([this] { CopyPicture(); }, &Window_); });

  auto enable = [this] {
    SaveAction_->setEnabled(!Image_.PictureEmpty());
    CopyAction_->setEnabled(!Image_.PictureEmpty());
  };
  enable();
  connect(&image, &TImage::PictureCleared, this, enable);
  connect(&image, &TImage::PictureCreated, this, enable);

  // A click on the plot gives it the focus (for Ctrl+C); Tab passes it by, as before.
  image.setFocusPolicy(Qt::ClickFocus);
  image.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&image, &QWidget::customContextMenuRequested, this, &TPictureCommands::ShowMenu);
}

QImage TPictureCommands::Picture() const {
  const TRasterCanvas* bitmap = Image_.Bitmap();
  if (!bitmap) return QImage();
  return PlotPicture(*bitmap, TopLabel_.Caption(), BottomLabel_.Caption(),
                     {Image_.pos(), TopLabel_.pos(), BottomLabel_.pos()}, TopLabel_.font(),
                     Window_.palette().color(QPalette::Window));
}

void TPictureCommands::SavePicture() {
  const QImage picture = Picture();
  if (picture.isNull()) return;
  if (!Dialog_.Execute(OfferedPath())) return;
  SavePng(picture, Dialog_.FileName());
}

void TPictureCommands::CopyPicture() {
  const QImage picture = Picture();
  if (!picture.isNull()) QGuiApplication::clipboard()->setImage(picture);
}

// The list's name with .png, in the folder of the last saved picture or else the list's.
QString TPictureCommands::OfferedPath() const {
  const QFileInfo list(ListPath_());
  const QString folder = Dialog_.FileName().isEmpty() ? list.absolutePath() : QFileInfo(Dialog_.FileName()).absolutePath();
  const QString name = list.completeBaseName().isEmpty() ? QStringLiteral("light-curve") : list.completeBaseName();
  return folder + QLatin1Char('/') + name + QStringLiteral(".png");
}

void TPictureCommands::ShowMenu(QPoint at) {
  QMenu menu(&Image_);
  menu.addAction(SaveAction_);
  menu.addAction(CopyAction_);
  if (!MenuActions_.empty()) menu.addSeparator();
  for (QAction* action : MenuActions_) menu.addAction(action);
  menu.exec(Image_.mapToGlobal(at));
}

}  // namespace kurlo
