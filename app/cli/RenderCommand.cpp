// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/RenderCommand.h"

#include <exception>
#include <iostream>

#include <malloc.h>

#include <QFile>

#include "app/cli/ListOutputs.h"
#include "app/cli/PictureApplication.h"
#include "app/shared/PlotPicture.h"
#include "app/cli/WindowPlotLayout.h"
#include "data/LineStore.h"
#include "platform/gui/Application.h"
#include "platform/gui/NativePath.h"
#include "platform/gui/PngFile.h"
#include "platform/runtime/FloatToText.h"
#include "platform/runtime/RasterCanvas.h"
#include "plot/PlotFile.h"

namespace kurlo {

int RenderToPng(int& argc, char** argv, const QString& out, const QStringList& lists) {
  const TPictureApplication application(argc, argv);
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
