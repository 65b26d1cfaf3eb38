// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore window: the list that the main window holds, as a light curve with real axes,
// zoom, bands and observers (TExplorePlot), and the lines that cannot be shown.
//
// It views the program's line store, so it costs no second copy of the lines: opening a list
// here (File ▸ Open, a drop, the command line) runs the main window's File on it, and whenever
// the store holds another list the window shows that one. A click on a marker or on a row of
// "Lines not shown" selects the line in the main window's listing.
//
// Panels: the bands with their colours, counts and check boxes; the observers with their counts
// (picking one highlights their markers); the lines not shown with their reasons. The status bar
// gives the pointer's time in the axis's scale and its magnitude and the counts shown and not shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QMainWindow>
#include <QSharedPointer>
#include <QString>

#include "analysis/BandMinima.h"
#include "analysis/ObservationSet.h"
#include "analysis/PeriodSeries.h"
#include "data/LineStore.h"
#include "platform/gui/CommandGuard.h"

class QAction;
class QActionGroup;
class QDockWidget;
class QLabel;
class QMenu;
class QCPAxisTicker;
class QCPGraph;

namespace kurlo {

class TBandsPanel;
class TExploreFollow;
class TNotShownPanel;
class TObserversPanel;
class TSetPanel;
class TExplorePlot;
class TExplorePicture;
class TMinimumPanel;
class TPeriodPanel;
class TPhaseView;
class TOMinusCPanel;
class TTimeAxisChoice;

// What the window needs of the main window.
struct TExploreHost {
  // The path of the list the store holds (empty: none).
  std::function<QString()> ListPath;
  // Runs File's steps on a path, as if picked in File's dialog.
  std::function<void(const QString& path)> OpenList;
  // Selects a line (0-based index) in the listing.
  std::function<void(std::size_t line)> ShowLine;
};

class TExploreWindow : public QMainWindow {
  Q_OBJECT

public:
  // Its commands (open, save, the offset) run one at a time with every other window's, through
  // the program's command guard.
  TExploreWindow(TLineStore& store, TCommandGuard& commands, TExploreHost host, QWidget* parent = nullptr);
  ~TExploreWindow() override;

  // Shows what the store holds now, if it is not shown yet (a new load since).
  void Refresh();

  // For following a list: the set the view shows, to be fed the lines its file appends, and the
  // call after each feed. ObservationsGrew keeps the zoom (the view widens to take new points
  // while it shows everything), the bands hidden and the observer picked; new bands show. So
  // does a followed list that is read again from its start (replaced by a rename, or deleted
  // and written again): the bands by letter, the observer by name.
  TObservationSet& FedObservations() { return Set_; }
  void ObservationsGrew();
  // Opens a list: File's steps in the main window, then shows it.
  void OpenList(const QString& path);

  TExplorePlot* Plot() const { return Plot_; }
  const TObservationSet& Observations() const { return Set_; }
  TExplorePicture& Picture() const { return *Picture_; }

  // The panels and the status bar's texts, for tests.
  TBandsPanel* BandList() const { return Bands_; }
  TObserversPanel* ObserverList() const { return Observers_; }
  TNotShownPanel* NotShownTable() const { return NotShown_; }
  QString ReadoutText() const;
  QString CountsText() const;

  // The UTC offset, in minutes, and the star whose setting it is.
  void SetUtcOffsetMinutes(std::int32_t minutes);
  QString StarName() const;

  // View ▸ Panels: every panel, checked while shown; a closed panel comes back from here.
  QMenu* PanelsMenu() const { return PanelsMenu_; }
  QAction* OpenAction() const { return OpenAction_; }
  QAction* SaveAction() const { return SaveAction_; }
  QAction* CopyAction() const { return CopyAction_; }
  // Tools ▸ Time of minimum: a drag chooses the range; or the range in view; or the same again.
  QAction* MinimumAction() const { return MinimumAction_; }
  QAction* MinimumInViewAction() const { return MinimumInViewAction_; }
  QAction* RecomputeAction() const { return RecomputeAction_; }
  // Tools ▸ Star…: the star's position and ephemeris, remembered per star name.
  QAction* StarAction() const { return StarAction_; }
  // File ▸ Export observations…: the observations of the bands shown, as CSV (.csv) or AAVSO
  // Extended (.txt), with HJD and BJD when the star's position is known, the magnitudes with
  // the list's digits. An AAVSO file holds one observer's: `observer` (an index into the set's
  // observers), else the one picked in the Observers panel, else the only one shown; the star's
  // name in the report and the observation type are the Star dialog's. Throws when nothing was
  // written, also for several observers and none chosen (the menu asks for one then).
  QAction* ExportObservationsAction() const { return ExportObservationsAction_; }
  void ExportObservations(const QString& path, std::optional<std::uint32_t> observer = std::nullopt);
  TMinimumPanel* MinimumPanel() const { return Minimum_; }
  // Tools ▸ Period search: the periodogram of the bands shown, in a panel below the plot.
  // View ▸ Phase: the plot folded on the period picked there (φ 0 to 2, each observation at φ
  // and φ + 1, T0 the star's ephemeris epoch or the faintest observation), with the Fourier fit;
  // unchecked, the time view again.
  QAction* PeriodAction() const { return PeriodAction_; }
  QAction* PhaseAction() const { return PhaseAction_; }
  TPeriodPanel* PeriodPanel() const { return Period_; }
  // Folds the plot on a period (days) and fits the Fourier series to each band shown.
  void ShowPhase(double period);
  bool Phased() const;
  // Tools ▸ O − C diagram: the star's table of minima against its ephemeris.
  TOMinusCPanel* OMinusCPanel() const { return OMinusC_; }
  QAction* OMinusCAction() const { return OMinusCAction_; }
  // View ▸ Time axis: the scale of the time axis and of the readout, the star's choice.
  TTimeAxisChoice& TimeAxis() const { return *TimeAxis_; }
  // Following the list as it is written: its check item, status text and follower.
  TExploreFollow& Follow() const { return *Follow_; }

protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void BuildMenus();
  void BuildPanels();
  QDockWidget* AddDock(const QString& title, const QString& name, QWidget* widget, Qt::DockWidgetArea area);
  void BuildTools();
  void BuildPeriodTools(QMenu* tools);
  // The observations of the bands shown, for the period search and the fit.
  TPeriodSeries ShownSeries() const;
  void FitPhase();
  void ShowFitTable();
  void ShowTime();
  void StoreEphemeris();
  // The set's index of a marker: the folded copy holds each observation twice.
  std::size_t ObservationOf(std::size_t marker) const { return Phased() ? marker / 2 : marker; }
  // The bands shown, with the star's position and ephemeris when known.
  TMinimumRequest MinimumRequest() const;
  void ShowStore();
  // Fills the panels from the set; `keepChoices` keeps the bands hidden and the observer picked.
  void FillPanels(bool keepChoices = false);
  void ShowLine(std::size_t line);
  void UpdateCounts();
  void ChooseOpen();
  void ChooseUtcOffset();
  // The observer picked in the Observers panel; none for "All observers".
  std::optional<std::uint32_t> PickedObserver() const;
  // The observations of the bands shown.
  std::vector<TExploreObservation> ShownObservations() const;
  // File ▸ Export observations…: the file, and the observer when an AAVSO file needs one.
  void ChooseExport();
  void ShowReadout(double key, double magnitude);
  QString Details(std::size_t observation) const;

  TLineStore& Store_;
  TCommandGuard& Commands_;
  TExploreHost Host_;
  TObservationSet Set_;
  std::uint64_t ShownLoads_ = ~std::uint64_t{0};

  TExplorePlot* Plot_ = nullptr;
  TExplorePicture* Picture_ = nullptr;
  TExploreFollow* Follow_ = nullptr;
  TBandsPanel* Bands_ = nullptr;
  TObserversPanel* Observers_ = nullptr;
  TNotShownPanel* NotShown_ = nullptr;
  std::vector<TSetPanel*> Panels_;  // every panel that shows part of the set
  QLabel* Readout_ = nullptr;
  QLabel* Counts_ = nullptr;
  QAction* OpenAction_ = nullptr;
  QAction* SaveAction_ = nullptr;
  QAction* CopyAction_ = nullptr;
  QActionGroup* MarkerSizes_ = nullptr;
  TTimeAxisChoice* TimeAxis_ = nullptr;
  QMenu* PanelsMenu_ = nullptr;
  bool Fitted_ = false;  // the first show fitted the window to the screen
  TMinimumPanel* Minimum_ = nullptr;
  QDockWidget* MinimumDock_ = nullptr;
  QAction* MinimumAction_ = nullptr;
  QAction* MinimumInViewAction_ = nullptr;
  QAction* RecomputeAction_ = nullptr;
  QAction* StarAction_ = nullptr;
  TOMinusCPanel* OMinusC_ = nullptr;
  QAction* OMinusCAction_ = nullptr;
  QAction* ExportObservationsAction_ = nullptr;
  TPeriodPanel* Period_ = nullptr;
  QDockWidget* PeriodDock_ = nullptr;
  QAction* PeriodAction_ = nullptr;
  QAction* PhaseAction_ = nullptr;
  std::unique_ptr<TPhaseView> Phase_;
};

}  // namespace kurlo
