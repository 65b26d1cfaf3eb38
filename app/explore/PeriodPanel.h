// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore view's period search: the periodogram of the observations shown (Lomb–Scargle,
// its multiband form or phase dispersion) on a frequency or period axis, its ten strongest
// peaks in a table, a period to fold on (a peak picked in the table or on the plot, or typed),
// the number of harmonics of the Fourier fit and its table, and "Use as ephemeris".
#pragma once

#include <optional>

#include <QWidget>

#include "analysis/FourierSeries.h"
#include "analysis/PeriodSearch.h"

class QComboBox;
class QCustomPlot;
class QCPGraph;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace kurlo {

class TPeriodPanel : public QWidget {
  Q_OBJECT

public:
  explicit TPeriodPanel(QWidget* parent = nullptr);

  // Searches the series by the method chosen and shows the periodogram and its peaks; a series
  // that gives none shows the reason instead.
  void Search(const TPeriodSeries& series);
  // The Fourier fit of a band of the phase plot shown (`band` names it), and the plot's epoch;
  // nothing: cleared, `band` then saying why.
  void ShowFit(const std::optional<TFourierFit>& fit, double epochJd, const QString& band);

  const TPeriodogram& Result() const { return Result_; }
  int Harmonics() const;
  QTableWidget* Peaks() const { return Peaks_; }
  QCustomPlot* Periodogram() const { return Plot_; }
  QTableWidget* Fit() const { return Fit_; }
  QLineEdit* PeriodField() const { return Period_; }
  QPushButton* EphemerisButton() const { return UseAsEphemeris_; }
  QComboBox* MethodChoice() const { return Method_; }
  QComboBox* AxisChoice() const { return Axis_; }
  QString Message() const;

signals:
  // A period to fold on: a peak picked, or a period typed and entered.
  void PhaseWanted(double period);
  void HarmonicsChanged();
  void SearchWanted();
  void UseAsEphemeris();

private:
  void ShowPeriodogram();
  void PickNearest(double key);

  TPeriodogram Result_;
  QComboBox* Method_ = nullptr;
  QComboBox* Axis_ = nullptr;
  QCustomPlot* Plot_ = nullptr;
  QCPGraph* Curve_ = nullptr;
  QCPGraph* PeakMarks_ = nullptr;
  QTableWidget* Peaks_ = nullptr;
  QLineEdit* Period_ = nullptr;
  QSpinBox* Harmonics_ = nullptr;
  QTableWidget* Fit_ = nullptr;
  QPushButton* UseAsEphemeris_ = nullptr;
  QLabel* Message_ = nullptr;
};

}  // namespace kurlo
