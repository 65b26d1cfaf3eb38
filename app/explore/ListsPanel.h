// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore window's Lists panel: one row per file of the set, with its nights, its count of
// observations and of lines not shown, and its format; the check box shows or hides the file
// (TObservationSet::SetListShown), Remove takes the selected file out of the set.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include <QAbstractTableModel>
#include <QWidget>

#include "analysis/ObservationSet.h"
#include "app/explore/SetPanel.h"
#include "data/ObservationRecord.h"

class QAction;
class QPushButton;
class QTreeView;

namespace kurlo {

class TListsModel : public QAbstractTableModel {
  Q_OBJECT

public:
  enum TColumn { cFile, cNights, cObservations, cNotShown, cFormat, cColumns };

  // `format` gives a list's format, by its index in the set.
  TListsModel(const TObservationSet& set, std::function<TFileFormat(std::size_t)> format, QObject* parent = nullptr);

  void Refill();
  // The counts again; the rows stay (a selection too) while the set holds the same lists.
  void Grew();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
  // The user checked or unchecked a list.
  void ShownChanged(std::size_t list, bool shown);

private:
  const TObservationSet& Set_;
  std::function<TFileFormat(std::size_t)> Format_;
  std::vector<TListSummary> Rows_;  // as last filled: a row drawn reads no observation
  std::vector<TFileFormat> Formats_;
};

class TListsPanel : public QWidget, public TSetPanel {
  Q_OBJECT

public:
  // `add` is the window's File ▸ Add…, offered beside Remove.
  TListsPanel(const TObservationSet& set, std::function<TFileFormat(std::size_t)> format, QAction* add,
              QWidget* parent = nullptr);
  void Refill(bool) override { Model_->Refill(); }
  void Grew() override { Model_->Grew(); }
  TListsModel* Model() const { return Model_; }
  QTreeView* View() const { return View_; }
  QPushButton* RemoveButton() const { return Remove_; }

signals:
  // Remove was pressed with this list selected.
  void RemoveRequested(std::size_t list);

private:
  TListsModel* Model_ = nullptr;
  QTreeView* View_ = nullptr;
  QPushButton* Remove_ = nullptr;
};

}  // namespace kurlo
