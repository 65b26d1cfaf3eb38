// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/ExportCommand.h"

#include <exception>
#include <iostream>
#include <span>
#include <vector>

#include <QCoreApplication>
#include <QApplication>
#include <QRegularExpression>
#include <QSize>

#include "analysis/ObservationSet.h"
#include "analysis/SetFollowSink.h"
#include "analysis/TimeText.h"
#include "app/CommandLine.h"
#include "app/FollowLoop.h"
#include "app/MeasureCommands.h"
#include "app/explore/ExplorePicture.h"
#include "app/explore/ExplorePlot.h"
#include "app/explore/MarkerLayer.h"
#include "platform/gui/Application.h"
#include "platform/gui/Translations.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

constexpr QSize DefaultSize(1000, 640);

QtMessageHandler QtHandler = nullptr;

// As for --render: Qt's warnings are notes about the environment; on success nothing is printed.
void DropQtNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if ((type == QtCriticalMsg || type == QtFatalMsg) && QtHandler) QtHandler(type, context, message);
}

QSize ParseSize(const QString& text) {
  if (text.isEmpty()) return DefaultSize;
  const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^(\\d{1,5})[xX×](\\d{1,5})$")).match(text);
  if (!match.hasMatch())
    throw EConvertError(QCoreApplication::translate("kurlo::ExportCommand", "--size \"%1\" is not a size: write WxH in pixels, for example 1200x800")
                            .arg(text)
                            .toStdString());
  return QSize(match.captured(1).toInt(), match.captured(2).toInt());
}

// Draws the set with the command's options and writes the picture; throws when no observation
// is in it or it cannot be written.
void DrawAndSave(TExplorePlot& plot, const TObservationSet& set, const TCommandLine& command, QSize size) {
  plot.SetObservations(&set.Observations());
  if (!command.Bands.isEmpty()) {
    for (std::size_t i = 0; i < set.Bands().size(); ++i)
      plot.Markers().SetBandShown(i, command.Bands.contains(QChar(set.Bands()[i].Letter)));
    plot.ShowAll();
  }
  if (!command.From.isEmpty() || !command.To.isEmpty()) {
    QCPRange time = plot.xAxis->range();
    if (!command.From.isEmpty()) time.lower = ParseTimeArgument(command.From.toStdString());
    if (!command.To.isEmpty()) time.upper = ParseTimeArgument(command.To.toStdString());
    if (!(time.lower < time.upper)) {
      if (!command.From.isEmpty() && !command.To.isEmpty()) throw EConvertError(QCoreApplication::translate("kurlo::ExportCommand", "--from must be before --to").toStdString());
      throw EConvertError(QCoreApplication::translate("kurlo::ExportCommand", "No observation of \"%1\" is in the time range given.").arg(command.File).toStdString());
    }
    plot.SetView(time, plot.yAxis->range());
  }
  std::size_t drawn = 0;
  const QCPRange time = plot.xAxis->range();
  for (const TExploreObservation& o : set.Observations())
    if (plot.Markers().Shown(o) && o.UtSeconds >= time.lower && o.UtSeconds <= time.upper) ++drawn;
  if (drawn == 0) throw EConvertError(QCoreApplication::translate("kurlo::ExportCommand", "No observation of \"%1\" is in the picture.").arg(command.File).toStdString());
  SaveExplorePicture(plot, command.Output, size, QStringList{command.File});
}

// --follow: the picture now and after each change of the list, until SIGINT or SIGTERM. A
// failure (the list missing, no observation in the picture yet, the picture not written) is
// reported once and the loop follows on.
int FollowAndExport(const TCommandLine& command, QSize size, std::int32_t offset) {
  TObservationSet set;
  set.SetUtcOffsetMinutes(offset);
  TSetFollowSink sink(set);
  TExplorePlot plot;
  plot.resize(size);
  TNotShownTold told;
  TFollowLoop loop(command.File, sink, [&] {
    WarnNotShown(set, told);
    DrawAndSave(plot, set, command, size);
  }, std::cerr);
  return FollowUntilSignalled(loop);
}

}  // namespace

int ExportPicture(int& argc, char** argv, const TCommandLine& command) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QtHandler = qInstallMessageHandler(DropQtNotes);
  QApplication application(argc, argv);
  InstallTranslations(application);  // its warnings and messages in the user's language
  try {
    const QSize size = ParseSize(command.Size);
    const std::int32_t offset = command.UtcOffset.isEmpty() ? 0 : ParseUtcOffset(command.UtcOffset.toStdString());
    if (command.Follow) {
      // The time range is checked once, before following: a wrong one is no passing failure.
      if (!command.From.isEmpty()) ParseTimeArgument(command.From.toStdString());
      if (!command.To.isEmpty()) ParseTimeArgument(command.To.toStdString());
      return FollowAndExport(command, size, offset);
    }
    const TObservationSet set = ReadObservations(command.File, offset);
    TExplorePlot plot;
    plot.resize(size);
    DrawAndSave(plot, set, command, size);
  } catch (...) {
    std::cerr << "kurlo: " << TApplication::ExceptionMessage(std::current_exception()).toStdString() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace kurlo
