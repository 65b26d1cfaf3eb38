// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shared/FileDrop.h"

#include <utility>

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace kurlo {

namespace {

// The file is only read: the drop is a copy or a link, never a move (after a move the source
// of the drag would delete the file).
bool AcceptAsCopy(QDropEvent* drop) {
  for (Qt::DropAction action : {Qt::CopyAction, Qt::LinkAction})
    if (drop->possibleActions() & action) {
      drop->setDropAction(action);
      drop->accept();
      return true;
    }
  return false;
}

}  // namespace

TFileDrop::TFileDrop(QWidget& window, std::function<void(const QString&)> open)
    : TFileDrop(window, [open = std::move(open)](const QStringList& paths) { open(paths.front()); }) {}

TFileDrop::TFileDrop(QWidget& window, std::function<void(const QStringList&)> open)
    : QObject(&window), Window_(window), Open_(std::move(open)) {
  window.setAcceptDrops(true);
  window.installEventFilter(this);
  // Controls that take drops of their own (the memos' viewports) get them first.
  for (QWidget* child : window.findChildren<QWidget*>())
    if (child->acceptDrops()) child->installEventFilter(this);
}

QString TFileDrop::FirstLocalFile(const QMimeData* data) {
  if (!data || !data->hasUrls()) return QString();
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) return url.toLocalFile();
  return QString();
}

QStringList TFileDrop::LocalFiles(const QMimeData* data) {
  QStringList paths;
  if (!data || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  return paths;
}

bool TFileDrop::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDropEvent*>(event);
      return !FirstLocalFile(drag->mimeData()).isEmpty() && AcceptAsCopy(drag);
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QStringList paths = LocalFiles(drop->mimeData());
      if (paths.isEmpty() || !AcceptAsCopy(drop)) return false;
      QTimer::singleShot(0, &Window_, [this, paths] { Open_(paths); });
      return true;
    }
    default:
      return false;
  }
}

}  // namespace kurlo
