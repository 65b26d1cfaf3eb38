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

#include "app/shared/OutputGuard.h"
#include "app/explore/ExplorePlot.h"
#include "app/explore/ExploreSvg.h"
#include "app/explore/MarkerLayer.h"
#include "platform/gui/CheckedFile.h"
#include "platform/gui/PngFile.h"
#include "platform/gui/SaveDialog.h"
#include "platform/runtime/CheckedWrite.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/MemoryBudget.h"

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

bool WritePdf(TExplorePlot& plot, QSize size, QIODevice& out) {
  QPdfWriter pdf(&out);
  // A pixel of the picture is a pixel at 96 per inch, as in the PNG and the SVG: the page is the
  // picture's size, and its texts take the same share of it.
  pdf.setResolution(96);
  pdf.setPageSize(QPageSize(QSizeF(size) * 72.0 / 96.0, QPageSize::Point, QString(), QPageSize::ExactMatch));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  pdf.setCreator(QStringLiteral("kurlo"));
  return Draw(plot, pdf, size, true);  // the painter's end writes the document out
}

// The labels put on the plot for one picture and taken off again: the title in a row above the
// axis rect, the stamp in a row below it, the legend (one empty graph per band, which draws no
// point) inside it. Texts are on the legend's layer, over the plot and never clipped to it.
class TDecoration {
public:
  TDecoration(TExplorePlot& plot, const TPictureLabels& labels) : Plot_(plot) {
    const QString layer = QStringLiteral("legend");
    if (!labels.Title.isEmpty()) {
      QFont font = plot.xAxis->labelFont();
      font.setPointSizeF(font.pointSizeF() * 1.25);
      font.setBold(true);
      Plot_.plotLayout()->insertRow(0);
      Title_ = new QCPTextElement(&Plot_, labels.Title, font);
      Title_->setLayer(layer);
      Plot_.plotLayout()->addElement(0, 0, Title_);
    }
    if (!labels.Stamp.isEmpty()) {
      QFont font = plot.xAxis->tickLabelFont();
      font.setPointSizeF(font.pointSizeF() * 0.9);
      Stamp_ = new QCPTextElement(&Plot_, labels.Stamp, font);
      Stamp_->setLayer(layer);
      Stamp_->setTextFlags(Qt::AlignRight | Qt::AlignVCenter);
      Stamp_->setTextColor(QColor(0x50, 0x50, 0x50));
      Plot_.plotLayout()->addElement(Plot_.plotLayout()->rowCount(), 0, Stamp_);
    }
    if (!labels.Legend.empty()) {
      Plot_.legend->clearItems();
      for (const TLegendEntry& entry : labels.Legend) {
        QCPGraph* graph = Plot_.addGraph();
        graph->setName(entry.Name);
        graph->setLineStyle(QCPGraph::lsNone);
        graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, QColor::fromRgb(entry.Colour), 8));
        graph->setPen(QPen(QColor::fromRgb(entry.Colour)));
        graph->addToLegend();  // once, whether or not the plot adds new graphs to it itself
        Graphs_.push_back(graph);
      }
      Plot_.legend->setVisible(true);
    }
  }
  ~TDecoration() {
    for (QCPGraph* graph : Graphs_) Plot_.removeGraph(graph);
    if (!Graphs_.empty()) {
      Plot_.legend->clearItems();
      Plot_.legend->setVisible(false);
    }
    for (QCPTextElement* text : {Title_, Stamp_})
      if (text) Plot_.plotLayout()->remove(text);
    Plot_.plotLayout()->simplify();
  }
  TDecoration(const TDecoration&) = delete;
  TDecoration& operator=(const TDecoration&) = delete;

private:
  TExplorePlot& Plot_;
  QCPTextElement* Title_ = nullptr;
  QCPTextElement* Stamp_ = nullptr;
  std::vector<QCPGraph*> Graphs_;
};

}  // namespace

bool IsExplorePictureName(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  return suffix == QLatin1String("png") || suffix == QLatin1String("svg") || suffix == QLatin1String("pdf");
}

QImage ExploreImage(TExplorePlot& plot, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  Draw(plot, image, size, false);
  return std::move(image).convertToFormat(QImage::Format_RGB32);
}

void SaveExplorePicture(TExplorePlot& plot, const QString& path, QSize size, const QStringList& lists,
                        const TPictureLabels& labels) {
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
  // Qt's PDF writer keeps the page's drawing in memory until the end, some 420 bytes a marker.
  if (suffix == QLatin1String("pdf"))
    RequireMemory(std::uint64_t(plot.Markers().ShownCount()) * 420 + (std::uint64_t(64) << 20),
                  Translatable("kurlo::TExplorePicture", "A PDF picture of %1 observations")
                      .Arg(FormatCount(plot.Markers().ShownCount())));
  const TDecoration decoration(plot, labels);
  if (suffix == QLatin1String("png")) {
    // As File's pictures are written: with a palette where the colours allow, which encodes in
    // a fraction of the time, and as they fail.
    SavePng(ExploreImage(plot, size), path);
    return;
  }
  bool drawn = false;
  try {
    TCheckedFile file(path);
    drawn = suffix == QLatin1String("svg") ? WriteExploreSvg(plot, size, file) : WritePdf(plot, size, file);
    file.ThrowFailure();
    if (drawn) file.Commit();
  } catch (const EInOutError& error) {
    Fail(path, QString::fromLocal8Bit(SystemReason(error.ErrorCode)), error.ErrorCode);
  }
  if (!drawn) Fail(path, QCoreApplication::translate("kurlo::TExplorePicture", "the picture could not be drawn"));
}

TExplorePicture::TExplorePicture(QWidget& window, TExplorePlot& plot, std::function<QString()> listPath,
                                 std::function<TPictureLabels()> labels)
    : QObject(&window),
      Window_(window),
      Plot_(plot),
      ListPath_(std::move(listPath)),
      Labels_(std::move(labels)),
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
  SaveExplorePicture(Plot_, Dialog_->FileName(), *size, QStringList{ListPath_()}, Labels_ ? Labels_() : TPictureLabels());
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
