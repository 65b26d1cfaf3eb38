// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/NotShownPanel.h"

#include <QFileInfo>
#include <QHeaderView>

#include "platform/gui/TranslatedMessage.h"

namespace kurlo {

// Rows_ starts at 0, so the view shows no rows until the first Refill or Grew; Starts_ is copied
// now so that Grew has a value to compare with.
TNotShownModel::TNotShownModel(const TObservationSet& set, QObject* parent)
    : QAbstractTableModel(parent), Set_(set), Starts_(set.Starts()) {}

// A full reset: the view drops everything and reads the row count and Starts again.
void TNotShownModel::Refill() {
  beginResetModel();
  Rows_ = Set_.NotShown().size();
  Starts_ = Set_.Starts();
  endResetModel();
}

// Appends only the new rows when the set has just grown at its end: with Rows_ 5 and 8 lines now,
// rows 5 to 7 are inserted. If Starts changed or the count shrank, the earlier rows cannot be
// relied on, so the whole model is reset.
void TNotShownModel::Grew() {
  const std::size_t rows = Set_.NotShown().size();
  if (Set_.Starts() != Starts_ || rows < Rows_) {
    Refill();
    return;
  }
  if (rows == Rows_) return;
  beginInsertRows(QModelIndex(), static_cast<int>(Rows_), static_cast<int>(rows) - 1);
  Rows_ = rows;
  endInsertRows();
}

// A flat table: a valid parent has no children.
int TNotShownModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(Rows_); }

int TNotShownModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cColumns; }

QVariant TNotShownModel::data(const QModelIndex& index, int role) const {
  const auto row = static_cast<std::size_t>(index.row());
  // The row is checked against the set's current size as well as Rows_, since the set can change
  // before the model is told.
  if (!index.isValid() || row >= Rows_ || row >= Set_.NotShown().size()) return {};
  const TNotShown& line = Set_.NotShown()[row];
  if (index.column() == cLine) {
    if (role == Qt::DisplayRole) {
      // line.Line is 0-based, so 13 is shown as 14; with several lists the file name comes first,
      // as in "night-02.txt:14".
      if (Set_.ListCount() < 2) return QString::number(line.Line + 1);
      const QString path = QString::fromStdU16String(Set_.ListName(line.List));
      return QStringLiteral("%1:%2").arg(QFileInfo(path).fileName()).arg(line.Line + 1);
    }
    // The full path is offered as a tooltip only when a file name is shown.
    if (role == Qt::ToolTipRole && Set_.ListCount() > 1) return QString::fromStdU16String(Set_.ListName(line.List));
    if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
  }
  // The reason is translated only when the view asks for the cell.
  if (role == Qt::DisplayRole) return Translated(line.Reason());
  return {};
}

QVariant TNotShownModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return section == cLine ? tr("Line") : tr("Why it is not shown");
}

// Both the model and the click handler read from the same set.
TNotShownPanel::TNotShownPanel(const TObservationSet& set, QWidget* parent) : QTableView(parent), Set_(set) {
  Model_ = new TNotShownModel(set, this);
  setModel(Model_);
  verticalHeader()->hide();
  // Rows of one height: a growth does not measure the rows already there.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setStretchLastSection(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setWordWrap(false);
  // The row is checked against the set's size before it is used; both signals are emitted with the
  // 0-based line.
  connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
    const auto row = static_cast<std::size_t>(index.row());
    if (!index.isValid() || row >= Set_.NotShown().size()) return;
    emit LineClicked(Set_.NotShown()[row].Line);
    emit ListLineClicked(Set_.NotShown()[row].List, Set_.NotShown()[row].Line);
  });
}

}  // namespace kurlo
