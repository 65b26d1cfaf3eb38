// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/kurlo.h"

#include <cstddef>
#include <optional>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QScopeGuard>
#include <QString>
#include <QTimer>

#include "app/shared/FileDrop.h"
#include "app/PictureCommands.h"
#include "app/PlotPointer.h"
#include "app/explore/ExploreWindow.h"
#include "data/LoadLines.h"
#include "platform/gui/Application.h"
#include "platform/gui/NativePath.h"
#include "platform/gui/ProgressRunner.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/FloatToText.h"
#include "plot/PlotFile.h"
#include "ui_kurlo.h"

namespace kurlo {

namespace {

// The columns of an observation line, separated by ideographic spaces (U+3000).
const QString ColumnHeading = QStringLiteral(u"変光星名\u3000日時\u3000等級\u3000フィルター\u3000観測者");

}  // namespace

TForm3::TForm3(TLineStore& lineStore, TCommandGuard& commands, QWidget* parent)
    : TForm(parent), LineStore_(lineStore), Commands_(commands) {
  Commands_.Watch(this);
  Ui::Form3 layout;
  layout.setupUi(this);
  Label1 = layout.Label1;
  Button1 = layout.Button1;
  Memo1 = layout.Memo1;
  OpenDialog1 = layout.OpenDialog1;
  Memo2 = layout.Memo2;
  Image1 = layout.Image1;
  Button2 = layout.Button2;
  Label2 = layout.Label2;
  Label3 = layout.Label3;
  Button3 = layout.Button3;
  LayoutApplied();
  BindClick(Button1, [this] { Button1Click(); });
  BindClick(Button2, [this] { Button2Click(); });
  BindClick(Button3, [this] { Button3Click(); });
  BindShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), Button1);
  BindShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), Button3);

  SaveDialog1 = new TSaveDialog(this, tr("PNG image (*.png)"), QStringLiteral("png"));
  PlotPointer_ = new TPlotPointer(*Image1, LineStore_, [this](std::size_t line) { ShowStoredLine(line); });
  PictureCommands_ = new TPictureCommands(*this, *Image1, *Label2, *Label3, *SaveDialog1,
                                          [this] { return OpenDialog1->FileName(); });
  auto* explore = new QAction(tr("Explore…"), this);
  explore->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  explore->setShortcutContext(Qt::WindowShortcut);
  addAction(explore);
  connect(explore, &QAction::triggered, this, [this] { Application().Invoke([this] { ShowExplore(); }, this); });
  PictureCommands_->AddMenuAction(explore);
  // A dropped list loads as File loads it, with File's messages.
  new TFileDrop(*this, [this](const QString& path) {
    Application().Invoke([this, &path] { OpenFile(path); }, this, TMessageLanguage::Source);
  });
}

// Each step changes the window before the next one may fail, so a failure leaves exactly the
// changes of the steps before it (the application object then shows its message).
void TForm3::Button1Click() {
  if (Commands_.Running()) return;  // a command runs, of this window or another: none starts inside it
  // Cleared before the dialog opens: a cancelled dialog leaves the plot area empty too.
  Image1->PictureClear();
  if (!OpenDialog1->Execute()) return;
  const auto explore = qScopeGuard([this] { RefreshExplore(); });
  LoadChosenFile();
}

void TForm3::OpenFile(const QString& path) {
  if (Commands_.Running()) return;
  Image1->PictureClear();
  OpenDialog1->SetFileName(path);
  const auto explore = qScopeGuard([this] { RefreshExplore(); });
  LoadChosenFile();
}

void TForm3::LoadChosenFile() {
  // The long steps show their progress and may be cancelled. Cancelled in the read, the store
  // is as it was; cancelled later, it holds the file, as after a bad line, and the plot area is
  // cleared again.
  const QString name = QFileInfo(OpenDialog1->FileName()).fileName();
  std::optional<TProgressRunner> progress;
  bool stored = false;    // the store holds the file
  bool decoding = false;  // a failure now is the block's bad line
  TPlotFileSteps steps;
  // Only once the file is open: a file that cannot be opened leaves the heading, the listing and
  // the path as they were. From here on they show the new file, whatever fails in the read.
  steps.Reading = [&]() -> TProgress* {
    Memo1->setPlainText(ColumnHeading);
    Memo2->clear();
    Label1->SetCaption(OpenDialog1->FileName());
    return &progress.emplace(Commands_, this, tr("Reading %1").arg(name), TProgressRunner::Bytes);
  };
  // The store holds the new file: a failure from here on leaves it there for Data, and one in
  // the decoding is the block's bad line, which Data then selects.
  steps.Decoding = [&](const TDataBlock&) -> TProgress* {
    stored = decoding = true;
    BadLine_ = 0;  // the store now holds a new file
    progress->NextStep(tr("Decoding %1").arg(name), TProgressRunner::Lines);
    return &*progress;
  };
  // A failure of the scale (a magnitude too large to round) names no line.
  steps.Decoded = [&](const TObservationList&) { decoding = false; };
  // Between the frame and the grid: the labels show the new range even when the first marker
  // cannot be placed (first and last observation at the same time), which ends the drawing.
  steps.Drawing = [&](const TPlotScale& scale) -> TProgress* {
    Label2->SetCaption(QString::fromStdU16String(scale.MagMinText));
    Label3->SetCaption(QString::fromStdU16String(scale.MagMaxText));
    progress->NextStep(tr("Drawing %1").arg(name), TProgressRunner::Markers);
    return &*progress;
  };
  steps.KeepCentres = true;
  try {
    TPlottedFile plotted = PlotFile(LineStore_, NativePath(OpenDialog1->FileName()).toStdString(),
                                    LocaleDecimalSeparator(), [this]() -> TCanvas& { return Image1->Canvas(); }, steps);
    PlotPointer_->SetMarkers(std::move(plotted.Centres), std::move(plotted.Observations));
  } catch (const ECancelled&) {
    if (stored) Image1->PictureClear();  // no half-drawn curve
    throw;
  } catch (const Exception& error) {
    if (decoding) BadLine_ = error.Line();
    throw;
  }
}

// Every stored line, one each, in one go: a million lines cost one text, not a million appends.
void TForm3::Button2Click() {
  if (Commands_.Running()) return;
  // Cancelled, the listing leaves Memo2 as it was.
  TProgressRunner progress(Commands_, this, tr("Listing the lines"), TProgressRunner::Lines);
  Memo2->SetLines(static_cast<std::size_t>(LineStore_.LastIndex + 1), StoredLines(), &progress);
  if (BadLine_ > 0) Memo2->SelectLine(static_cast<std::size_t>(BadLine_ - 1), StoredLines());
}

void TForm3::ShowStoredLine(std::size_t index) {
  if (Commands_.Running()) return;
  if (Memo2->LinesHeld() != static_cast<std::size_t>(LineStore_.LastIndex + 1)) Button2Click();
  Memo2->SelectLine(index, StoredLines());
}

TMemo::TLineSource TForm3::StoredLines() const {
  return [&lines = LineStore_.Lines](std::size_t i) { return lines[i]; };
}

// Once the command has ended, whether it failed or not: the store may hold another list.
void TForm3::RefreshExplore() {
  if (Explore_)
    QTimer::singleShot(0, Explore_, [explore = Explore_] { Application().Invoke([explore] { explore->Refresh(); }, explore); });
}

TExploreWindow* TForm3::ShowExplore() {
  if (!Explore_) {
    TExploreHost host;
    host.ListPath = [this] { return LineStore_.Loads > 0 ? OpenDialog1->FileName() : QString(); };
    host.OpenList = [this](const QString& path) {
      Application().Invoke([this, &path] { OpenFile(path); }, this, TMessageLanguage::Source);
    };
    host.ShowLine = [this](std::size_t line) { ShowStoredLine(line); };
    Explore_ = new TExploreWindow(LineStore_, Commands_, std::move(host), this);
    Explore_->setWindowFlag(Qt::Window);
    Explore_->setAttribute(Qt::WA_QuitOnClose, false);  // the program ends with the main window
    // The window's own look, not the main window's design font and colour.
    Explore_->setFont(QApplication::font());
    Explore_->setPalette(QApplication::palette());
  }
  Explore_->show();
  Explore_->raise();
  Explore_->activateWindow();
  Explore_->Refresh();
  return Explore_;
}

void TForm3::Button3Click() { close(); }

}  // namespace kurlo
