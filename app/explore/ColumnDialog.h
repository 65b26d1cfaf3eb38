// SPDX-License-Identifier: GPL-3.0-or-later
// The column dialog of a plain table (CSV or TSV with a header row): which column holds the
// time, in which scale (JD, HJD, BJD or an ISO date and time), which the magnitude, and
// optionally the error, the band (or the band of every row, typed), the observer and the star,
// above a preview of the table's first rows and the same choice as --columns writes it.
//
// It opens with the choice last made for the same header (ColumnSettings.h), else with the
// columns the table is read with under their usual names (TCsvTableReader::UsualChoice). OK is
// enabled once a time and a magnitude column are chosen; it remembers the choice for the header.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QDialog>
#include <QString>

#include "data/ColumnChoice.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace kurlo {

class TColumnDialog : public QDialog {
  Q_OBJECT

public:
  // `path` is read for the preview only: a file that cannot be read shows none.
  TColumnDialog(const QString& path, const std::vector<std::string>& header, QWidget* parent = nullptr);

  // The choice as the dialog shows it now; every choice names the time scale.
  TColumnChoice Choice() const;

  // The fields, for tests. The optional boxes' first entry is "none"; the band's box is
  // editable, its text the band column or the band itself (empty: none).
  QComboBox* TimeBox() const { return Time_; }
  QComboBox* ScaleBox() const { return Scale_; }
  QComboBox* MagnitudeBox() const { return Magnitude_; }
  QComboBox* ErrorBox() const { return Error_; }
  QComboBox* BandBox() const { return Band_; }
  QComboBox* ObserverBox() const { return Observer_; }
  QComboBox* StarBox() const { return Star_; }
  QTableWidget* Preview() const { return Preview_; }
  QPushButton* OkButton() const { return Ok_; }
  QString CommandLineText() const;

  // Remembers the choice for the header and closes.
  void accept() override;

private:
  void Show(const TColumnChoice& choice);
  void TimeChosen();
  void Update();

  std::vector<std::string> Header_;
  std::vector<std::vector<std::string>> Rows_;
  QComboBox* Time_ = nullptr;
  QComboBox* Scale_ = nullptr;
  QComboBox* Magnitude_ = nullptr;
  QComboBox* Error_ = nullptr;
  QComboBox* Band_ = nullptr;
  QComboBox* Observer_ = nullptr;
  QComboBox* Star_ = nullptr;
  QTableWidget* Preview_ = nullptr;
  QLabel* CommandLine_ = nullptr;
  QPushButton* Ok_ = nullptr;
};

// The dialog, built and filled but not shown: what AskColumns runs, for the window and tests.
std::unique_ptr<TColumnDialog> MakeColumnDialog(QWidget* parent, const QString& path, const std::vector<std::string>& header);

// Runs the dialog; the choice made, or nothing when it is cancelled.
std::optional<TColumnChoice> AskColumns(QWidget* parent, const QString& path, const std::vector<std::string>& header);

}  // namespace kurlo
