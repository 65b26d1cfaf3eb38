#include "app/kurlo.h"

#include <cstddef>

#include <QFile>
#include <QFileInfo>
#include <QString>

#include "data/DecodeBlock.h"
#include "data/LoadLines.h"
#include "platform/gui/ProgressRunner.h"
#include "platform/runtime/FloatToText.h"
#include "platform/runtime/TextFile.h"
#include "plot/PlotScale.h"
#include "plot/RenderLightCurve.h"
#include "ui_kurlo.h"

namespace kurlo {

namespace {

// The columns of an observation line, separated by ideographic spaces (U+3000).
const QString ColumnHeading = QStringLiteral(u"変光星名\u3000日時\u3000等級\u3000フィルター\u3000観測者");

}  // namespace

TForm3::TForm3(TLineStore& lineStore, QWidget* parent) : TForm(parent), LineStore_(lineStore) {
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
}

// Each step changes the window before the next one may fail, so a failure leaves exactly the
// changes of the steps before it (the application object then shows its message).
void TForm3::Button1Click() {
  if (TProgressRunner::Running()) return;  // a load or a listing runs: none starts inside it
  Image1->PictureClear();                                                        // 1
  if (!OpenDialog1->Execute()) return;                                           // 2
  LoadChosenFile();
}

void TForm3::OpenFile(const QString& path) {
  if (TProgressRunner::Running()) return;
  Image1->PictureClear();
  OpenDialog1->SetFileName(path);
  LoadChosenFile();
}

void TForm3::LoadChosenFile() {
  TTextFile file(QFile::encodeName(OpenDialog1->FileName()).toStdString());     // 3
  Memo1->setPlainText(ColumnHeading);                                            // 4
  Memo2->clear();                                                                // 5
  Label1->SetCaption(OpenDialog1->FileName());                                   // 6
  TDataBlock block;                                                              // 7
  {
    // A long read shows its progress and may be cancelled; the store is then as it was.
    TProgressRunner progress(this, tr("Reading %1").arg(QFileInfo(OpenDialog1->FileName()).fileName()),
                             TProgressRunner::Bytes);
    block = LoadLines(LineStore_, file, &progress);
  }
  const TObservationList observations = DecodeBlock(LineStore_, block);          // 8
  TPlotScale scale = ComputeScale(observations, LocaleDecimalSeparator());       // 9
  RenderFrame(Image1->Canvas());                                                 // 10
  Label2->SetCaption(QString::fromStdU16String(scale.MagMinText));               // 11
  Label3->SetCaption(QString::fromStdU16String(scale.MagMaxText));
  RenderGridAndMarkers(Image1->Canvas(), observations, scale);                   // 12
}

// Every stored line, one each, in one go: a million lines cost one text, not a million appends.
void TForm3::Button2Click() {
  if (TProgressRunner::Running()) return;
  const TLineList& lines = LineStore_.Lines;
  TProgressRunner progress(this, tr("Listing the lines"), TProgressRunner::Lines);  // cancelled: Memo2 stays
  Memo2->SetLines(static_cast<std::size_t>(LineStore_.LastIndex + 1), [&lines](std::size_t i) { return lines[i]; },
                  &progress);
}

void TForm3::Button3Click() { close(); }

}  // namespace kurlo
