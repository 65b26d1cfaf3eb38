// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/BandsPanel.h"

#include <algorithm>

#include <QHeaderView>
#include <QPixmap>

#include "app/explore/MarkerLayer.h"

namespace kurlo {

namespace {

// A 12 by 12 pixel square filled with the band's colour, shown as the row's icon.
QIcon Swatch(TColor color) {
  QPixmap pixmap(12, 12);
  pixmap.fill(QColor::fromRgb(ColorToRgb(color)));
  return QIcon(pixmap);
}

}  // namespace

// Starts_ records the set's Starts() value. Grew refills instead of appending when that value has
// changed.
TBandsModel::TBandsModel(const TObservationSet& set, TMarkerLayer& markers, QObject* parent)
    : QAbstractTableModel(parent), Set_(set), Markers_(markers), Starts_(set.Starts()) {}

// The marker layer knows the bands by index: a refill sets each index for the band now there.
void TBandsModel::Refill(bool keepChoices) {
  // With keepChoices, the letters of bands hidden now are gathered, so after the refill a band
  // with the same letter stays hidden whatever its new index.
  std::vector<char16_t> hidden;
  if (keepChoices)
    for (std::size_t i = 0; i < Letters_.size(); ++i)
      if (!Markers_.BandShown(i)) hidden.push_back(Letters_[i]);
  beginResetModel();
  const std::size_t before = Letters_.size();
  Letters_.clear();
  for (const TBand& band : Set_.Bands()) Letters_.push_back(band.Letter);
  // Indices run up to the larger of the old and new counts, and indices past the new bands are set
  // shown. For example, with 3 bands before and 2 now, index 2 is set shown, so a band that later
  // takes it starts visible.
  for (std::size_t i = 0; i < std::max(before, Letters_.size()); ++i)
    Markers_.SetBandShown(i, i >= Letters_.size() || std::find(hidden.begin(), hidden.end(), Letters_[i]) == hidden.end());
  Starts_ = Set_.Starts();
  endResetModel();
}

void TBandsModel::Grew() {
  // A changed Starts value, or fewer bands than rows, means the rows no longer match the set, so
  // the model is reset with the choices kept. Otherwise bands are only appended.
  if (Set_.Starts() != Starts_ || Set_.Bands().size() < Letters_.size()) {
    Refill(true);
    return;
  }
  // Counts of existing rows may have grown, so the whole count column is announced as changed.
  if (!Letters_.empty()) emit dataChanged(index(0, cCount), index(static_cast<int>(Letters_.size()) - 1, cCount));
  const std::size_t count = Set_.Bands().size();
  if (count == Letters_.size()) return;
  // New bands are added as rows at the end, leaving the rows before them, and their check states,
  // untouched.
  beginInsertRows(QModelIndex(), static_cast<int>(Letters_.size()), static_cast<int>(count) - 1);
  for (std::size_t i = Letters_.size(); i < count; ++i) Letters_.push_back(Set_.Bands()[i].Letter);
  endInsertRows();
}

int TBandsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(Letters_.size());
}

int TBandsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cColumns; }

QVariant TBandsModel::data(const QModelIndex& index, int role) const {
  const auto row = static_cast<std::size_t>(index.row());
  // The row is checked against both the rows and the set's bands, since the two can differ until
  // the next Refill or Grew.
  if (!index.isValid() || row >= Letters_.size() || row >= Set_.Bands().size()) return {};
  const TBand& band = Set_.Bands()[row];
  if (index.column() == cBand) {
    // A band with no name shows its letter.
    if (role == Qt::DisplayRole) return band.Name.empty() ? QString(QChar(band.Letter)) : QString::fromStdU16String(band.Name);
    if (role == Qt::DecorationRole) return Swatch(band.Color);
    // The check state is read from the marker layer each time; the model stores none.
    if (role == Qt::CheckStateRole) return Markers_.BandShown(row) ? Qt::Checked : Qt::Unchecked;
    return {};
  }
  if (role == Qt::DisplayRole) return QString::number(band.Count);
  if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

bool TBandsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != cBand || role != Qt::CheckStateRole) return false;
  const auto row = static_cast<std::size_t>(index.row());
  if (row >= Letters_.size()) return false;
  // Only the band column's check state is editable. The marker layer keeps it, and Toggled tells
  // listeners after the change.
  Markers_.SetBandShown(row, value.value<Qt::CheckState>() == Qt::Checked);
  emit dataChanged(index, index, {Qt::CheckStateRole});
  emit Toggled();
  return true;
}

Qt::ItemFlags TBandsModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (index.isValid() && index.column() == cBand) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

QVariant TBandsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // Every section other than cBand is titled Observations.
  return section == cBand ? tr("Band") : tr("Observations");
}

TBandsPanel::TBandsPanel(const TObservationSet& set, TMarkerLayer& markers, QWidget* parent) : QTreeView(parent) {
  // Parented to the panel, so the model is deleted with it.
  Model_ = new TBandsModel(set, markers, this);
  setModel(Model_);
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  header()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

}  // namespace kurlo
