// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StartFiles.h"

#include "app/explore/ExploreOpen.h"
#include "app/explore/ExploreWindow.h"
#include "app/kurlo.h"
#include "platform/gui/Application.h"

namespace kurlo {

void OpenStartFiles(TForm3& form, const QStringList& files, bool explore) {
  const bool throughFile = !explore || files.isEmpty() || OpensThroughFile(files);
  if (throughFile && !files.isEmpty())
    Application().Invoke([&] { form.OpenFile(files.front()); }, &form, TMessageLanguage::Source);
  if (!explore) return;
  Application().Invoke([&] { form.ShowExplore(); }, &form);
  if (!throughFile && form.Explore())
    Application().Invoke([&] { form.Explore()->OpenFiles(files); }, form.Explore());
}

}  // namespace kurlo
