// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/ExploreWindow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QAction>
#include <QActionGroup>
#include <QDateTime>
#include <QDockWidget>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeView>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimeZone>

#include "analysis/FourierSeries.h"
#include "analysis/PhaseFold.h"
#include "analysis/ObservationExport.h"
#include "analysis/TimeText.h"
#include "app/explore/BandsPanel.h"
#include "app/explore/ErrorBarsAction.h"
#include "app/explore/ExploreFollow.h"
#include "app/explore/ExploreLists.h"
#include "app/explore/ExploreOpen.h"
#include "app/explore/ExplorePicture.h"
#include "app/explore/ExplorePlot.h"
#include "app/explore/ListsPanel.h"
#include "app/explore/MarkerLayer.h"
#include "app/explore/MinimumPanel.h"
#include "app/explore/NotShownPanel.h"
#include "app/explore/OMinusCPanel.h"
#include "app/explore/ObserversPanel.h"
#include "app/explore/PeriodPanel.h"
#include "app/explore/PhaseView.h"
#include "app/explore/StarDialog.h"
#include "app/explore/StarSettings.h"
#include "app/explore/TimeAxisChoice.h"
#include "app/explore/TimeTicker.h"
#include "app/explore/WindowFit.h"
#include "app/shared/FileDrop.h"
#include "app/shared/MarkerDetails.h"
#include "app/shared/OutputGuard.h"
#include "app/shared/ObservationsFile.h"
#include "platform/gui/TranslatedMessage.h"
#include "platform/gui/Application.h"
#include "platform/gui/ProgressRunner.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

// Builds the window in an order the later steps rely on. Follow_ must exist before Lists_ and
// BuildMenus, which both take its action. BuildMenus creates PanelsMenu_, AddAction_, PhaseAction_
// and TimeAxis_, which BuildPanels, BuildTools and BuildPeriodTools then use. Refresh comes last,
// so the store's list is shown once every panel is there.
TExploreWindow::TExploreWindow(TLineStore& store, TCommandGuard& commands, TExploreHost host, QWidget* parent)
    : QMainWindow(parent), Store_(store), Commands_(commands), Host_(std::move(host)) {
  Commands_.Watch(this);
  setWindowTitle(tr("Explore"));
  // Closing only hides the window; the object and the set it holds stay, and the window can be
  // shown again as it was.
  setAttribute(Qt::WA_DeleteOnClose, false);
  Plot_ = new TExplorePlot(this);
  setCentralWidget(Plot_);
  // A saved picture carries its title and the legend of its bands.
  Picture_ = new TExplorePicture(*this, *Plot_, [this] { return ShownPath(); }, [this] {
    // Evaluated when a picture is saved or copied, so the title reads the time range in view at
    // that moment, not the one at construction.
    return TPictureLabels{PictureTitle(Set_, Plot_->Markers(), Plot_->xAxis->range()), PictureLegend(Set_, Plot_->Markers()), {}};
  });
  Plot_->SetDetails([this](std::size_t marker) { return Details(ObservationOf(marker)); });
  connect(Plot_, &TExplorePlot::PointerMoved, this, &TExploreWindow::ShowReadout);
  connect(Plot_, &TExplorePlot::PointerLeft, this, [this] { Readout_->clear(); });
  // A marker index is turned into an observation index first; an index beyond the set does
  // nothing, so a click racing a change of set neither picks nor jumps.
  connect(Plot_, &TExplorePlot::MarkerClicked, this, [this](std::size_t marker) {
    const std::size_t i = ObservationOf(marker);
    if (i >= Set_.Observations().size()) return;
    Plot_->MarkPicked(i);
    ShowListLine(Set_.Observations()[i].List, Set_.Observations()[i].Line);
  });
  // The follower may act only while no command runs; the same check guards almost every entry
  // point of this window.
  Follow_ = new TExploreFollow(*this, Set_, [this] { return !Commands_.Running(); });
  connect(Follow_, &TExploreFollow::Grew, this, &TExploreWindow::ObservationsGrew);
  // A list read again from its start (replaced, or a late heading marker) keeps the choices.
  connect(Follow_, &TExploreFollow::Refilled, this, [this] { FillPanels(true); });
  // The lists share the follower's action, so both can turn following off when the window reads
  // files of its own.
  Lists_ = new TExploreLists(*this, Set_, Commands_, *Follow_->Action(), [this] { return !Commands_.Running(); });
  connect(Lists_, &TExploreLists::Grew, this, &TExploreWindow::ObservationsGrew);
  BuildMenus();
  BuildPanels();
  BuildTools();
  Readout_ = new QLabel(this);
  Counts_ = new QLabel(this);
  statusBar()->addWidget(Readout_, 1);
  statusBar()->addPermanentWidget(Counts_);
  // Dropped paths go the same way as File ▸ Open…, through OpenFiles, called inside
  // Application().Invoke as the menu actions are.
  new TFileDrop(*this, std::function<void(const QStringList&)>([this](const QStringList& paths) {
                  Application().Invoke([this, &paths] { OpenFiles(paths); }, this);
                }));
  // Only a starting size; showEvent fits it to the screen on the first show.
  resize(1000, 640);
  Refresh();
}

// The panels and the plot read the set as they go: they go first, while it is still there.
TExploreWindow::~TExploreWindow() {
  // Deleting the direct child widgets here, while Set_ is still a member in being, matters because
  // ~QObject would delete them only after this class's members are gone. Panels_ is emptied first
  // so that nothing refills through it while they go.
  Panels_.clear();
  qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

// Phase_ is null until BuildPeriodTools runs, so it is checked before Shown.
bool TExploreWindow::Phased() const { return Phase_ && Phase_->Shown(); }

void TExploreWindow::BuildTools() {
  Minimum_ = new TMinimumPanel(Set_, *Plot_, [this] { return MinimumRequest(); }, this);
  MinimumDock_ = AddDock(tr("Time of minimum"), QStringLiteral("minimum"), Minimum_, Qt::BottomDockWidgetArea);
  MinimumDock_->hide();
  // A chosen range is a one-off: the drag mode goes back to zooming and the cursor is reset before
  // the measurement starts.
  connect(Plot_, &TExplorePlot::TimeRangeChosen, this, [this](double from, double to) {
    Plot_->SetDragMode(TExplorePlot::ZoomBox);
    Plot_->unsetCursor();
    MinimumDock_->show();
    Minimum_->Measure(from, to);
  });

  QMenu* tools = menuBar()->addMenu(tr("&Tools"));
  // After this action the next left drag on the plot chooses a time range instead of a zoom box,
  // and that ends in the TimeRangeChosen handler above.
  MinimumAction_ = tools->addAction(tr("&Time of minimum: drag across the eclipse"), this, [this] {
    MinimumDock_->show();
    Plot_->SetDragMode(TExplorePlot::TimeRange);
    Plot_->setCursor(Qt::SplitHCursor);
  });
  MinimumAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  // Measures across the keys of the time axis as shown, with no drag.
  MinimumInViewAction_ = tools->addAction(tr("Time of minimum in the range in &view"), this, [this] {
    MinimumDock_->show();
    const QCPRange range = Plot_->xAxis->range();
    Minimum_->Measure(range.lower, range.upper);
  });
  MinimumInViewAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
  RecomputeAction_ = tools->addAction(tr("&Recompute the time of minimum"), this, [this] { Minimum_->Recompute(); });
  RecomputeAction_->setShortcut(QKeySequence(Qt::Key_F5));
  tools->addSeparator();
  // The star's settings feed the time axis, the minima and the O − C diagram, so all three are
  // brought up to date only when the dialog is accepted.
  StarAction_ = tools->addAction(tr("&Star…"), this, [this] {
    TStarDialog dialog(StarName(), this);
    if (dialog.exec() == QDialog::Accepted) {
      TimeAxis_->StarChanged();
      Minimum_->Recompute();
      OMinusC_->Refresh();
    }
  });
  // Every measurement goes into the star's table of minima, drawn in the O − C diagram.
  OMinusC_ = new TOMinusCPanel(this);
  QDockWidget* oMinusCDock = AddDock(tr("O − C"), QStringLiteral("oMinusC"), OMinusC_, Qt::BottomDockWidgetArea);
  tabifyDockWidget(MinimumDock_, oMinusCDock);   // the width of the window, a tab beside the times
  oMinusCDock->hide();
  OMinusCAction_ = tools->addAction(tr("&O − C diagram"), this, [oMinusCDock] {
    oMinusCDock->show();
    oMinusCDock->raise();
  });
  // The range and the list path are read now, before the O − C panel keeps the results.
  connect(Minimum_, &TMinimumPanel::Measured, this, [this] {
    const auto [from, to] = Minimum_->RangeJulianDates();
    const QString list = ShownPath();
    Application().Invoke([&] { OMinusC_->Keep(Minimum_->Results(), from, to, list); }, this);
  });
  // A new ephemeris changes what the minima are reckoned against, so they are computed again.
  connect(OMinusC_, &TOMinusCPanel::EphemerisChanged, Minimum_, &TMinimumPanel::Recompute);
  BuildPeriodTools(tools);
}

// PhaseAction_ was made in BuildMenus; it stays disabled until ShowPhase has shown a phase once,
// since before that no period is known.
void TExploreWindow::BuildPeriodTools(QMenu* tools) {
  Period_ = new TPeriodPanel(this);
  Phase_ = std::make_unique<TPhaseView>(*Plot_);
  PeriodDock_ = AddDock(tr("Period search"), QStringLiteral("periods"), Period_, Qt::BottomDockWidgetArea);
  PeriodDock_->hide();
  auto search = [this] {
    PeriodDock_->show();
    Period_->Search(ShownSeries());
  };
  tools->addSeparator();
  PeriodAction_ = tools->addAction(tr("&Period search"), this, search);
  PeriodAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  connect(Period_, &TPeriodPanel::SearchWanted, this, search);
  connect(Period_, &TPeriodPanel::PhaseWanted, this, &TExploreWindow::ShowPhase);
  // New harmonics only matter while the phase view shows.
  connect(Period_, &TPeriodPanel::HarmonicsChanged, this, [this] {
    if (Phase_->Shown()) FitPhase();
  });
  connect(Period_, &TPeriodPanel::UseAsEphemeris, this, &TExploreWindow::StoreEphemeris);
  PhaseAction_->setEnabled(false);
  // Checking the action shows the last period again, and only if that period is above zero.
  // Unchecking goes back to time. ShowPhase and ShowTime block this action's signals, so setting
  // the check there does not come back here.
  connect(PhaseAction_, &QAction::toggled, this, [this](bool on) {
    if (on && !Phase_->Shown() && Phase_->Period() > 0) ShowPhase(Phase_->Period());
    if (!on && Phase_->Shown()) ShowTime();
  });
}

// Only the observations of bands ticked in the Bands panel enter a period search or a phase view.
TPeriodSeries TExploreWindow::ShownSeries() const {
  return SeriesOf(Set_.Observations(), [this](const TExploreObservation& o) { return Plot_->Markers().BandShown(o.Band); });
}

// With no shown observation, nothing changes. The epoch is the star's saved ephemeris epoch when
// its settings read without error and hold one; otherwise it is the faintest time of the series.
void TExploreWindow::ShowPhase(double period) {
  const TPeriodSeries series = ShownSeries();
  if (series.Size() == 0) return;
  TMinimumRequest star;
  const bool ephemeris = ReadStar(LoadStar(StarName()), star).isEmpty() && star.Ephemeris;
  Phase_->Show(Set_, period, ephemeris ? star.Ephemeris->Epoch : FaintestTime(series), Period_->Harmonics());
  PhaseAction_->setEnabled(true);
  const QSignalBlocker blocker(PhaseAction_);
  PhaseAction_->setChecked(true);
  ShowFitTable();
}

// Keeps the period and epoch of the view shown and only fits again with the panel's current
// harmonics.
void TExploreWindow::FitPhase() {
  Phase_->Show(Set_, Phase_->Period(), Phase_->Epoch(), Period_->Harmonics());
  ShowFitTable();
}

// Only the main band's fit goes to the table; with no main band nothing is shown. A missing fit
// shows its reason instead of the band's letter.
void TExploreWindow::ShowFitTable() {
  const std::optional<std::size_t> band = Phase_->MainBand();
  for (const TPhaseView::TBandFit& fit : Phase_->Fits())
    if (band && fit.Band == *band)
      Period_->ShowFit(fit.Fit, Phase_->Epoch(), fit.Fit ? QString(QChar(Set_.Bands()[fit.Band].Letter)) : fit.Reason);
}

void TExploreWindow::ShowTime() {
  Phase_->Hide(Set_);
  const QSignalBlocker blocker(PhaseAction_);
  PhaseAction_->setChecked(false);
}

// The negated test also returns for a NaN period. Six decimals of a JD are about 0.09 s; 17
// significant digits let the period be read back as the same double.
void TExploreWindow::StoreEphemeris() {
  if (!(Phase_->Period() > 0)) return;
  TStarSettings star = LoadStar(StarName());
  star.Epoch = QString::number(Phase_->Epoch(), 'f', 6);
  star.Period = QString::number(Phase_->Period(), 'g', 17);
  star.Scale = TTimeScale::JdUtc;  // the list's times
  SaveStar(StarName(), star);
  statusBar()->showMessage(tr("Ephemeris of %1: T0 = JD %2 (UTC), P = %3 d").arg(StarName(), star.Epoch, star.Period), 8000);
  Minimum_->Recompute();
  OMinusC_->Refresh();
}

// A copy, filtered by the bands shown, in the set's order.
std::vector<TExploreObservation> TExploreWindow::ShownObservations() const {
  std::vector<TExploreObservation> shown;
  for (const TExploreObservation& observation : Set_.Observations())
    if (Plot_->Markers().BandShown(observation.Band)) shown.push_back(observation);
  return shown;
}

std::optional<std::uint32_t> TExploreWindow::PickedObserver() const {
  return TObserversModel::ObserverOfRow(Observers_->PickedRow());
}

// The Lines callback finds a line's text wherever it lives: the window's first own list, else the
// follower's copy, else the store. A line beyond all of them gives an empty view.
void TExploreWindow::ExportObservations(const QString& path, std::optional<std::uint32_t> observer) {
  std::vector<TExploreObservation> shown = ShownObservations();
  const QString listPath = ShownPath();
  const TStarSettings star = LoadStar(StarName());
  TObservationsExport how;
  how.Star = MinimumRequest().Star;
  if (!star.ObsType.isEmpty()) how.Aavso.ObservationType = star.ObsType.toStdString();
  how.Aavso.ListStar = StarName().toStdU16String();
  how.Aavso.StarId = star.ReportName.trimmed().toStdU16String();
  how.Lines = [this](std::uint32_t line) -> std::u16string_view {
    if (Lists_->Own()) return Lists_->Line(0, line).value_or(std::u16string_view());
    if (const std::optional<std::u16string_view> followed = Follow_->Line(line)) return *followed;
    return line < Store_.Lines.Count() ? Store_.Lines[line] : std::u16string_view();
  };
  // An AAVSO file holds one observer. The observer passed wins, then the one picked in the
  // Observers panel. With neither and several observers among those shown, nothing is written.
  // With zero or one observer, every shown observation is kept.
  if (!IsCsvExport(path)) {
    if (!observer) observer = PickedObserver();
    if (observer) {
      std::erase_if(shown, [&](const TExploreObservation& o) { return o.Observer != *observer; });
    } else if (const std::vector<std::uint32_t> observers = ObserversOf(shown); observers.size() > 1) {
      // CheckOutput runs before the observer error is thrown, so whatever it reports about the
      // path comes first.
      CheckOutput(path, TOutputFormat::AavsoExtended, listPath.isEmpty() ? QStringList() : QStringList{listPath});
      throw EInOutError(tr("Cannot save the observations to \"%1\": %2; pick one in the Observers panel. Nothing was "
                           "written.")
                            .arg(path, SeveralObserversText(Set_, observers))
                            .toStdString(),
                        0);
    }
  }
  // With several files of the window's own, the export's path is checked against every one of
  // them, not only the first.
  if (Lists_->Own() && Set_.ListCount() > 1) {  // never over any of the files shown
    QStringList lists;
    for (std::size_t i = 0; i < Set_.ListCount(); ++i) lists << Lists_->Path(i);
    CheckOutput(path, IsCsvExport(path) ? TOutputFormat::Csv : TOutputFormat::AavsoExtended, lists);
  }
  SaveObservations(path, listPath, Set_, shown, how);
}

// Nothing happens while a command runs or when the dialog is cancelled.
void TExploreWindow::ChooseExport() {
  if (Commands_.Running()) return;
  const QString path = QFileDialog::getSaveFileName(this, tr("Export observations"), QString(),
                                                    tr("CSV (*.csv);;AAVSO Extended (*.txt)"), nullptr,
                                                    QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return;
  std::optional<std::uint32_t> observer;
  const std::vector<std::uint32_t> observers = ObserversOf(ShownObservations());
  // The question is asked only when the AAVSO export would otherwise refuse: no observer picked
  // and more than one among the shown observations.
  if (!IsCsvExport(path) && !PickedObserver() && observers.size() > 1) {
    QStringList names;
    for (std::uint32_t o : observers) names << QString::fromStdU16String(Set_.Observers()[o].Name);
    bool ok = false;
    const QString name = QInputDialog::getItem(this, tr("Export observations"),
                                               tr("An AAVSO file holds one observer's observations. Observer:"), names,
                                               0, false, &ok);
    if (!ok) return;
    // The list cannot be edited, so the name is one of `names`; a not-found index of −1 would be
    // clamped to 0.
    observer = observers[static_cast<std::size_t>(std::max<qsizetype>(0, names.indexOf(name)))];
  }
  Application().Invoke([this, &path, observer] { ExportObservations(path, observer); }, this);
}

// The bands named are those shown, by their names, not their indices.
TMinimumRequest TExploreWindow::MinimumRequest() const {
  TMinimumRequest request;
  for (std::size_t i = 0; i < Set_.Bands().size(); ++i)
    if (Plot_->Markers().BandShown(i)) request.Bands.Add(Set_.Bands()[i].Name);
  // The dialog saves only what it can read; settings edited by hand that cannot be read are
  // left out (HJD, BJD and O − C stay empty) rather than stopping the measurement.
  TMinimumRequest star;
  // The star's fields are taken only when ReadStar returns no error text; otherwise the request
  // carries just the bands.
  if (ReadStar(LoadStar(StarName()), star).isEmpty()) {
    request.Star = star.Star;
    request.Ephemeris = star.Ephemeris;
    request.EphemerisScale = star.EphemerisScale;
  }
  return request;
}

void TExploreWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  OpenAction_ = file->addAction(tr("&Open…"), this, [this] { Application().Invoke([this] { ChooseOpen(); }, this); });
  OpenAction_->setShortcut(QKeySequence::Open);
  AddAction_ = file->addAction(tr("&Add…"), this, [this] { Application().Invoke([this] { ChooseAdd(); }, this); });
  AddAction_->setToolTip(tr("Add files to those shown, as one star"));
  SaveAction_ = file->addAction(tr("&Save picture as…"), this,
                                [this] {
    if (!Commands_.Running()) Application().Invoke([this] { Picture_->SavePicture(); }, this);
  });
  SaveAction_->setShortcut(QKeySequence::Save);
  ExportObservationsAction_ = file->addAction(tr("&Export observations…"), this, [this] { ChooseExport(); });
  CopyAction_ = file->addAction(tr("&Copy picture"), this,
                                [this] { Application().Invoke([this] { Picture_->CopyPicture(); }, this); });
  CopyAction_->setShortcut(QKeySequence::Copy);
  // Ctrl+C belongs to the plot only while it has focus; it is added to the plot so that the
  // shortcut fires there.
  CopyAction_->setShortcutContext(Qt::WidgetShortcut);  // in the tables Ctrl+C copies their text
  Plot_->addAction(CopyAction_);
  file->addSeparator();
  file->addAction(Follow_->Action());
  file->addSeparator();
  QAction* close = file->addAction(tr("Close"), this, &QWidget::close);
  close->setShortcut(QKeySequence::Close);

  QMenu* view = menuBar()->addMenu(tr("&View"));
  view->addActions({Plot_->ZoomInAction(), Plot_->ZoomOutAction(), Plot_->ShowAllAction()});
  view->addSeparator();
  PanelsMenu_ = view->addMenu(tr("&Panels"));  // each dock's own show/hide action (AddDock)
  view->addSeparator();
  QMenu* sizes = view->addMenu(tr("Marker size"));
  // A QActionGroup is exclusive by default, so one size stays checked; 8 pixels is checked at the
  // start.
  MarkerSizes_ = new QActionGroup(this);
  const std::pair<QString, int> choices[] = {{tr("Small"), 4}, {tr("Medium (as File draws)"), 8}, {tr("Large"), 12},
                                             {tr("Very large"), 16}};
  for (const auto& [name, pixels] : choices) {
    QAction* action = sizes->addAction(name);
    action->setCheckable(true);
    action->setChecked(pixels == 8);
    MarkerSizes_->addAction(action);
    // The structured binding is copied into the lambda by an init-capture. The queued replot draws
    // once the event loop runs, after any other changes made meanwhile.
    connect(action, &QAction::triggered, this, [this, pixels = pixels] {
      Plot_->Markers().SetMarkerSize(pixels);
      Plot_->replot(QCustomPlot::rpQueuedReplot);
    });
  }
  view->addAction(MakeErrorBarsAction(*Plot_, this));
  // StarAction_ does not exist yet; the callback only runs later, from the time axis menu, after
  // BuildTools has made it.
  TimeAxis_ = new TTimeAxisChoice(*this, *Plot_, [this] { return StarName(); }, [this] { StarAction_->trigger(); });
  view->addMenu(TimeAxis_->Menu());
  view->addSeparator();
  // Made here, before BuildPeriodTools connects and disables it.
  PhaseAction_ = view->addAction(tr("&Phase"));
  PhaseAction_->setCheckable(true);
  PhaseAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
  view->addSeparator();
  view->addAction(tr("Times in the list…"), this, [this] { Application().Invoke([this] { ChooseUtcOffset(); }, this); });
}

// Each dock's toggle action goes into View ▸ Panels, so PanelsMenu_ must exist before the first
// dock is added.
QDockWidget* TExploreWindow::AddDock(const QString& title, const QString& name, QWidget* widget, Qt::DockWidgetArea area) {
  auto* dock = new QDockWidget(title, this);
  dock->setObjectName(name);
  dock->setWidget(widget);
  addDockWidget(area, dock);
  PanelsMenu_->addAction(dock->toggleViewAction());
  return dock;
}

void TExploreWindow::BuildPanels() {
  // The files first, above what their observations hold.
  ListsPanel_ = new TListsPanel(Set_, [this](std::size_t list) { return Lists_->Format(list); }, AddAction_, this);
  // Hiding or showing a file changes which observations the set holds; the panels keep their
  // choices.
  connect(ListsPanel_->Model(), &TListsModel::ShownChanged, this, [this](std::size_t list, bool shown) {
    if (Commands_.Running()) return;
    Set_.SetListShown(list, shown);
    FillPanels(true);
  });
  connect(ListsPanel_, &TListsPanel::RemoveRequested, this, [this](std::size_t list) {
    if (Commands_.Running()) return;
    // The store's list is borrowed first, so removing a file always works on lists the window
    // owns; the follower stops, since the store's list is no longer followed.
    if (!Lists_->Own()) {  // the store's list: the window holds it from now on, then lets it go
      Follow_->SetList(QString());
      Lists_->Borrow(ShownPath(), Store_);
    }
    Lists_->Remove(list);
    ListsChanged(true);
  });
  ListsDock_ = AddDock(tr("Lists"), QStringLiteral("lists"), ListsPanel_, Qt::RightDockWidgetArea);
  // Hidden until more than one file is shown (ListsChanged).
  ListsDock_->hide();

  Bands_ = new TBandsPanel(Set_, Plot_->Markers(), this);
  // Toggling a band keeps the zoom: only a queued replot and the counts.
  connect(Bands_->Model(), &TBandsModel::Toggled, this, [this] {
    Plot_->replot(QCustomPlot::rpQueuedReplot);  // the zoom stays
    UpdateCounts();
  });
  AddDock(tr("Bands"), QStringLiteral("bands"), Bands_, Qt::RightDockWidgetArea);

  Observers_ = new TObserversPanel(Set_, Plot_->Markers(), this);
  connect(Observers_, &TObserversPanel::Picked, this, [this] { Plot_->replot(QCustomPlot::rpQueuedReplot); });
  AddDock(tr("Observers"), QStringLiteral("observers"), Observers_, Qt::RightDockWidgetArea);

  NotShown_ = new TNotShownPanel(Set_, this);
  connect(NotShown_, &TNotShownPanel::ListLineClicked, this, &TExploreWindow::ShowListLine);
  AddDock(tr("Lines not shown"), QStringLiteral("notShown"), NotShown_, Qt::RightDockWidgetArea);

  // The panels that FillPanels and ObservationsGrew refill, in this order.
  Panels_ = {Bands_, Observers_, NotShown_, ListsPanel_};
}

void TExploreWindow::Refresh() {
  // Store_.Loads counts the lists File has loaded; the window reads the store again only when that
  // count moved past the one it shows.
  if (Commands_.Running() || ShownLoads_ == Store_.Loads) return;
  ShowStore();
}

// The host loads the list into the store; Refresh then picks it up because the load count changed.
void TExploreWindow::OpenList(const QString& path) {
  if (Commands_.Running()) return;
  if (Host_.OpenList) Host_.OpenList(path);
  Refresh();
}

void TExploreWindow::ChooseOpen() {
  if (Commands_.Running()) return;
  // Starts in the folder of the file shown, or the dialog's default when none is.
  const QStringList paths = QFileDialog::getOpenFileNames(this, tr("Open observation files"),
                                                         QFileInfo(ShownPath()).absolutePath(), ObservationFilesFilter(),
                                                         nullptr, QFileDialog::DontUseNativeDialog);
  if (!paths.isEmpty()) OpenFiles(paths);
}

void TExploreWindow::ChooseAdd() {
  if (Commands_.Running()) return;
  const QStringList paths = QFileDialog::getOpenFileNames(this, tr("Add observation files"),
                                                         QFileInfo(ShownPath()).absolutePath(), ObservationFilesFilter(),
                                                         nullptr, QFileDialog::DontUseNativeDialog);
  if (!paths.isEmpty()) AddFiles(paths);
}

QString TExploreWindow::ShownPath() const {
  // With files of its own, the first file is the one named; otherwise the host's list path.
  if (Lists_->Own()) return Set_.ListCount() > 0 ? Lists_->Path(0) : QString();
  return Host_.ListPath ? Host_.ListPath() : QString();
}

void TExploreWindow::OpenFiles(const QStringList& paths) {
  if (Commands_.Running()) return;
  const QStringList files = ObservationFiles(paths);
  // Files that open through File go to the host as one list; anything else replaces what is shown
  // with files read by this window.
  if (OpensThroughFile(files)) {
    OpenList(files.front());
    return;
  }
  Follow_->SetList(QString());
  Lists_->Reset();
  Set_.Clear();
  ReadFiles(files);
}

void TExploreWindow::AddFiles(const QStringList& paths) {
  if (Commands_.Running()) return;
  if (!Lists_->Own()) {
    // The store's list, if shown, becomes the first of the files.
    Follow_->SetList(QString());
    // The store's list is kept as the first file only when it is loaded and is the one shown;
    // otherwise the set starts empty.
    if (Store_.Loads > 0 && ShownLoads_ == Store_.Loads) Lists_->Borrow(ShownPath(), Store_);
    else Set_.Clear();
  }
  ReadFiles(ObservationFiles(paths));
}

void TExploreWindow::ReadFiles(const QStringList& paths) {
  // Set before reading, so a later Refresh sees nothing new in the store and does not replace
  // these files with the store's list.
  ShownLoads_ = Store_.Loads;  // the store's list is not what is shown until File loads another
  if (paths.isEmpty()) throw EInOutError(tr("No observation files to open.").toStdString(), 0);
  QStringList errors;
  // If adding fails, the panels still show whatever was added before the failure, and the error
  // goes on to the caller.
  try {
    errors = Lists_->Add(paths);
  } catch (...) {
    ListsChanged(true);
    throw;
  }
  // The star's saved offset is applied before the panels fill, so the times shown are already
  // shifted.
  if (const std::optional<std::int32_t> offset = LoadStar(StarName()).UtcOffsetMinutes) Set_.SetUtcOffsetMinutes(*offset);
  ListsChanged(true);
  // The files that did open stay shown; those that did not are listed in one error.
  if (!errors.isEmpty())
    throw EInOutError(tr("Not opened:\n%1").arg(errors.join(QLatin1Char('\n'))).toStdString(), 0);
}

// The files shown changed: the title, the panels, and what was measured on the others.
void TExploreWindow::ListsChanged(bool keepChoices) {
  const std::size_t count = Set_.ListCount();
  // The Lists dock appears by itself once a second file is shown, and only if it was hidden.
  if (count > 1 && !ListsDock_->isVisible()) {
    ListsDock_->show();
    // Wide enough for the panel's columns, within two fifths of the window.
    const QTreeView* view = ListsPanel_->View();
    // For example, a header 300 px long with a 1 px frame wants 350, raised to 460; a window 1000
    // px wide caps it at 400.
    const int wanted = std::max(view->header()->length() + 2 * view->frameWidth() + 48, 460);
    resizeDocks({ListsDock_}, {std::min(wanted, width() * 2 / 5)}, Qt::Horizontal);
  }
  if (count > 1) setWindowTitle(tr("Explore — %1, %n files", nullptr, static_cast<int>(count)).arg(StarName()));
  else setWindowTitle(ShownPath().isEmpty() ? tr("Explore") : tr("Explore — %1").arg(QFileInfo(ShownPath()).fileName()));
  FillPanels(keepChoices);
  if (Minimum_) Minimum_->Clear();
  if (OMinusC_) Application().Invoke([this] { OMinusC_->SetStar(StarName()); }, this);
}

// Feeds the stored lines to the observation set under the progress dialog (the set reports and
// may be cancelled slice by slice). A store that holds no list yet (no load) shows nothing but
// the hint.
void TExploreWindow::ShowStore() {
  // The window's own files are dropped and list 0 is named after the host's path, so the set's
  // first list is the store's.
  Lists_->Reset();
  Set_.Clear();
  ShownLoads_ = Store_.Loads;
  const QString path = Host_.ListPath ? Host_.ListPath() : QString();
  Set_.NameList(0, path.toStdU16String());
  if (Store_.Loads > 0) {
    TProgressRunner progress(Commands_, this, tr("Decoding %1").arg(QFileInfo(path).fileName()), TProgressRunner::Lines);
    try {
      // Lines are fed from the store under the progress runner, which can stop the feeding part
      // way.
      Set_.Append(Store_.Lines, &progress);
    } catch (...) {
      // Cancelled (or failed): an empty view, as File leaves its plot area empty, until a list
      // is opened again; coming back to the window does not start the decoding over.
      Follow_->SetList(QString());  // nothing shown is followed
      Set_.Clear();
      FillPanels();
      Plot_->SetHint(tr("Cancelled: File ▸ Open… (Ctrl+O) opens the list again."));
      throw;
    }
    // The offset remembered for this star.
    if (const std::optional<std::int32_t> offset = LoadStar(StarName()).UtcOffsetMinutes) Set_.SetUtcOffsetMinutes(*offset);
  }
  // The store's list has one file, so its name alone titles the window.
  setWindowTitle(path.isEmpty() ? tr("Explore") : tr("Explore — %1").arg(QFileInfo(path).fileName()));
  FillPanels();
  TimeAxis_->StarChanged();
  if (Minimum_) Minimum_->Clear();   // the results were of the list shown before
  if (OMinusC_) Application().Invoke([this] { OMinusC_->SetStar(StarName()); }, this);
  // Only a loaded list is followed; with none, the follower stops.
  Follow_->SetList(Store_.Loads > 0 ? path : QString(), &Store_);
}

void TExploreWindow::FillPanels(bool keepChoices) {
  // The phase view is left first, since its fold belongs to the observations being replaced.
  if (Phase_->Shown()) ShowTime();  // another list, or the same read again: its times
  for (TSetPanel* panel : Panels_) panel->Refill(keepChoices);
  // Indices of the old set would point at other observations in the new one.
  Plot_->MarkPicked(std::nullopt);  // the set's indices are another set's now
  if (keepChoices) {
    // Keeping choices: the markers get the set's storage again and the zoom stays, unless the view
    // showed everything, which then widens to the new set. Otherwise SetObservations shows all.
    Plot_->Markers().SetObservations(&Set_.Observations());
    Plot_->ObservationsGrew();  // the zoom stays; a view of everything takes the new set
  } else {
    Plot_->SetObservations(&Set_.Observations());
  }
  // Nothing is open when the window owns no files, or when the store has no load and no line was
  // fed. That gives the open hint; an open list without observations gives the other hint.
  const bool none = Lists_->Own() ? Lists_->Count() == 0 : Store_.Loads == 0 && Set_.LinesFed() == 0;
  Plot_->SetHint(none ? tr("No list is open: File ▸ Open… (Ctrl+O), or drop a list here.")
                     : Set_.Observations().empty() ? tr("This list has no observation to show.") : QString());
  UpdateCounts();
}

// Growth keeps the zoom and the choices: each panel takes the new rows, then the plot or the phase
// view takes the set's storage again.
void TExploreWindow::ObservationsGrew() {
  for (TSetPanel* panel : Panels_) panel->Grew();
  // Their storage may have moved.
  if (Phase_->Shown()) Phase_->Grew(Set_);
  else Plot_->Markers().SetObservations(&Set_.Observations());
  Plot_->ObservationsGrew();
  Plot_->SetHint(Set_.Observations().empty() ? tr("This list has no observation to show.") : QString());
  UpdateCounts();
}

// A line in the main window's listing, when the listing holds it as the window read it; a line
// that came after File read the list is not in the listing: the status bar says so.
void TExploreWindow::ShowLine(std::size_t line) {
  // Jumps in File's listing only if the store holds the line and the follower either has no copy
  // of it or has the same text. A line added or changed later is only named in the status bar,
  // numbered from 1.
  if (!Host_.ShowLine) return;
  const std::optional<std::u16string_view> followed = Follow_->Line(line);
  if (line < Store_.Lines.Count() && (!followed || *followed == Store_.Lines[line])) {
    Host_.ShowLine(line);
    return;
  }
  statusBar()->showMessage(tr("Line %1 came after the list was read with File: File lists it.").arg(line + 1), 5000);
}

void TExploreWindow::ShowListLine(std::size_t list, std::size_t line) {
  // Lines of the store's list go to the listing; lines of the window's own files only have their
  // file and line number shown.
  if (Lists_->IsStore(list)) {
    ShowLine(line);
    return;
  }
  statusBar()->showMessage(tr("%1 line %2").arg(QFileInfo(Lists_->Path(list)).fileName()).arg(line + 1), 5000);
}

void TExploreWindow::UpdateCounts() {
  Counts_->setText(CountsText());
}

QString TExploreWindow::CountsText() const {
  // Shown counts the markers of the bands shown; not shown counts the lines the set could not
  // show.
  return tr("%1 shown, %2 not shown").arg(Plot_->Markers().ShownCount()).arg(Set_.NotShown().size());
}

QString TExploreWindow::ReadoutText() const { return Readout_->text(); }

void TExploreWindow::ShowReadout(double key, double magnitude) {
  // Non-finite or huge keys are ignored; 1e13 seconds is about 317,000 years from 1970, far beyond
  // any observation. In the phase view, the key divided by PhaseKeyScale is the phase.
  if (!std::isfinite(key) || std::abs(key) > 1e13) return;
  if (Phase_->Shown()) {
    Readout_->setText(tr("phase %1   mag %2").arg(key / PhaseKeyScale, 0, 'f', 4).arg(magnitude, 0, 'f', 3));
    return;
  }
  Readout_->setText(TimeReadout(key, magnitude, Plot_->TimeTicker().Time()));
}

QString TExploreWindow::Details(std::size_t observation) const {
  // An index beyond the set gives an empty text, which means no tooltip.
  if (observation >= Set_.Observations().size()) return QString();
  const TExploreObservation& shown = Set_.Observations()[observation];
  TObservation drawn;
  drawn.Magnitude = shown.Magnitude;
  drawn.Color = shown.Color;
  drawn.Line = static_cast<std::int32_t>(shown.Line);
  if (Lists_->Own()) {
    const QString file = QFileInfo(Lists_->Path(shown.List)).fileName();
    const std::optional<std::u16string_view> text = Lists_->Line(shown.List, shown.Line);
    // The full line details are shown only for a list-format file whose line is found; other
    // formats get the line number, a "<" for a fainter-than value, the magnitude, band and
    // observer.
    const QString details = text && Lists_->Format(shown.List) == TFileFormat::List
                                ? MarkerDetails(*text, drawn)
                                : tr("Line %1\n%2%3 %4\n%5").arg(shown.Line + 1)
                                      .arg(shown.FainterThan ? QStringLiteral("<") : QString())
                                      .arg(shown.Magnitude, 0, 'f', 3)
                                      .arg(shown.Band < Set_.Bands().size()
                                               ? QString::fromStdU16String(Set_.Bands()[shown.Band].Name)
                                               : QString())
                                      .arg(shown.Observer < Set_.Observers().size()
                                               ? QString::fromStdU16String(Set_.Observers()[shown.Observer].Name)
                                               : QString());
    // With several files the file's name heads the text, so points from different files can be
    // told apart.
    return Set_.ListCount() > 1 ? file + QLatin1Char('\n') + details : details;
  }
  // A followed list's lines are the follower's; the store holds those File read.
  if (const std::optional<std::u16string_view> followed = Follow_->Line(shown.Line)) return MarkerDetails(*followed, drawn);
  if (shown.Line >= Store_.Lines.Count()) return tr("Line %1").arg(shown.Line + 1);  // fed beyond the store
  return MarkerDetails(Store_.Lines[shown.Line], drawn);
}

QString TExploreWindow::StarName() const {
  // The name of the star with the highest count; std::max_element returns the first of several
  // stars with the same count. With no stars, the name is empty.
  const auto& stars = Set_.Stars();
  if (stars.empty()) return QString();
  // The star most observations name.
  const auto most = std::max_element(stars.begin(), stars.end(), [](const auto& a, const auto& b) { return a.Count < b.Count; });
  return QString::fromStdU16String(most->Name);
}

// The offset is saved for the star, so the next opening of its list applies it again. The plot
// then shows everything, since every time moved, and the follower is told that the times changed.
void TExploreWindow::SetUtcOffsetMinutes(std::int32_t minutes) {
  Set_.SetUtcOffsetMinutes(minutes);
  TStarSettings star = LoadStar(StarName());
  star.UtcOffsetMinutes = minutes;
  SaveStar(StarName(), star);
  Plot_->ObservationsChanged();
  Follow_->TimesChanged();
}

void TExploreWindow::ChooseUtcOffset() {
  bool ok = false;
  // The dialog starts from the set's current offset in ±hh:mm form.
  const QString current = QString::fromStdString(FormatUtcOffset(Set_.UtcOffsetMinutes()));
  const QString text = QInputDialog::getText(
      this, tr("Times in the list"),
      tr("The times in this list are UT plus this offset (±hh:mm; +00:00 for UT, +09:00 for JST):"), QLineEdit::Normal,
      current, &ok);
  if (!ok) return;
  SetUtcOffsetMinutes(ParseUtcOffset(text.toStdString()));
}

// The first show fits the window into the screen's available area, whatever the scale factor:
// 1000 × 640 where there is room, less where there is not (never below the layout's minimum),
// and moved so that its frame lies on the screen.
void TExploreWindow::showEvent(QShowEvent* event) {
  // Only the first show fits; later shows keep whatever size and place the user gave.
  if (!Fitted_) {
    Fitted_ = true;
    if (const QScreen* shown = screen()) {
      // The frame margins are the difference between the frame and the client geometry, so the
      // whole frame can be fitted inside the screen's available area.
      const QRect frame = frameGeometry(), inner = geometry();
      const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                             frame.bottom() - inner.bottom());
      setGeometry(FittedGeometry(inner, margins, shown->availableGeometry(), minimumSizeHint()));
    }
  }
  QMainWindow::showEvent(event);
}

void TExploreWindow::changeEvent(QEvent* event) {
  // On becoming active the window checks the store again: a list loaded in File meanwhile is
  // shown. Refresh does nothing while a command runs or when nothing is new.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Application().Invoke([this] { Refresh(); }, this);
  QMainWindow::changeEvent(event);
}

}  // namespace kurlo
