// SPDX-License-Identifier: GPL-3.0-or-later
// Files dropped on the window: the first local file of a drop is opened (or all of them, for a
// window that opens several), wherever in the window it lands (the memos too, which would
// otherwise take a dropped file's name as text). Other drops (text, web addresses) go on as before.
#pragma once

#include <functional>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

class QMimeData;

namespace kurlo {

class TFileDrop : public QObject {
  Q_OBJECT

public:
  // `open` runs once the drop is over (not inside it, so the source of the drag is not kept
  // waiting), with the path of the first local file dropped.
  TFileDrop(QWidget& window, std::function<void(const QString&)> open);
  // The same with the paths of every local file (or folder) dropped, in the drop's order.
  TFileDrop(QWidget& window, std::function<void(const QStringList&)> open);

  // The path of the first local file named in the data; empty when there is none.
  static QString FirstLocalFile(const QMimeData* data);
  static QStringList LocalFiles(const QMimeData* data);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget& Window_;
  std::function<void(const QStringList&)> Open_;
};

}  // namespace kurlo
