// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore window's Bands panel: one row per band of the set, with its colour, its count of
// observations and a check box that shows or hides its markers (TMarkerLayer::SetBandShown).
#pragma once

#include <cstdint>
#include <vector>

#include <QAbstractTableModel>
#include <QTreeView>

#include "analysis/ObservationSet.h"
#include "app/explore/SetPanel.h"

namespace kurlo {

class TMarkerLayer;

class TBandsModel : public QAbstractTableModel {
  Q_OBJECT

public:
  enum TColumn { cBand, cCount, cColumns };

  TBandsModel(const TObservationSet& set, TMarkerLayer& markers, QObject* parent = nullptr);

  void Refill(bool keepChoices);
  void Grew();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
  // A band was shown or hidden.
  void Toggled();

private:
  const TObservationSet& Set_;
  TMarkerLayer& Markers_;
  std::vector<char16_t> Letters_;  // the rows shown, by letter
  std::uint64_t Starts_ = 0;
};

class TBandsPanel : public QTreeView, public TSetPanel {
  Q_OBJECT

public:
  TBandsPanel(const TObservationSet& set, TMarkerLayer& markers, QWidget* parent = nullptr);
  void Refill(bool keepChoices) override { Model_->Refill(keepChoices); }
  void Grew() override { Model_->Grew(); }
  TBandsModel* Model() const { return Model_; }

private:
  TBandsModel* Model_ = nullptr;
};

}  // namespace kurlo
