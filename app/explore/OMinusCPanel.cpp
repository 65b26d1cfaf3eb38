// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/OMinusCPanel.h"

#include <algorithm>
#include <cmath>

#include <QComboBox>
#include <QHeaderView>
#include <QSplitter>
#include <QTableWidget>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include "analysis/NumberText.h"
#include "app/explore/StarDialog.h"
#include "app/explore/StarSettings.h"
#include "app/explore/StarMinimaFile.h"
#include "platform/gui/Application.h"
#include "platform/gui/TranslatedMessage.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

QString Number(double value, int decimals) { return QString::fromStdString(FixedText(value, decimals)); }

// The digits of a value worth showing beside its σ: two significant digits of σ.
int DecimalsFor(double sigma) {
  // A σ that is not positive, or is NaN or infinite, gets 6 decimals. Otherwise σ = 0.00034 gives
  // floor(log10) = −4 and 1 + 4 = 5 decimals ("0.00034"); σ = 12 gives 0 decimals. The result
  // stays between 0 and 12.
  if (!(sigma > 0) || !std::isfinite(sigma)) return 6;
  return std::clamp(1 - static_cast<int>(std::floor(std::log10(sigma))), 0, 12);
}

QString WithSigma(double value, double sigma) {
  // The value and its σ use the same number of decimals, so their last digits line up.
  const int decimals = DecimalsFor(sigma);
  return QStringLiteral("%1 ± %2").arg(Number(value, decimals), Number(sigma, decimals));
}

QString ScaleName(TTimeScale scale) {
  // Any scale other than JD(UTC) and HJD(UTC) is named BJD(TDB).
  return scale == TTimeScale::JdUtc ? QStringLiteral("JD(UTC)") : scale == TTimeScale::HjdUtc ? QStringLiteral("HJD(UTC)")
                                                                                                : QStringLiteral("BJD(TDB)");
}

}  // namespace

TOMinusCPanel::TOMinusCPanel(QWidget* parent) : QWidget(parent) {
  Status_ = new QLabel(this);
  Status_->setWordWrap(true);
  Status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Method_ = new QComboBox(this);
  // The item data, "model" or "kvw", is passed to OMinusCPoints to choose which method's own
  // minima are drawn.
  Method_->addItem(tr("Model fit"), QStringLiteral("model"));
  Method_->addItem(tr("Kwee-van Woerden"), QStringLiteral("kvw"));
  Method_->setToolTip(tr("The method whose own minima are drawn and fitted"));
  FitKind_ = new QComboBox(this);
  FitKind_->addItem(tr("Linear fit"));
  FitKind_->addItem(tr("Quadratic fit"));
  auto* import = new QPushButton(tr("Import…"), this);
  import->setToolTip(tr("Add published minima from a CSV file (time, sigma, type p/s, source)"));
  Use_ = new QPushButton(tr("Use as ephemeris"), this);
  Use_->setEnabled(false);
  // Changing the method or the kind of fit redraws everything from the current table.
  connect(Method_, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
  connect(FitKind_, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
  connect(import, &QPushButton::clicked, this, [this] { Application().Invoke([this] { ChooseImport(); }, this); });
  connect(Use_, &QPushButton::clicked, this, &TOMinusCPanel::UseAsEphemeris);

  Plot_ = new QCustomPlot(this);
  Plot_->xAxis->setLabel(tr("Cycle E"));
  Plot_->yAxis->setLabel(tr("O − C (d)"));
  // The legend is a row above the axes, where it covers no minimum.
  Plot_->legend->setVisible(true);
  Plot_->legend->setFont(font());
  Plot_->legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
  Plot_->legend->setBorderPen(Qt::NoPen);
  // The legend is moved into a new row 0 above the axes; a stretch factor of 0.001 keeps that row
  // about as small as its content.
  Plot_->plotLayout()->insertRow(0);
  Plot_->plotLayout()->addElement(0, 0, Plot_->legend);
  Plot_->plotLayout()->setRowStretchFactor(0, 0.001);
  Plot_->legend->setMargins(QMargins(4, 2, 4, 0));
  Plot_->setMinimumHeight(160);

  // The 11 columns match, in order, the cells that FillRows builds for each row.
  Rows_ = new QTableWidget(0, 11, this);
  Rows_->setHorizontalHeaderLabels({tr("Origin"), tr("Band"), tr("Method"), QStringLiteral("JD(UTC)"),
                                    QStringLiteral("HJD(UTC)"), QStringLiteral("BJD(TDB)"), tr("σ (d)"), tr("Type"),
                                    tr("E"), tr("O − C (d)"), tr("Source")});
  Rows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Rows_->setSelectionBehavior(QAbstractItemView::SelectRows);
  Rows_->verticalHeader()->hide();
  Rows_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  Rows_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  auto* remove = new QPushButton(tr("Remove"), this);
  remove->setToolTip(tr("Take the minima selected in the table out of the star's table of minima"));
  connect(remove, &QPushButton::clicked, this, [this] {
    std::vector<std::size_t> rows;
    // FillRows puts Table_[r] in row r, so a selected row's index is also its index in the table
    // of minima.
    for (const QModelIndex& index : Rows_->selectionModel()->selectedRows()) rows.push_back(static_cast<std::size_t>(index.row()));
    if (!rows.empty()) Application().Invoke([this, &rows] { RemoveRows(rows); }, this);
  });

  auto* controls = new QHBoxLayout;
  controls->addWidget(Method_);
  controls->addWidget(FitKind_);
  controls->addStretch(1);
  controls->addWidget(import);
  controls->addWidget(remove);
  controls->addWidget(Use_);
  auto* split = new QSplitter(Qt::Horizontal, this);
  split->addWidget(Plot_);
  split->addWidget(Rows_);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(controls);
  layout->addWidget(Status_);
  layout->addWidget(split, 1);
  Refresh();
}

QString TOMinusCPanel::StatusText() const { return Status_->text(); }

// The first Refresh shows the new star with an empty table, so nothing of the previous star stays
// on screen; the second one shows the loaded minima.
void TOMinusCPanel::SetStar(const QString& star) {
  Star_ = star;
  Table_.clear();
  Refresh();
  Table_ = LoadStarMinima(star);
  Refresh();
}

// Only own minima measured in the results are kept, tagged with the list's name; with none, or
// with no star open, nothing changes.
void TOMinusCPanel::Keep(const std::vector<TBandMinima>& results, double fromJd, double toJd, const QString& list) {
  const std::vector<TStarMinimum> measured = OwnMinima(results, list.toStdString());
  if (measured.empty() || Star_.isEmpty()) return;
  // The change is made on a copy and adopted only after SaveStarMinima returns, so if saving
  // throws, Table_ keeps its old rows.
  std::vector<TStarMinimum> table = Table_;
  KeepMinima(table, measured, fromJd, toJd);
  SaveStarMinima(Star_, table);
  Table_ = std::move(table);
  Refresh();
}

// Throws when the file cannot be opened. The rows that are read are appended to the end of the
// table as they are, with no check for duplicates; the rows that fail come back as line number and
// message.
std::vector<std::pair<std::size_t, TMessage>> TOMinusCPanel::Import(const QString& path, TTimeScale scale) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw Exception(tr("Cannot read %1: %2").arg(path, file.errorString()).toStdString());
  const QByteArray text = file.readAll();
  const TPublishedMinima read =
      ReadPublishedMinima(ReadCsvTable(std::string_view(text.constData(), static_cast<std::size_t>(text.size()))), scale);
  std::vector<TStarMinimum> table = Table_;
  table.insert(table.end(), read.Minima.begin(), read.Minima.end());
  SaveStarMinima(Star_, table);
  Table_ = std::move(table);
  Refresh();
  return read.Bad;
}

void TOMinusCPanel::RemoveRows(std::vector<std::size_t> rows) {
  // Sorting and removing duplicates let a single pass drop each chosen row once: {3, 1, 3} becomes
  // {1, 3}, and a table of 5 keeps rows 0, 2 and 4. An index past the end removes nothing.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::vector<TStarMinimum> table;
  for (std::size_t i = 0, next = 0; i < Table_.size(); ++i) {
    if (next < rows.size() && rows[next] == i) {
      ++next;
      continue;
    }
    table.push_back(Table_[i]);
  }
  // When nothing was removed, nothing is saved or redrawn.
  if (table.size() == Table_.size()) return;
  SaveStarMinima(Star_, table);
  Table_ = std::move(table);
  Refresh();
}

void TOMinusCPanel::ChooseImport() {
  // The minima are stored under the star's name, so there is nowhere to put them without one.
  if (Star_.isEmpty()) throw Exception(tr("Open a list of the star first: its minima are kept under its name.").toStdString());
  const QString path = QFileDialog::getOpenFileName(this, tr("Import published minima"), QString(), tr("CSV (*.csv);;All files (*)"),
                                                    nullptr, QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return;
  const QStringList scales = {ScaleName(TTimeScale::HjdUtc), ScaleName(TTimeScale::BjdTdb), ScaleName(TTimeScale::JdUtc)};
  // The order matches the scales list, so an index in one is the same scale in the other; the
  // dialog starts on the current Scale_.
  const TTimeScale order[] = {TTimeScale::HjdUtc, TTimeScale::BjdTdb, TTimeScale::JdUtc};
  bool ok = false;
  const QString chosen = QInputDialog::getItem(this, tr("Import published minima"),
                                               tr("The time scale of a column named \"time\":"), scales,
                                               static_cast<int>(std::find(std::begin(order), std::end(order), Scale_) - order),
                                               false, &ok);
  if (!ok) return;
  const auto bad = Import(path, order[scales.indexOf(chosen)]);
  if (!bad.empty()) {
    QStringList lines;
    // At most 10 bad rows are listed, and the rest are given as a count.
    for (std::size_t i = 0; i < bad.size() && i < 10; ++i)
      lines << tr("Line %1: %2").arg(bad[i].first).arg(Translated(bad[i].second));
    if (bad.size() > 10) lines << tr("… and %n more", nullptr, static_cast<int>(bad.size() - 10));
    QMessageBox::information(this, tr("Import published minima"),
                             tr("%n row(s) could not be read and were left out:", nullptr, static_cast<int>(bad.size())) +
                                 QStringLiteral("\n") + lines.join(QLatin1Char('\n')));
  }
}

// Everything is rebuilt on each call from Table_ and the star's saved settings. The ephemeris is
// taken only when those settings read without error and contain one; otherwise Scale_ keeps its
// earlier value.
void TOMinusCPanel::Refresh() {
  Points_.clear();
  Fit_.reset();
  Ephemeris_.reset();
  TMinimumRequest star;
  if (!Star_.isEmpty() && ReadStar(LoadStar(Star_), star).isEmpty() && star.Ephemeris) {
    Ephemeris_ = star.Ephemeris;
    Scale_ = star.EphemerisScale;
  }
  QString status;
  if (Star_.isEmpty()) {
    status = tr("Open a list of a star: the times of minimum measured are kept in its table of minima.");
  } else if (!Ephemeris_) {
    status = tr("Minima kept for %1: %2. Give the star's ephemeris (Tools ▸ Star…) to draw O − C.")
                 .arg(Star_)
                 .arg(Table_.size());
  } else {
    try {
      Points_ = OMinusCPoints(Table_, *Ephemeris_, Scale_, Method_->currentData().toString().toStdString(), star.Star);
    } catch (const Exception& e) {
      status = Translated(e.Text());
    }
    // The rows of the table that became no point, because they are of the other method or have no
    // time in this scale.
    const std::size_t left = Table_.size() - Points_.size();
    // A fit is tried only with at least 3 points and no earlier error; the second fit kind (index
    // 1) asks for the quadratic term.
    if (status.isEmpty() && Points_.size() >= 3) {
      std::vector<TTiming> timings;
      for (const TOMinusCPoint& p : Points_) timings.push_back(p.Timing);
      try {
        Fit_ = FitEphemeris(timings, *Ephemeris_, FitKind_->currentIndex() == 1);
      } catch (const Exception& e) {
        status = Translated(e.Text());
      }
    }
    if (Fit_) {
      // A successful fit replaces the status; the count of rows not drawn is added after it.
      status = tr("M0 = %1 %2, P = %3 d").arg(WithSigma(Fit_->Ephemeris.Epoch, Fit_->SigmaM0), ScaleName(Scale_),
                                              WithSigma(Fit_->Ephemeris.Period, Fit_->SigmaP));
      // Q is shown with 3 significant digits and its σ with 2.
      if (Fit_->Q) status += tr(", Q = %1 d").arg(QString::number(*Fit_->Q, 'g', 3) + QStringLiteral(" ± ") +
                                                  QString::number(*Fit_->SigmaQ, 'g', 2));
      status += tr(" (n = %1, χ² = %2, %3)")
                    .arg(Fit_->N)
                    .arg(QString::number(Fit_->Chi2, 'g', 4),
                         Fit_->Weighted ? tr("weights 1/σ²") : tr("equal weights: not every minimum has a σ"));
    } else if (status.isEmpty()) {
      status = tr("Minima drawn: %1; a fit needs at least 3 at 2 or more cycles.").arg(Points_.size());
    }
    if (left > 0)
      status += QStringLiteral(" ") +
                tr("Minima of the table not drawn: %1 (another method, or no time in %2).").arg(left).arg(ScaleName(Scale_));
  }
  Status_->setText(status);
  // The ephemeris can be adopted only when there is a fit.
  Use_->setEnabled(Fit_.has_value());
  // Both read the Points_ just computed.
  Draw();
  FillRows();
}

void TOMinusCPanel::FillRows() {
  Rows_->setRowCount(static_cast<int>(Table_.size()));
  std::vector<const TOMinusCPoint*> placed(Table_.size(), nullptr);
  // point.Row links each point back to its row in the table, so rows without a point stay null and
  // are drawn grey with no E or O − C.
  for (const TOMinusCPoint& point : Points_) placed[point.Row] = &point;
  // A time that is not finite, such as one not known in that scale, shows as an empty cell.
  auto time = [](double value) { return std::isfinite(value) ? Number(value, 5) : QString(); };
  for (std::size_t r = 0; r < Table_.size(); ++r) {
    const TStarMinimum& m = Table_[r];
    const TOMinusCPoint* point = placed[r];
    const QString cells[] = {
        m.Published ? tr("published") : tr("own"),
        QString::fromStdString(m.Band),
        QString::fromStdString(m.Method),
        time(m.JdUtc),
        time(m.HjdUtc),
        time(m.BjdTdb),
        std::isfinite(m.Sigma) ? Number(m.Sigma, 5) : QString(),
        m.Type ? QString(QLatin1Char(m.Type)) : QString(),
        point ? QString::number(point->Timing.E, 'f', point->Secondary ? 1 : 0) : QString(),
        point ? Number(point->OMinusC, 5) : QString(),
        QString::fromStdString(m.Source),
    };
    for (int c = 0; c < static_cast<int>(std::size(cells)); ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      // Columns 3 to 9 hold numbers and are right-aligned.
      if (c >= 3 && c <= 9) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (!point) item->setForeground(Qt::gray);
      Rows_->setItem(static_cast<int>(r), c, item);
    }
  }
}

void TOMinusCPanel::UseAsEphemeris() {
  if (!Fit_ || Star_.isEmpty()) return;
  TStarSettings entry = LoadStar(Star_);
  // The epoch and period are stored as the shortest text for their values; Refresh then reads them
  // back, so the fit becomes the reference ephemeris before EphemerisChanged is emitted.
  entry.Epoch = QString::fromStdString(ShortestText(Fit_->Ephemeris.Epoch));
  entry.Period = QString::fromStdString(ShortestText(Fit_->Ephemeris.Period));
  entry.Scale = Scale_;
  SaveStar(Star_, entry);
  Refresh();
  emit EphemerisChanged();
}

// The points fall into four kinds, own or published and primary or secondary; secondaries are
// hollow (white fill). The axis bounds are gathered over all kinds and include each error bar.
void TOMinusCPanel::Draw() {
  Plot_->clearGraphs();
  Plot_->clearPlottables();
  const struct {
    bool Published, Secondary;
    QString Name;
    QCPScatterStyle::ScatterShape Shape;
    QColor Color;
  } kinds[] = {
      {false, false, tr("Primary"), QCPScatterStyle::ssDisc, QColor(20, 80, 200)},
      {false, true, tr("Secondary"), QCPScatterStyle::ssCircle, QColor(20, 80, 200)},
      {true, false, tr("Published primary"), QCPScatterStyle::ssSquare, QColor(200, 90, 20)},
      {true, true, tr("Published secondary"), QCPScatterStyle::ssDiamond, QColor(200, 90, 20)},
  };
  double low = 0, high = 0, bottom = 0, top = 0;
  bool any = false;
  for (const auto& kind : kinds) {
    QVector<double> e, oc, err;
    for (const TOMinusCPoint& p : Points_) {
      if (p.Published != kind.Published || p.Secondary != kind.Secondary) continue;
      // A σ that is missing, not positive or not finite gives an error bar of zero length.
      const double sigma = p.Timing.Sigma > 0 && std::isfinite(p.Timing.Sigma) ? p.Timing.Sigma : 0;
      e << p.Timing.E;
      oc << p.OMinusC;
      err << sigma;
      low = any ? std::min(low, p.Timing.E) : p.Timing.E;
      high = any ? std::max(high, p.Timing.E) : p.Timing.E;
      bottom = any ? std::min(bottom, p.OMinusC - sigma) : p.OMinusC - sigma;
      top = any ? std::max(top, p.OMinusC + sigma) : p.OMinusC + sigma;
      any = true;
    }
    if (e.isEmpty()) continue;
    QCPGraph* graph = Plot_->addGraph();
    graph->setName(kind.Name);
    graph->setLineStyle(QCPGraph::lsNone);
    QCPScatterStyle style(kind.Shape, kind.Color, kind.Secondary ? Qt::white : kind.Color, 8);
    style.setPen(QPen(kind.Color, 1.5));
    graph->setScatterStyle(style);
    graph->setData(e, oc);
    auto* bars = new QCPErrorBars(Plot_->xAxis, Plot_->yAxis);
    bars->removeFromLegend();
    bars->setDataPlottable(graph);
    bars->setData(err);
    bars->setPen(QPen(kind.Color.lighter(130), 1));
  }
  // Plots the fitted ephemeris, with Q·E² when quadratic, minus the reference ephemeris over the
  // points' span of E. A fitted period 0.0001 d longer than the reference gives 0.1 d at E = 1000.
  if (Fit_ && Ephemeris_ && any) {
    QVector<double> e, oc;
    constexpr int Samples = 200;
    for (int i = 0; i <= Samples; ++i) {
      const double cycle = low + (high - low) * i / Samples;
      const double fitted = Fit_->Ephemeris.Epoch + Fit_->Ephemeris.Period * cycle + (Fit_->Q ? *Fit_->Q * cycle * cycle : 0);
      e << cycle;
      oc << fitted - (Ephemeris_->Epoch + Ephemeris_->Period * cycle);
    }
    QCPGraph* curve = Plot_->addGraph();
    curve->setName(Fit_->Q ? tr("Quadratic fit") : tr("Linear fit"));
    curve->setPen(QPen(QColor(40, 140, 60), 2));
    curve->setData(e, oc, true);
  }
  // Without points the legend is hidden and the axes keep their last range.
  Plot_->legend->setVisible(any);
  if (any) {
    // A width of at least 1 cycle and a height of at least 1e-4 d keep the range from collapsing
    // when there is a single point or all values are equal; 5% and 10% margins keep the points off
    // the edges.
    const double width = std::max(high - low, 1.0), height = std::max(top - bottom, 1e-4);
    Plot_->xAxis->setRange(low - 0.05 * width, high + 0.05 * width);
    Plot_->yAxis->setRange(bottom - 0.1 * height, top + 0.1 * height);
  }
  Plot_->replot(QCustomPlot::rpQueuedReplot);
}

}  // namespace kurlo
