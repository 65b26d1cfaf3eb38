#include "app/kurlo.h"

#include <cstddef>

#include <QFile>
#include <QString>

#include "data/DecodeBlock.h"
#include "data/LoadLines.h"
#include "platform/runtime/FloatToText.h"
#include "platform/runtime/TextFile.h"
#include "plot/PlotScale.h"
#include "plot/RenderLightCurve.h"

// The layout lives in this library's resources; a static library keeps them only when asked.
static const QString& LayoutResource() {
  Q_INIT_RESOURCE(kurlo);
  static const QString path = QStringLiteral(":/app/kurlo.ui");
  return path;
}

namespace kurlo {

namespace {

// The columns of an observation line, separated by ideographic spaces (U+3000).
const QString ColumnHeading = QStringLiteral(u"変光星名\u3000日時\u3000等級\u3000フィルター\u3000観測者");

}  // namespace

TForm3::TForm3(TLineStore& lineStore, QWidget* parent)
    : TForm(LayoutResource(), parent),
      Label1(Control<TLabel>("Label1")),
      Button1(Control<QPushButton>("Button1")),
      Memo1(Control<TMemo>("Memo1")),
      OpenDialog1(Control<TOpenDialog>("OpenDialog1")),
      Memo2(Control<TMemo>("Memo2")),
      Image1(Control<TImage>("Image1")),
      Button2(Control<QPushButton>("Button2")),
      Label2(Control<TLabel>("Label2")),
      Label3(Control<TLabel>("Label3")),
      Button3(Control<QPushButton>("Button3")),
      LineStore_(lineStore) {
  RegisterHandler(QStringLiteral("Button1Click"), [this] { Button1Click(); });
  RegisterHandler(QStringLiteral("Button2Click"), [this] { Button2Click(); });
  RegisterHandler(QStringLiteral("Button3Click"), [this] { Button3Click(); });
  ConnectHandlers();
}

// Each step changes the window before the next one may fail, so a failure leaves exactly the
// changes of the steps before it (the application object then shows its message).
void TForm3::Button1Click() {
  Image1->PictureClear();                                                        // 1
  if (!OpenDialog1->Execute()) return;                                           // 2
  TTextFile file(QFile::encodeName(OpenDialog1->FileName()).toStdString());     // 3
  Memo1->setPlainText(ColumnHeading);                                            // 4
  Memo2->clear();                                                                // 5
  Label1->SetCaption(OpenDialog1->FileName());                                   // 6
  const TDataBlock block = LoadLines(LineStore_, file);                          // 7
  const TObservationList observations = DecodeBlock(LineStore_, block);          // 8
  TPlotScale scale = ComputeScale(observations, LocaleDecimalSeparator());       // 9
  RenderFrame(Image1->Canvas());                                                 // 10
  Label2->SetCaption(QString::fromStdU16String(scale.MagMinText));               // 11
  Label3->SetCaption(QString::fromStdU16String(scale.MagMaxText));
  RenderGridAndMarkers(Image1->Canvas(), observations, scale);                   // 12
}

// Every stored line, one each, in one go: a million lines cost one text, not a million appends.
void TForm3::Button2Click() {
  const TLineList& lines = LineStore_.Lines;
  Memo2->SetLines(static_cast<std::size_t>(LineStore_.LastIndex + 1), [&lines](std::size_t i) { return lines[i]; });
}

void TForm3::Button3Click() { close(); }

}  // namespace kurlo
