// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/RenderCommand.h"

#include <exception>
#include <iostream>

#include <malloc.h>

#include <QApplication>
#include <QFile>
#include <QtGlobal>

#include "app/cli/ListOutputs.h"
#include "app/shared/PlotPicture.h"
#include "app/cli/WindowPlotLayout.h"
#include "data/LineStore.h"
#include "platform/gui/Application.h"
#include "platform/gui/NativePath.h"
#include "platform/gui/PngFile.h"
#include "platform/gui/Translations.h"
#include "platform/runtime/FloatToText.h"
#include "platform/runtime/RasterCanvas.h"
#include "plot/PlotFile.h"

namespace kurlo {

namespace {

QtMessageHandler QtHandler = nullptr;

// Qt's warnings are notes about the environment (as root with no XDG_RUNTIME_DIR, a font
// substituted) and say nothing about the picture; a script reads the exit code, and on success
// nothing may be printed. Critical and fatal messages still pass. Our own failure message does
// not go through Qt's logging.
void DropQtNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if ((type == QtCriticalMsg || type == QtFatalMsg) && QtHandler) QtHandler(type, context, message);
}

}  // namespace

int RenderToPng(int& argc, char** argv, const QString& out, const QStringList& lists) {
  // No window is shown, so no display is needed, whatever the environment says.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QtHandler = qInstallMessageHandler(DropQtNotes);
  // QApplication sets the user's locale, so the labels read as in the window.
  QApplication application(argc, argv);
  InstallTranslations(application);  // a picture that cannot be saved says so in the user's language
  // Each list's canvas and picture (a few MiB) are allocated and freed in turn. By default the C
  // library hands such blocks back to the system at once, and every list then pays the page
  // faults of fresh memory again; kept, the next list reuses them.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  try {
    const TListOutputs outputs = PlanListOutputs(out, lists, QStringLiteral("png"));
    const TPlotLayout layout = WindowPlotLayout();
    TLineStore store;
    return WriteListOutputs(
        outputs, TOutputFormat::Png,
        [&](const QString& list, const QString& png) {
          TRasterCanvas canvas(layout.Canvas.width(), layout.Canvas.height());
          const TPlotScale scale =
              PlotFile(store, NativePath(list).toStdString(), LocaleDecimalSeparator(), canvas).Scale;
          const QImage picture = PlotPicture(canvas, QString::fromStdU16String(scale.MagMinText),
                                             QString::fromStdU16String(scale.MagMaxText), layout.Places,
                                             layout.LabelFont, layout.Background);
          WriteUnderNativeName(png, [&](const QString& writable) { SavePng(picture, writable); });
        },
        std::cerr,
        // One list draws as File does and fails with File's message; many lists are a command
        // of their own, which speaks the user's language.
        outputs.IntoFolder ? TMessageLanguage::User : TMessageLanguage::Source);
  } catch (...) {
    std::cerr << "kurlo: " << TApplication::ExceptionMessage(std::current_exception()).toStdString() << '\n';
    return 1;
  }
}

}  // namespace kurlo
