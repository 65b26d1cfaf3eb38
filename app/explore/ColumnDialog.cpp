// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/ColumnDialog.h"

#include <cmath>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/explore/ColumnSettings.h"
#include "data/CsvTableReader.h"
#include "data/IsoDateTime.h"
#include "data/TablePreview.h"
#include "platform/gui/NativePath.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

// The number of rows read for the preview table; the first of them also feeds the time-scale
// suggestion.
constexpr std::size_t PreviewRows = 8;

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// The column chosen in a box whose entries carry the column's name; nothing for "none".
std::optional<std::string> Chosen(const QComboBox* box) {
  // Both index -1 (no choice) and the "none" entry, which carries no data, give nothing.
  const QVariant name = box->currentData();
  if (box->currentIndex() < 0 || !name.isValid()) return std::nullopt;
  return name.toString().toStdString();
}

// Selects the named column; without one, or for a name the box lacks, "none" where the box has
// it, else nothing.
void Select(QComboBox* box, const std::optional<std::string>& name) {
  const int found = name ? box->findData(Text(*name)) : -1;
  // A box has a "none" entry when its first item carries no data, as columnBox(true) adds it.
  const bool hasNone = box->count() > 0 && !box->itemData(0).isValid();
  box->setCurrentIndex(found >= 0 ? found : hasNone ? 0 : -1);
}

// The scale a time column's name or its first value shows: HJD… and BJD… by the name, an ISO
// date and time by a first value that is one and no number.
TChoiceTimeScale SuggestedScale(const QString& name, const QString& firstValue) {
  // The name's prefix decides first, in either case. For example, a column named "hjd_mid" gives
  // HJD whatever its values.
  if (name.startsWith(QLatin1String("HJD"), Qt::CaseInsensitive)) return TChoiceTimeScale::Hjd;
  if (name.startsWith(QLatin1String("BJD"), Qt::CaseInsensitive)) return TChoiceTimeScale::Bjd;
  bool number = false;
  // A first value that reads as a number is taken as JD. Only text that is not a number and that
  // IsoDateTimeToJd accepts counts as ISO; an empty first value gives JD.
  firstValue.trimmed().toDouble(&number);
  double jd = 0;
  if (!number && IsoDateTimeToJd(firstValue.trimmed().toStdU16String(), jd)) return TChoiceTimeScale::Iso;
  return TChoiceTimeScale::Jd;
}

// The argument as a POSIX shell takes it: in single quotes unless it holds only safe characters.
QString ShellWord(const QString& word) {
  // A word made only of these characters passes unquoted. Any other is wrapped in single quotes,
  // with each quote inside written as '\'' (close, escaped quote, reopen). For example, a'b
  // becomes 'a'\''b'.
  static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_.,=:+/@%-]+$"));
  if (safe.match(word).hasMatch()) return word;
  QString quoted = word;
  quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
  return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

}  // namespace

TColumnDialog::TColumnDialog(const QString& path, const std::vector<std::string>& header, QWidget* parent)
    : QDialog(parent), Header_(header) {
  setWindowTitle(tr("Columns of %1").arg(QFileInfo(path).fileName()));
  try {
    // If the preview cannot be read, Rows_ stays empty, and the table and the time-scale
    // suggestion go without values.
    Rows_ = ReadTablePreview(NativePath(path).toStdString(), PreviewRows).Rows;
  } catch (const Exception&) {
    // The preview only helps: the choice can be made without it.
  }
  // Optional boxes start on a "none" entry without data; required ones start with no choice and a
  // placeholder. Unnamed columns are left out, since each entry is known by its name.
  const auto columnBox = [this](bool optional) {
    auto* box = new QComboBox(this);
    if (optional) box->addItem(tr("none"));
    for (const std::string& name : Header_)
      if (!name.empty()) box->addItem(Text(name), Text(name));
    box->setPlaceholderText(tr("choose a column"));
    box->setCurrentIndex(optional ? 0 : -1);
    return box;
  };
  Time_ = columnBox(false);
  Scale_ = new QComboBox(this);
  Scale_->addItem(tr("JD (UTC)"), static_cast<int>(TChoiceTimeScale::Jd));
  Scale_->addItem(tr("HJD (UTC)"), static_cast<int>(TChoiceTimeScale::Hjd));
  Scale_->addItem(tr("BJD (TDB)"), static_cast<int>(TChoiceTimeScale::Bjd));
  Scale_->addItem(tr("ISO date and time (UTC)"), static_cast<int>(TChoiceTimeScale::Iso));
  Magnitude_ = columnBox(false);
  Error_ = columnBox(true);
  Band_ = new QComboBox(this);
  // Being editable, the box takes a typed band for every row instead of a column. NoInsert keeps
  // typed text out of the list.
  Band_->setEditable(true);
  Band_->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& name : Header_)
    if (!name.empty()) Band_->addItem(Text(name), Text(name));
  Band_->setCurrentIndex(-1);
  Band_->lineEdit()->setPlaceholderText(tr("none, or the band of every row (V, Vis.)"));
  Observer_ = columnBox(true);
  Star_ = columnBox(true);

  // Cells past the header's width are skipped, so a row longer than the header does not widen the
  // table.
  Preview_ = new QTableWidget(static_cast<int>(Rows_.size()), static_cast<int>(Header_.size()), this);
  QStringList labels;
  for (const std::string& name : Header_) labels << Text(name);
  Preview_->setHorizontalHeaderLabels(labels);
  for (std::size_t r = 0; r < Rows_.size(); ++r)
    for (std::size_t c = 0; c < Rows_[r].size() && c < Header_.size(); ++c)
      Preview_->setItem(static_cast<int>(r), static_cast<int>(c), new QTableWidgetItem(Text(Rows_[r][c])));
  Preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Preview_->verticalHeader()->hide();
  Preview_->resizeColumnsToContents();

  CommandLine_ = new QLabel(this);
  CommandLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  CommandLine_->setWordWrap(true);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  Ok_ = buttons->button(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &TColumnDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TColumnDialog::reject);

  auto* form = new QFormLayout;
  form->addRow(tr("Time:"), Time_);
  form->addRow(tr("Time scale:"), Scale_);
  form->addRow(tr("Magnitude:"), Magnitude_);
  form->addRow(tr("Error:"), Error_);
  form->addRow(tr("Band:"), Band_);
  form->addRow(tr("Observer:"), Observer_);
  form->addRow(tr("Star:"), Star_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(new QLabel(tr("The first rows:"), this));
  layout->addWidget(Preview_, 1);
  layout->addWidget(CommandLine_);
  layout->addWidget(buttons);
  setMinimumWidth(560);

  // Columns remembered for this header take precedence over the usual choice derived from it.
  const std::optional<TColumnChoice> remembered = RememberedColumns(Header_);
  Show(remembered ? *remembered : TCsvTableReader::UsualChoice(Header_));
  // The signals are connected only after Show has filled the boxes; Update then runs once at the
  // end.
  connect(Time_, &QComboBox::currentIndexChanged, this, [this] { TimeChosen(); });
  for (QComboBox* box : {Time_, Scale_, Magnitude_, Error_, Observer_, Star_})
    connect(box, &QComboBox::currentIndexChanged, this, [this] { Update(); });
  connect(Band_, &QComboBox::currentTextChanged, this, [this] { Update(); });
  Update();
}

void TColumnDialog::Show(const TColumnChoice& choice) {
  Select(Time_, choice.Time);
  // TimeChosen runs before the remembered scale is applied, so a remembered scale overrides the
  // suggestion. When the choice has no scale, the suggestion stays.
  TimeChosen();
  if (choice.TimeScale) Scale_->setCurrentIndex(Scale_->findData(static_cast<int>(*choice.TimeScale)));
  Select(Magnitude_, choice.Magnitude);
  Select(Error_, choice.Error);
  // A band that is one of the columns is selected; otherwise its name is shown as typed text, and
  // with no band the text is cleared.
  Band_->setCurrentIndex(choice.Band ? Band_->findData(Text(*choice.Band)) : -1);
  if (choice.Band && Band_->currentIndex() < 0) Band_->setEditText(Text(*choice.Band));
  if (!choice.Band) Band_->setEditText(QString());
  Select(Observer_, choice.Observer);
  Select(Star_, choice.Star);
}

void TColumnDialog::TimeChosen() {
  // With no time column chosen, the scale is left as it is.
  if (Time_->currentIndex() < 0) return;
  const QString name = Time_->currentData().toString();
  QString first;
  // Takes the first preview row's value in the time column; with no preview, the column's name
  // alone decides.
  for (std::size_t c = 0; c < Header_.size(); ++c)
    if (Text(Header_[c]) == name && !Rows_.empty() && c < Rows_[0].size()) {
      first = Text(Rows_[0][c]);
      break;
    }
  Scale_->setCurrentIndex(Scale_->findData(static_cast<int>(SuggestedScale(name, first))));
}

TColumnChoice TColumnDialog::Choice() const {
  TColumnChoice choice;
  choice.Time = Chosen(Time_);
  choice.TimeScale = static_cast<TChoiceTimeScale>(Scale_->currentData().toInt());
  choice.Magnitude = Chosen(Magnitude_);
  choice.Error = Chosen(Error_);
  // Typed band text is trimmed, and a blank one means no band.
  const QString band = Band_->currentText().trimmed();
  if (!band.isEmpty()) choice.Band = band.toStdString();
  choice.Observer = Chosen(Observer_);
  choice.Star = Chosen(Star_);
  return choice;
}

QString TColumnDialog::CommandLineText() const { return CommandLine_->text(); }

void TColumnDialog::Update() {
  // Ok is enabled only when both the time and the magnitude columns are chosen.
  const bool ready = Time_->currentIndex() >= 0 && Magnitude_->currentIndex() >= 0;
  Ok_->setEnabled(ready);
  CommandLine_->setText(ready ? tr("On the command line: --columns %1").arg(ShellWord(Text(ColumnChoiceText(Choice()))))
                              : tr("Choose the time and the magnitude columns."));
}

void TColumnDialog::accept() {
  // accept can be reached without the button, so Ok's state is checked here as well.
  if (!Ok_->isEnabled()) return;
  // The choice is remembered under this header before the dialog closes.
  RememberColumns(Header_, Choice());
  QDialog::accept();
}

std::unique_ptr<TColumnDialog> MakeColumnDialog(QWidget* parent, const QString& path,
                                                const std::vector<std::string>& header) {
  return std::make_unique<TColumnDialog>(path, header, parent);
}

std::optional<TColumnChoice> AskColumns(QWidget* parent, const QString& path, const std::vector<std::string>& header) {
  const std::unique_ptr<TColumnDialog> dialog = MakeColumnDialog(parent, path, header);
  // Cancel or close gives nothing. The dialog is deleted on return either way, after Choice has
  // been read.
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  return dialog->Choice();
}

}  // namespace kurlo
