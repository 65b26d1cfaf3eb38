// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/ExplorePicture.h"

#include <QBuffer>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSpinBox>
#include <QSvgGenerator>

#include "app/shared/OutputGuard.h"
#include "app/explore/ExplorePlot.h"
#include "platform/gui/SaveDialog.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

constexpr int MaxSide = 20000;  // pixels; a larger picture is no use and may not fit the memory

[[noreturn]] void Fail(const QString& path, const QString& reason) {
  throw EInOutError(QCoreApplication::translate("kurlo::TExplorePicture", "Cannot save the picture to \"%1\": %2")
                        .arg(path, reason)
                        .toStdString(),
                    0);  // errno would be stale here, after the file's and the texts' calls
}

void Draw(TExplorePlot& plot, QPaintDevice& device, QSize size, bool vector) {
  QCPPainter painter(&device);
  if (vector) {
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
  }
  plot.toPainter(&painter, size.width(), size.height());
  painter.end();
}

QByteArray SvgBytes(TExplorePlot& plot, QSize size) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setResolution(96);
  svg.setTitle(QCoreApplication::translate("kurlo::TExplorePicture", "Light curve"));
  Draw(plot, svg, size, true);
  return buffer.data();
}

QByteArray PdfBytes(TExplorePlot& plot, QSize size) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setResolution(72);  // a pixel of the view is a point of the page
    pdf.setPageSize(QPageSize(QSizeF(size), QPageSize::Point, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setCreator(QStringLiteral("kurlo"));
    Draw(plot, pdf, size, true);
  }
  return buffer.data();
}

QByteArray PngBytes(TExplorePlot& plot, QSize size) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  ExploreImage(plot, size).save(&buffer, "PNG", 80);  // zlib's fast level, as the File picture
  return buffer.data();
}

}  // namespace

bool IsExplorePictureName(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  return suffix == QLatin1String("png") || suffix == QLatin1String("svg") || suffix == QLatin1String("pdf");
}

QImage ExploreImage(TExplorePlot& plot, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  Draw(plot, image, size, false);
  return image.convertToFormat(QImage::Format_RGB32);
}

void SaveExplorePicture(TExplorePlot& plot, const QString& path, QSize size, const QStringList& lists) {
  if (size.width() < 1 || size.height() < 1 || size.width() > MaxSide || size.height() > MaxSide)
    Fail(path, QCoreApplication::translate("kurlo::TExplorePicture", "the size %1 × %2 is not between 1 and %3 pixels a side").arg(size.width()).arg(size.height()).arg(MaxSide));
  if (!IsExplorePictureName(path))
    Fail(path, QCoreApplication::translate("kurlo::TExplorePicture", "the name must end in .png, .svg or .pdf"));
  const QString suffix = QFileInfo(path).suffix().toLower();
  CheckOutput(path,
              suffix == QLatin1String("png")   ? TOutputFormat::Png
              : suffix == QLatin1String("svg") ? TOutputFormat::Svg
                                               : TOutputFormat::Pdf,
              lists);
  const QByteArray bytes = suffix == QLatin1String("png")   ? PngBytes(plot, size)
                           : suffix == QLatin1String("svg") ? SvgBytes(plot, size)
                                                            : PdfBytes(plot, size);
  if (bytes.isEmpty()) Fail(path, QCoreApplication::translate("kurlo::TExplorePicture", "the picture could not be drawn"));

  QSaveFile file(path);  // never falls back to writing the target directly
  if (!file.open(QIODevice::WriteOnly)) Fail(path, file.errorString());
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    Fail(path, reason);
  }
  if (!file.commit()) Fail(path, file.errorString());
}

TExplorePicture::TExplorePicture(QWidget& window, TExplorePlot& plot, std::function<QString()> listPath)
    : QObject(&window),
      Window_(window),
      Plot_(plot),
      ListPath_(std::move(listPath)),
      Dialog_(new TSaveDialog(&window, tr("PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)"),
                              QStringLiteral("png"))) {}

void TExplorePicture::SavePicture() {
  const QFileInfo list(ListPath_());
  const QString folder = Dialog_->FileName().isEmpty() ? list.absolutePath() : QFileInfo(Dialog_->FileName()).absolutePath();
  const QString name = list.completeBaseName().isEmpty() ? QStringLiteral("light-curve") : list.completeBaseName();
  const QString suffix = Dialog_->FileName().isEmpty() ? QStringLiteral("png") : QFileInfo(Dialog_->FileName()).suffix();
  if (!Dialog_->Execute(folder + QLatin1Char('/') + name + QLatin1Char('.') + suffix)) return;
  const std::optional<QSize> size = AskSize(Plot_.size());
  if (!size) return;
  SaveExplorePicture(Plot_, Dialog_->FileName(), *size, QStringList{ListPath_()});
}

void TExplorePicture::CopyPicture() { QGuiApplication::clipboard()->setImage(ExploreImage(Plot_, Plot_.size())); }

std::optional<QSize> TExplorePicture::AskSize(QSize offered) {
  if (SizeScript_) return SizeScript_(offered);
  QDialog dialog(&Window_);
  dialog.setWindowTitle(tr("Picture size"));
  auto* layout = new QFormLayout(&dialog);
  auto* width = new QSpinBox(&dialog);
  auto* height = new QSpinBox(&dialog);
  for (QSpinBox* side : {width, height}) {
    side->setRange(16, MaxSide);
    side->setSuffix(tr(" px"));
  }
  width->setValue(offered.width());
  height->setValue(offered.height());
  layout->addRow(tr("Width:"), width);
  layout->addRow(tr("Height:"), height);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  layout->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return QSize(width->value(), height->value());
}

}  // namespace kurlo
