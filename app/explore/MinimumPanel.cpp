// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/MinimumPanel.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include "analysis/EclipseProfile.h"
#include "analysis/MinimumTable.h"
#include "app/explore/ExplorePlot.h"
#include "platform/gui/TranslatedMessage.h"

namespace kurlo {

namespace {

// The rows with their notes in the user's language, as the table shows them.
std::vector<TMinimumRow> ShownRows(const std::vector<TBandMinima>& results) {
  // Both the table and the copied text are built through this, so the Note cell always holds the
  // translated note and the two never differ.
  std::vector<TMinimumRow> rows = MinimumTableRows(results);
  for (TMinimumRow& row : rows) row.Cells[mcNote] = Translated(row.Note).toStdString();
  return rows;
}

// The i-th title heads column i, both in the table's header and in the copied text, so the order
// follows the column indices of a row's Cells, from mcBand to mcNote.
std::array<std::string, MinimumColumnCount> Titles() {
  const QString titles[MinimumColumnCount] = {
      TMinimumPanel::tr("Band"),         TMinimumPanel::tr("Method"),      TMinimumPanel::tr("T0 JD(UTC)"),
      TMinimumPanel::tr("T0 HJD(UTC)"),  TMinimumPanel::tr("T0 BJD(TDB)"), TMinimumPanel::tr("σ (d)"),
      TMinimumPanel::tr("σ (s)"),        TMinimumPanel::tr("σ classic (s)"), TMinimumPanel::tr("N"),           TMinimumPanel::tr("Z"),
      TMinimumPanel::tr("From JD(UTC)"), TMinimumPanel::tr("To JD(UTC)"),  TMinimumPanel::tr("E"),
      TMinimumPanel::tr("O−C (d)"),      TMinimumPanel::tr("O−C (min)"),   TMinimumPanel::tr("Note")};
  std::array<std::string, MinimumColumnCount> out;
  for (std::size_t i = 0; i < MinimumColumnCount; ++i) out[i] = titles[i].toStdString();
  return out;
}

// An alpha of 90 out of 255 makes the mirrored points translucent, so they read as a faint copy
// beneath the real points.
QColor Faint(QColor color) {
  color.setAlpha(90);
  return color;
}

}  // namespace

// Set_ and Plot_ are held by reference, so the set and the plot must outlive the panel; Request_
// is called anew at every Recompute, so the bands and ephemeris then current are used.
TMinimumPanel::TMinimumPanel(const TObservationSet& set, TExplorePlot& plot, std::function<TMinimumRequest()> request,
                             QWidget* parent)
    : QWidget(parent), Set_(set), Plot_(plot), Request_(std::move(request)) {
  Status_ = new QLabel(tr("Choose a range: Tools ▸ Time of minimum, then drag across the eclipse."), this);
  Status_->setWordWrap(true);
  Table_ = new QTableWidget(0, MinimumColumnCount, this);
  Table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Table_->verticalHeader()->hide();
  QStringList headers;
  for (const std::string& title : Titles()) headers << QString::fromStdString(title);
  Table_->setHorizontalHeaderLabels(headers);
  Table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  auto* copy = new QPushButton(tr("Copy"), this);
  // The text is built when Copy is clicked, from the Results_ of that moment.
  connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(TableText()); });
  auto* recompute = new QPushButton(tr("Recompute"), this);
  connect(recompute, &QPushButton::clicked, this, &TMinimumPanel::Recompute);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Status_, 1);
  buttons->addWidget(recompute);
  buttons->addWidget(copy);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(Table_, 1);
}

// Swapping first lets a drag go either way; a range with a non-finite end is dropped and the
// previous range, results and overlay stay.
void TMinimumPanel::Measure(double fromKey, double toKey) {
  if (fromKey > toKey) std::swap(fromKey, toKey);
  if (!std::isfinite(fromKey) || !std::isfinite(toKey)) return;
  // The range is widened outward to whole seconds: keys 100.4 and 250.2 give the range 100 to 251,
  // so a point at either edge is still inside.
  Range_ = std::pair{static_cast<std::int64_t>(std::floor(fromKey)), static_cast<std::int64_t>(std::ceil(toKey))};
  // The plot marks the exact dragged keys, while the measurement uses the widened range.
  Plot_.ShowTimeRange(QCPRange(fromKey, toKey));
  Recompute();
}

void TMinimumPanel::Clear() {
  Range_.reset();
  Results_.clear();
  Table_->setRowCount(0);
  Status_->setText(tr("Choose a range: Tools ▸ Time of minimum, then drag across the eclipse."));
  ClearOverlay();
  Plot_.ShowTimeRange(std::nullopt);
  Plot_.replot(QCustomPlot::rpQueuedReplot);
}

void TMinimumPanel::Recompute() {
  // Without a range nothing changes: the table, status and overlay stay as they are.
  if (!Range_) return;
  // Only the range is set here; everything else in the request comes from the callback.
  TMinimumRequest request = Request_();
  request.FromUt = Range_->first;
  request.ToUt = Range_->second;
  // The window names the bands shown: none named, none is shown.
  Results_ = request.Bands.Every() ? std::vector<TBandMinima>{} : FindMinima(Set_, request);
  // The old overlay is removed before the new one is drawn, and Measured is emitted last, so a
  // listener already sees the new Results() and table.
  Fill();
  ClearOverlay();
  DrawOverlay();
  Plot_.replot(QCustomPlot::rpQueuedReplot);
  emit Measured();
}

std::pair<double, double> TMinimumPanel::RangeJulianDates() const {
  // Without a range both ends are 0.0.
  return Range_ ? std::pair{JulianDateOf(Range_->first), JulianDateOf(Range_->second)} : std::pair{0.0, 0.0};
}

QString TMinimumPanel::TableText() const {
  return QString::fromStdString(MinimumTableTsv(Titles(), ShownRows(Results_)));
}

// Every row is rebuilt from Results_; setItem replaces any item already in a cell.
void TMinimumPanel::Fill() {
  const std::vector<TMinimumRow> rows = ShownRows(Results_);
  Table_->setRowCount(static_cast<int>(rows.size()));
  // One disagreeing row is enough to set the status; the status checks an empty table first, then
  // disagreement, then gives the count.
  bool disagree = false;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    disagree = disagree || rows[r].Disagree;
    for (std::size_t c = 0; c < MinimumColumnCount; ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(rows[r].Cells[c]));
      // Numbers are right-aligned; only the band, method and note columns stay left-aligned.
      if (c != mcBand && c != mcMethod && c != mcNote) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (!rows[r].Found) item->setForeground(Qt::gray);
      if (rows[r].Disagree) item->setBackground(QColor(255, 230, 200));
      Table_->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  if (rows.empty())
    Status_->setText(tr("No band shown has observations in the range."));
  else if (disagree)
    Status_->setText(tr("The two methods disagree by more than 3 σ (rows marked)."));
  else
    Status_->setText(tr("%n row(s) measured.", nullptr, static_cast<int>(rows.size())));
}

// Only the items and graphs this panel added are removed; the plot's other graphs stay.
// QCustomPlot deletes what it removes, so the stored pointers are dropped at once.
void TMinimumPanel::ClearOverlay() {
  for (QCPAbstractItem* item : Items_) Plot_.removeItem(item);
  for (QCPGraph* graph : Graphs_) Plot_.removeGraph(graph);
  Items_.clear();
  Graphs_.clear();
}

// Dereferences Range_, so it relies on Recompute having checked that a range exists. Each band
// uses the model's minimum when there is one, else the Kwee-van Woerden minimum; a band with
// neither draws nothing.
void TMinimumPanel::DrawOverlay() {
  QCPLayer* layer = Plot_.OverlayLayer();
  for (const TBandMinima& band : Results_) {
    const TMethodMinimum& shown = band.Model.Minimum ? band.Model : band.KweeVanWoerden;
    if (!shown.Minimum) continue;
    const QColor color = QColor::fromRgb(ColorToRgb(Set_.Bands()[band.Band].Color));
    const double t0Key = TExplorePlot::KeyOfJulianDate(shown.Minimum->T0);

    auto* line = new QCPItemStraightLine(&Plot_);
    line->setLayer(layer);
    line->setPen(QPen(color, 1.5, Qt::DashLine));
    // Two points at the same key with different values make an endless vertical line at T0.
    line->point1->setCoords(t0Key, 0);
    line->point2->setCoords(t0Key, 1);
    Items_.push_back(line);

    QVector<double> keys, values;
    for (const TExploreObservation& o : Set_.Observations()) {
      // Only points of this band that are not upper limits (FainterThan) and lie inside the
      // widened range, ends included, are mirrored.
      if (o.Band != band.Band || o.FainterThan || o.UtSeconds < Range_->first || o.UtSeconds > Range_->second) continue;
      // Reflects the point about T0: with t0Key 1000, a point at key 990 is drawn at 1010, so a
      // symmetric eclipse lies on top of its mirror image.
      keys << 2 * t0Key - TExplorePlot::KeyOfUt(o.UtSeconds);
      values << o.Magnitude;
    }
    QCPGraph* mirrored = Plot_.addGraph();
    mirrored->setLayer(layer);
    mirrored->setLineStyle(QCPGraph::lsNone);
    mirrored->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, Faint(color), 5));
    mirrored->setData(keys, values);
    Graphs_.push_back(mirrored);

    // The curve is drawn whenever the model has a profile, even when the line at T0 comes from the
    // other method.
    if (band.Model.Profile) {
      QVector<double> curveKeys, curveValues;
      constexpr int Samples = 400;
      const double from = static_cast<double>(Range_->first), to = static_cast<double>(Range_->second);
      for (int i = 0; i <= Samples; ++i) {
        // There are 401 evenly spaced keys: a range from 0 to 4000 s gives one every 10 s.
        const double key = from + (to - from) * i / Samples;
        curveKeys << key;
        curveValues << ProfileMagnitude(*band.Model.Profile, TExplorePlot::JulianDateOfKey(key));
      }
      QCPGraph* curve = Plot_.addGraph();
      curve->setLayer(layer);
      curve->setPen(QPen(color.darker(130), 2));
      // The keys rise with i, so the data is passed as already sorted.
      curve->setData(curveKeys, curveValues, true);
      Graphs_.push_back(curve);
    }
  }
}

}  // namespace kurlo
