// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/ExportCommand.h"
#include "app/cli/PictureApplication.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <span>
#include <vector>

#include <QCoreApplication>
#include <QApplication>
#include <QDateTime>
#include <QSize>

#include "analysis/ObservationSet.h"
#include "analysis/SetFollowSink.h"
#include "app/cli/CommandLine.h"
#include "app/cli/FollowLoop.h"
#include "app/cli/CommandInput.h"
#include "app/explore/ExplorePicture.h"
#include "app/explore/ExplorePlot.h"
#include "app/explore/MarkerLayer.h"
#include "app/explore/PhaseView.h"
#include "app/explore/TimeTicker.h"
#include "analysis/FourierSeries.h"
#include "analysis/PhaseFold.h"
#include "app/shared/OutputGuard.h"
#include "platform/gui/Application.h"
#include "platform/gui/NativePath.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

constexpr QSize DefaultSize(1000, 640);
constexpr double MinimumSpan = 60;   // seconds

TOutputFormat FormatOf(const QString& path) {
  if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) return TOutputFormat::Svg;
  if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) return TOutputFormat::Pdf;
  return TOutputFormat::Png;
}

// Draws the set with the command's options and writes the picture; throws when no observation
// is in it or it cannot be written.
void DrawAndSave(TExplorePlot& plot, const TObservationSet& set, const TCommandLine& command, QSize size) {
  plot.TimeTicker().SetTime(TAxisTime(command.TimeAxis, command.Star()));
  plot.SetObservations(&set.Observations());
  plot.Markers().SetErrorBars(command.ErrorBars);
  if (!command.Bands.Every()) {
    for (std::size_t i = 0; i < set.Bands().size(); ++i)
      plot.Markers().SetBandShown(i, command.Bands.Wants(set.Bands()[i].Name));
    plot.ShowAll();
  }
  if (command.From || command.To) {
    QCPRange time = plot.xAxis->range();
    if (command.From) time.lower = *command.From;
    if (command.To) time.upper = *command.To;
    // Both ends are included; a range of one instant is shown a minute wide about it.
    if (command.From && command.To && time.upper - time.lower < MinimumSpan) {
      const double middle = (time.lower + time.upper) / 2;
      time = QCPRange(middle - MinimumSpan / 2, middle + MinimumSpan / 2);
    }
    if (!(time.lower < time.upper))
      throw EConvertError(QCoreApplication::translate("kurlo::ExportCommand", "No observation of \"%1\" is in the time range given.").arg(command.File()).toStdString());
    plot.SetView(time, plot.yAxis->range());
  }
  // --phase: the plot folded on the period, each observation shown at φ and φ + 1, with the
  // Fourier fit of each band; T0 the --epoch given, else the faintest observation shown.
  TPhaseView phase(plot);
  if (command.Phase) {
    const TPeriodSeries shown = SeriesOf(set.Observations(), [&](const TExploreObservation& o) { return plot.Markers().Shown(o); });
    if (shown.Size() == 0)
      throw EConvertError(QCoreApplication::translate("kurlo::ExportCommand", "No observation of \"%1\" is in the picture.").arg(command.File()).toStdString());
    phase.Show(set, *command.Phase, command.Epoch ? *command.Epoch : FaintestTime(shown), command.Harmonics);
  }
  const double from = command.From.value_or(plot.xAxis->range().lower), to = command.To.value_or(plot.xAxis->range().upper);
  const bool drawn = std::any_of(set.Observations().begin(), set.Observations().end(), [&](const TExploreObservation& o) {
    return plot.Markers().Shown(o) && (command.Phase || (o.UtSeconds >= from && o.UtSeconds <= to));
  });
  if (!drawn) throw EConvertError(QCoreApplication::translate("kurlo::ExportCommand", "No observation of \"%1\" is in the picture.").arg(command.File()).toStdString());
  TPictureLabels labels;
  if (command.Title) labels.Title = PictureTitle(set, plot.Markers(), QCPRange(from, to));
  if (command.Legend) labels.Legend = PictureLegend(set, plot.Markers());
  if (command.Stamp) labels.Stamp = PictureStamp(set, QDateTime::currentSecsSinceEpoch());
  // The name checked as given; the writer's own check of a stand-in finds nothing there.
  CheckOutput(command.Output, FormatOf(command.Output), command.Files);
  WriteUnderNativeName(command.Output,
                       [&](const QString& writable) { SaveExplorePicture(plot, writable, size, command.Files, labels); });
}

// --follow: the picture now and after each change of the list, until SIGINT or SIGTERM. A
// failure (the list missing, no observation in the picture yet, the picture not written) is
// reported once and the loop follows on.
int FollowAndExport(const TCommandLine& command, QSize size) {
  TObservationSet set;
  set.SetUtcOffsetMinutes(command.UtcOffsetMinutes);
  TSetFollowSink sink(set);
  TExplorePlot plot;
  plot.resize(size);
  TNotShownTold told;
  bool bandsChecked = false;
  TFollowLoop loop(command.File(), sink, [&] {
    WarnNotShown(set, told);
    if (!bandsChecked && !set.Observations().empty()) {
      WarnOfMissingBands(set, command.Bands);
      bandsChecked = true;
    }
    DrawAndSave(plot, set, command, size);
  }, std::cerr);
  return FollowUntilSignalled(loop);
}

}  // namespace

int ExportPicture(int& argc, char** argv, const TCommandLine& command) {
  const TPictureApplication application(argc, argv);
  try {
    const QSize size = command.Size.value_or(DefaultSize);
    if (command.Follow) return FollowAndExport(command, size);
    const TObservationSet set = ReadObservations(command.Files, command.UtcOffsetMinutes, command.Columns, command.Star());
    WarnOfMissingBands(set, command.Bands);
    TExplorePlot plot;
    plot.resize(size);
    DrawAndSave(plot, set, command, size);
  } catch (...) {
    return Failed(std::current_exception());
  }
  return 0;
}

}  // namespace kurlo
