// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore window's Observers panel: "All observers", then each observer of the set with a
// count of observations. Picking one highlights their markers (TMarkerLayer::
// SetHighlightedObserver); a refill that keeps the choices finds the observer again by name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QAbstractListModel>
#include <QListView>

#include "analysis/ObservationSet.h"
#include "app/explore/SetPanel.h"

namespace kurlo {

class TMarkerLayer;

class TObserversModel : public QAbstractListModel {
  Q_OBJECT

public:
  explicit TObserversModel(const TObservationSet& set, QObject* parent = nullptr);

  void Refill();
  void Grew();
  bool Restarted() const { return Set_.Starts() != Starts_ || Set_.Observers().size() + 1 < Rows_; }
  // The observer (index into the set's observers) of a row; nothing for "All observers".
  static std::optional<std::uint32_t> ObserverOfRow(int row);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
  const TObservationSet& Set_;
  std::size_t Rows_ = 1;
  std::uint64_t Starts_ = 0;
};

class TObserversPanel : public QListView, public TSetPanel {
  Q_OBJECT

public:
  TObserversPanel(const TObservationSet& set, TMarkerLayer& markers, QWidget* parent = nullptr);
  void Refill(bool keepChoices) override;
  void Grew() override;
  TObserversModel* Model() const { return Model_; }
  // The row picked (0: all observers).
  int PickedRow() const;
  void Pick(int row);

signals:
  // Another observer was picked (or all).
  void Picked();

private:
  void CurrentChanged();

  const TObservationSet& Set_;
  TMarkerLayer& Markers_;
  TObserversModel* Model_ = nullptr;
  std::optional<std::u16string> PickedName_;
  bool Filling_ = false;
};

}  // namespace kurlo
