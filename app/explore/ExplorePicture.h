// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore view's picture, at any size: a PNG image, or a vector SVG or PDF drawing in which
// the axes and texts are vectors and text (fonts embedded in the PDF) and every marker a circle.
// The format is chosen by the file's extension. Written whole or not at all, through the checked write (platform/gui/CheckedFile.h).
//
// TExplorePicture holds the window's commands: Save picture as… (the save dialog, then the size,
// the window's by default) and Copy picture.
#pragma once

#include <functional>
#include <optional>

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include "app/explore/PictureLabels.h"

class QWidget;

namespace kurlo {

class TExplorePlot;
class TSaveDialog;

// The picture as a PNG image of this size.
QImage ExploreImage(TExplorePlot& plot, QSize size);
// Writes the picture to `path` (.png, .svg or .pdf), with the title above the plot, the legend
// in its top right corner and the stamp below it that `labels` gives (each only when given);
// throws EInOutError naming the path when it cannot be written, the extension is none of these,
// or the output guard refuses the path (one of `lists`, the lists read; a file that is not a
// picture of the format; not a regular file).
void SaveExplorePicture(TExplorePlot& plot, const QString& path, QSize size, const QStringList& lists = {},
                        const TPictureLabels& labels = {});
// True for the extensions SaveExplorePicture writes.
bool IsExplorePictureName(const QString& path);

class TExplorePicture : public QObject {
  Q_OBJECT

public:
  // Stands in for the size dialog (tests): receives the offered size, returns the chosen one or
  // nothing for Cancel.
  using TSizeScript = std::function<std::optional<QSize>(QSize offered)>;

  // `listPath` gives the list's path, whose name the dialog offers; `labels` the title and the
  // legend a saved picture carries.
  TExplorePicture(QWidget& window, TExplorePlot& plot, std::function<QString()> listPath,
                  std::function<TPictureLabels()> labels = {});

  void SavePicture();
  void CopyPicture();

  TSaveDialog& Dialog() const { return *Dialog_; }
  void SetSizeScript(TSizeScript script) { SizeScript_ = std::move(script); }

private:
  std::optional<QSize> AskSize(QSize offered);

  QWidget& Window_;
  TExplorePlot& Plot_;
  std::function<QString()> ListPath_;
  std::function<TPictureLabels()> Labels_;
  TSaveDialog* Dialog_;
  TSizeScript SizeScript_;
};

}  // namespace kurlo
