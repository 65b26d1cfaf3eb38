// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore window's "Lines not shown" panel: the line number and the reason of each block
// line that is not shown, in file order; of several files, the file's name before the number
// ("night-02.txt:14"). A reason is put in words only when its row is drawn;
// a click on a row names its line (LineClicked).
#pragma once

#include <cstddef>
#include <cstdint>

#include <QAbstractTableModel>
#include <QTableView>

#include "analysis/ObservationSet.h"
#include "app/explore/SetPanel.h"

namespace kurlo {

class TNotShownModel : public QAbstractTableModel {
  Q_OBJECT

public:
  enum TColumn { cLine, cReason, cColumns };

  explicit TNotShownModel(const TObservationSet& set, QObject* parent = nullptr);

  void Refill();
  void Grew();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
  const TObservationSet& Set_;
  std::size_t Rows_ = 0;
  std::uint64_t Starts_ = 0;
};

class TNotShownPanel : public QTableView, public TSetPanel {
  Q_OBJECT

public:
  explicit TNotShownPanel(const TObservationSet& set, QWidget* parent = nullptr);
  void Refill(bool) override { Model_->Refill(); }
  void Grew() override { Model_->Grew(); }
  TNotShownModel* Model() const { return Model_; }

signals:
  // A row was clicked: its line, 0-based.
  void LineClicked(std::size_t line);
  // The same with the list (the index in the set) the line is of.
  void ListLineClicked(std::size_t list, std::size_t line);

private:
  const TObservationSet& Set_;
  TNotShownModel* Model_ = nullptr;
};

}  // namespace kurlo
