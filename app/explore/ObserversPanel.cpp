// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/ObserversPanel.h"

#include <QItemSelectionModel>

#include "app/explore/MarkerLayer.h"

namespace kurlo {

TObserversModel::TObserversModel(const TObservationSet& set, QObject* parent)
    : QAbstractListModel(parent), Set_(set), Starts_(set.Starts()) {}

void TObserversModel::Refill() {
  beginResetModel();
  // Row 0 is "All observers", so there is one row more than there are observers.
  Rows_ = Set_.Observers().size() + 1;
  // Remembering Starts() lets Restarted() tell a new start of the set from plain growth.
  Starts_ = Set_.Starts();
  endResetModel();
}

void TObserversModel::Grew() {
  // Counts of the rows already shown may have grown, so rows 1 to Rows_−1 are marked changed
  // before any are appended; e.g. Rows_ 3 and four observers now: rows 1–2 change, rows 3–4 are
  // inserted.
  if (Rows_ > 1) emit dataChanged(index(1), index(static_cast<int>(Rows_) - 1));
  const std::size_t rows = Set_.Observers().size() + 1;
  if (rows == Rows_) return;
  beginInsertRows(QModelIndex(), static_cast<int>(Rows_), static_cast<int>(rows) - 1);
  Rows_ = rows;
  endInsertRows();
}

// Row 0 and negative rows mean all observers; row 3 is observer 2.
std::optional<std::uint32_t> TObserversModel::ObserverOfRow(int row) {
  if (row <= 0) return std::nullopt;
  return static_cast<std::uint32_t>(row - 1);
}

int TObserversModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(Rows_); }

QVariant TObserversModel::data(const QModelIndex& index, int role) const {
  // Rows past Rows_, or past the set's observers, give an empty QVariant.
  if (!index.isValid() || role != Qt::DisplayRole || static_cast<std::size_t>(index.row()) >= Rows_) return {};
  if (index.row() == 0) return tr("All observers");
  const auto observer = static_cast<std::size_t>(index.row() - 1);
  if (observer >= Set_.Observers().size()) return {};
  const TNamedCount& named = Set_.Observers()[observer];
  return tr("%1 (%2)").arg(QString::fromStdU16String(named.Name)).arg(named.Count);
}

TObserversPanel::TObserversPanel(const TObservationSet& set, TMarkerLayer& markers, QWidget* parent)
    : QListView(parent), Set_(set), Markers_(markers) {
  Model_ = new TObserversModel(set, this);
  setModel(Model_);
  setUniformItemSizes(true);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { CurrentChanged(); });
  Pick(0);
}

// With no current index, the panel counts as showing all observers.
int TObserversPanel::PickedRow() const { return currentIndex().isValid() ? currentIndex().row() : 0; }

void TObserversPanel::Pick(int row) { setCurrentIndex(Model_->index(row)); }

void TObserversPanel::Refill(bool keepChoices) {
  // Filling_ stops CurrentChanged during the reset, where it would clear PickedName_ before the
  // name is looked up again.
  Filling_ = true;
  Model_->Refill();
  int row = 0;
  // The name is sought among the new observers; if it is absent, row 0 is picked, and with equal
  // names the last one wins.
  if (keepChoices && PickedName_)
    for (std::size_t i = 0; i < Set_.Observers().size(); ++i)
      if (Set_.Observers()[i].Name == *PickedName_) row = static_cast<int>(i) + 1;
  Filling_ = false;
  Pick(row);
  // CurrentChanged runs once Filling_ is cleared, so the kept name and the highlight follow the
  // row finally picked.
  CurrentChanged();
}

void TObserversPanel::Grew() {
  // After a restart the rows no longer match the set, so it takes a full refill that keeps the
  // choice; otherwise rows are only appended.
  if (Model_->Restarted()) {
    Refill(true);
    return;
  }
  Model_->Grew();
}

void TObserversPanel::CurrentChanged() {
  if (Filling_) return;
  const std::optional<std::uint32_t> observer = TObserversModel::ObserverOfRow(PickedRow());
  PickedName_.reset();
  if (observer && *observer < Set_.Observers().size()) PickedName_ = Set_.Observers()[*observer].Name;
  // Picked is emitted only when the highlighted observer really changes.
  if (Markers_.HighlightedObserver() == observer) return;
  Markers_.SetHighlightedObserver(observer);
  emit Picked();
}

}  // namespace kurlo
