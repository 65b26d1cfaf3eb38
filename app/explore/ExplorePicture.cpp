// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/ExplorePicture.h"

#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QSpinBox>
#include <QSvgGenerator>

#include "app/shared/OutputGuard.h"
#include "app/explore/ExplorePlot.h"
#include "platform/gui/CheckedFile.h"
#include "platform/gui/SaveDialog.h"
#include "platform/runtime/CheckedWrite.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

constexpr int MaxSide = 20000;  // pixels; a larger picture is no use and may not fit the memory

[[noreturn]] void Fail(const QString& path, const QString& reason, int error = 0) {
  throw EInOutError(QCoreApplication::translate("kurlo::TExplorePicture", "Cannot save the picture to \"%1\": %2")
                        .arg(path, reason)
                        .toStdString(),
                    error);
}

bool Draw(TExplorePlot& plot, QPaintDevice& device, QSize size, bool vector) {
  QCPPainter painter(&device);
  if (!painter.isActive()) return false;
  if (vector) {
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
  }
  plot.toPainter(&painter, size.width(), size.height());
  return painter.end();
}

bool WriteSvg(TExplorePlot& plot, QSize size, QIODevice& out) {
  QSvgGenerator svg;
  svg.setOutputDevice(&out);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setResolution(96);
  svg.setTitle(QCoreApplication::translate("kurlo::TExplorePicture", "Light curve"));
  return Draw(plot, svg, size, true);
}

bool WritePdf(TExplorePlot& plot, QSize size, QIODevice& out) {
  QPdfWriter pdf(&out);
  pdf.setResolution(72);  // a pixel of the view is a point of the page
  pdf.setPageSize(QPageSize(QSizeF(size), QPageSize::Point, QString(), QPageSize::ExactMatch));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  pdf.setCreator(QStringLiteral("kurlo"));
  return Draw(plot, pdf, size, true);  // the painter's end writes the document out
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
  bool drawn = false;
  try {
    TCheckedFile file(path);
    drawn = suffix == QLatin1String("png")   ? ExploreImage(plot, size).save(&file, "PNG", 80)  // zlib's fast level
            : suffix == QLatin1String("svg") ? WriteSvg(plot, size, file)
                                             : WritePdf(plot, size, file);
    file.ThrowFailure();
    if (drawn) file.Commit();
  } catch (const EInOutError& error) {
    Fail(path, QString::fromLocal8Bit(SystemReason(error.ErrorCode)), error.ErrorCode);
  }
  if (!drawn) Fail(path, QCoreApplication::translate("kurlo::TExplorePicture", "the picture could not be drawn"));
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
