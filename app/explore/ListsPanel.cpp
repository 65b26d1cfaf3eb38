// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/ListsPanel.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace kurlo {

TListsModel::TListsModel(const TObservationSet& set, std::function<TFileFormat(std::size_t)> format, QObject* parent)
    : QAbstractTableModel(parent), Set_(set), Format_(std::move(format)) {}

// Rebuilds every row from Set_ inside a model reset, so any view loses its selection and current
// index. The panel listens for that reset to disable Remove.
void TListsModel::Refill() {
  beginResetModel();
  Rows_.clear();
  Formats_.clear();
  for (std::size_t i = 0; i < Set_.ListCount(); ++i) {
    TListSummary summary = Set_.List(i);
    Rows_.push_back(std::move(summary));
    // Each row's format is asked of Format_ by the list's index in the set. When no function was
    // given, every row shows TFileFormat::List.
    Formats_.push_back(Format_ ? Format_(i) : TFileFormat::List);
  }
  // A set that holds no file yet (nothing opened) has no row.
  if (Rows_.size() == 1 && Rows_[0].Name.empty() && Rows_[0].LinesFed == 0 && Rows_[0].Observations == 0 &&
      Rows_[0].NotShown == 0) {
    // The formats are dropped together with the rows, so Formats_[row] stays valid in data() for
    // every row that remains.
    Rows_.clear();
    Formats_.clear();
  }
  endResetModel();
}

// When the number of lists has changed, the rows no longer match the set, and only a full reset is
// correct. Otherwise each summary is copied again in place, and this keeps the selection.
void TListsModel::Grew() {
  if (Rows_.size() != Set_.ListCount()) {
    Refill();
    return;
  }
  // The copy takes every field from the set again, Shown included, so a check box always ends up
  // showing the set's own state.
  for (std::size_t i = 0; i < Rows_.size(); ++i) Rows_[i] = Set_.List(i);
  // One dataChanged covers the whole table. With no rows, index(0, 0) would be invalid, hence the
  // guard.
  if (!Rows_.empty()) emit dataChanged(index(0, 0), index(static_cast<int>(Rows_.size()) - 1, cColumns - 1));
}

// A flat table: a valid parent means a child level, which has no rows.
int TListsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(Rows_.size()); }

int TListsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cColumns; }

QVariant TListsModel::data(const QModelIndex& index, int role) const {
  const auto row = static_cast<std::size_t>(index.row());
  if (!index.isValid() || row >= Rows_.size()) return {};
  const TListSummary& list = Rows_[row];
  // The name is a UTF-16 path. For example, "/data/v1.txt" is shown as "v1.txt", and the full path
  // appears as the tooltip.
  const QString path = QString::fromStdU16String(list.Name);
  switch (index.column()) {
    case cFile:
      if (role == Qt::DisplayRole) return QFileInfo(path).fileName();
      if (role == Qt::ToolTipRole) return path;
      if (role == Qt::CheckStateRole) return list.Shown ? Qt::Checked : Qt::Unchecked;
      return {};
    case cFormat:
      if (role == Qt::DisplayRole) return QString::fromUtf8(FileFormatName(Formats_[row]));
      return {};
    default:
      break;
  }
  // Only the three count columns reach this point, and they are right-aligned like numbers.
  if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case cNights: return QString::number(list.Nights);
    case cObservations: return QString::number(list.Observations);
    case cNotShown: return QString::number(list.NotShown);
    default: return {};
  }
}

// Only the File column's check state can be set. Any other role or column is refused, so the model
// stays read-only otherwise.
bool TListsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != cFile || role != Qt::CheckStateRole) return false;
  const auto row = static_cast<std::size_t>(index.row());
  if (row >= Rows_.size()) return false;
  const bool shown = value.value<Qt::CheckState>() == Qt::Checked;
  // Setting the same state again succeeds but emits nothing, so ShownChanged fires only for a real
  // toggle.
  if (shown == Rows_[row].Shown) return true;
  // Rows_ changes here so the box redraws at once. The set itself is changed only by whoever
  // handles ShownChanged, and a later Grew or Refill reads Shown back from it.
  Rows_[row].Shown = shown;
  emit dataChanged(index, index, {Qt::CheckStateRole});
  emit ShownChanged(row, shown);
  return true;
}

Qt::ItemFlags TListsModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  // Only the File column gets a check box.
  if (index.isValid() && index.column() == cFile) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

QVariant TListsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case cFile: return tr("File");
    case cNights: return tr("Nights");
    case cObservations: return tr("Observations");
    case cNotShown: return tr("Not shown");
    case cFormat: return tr("Format");
    default: return {};
  }
}

TListsPanel::TListsPanel(const TObservationSet& set, std::function<TFileFormat(std::size_t)> format, QAction* add,
                         QWidget* parent)
    : QWidget(parent) {
  // Parented to the panel, so the model is deleted along with it.
  Model_ = new TListsModel(set, std::move(format), this);
  View_ = new QTreeView(this);
  View_->setModel(Model_);
  View_->setRootIsDecorated(false);
  View_->setUniformRowHeights(true);
  View_->setSelectionMode(QAbstractItemView::SingleSelection);
  View_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  Remove_ = new QPushButton(tr("&Remove"), this);
  Remove_->setToolTip(tr("Take the selected file out of the view (the file is left as it is)"));
  // Disabled until the view has a current row.
  Remove_->setEnabled(false);
  auto* buttons = new QHBoxLayout;
  // With a null action, no Add button is made and Remove stands alone.
  if (add) {
    auto* addButton = new QToolButton(this);
    addButton->setDefaultAction(add);
    buttons->addWidget(addButton);
  }
  buttons->addWidget(Remove_);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(View_, 1);
  layout->addLayout(buttons);
  // Remove acts on the current index at the moment of the click.
  const auto selected = [this] { return View_->selectionModel()->currentIndex(); };
  connect(View_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { Remove_->setEnabled(current.isValid()); });
  // A reset leaves no current row, so Remove is disabled directly here rather than through
  // currentChanged.
  connect(Model_, &QAbstractItemModel::modelReset, this, [this] { Remove_->setEnabled(false); });
  connect(Remove_, &QPushButton::clicked, this, [this, selected] {
    const QModelIndex current = selected();
    // Rows are filled in the set's order, so the row number is the list's index in the set.
    if (current.isValid()) emit RemoveRequested(static_cast<std::size_t>(current.row()));
  });
}

}  // namespace kurlo
