// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore view's O − C diagram of the star's table of minima: each minimum's O − C against
// the star's ephemeris (Tools ▸ Star…) over the cycle number E, primary and secondary minima
// apart (filled and open markers), one's own and the published apart (circles and squares), with
// error bars of ±σ. A weighted linear or quadratic ephemeris is fitted to the minima drawn and
// its curve drawn over them; "Use as ephemeris" makes its M0 and P the star's. Each measurement
// of the time-of-minimum panel is kept in the table (StarMinimaFile), listed beside the plot;
// Import… adds published minima from a CSV, Remove takes out the rows selected.
#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include "analysis/EphemerisFit.h"
#include "analysis/StarMinima.h"

class QComboBox;
class QCustomPlot;
class QLabel;
class QPushButton;
class QTableWidget;

namespace kurlo {

class TOMinusCPanel : public QWidget {
  Q_OBJECT

public:
  explicit TOMinusCPanel(QWidget* parent = nullptr);

  // Shows this star's table (read again from its file). Throws when the file cannot be read.
  void SetStar(const QString& star);
  // Keeps a measurement of the JD(UTC) range [fromJd, toJd] of the list `list`, saves the
  // table and redraws. Throws when the table cannot be saved.
  void Keep(const std::vector<TBandMinima>& results, double fromJd, double toJd, const QString& list);
  // Adds the published minima of a CSV (a `time` column taken in `scale`) and saves; returns the
  // rows left out, with their lines and reasons. Throws when the file cannot be read, names no
  // time column, or the table cannot be saved.
  std::vector<std::pair<std::size_t, TMessage>> Import(const QString& path, TTimeScale scale);
  // Draws the table against the star's ephemeris as it is now, and fits.
  void Refresh();
  // Makes the fit's M0 and P the star's ephemeris (its scale kept); nothing without a fit.
  void UseAsEphemeris();
  // Takes these rows (indexes into Table()) out of the table and saves it. Throws when the
  // table cannot be saved; it is then as before.
  void RemoveRows(std::vector<std::size_t> rows);

  const std::vector<TStarMinimum>& Table() const { return Table_; }
  const std::vector<TOMinusCPoint>& Points() const { return Points_; }
  const std::optional<TEphemerisFit>& Fit() const { return Fit_; }
  QCustomPlot* Plot() const { return Plot_; }
  QComboBox* MethodChoice() const { return Method_; }
  QComboBox* FitChoice() const { return FitKind_; }
  QPushButton* UseButton() const { return Use_; }
  // The table of minima as shown, a row per minimum in the table's order; Remove takes out the
  // rows selected.
  QTableWidget* MinimaTable() const { return Rows_; }
  QString StatusText() const;

signals:
  // The star's ephemeris was changed by "Use as ephemeris".
  void EphemerisChanged();

private:
  void ChooseImport();
  void Draw();
  void FillRows();

  QString Star_;
  std::vector<TStarMinimum> Table_;
  std::vector<TOMinusCPoint> Points_;
  std::optional<TEphemeris> Ephemeris_;
  TTimeScale Scale_ = TTimeScale::HjdUtc;
  std::optional<TEphemerisFit> Fit_;
  QCustomPlot* Plot_ = nullptr;
  QLabel* Status_ = nullptr;
  QComboBox* Method_ = nullptr;
  QComboBox* FitKind_ = nullptr;
  QPushButton* Use_ = nullptr;
  QTableWidget* Rows_ = nullptr;
};

}  // namespace kurlo
