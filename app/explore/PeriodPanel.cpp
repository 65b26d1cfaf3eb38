// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/PeriodPanel.h"

#include <cmath>

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include "platform/gui/Application.h"

namespace kurlo {

namespace {

// Cells can be selected but not edited.
QTableWidgetItem* Cell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  return item;
}

}  // namespace

TPeriodPanel::TPeriodPanel(QWidget* parent) : QWidget(parent) {
  Method_ = new QComboBox(this);
  // Search maps these indexes: 0 and 1 are Lomb–Scargle (1 with one mean per band), 2 is phase
  // dispersion.
  Method_->addItems({tr("Lomb–Scargle"), tr("Lomb–Scargle, one mean per band"), tr("Phase dispersion")});
  Axis_ = new QComboBox(this);
  // Index 1, the period axis, is what ShowPeriodogram and PickNearest test.
  Axis_->addItems({tr("Frequency axis"), tr("Period axis")});
  auto* search = new QPushButton(tr("&Search"), this);
  Message_ = new QLabel(this);
  auto* top = new QHBoxLayout;
  top->addWidget(Method_);
  top->addWidget(Axis_);
  top->addWidget(search);
  top->addWidget(Message_, 1);

  Plot_ = new QCustomPlot(this);
  Plot_->setMinimumHeight(160);
  Plot_->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
  Curve_ = Plot_->addGraph();
  // A pen width of 0 draws a cosmetic line of one pixel.
  Curve_->setPen(QPen(QColor(0x30, 0x30, 0x90), 0));
  PeakMarks_ = Plot_->addGraph();
  PeakMarks_->setLineStyle(QCPGraph::lsNone);
  PeakMarks_->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, QColor(0xC0, 0x20, 0x20), 7));

  // The six columns are filled in this order by Search.
  Peaks_ = new QTableWidget(0, 6, this);
  Peaks_->setHorizontalHeaderLabels({tr("Rank"), tr("Period (d)"), tr("Frequency (1/d)"), tr("Power"), tr("FAP"), tr("σ period (d)")});
  Peaks_->verticalHeader()->hide();
  Peaks_->setSelectionBehavior(QAbstractItemView::SelectRows);
  Peaks_->setSelectionMode(QAbstractItemView::SingleSelection);
  Peaks_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

  Period_ = new QLineEdit(this);
  Period_->setPlaceholderText(tr("period in days"));
  auto* phase = new QPushButton(tr("&Phase plot"), this);
  Harmonics_ = new QSpinBox(this);
  Harmonics_->setRange(1, 10);
  Harmonics_->setValue(3);
  Harmonics_->setPrefix(tr("Harmonics: "));
  UseAsEphemeris_ = new QPushButton(tr("&Use as ephemeris"), this);
  // ShowFit enables it only while there is a Fourier fit.
  UseAsEphemeris_->setEnabled(false);
  auto* fold = new QHBoxLayout;
  fold->addWidget(new QLabel(tr("Period:"), this));
  fold->addWidget(Period_);
  fold->addWidget(phase);
  fold->addWidget(Harmonics_);
  fold->addWidget(UseAsEphemeris_);

  // The six rows are filled in this order by ShowFit.
  Fit_ = new QTableWidget(6, 1, this);
  Fit_->setVerticalHeaderLabels({tr("Epoch T0 (JD)"), tr("Mean (mag)"), tr("Amplitude (mag)"), tr("Phase of maximum"),
                                 tr("Phase of minimum"), tr("Residual σ (mag)")});
  Fit_->setHorizontalHeaderLabels({tr("Fourier fit")});
  Fit_->horizontalHeader()->setStretchLastSection(true);

  auto* right = new QWidget(this);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->addWidget(Peaks_, 2);
  rightLayout->addLayout(fold);
  rightLayout->addWidget(Fit_, 1);
  auto* split = new QSplitter(this);
  split->addWidget(Plot_);
  split->addWidget(right);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  split->setSizes({600, 400});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(split, 1);

  connect(search, &QPushButton::clicked, this, &TPeriodPanel::SearchWanted);
  // Changing the axis redraws the stored result, with no new search.
  connect(Axis_, &QComboBox::currentIndexChanged, this, [this] { ShowPeriodogram(); });
  connect(Peaks_, &QTableWidget::cellClicked, this, [this](int row, int) {
    // Rows outside the peaks of the current result are ignored.
    if (row < 0 || row >= static_cast<int>(Result_.Peaks.size())) return;
    const double period = Result_.Peaks[static_cast<std::size_t>(row)].Period;
    // Ten significant digits, so that folding on the typed text gives nearly the same period.
    Period_->setText(QString::number(period, 'g', 10));
    emit PhaseWanted(period);
  });
  // The text must parse as a finite number above 0; "0", "-1" or "abc" only set the message.
  auto typed = [this] {
    bool ok = false;
    const double period = Period_->text().trimmed().toDouble(&ok);
    if (ok && std::isfinite(period) && period > 0) emit PhaseWanted(period);
    else Message_->setText(tr("\"%1\" is not a period in days above 0.").arg(Period_->text()));
  };
  connect(Period_, &QLineEdit::returnPressed, this, typed);
  connect(phase, &QPushButton::clicked, this, typed);
  connect(Harmonics_, &QSpinBox::valueChanged, this, &TPeriodPanel::HarmonicsChanged);
  connect(UseAsEphemeris_, &QPushButton::clicked, this, &TPeriodPanel::UseAsEphemeris);
  // A click on the periodogram (not a drag) picks the peak nearest to it.
  connect(Plot_, &QCustomPlot::mouseRelease, this, [this](QMouseEvent* event) {
    // The click's pixel is turned into a key on the axis shown, frequency or period.
    if (event->button() == Qt::LeftButton) PickNearest(Plot_->xAxis->pixelToCoord(event->position().x()));
  });
}

int TPeriodPanel::Harmonics() const { return Harmonics_->value(); }

QString TPeriodPanel::Message() const { return Message_->text(); }

void TPeriodPanel::Search(const TPeriodSeries& series) {
  TPeriodRequest request;
  request.Method = Method_->currentIndex() == 2 ? TPeriodMethod::PhaseDispersion : TPeriodMethod::LombScargle;
  request.Multiband = Method_->currentIndex() == 1;
  // Clearing first means a failed search leaves an empty periodogram and table, with the
  // exception's message shown instead.
  Result_ = {};
  Peaks_->setRowCount(0);
  try {
    Result_ = SearchPeriods(series, request);
    Message_->setText(tr("%1 observations, %2 frequencies").arg(series.Size()).arg(Result_.Grid.Count));
  } catch (...) {
    Message_->setText(TApplication::ExceptionMessage(std::current_exception()));
  }
  const bool dispersion = request.Method == TPeriodMethod::PhaseDispersion;
  Peaks_->setRowCount(static_cast<int>(Result_.Peaks.size()));
  for (std::size_t i = 0; i < Result_.Peaks.size(); ++i) {
    const TPeriodPeak& peak = Result_.Peaks[i];
    const int row = static_cast<int>(i);
    Peaks_->setItem(row, 0, Cell(QString::number(i + 1)));
    Peaks_->setItem(row, 1, Cell(QString::number(peak.Period, 'f', 7)));
    Peaks_->setItem(row, 2, Cell(QString::number(peak.Frequency, 'f', 6)));
    Peaks_->setItem(row, 3, Cell(QString::number(peak.Power, 'f', 4)));
    // The false-alarm column is left blank for phase dispersion.
    Peaks_->setItem(row, 4, Cell(dispersion ? QString() : QString::number(peak.FalseAlarm, 'g', 3)));
    Peaks_->setItem(row, 5, Cell(QString::number(peak.SigmaPeriod, 'g', 3)));
  }
  // Phase dispersion plots θ rather than power.
  Plot_->yAxis->setLabel(dispersion ? tr("θ") : tr("Power"));
  ShowPeriodogram();
}

void TPeriodPanel::ShowPeriodogram() {
  const bool periods = Axis_->currentIndex() == 1;
  QVector<double> keys, values, peakKeys, peakValues;
  keys.reserve(static_cast<qsizetype>(Result_.Power.size()));
  values.reserve(keys.capacity());
  for (std::size_t k = 0; k < Result_.Power.size(); ++k) {
    const double f = Result_.Grid.At(k);
    // On the period axis each frequency f becomes 1/f; e.g. 0.5 per day is 2 days.
    keys.push_back(periods ? 1 / f : f);
    values.push_back(Result_.Power[k]);
  }
  for (const TPeriodPeak& peak : Result_.Peaks) {
    peakKeys.push_back(periods ? peak.Period : peak.Frequency);
    peakValues.push_back(peak.Power);
  }
  // The keys are marked sorted only on the frequency axis, because 1/f reverses their order.
  Curve_->setData(keys, values, !periods);
  PeakMarks_->setData(peakKeys, peakValues);
  Plot_->xAxis->setLabel(periods ? tr("Period (d)") : tr("Frequency (1/d)"));
  Plot_->rescaleAxes();
  // The replot is queued, so several changes in one pass draw once.
  Plot_->replot(QCustomPlot::rpQueuedReplot);
}

void TPeriodPanel::PickNearest(double key) {
  if (Result_.Peaks.empty() || !std::isfinite(key)) return;
  const bool periods = Axis_->currentIndex() == 1;
  std::size_t best = 0;
  double bestPixels = 1e300;
  for (std::size_t i = 0; i < Result_.Peaks.size(); ++i) {
    const double at = periods ? Result_.Peaks[i].Period : Result_.Peaks[i].Frequency;
    // Nearness is measured in pixels, so it means the same at any zoom and on either axis.
    const double pixels = std::abs(Plot_->xAxis->coordToPixel(at) - Plot_->xAxis->coordToPixel(key));
    if (pixels < bestPixels) bestPixels = pixels, best = i;
  }
  // A click more than 12 pixels from every peak picks nothing.
  if (bestPixels > 12) return;  // no peak near the click
  Peaks_->selectRow(static_cast<int>(best));
  // Emitting the table's own signal runs the cell handler, which sets the period text and emits
  // PhaseWanted.
  emit Peaks_->cellClicked(static_cast<int>(best), 0);
}

void TPeriodPanel::ShowFit(const std::optional<TFourierFit>& fit, double epochJd, const QString& band) {
  UseAsEphemeris_->setEnabled(fit.has_value());
  const QStringList values =
      fit ? QStringList{QString::number(epochJd, 'f', 5), QString::number(fit->Mean, 'f', 3), QString::number(fit->Amplitude, 'f', 3),
                        QString::number(fit->PhaseOfMaximum, 'f', 3), QString::number(fit->PhaseOfMinimum, 'f', 3),
                        QString::number(fit->ResidualSigma, 'f', 4)}
          : QStringList{band, {}, {}, {}, {}, {}};
  for (int row = 0; row < 6; ++row) Fit_->setItem(row, 0, Cell(values[row]));
  // The harmonics in the header are the spin box's value at the time this is called.
  Fit_->setHorizontalHeaderLabels({fit ? tr("Fourier fit of %1, %2 harmonics").arg(band).arg(Harmonics()) : tr("Fourier fit")});
}

}  // namespace kurlo
