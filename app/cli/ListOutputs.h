// SPDX-License-Identifier: GPL-3.0-or-later
// The files a writing option makes from observation lists, and the loop that writes them.
// `kurlo --render OUT.png LIST` writes OUT.png; `kurlo --render OUTDIR LIST…`, OUTDIR an existing
// folder, writes one file per list into it, named after the list without ".txt". Every option
// that writes one file per list goes through here with its own format, extension and writer:
//
//   const TListOutputs outputs = PlanListOutputs(out, lists, QStringLiteral("svg"));
//   return WriteListOutputs(outputs, TOutputFormat::Svg, [&](const QString& list, const QString& file) {
//     SaveSvg(ExplorePicture(list), file);  // throws on failure; nothing of `file` is left then
//   }, std::cerr);
#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include <QString>
#include <QStringList>

#include "app/shared/OutputGuard.h"
#include "platform/gui/TranslatedMessage.h"

namespace kurlo {

struct TListOutput {
  QString List;
  QString Output;
};

struct TListOutputs {
  bool IntoFolder = false;  // one file per list in a folder; a failure is then named by its list
  std::vector<TListOutput> Items;
};

// `out` is a folder when it is an existing folder (or a link to one); otherwise `lists` holds
// one list, written to `out`. Throws Exception, before anything is written, when two lists give
// the same file name in the folder.
TListOutputs PlanListOutputs(const QString& out, const QStringList& lists, const QString& extension);

using TWriteOne = std::function<void(const QString& list, const QString& output)>;

// For each list in turn: CheckOutput against every list of the command, then `write`. A failure
// is printed as one line on `errors` ("LIST: message" into a folder, the message alone for one
// list), in `language`, and the next list is written. Returns 0 when every file was written,
// else 1.
int WriteListOutputs(const TListOutputs& outputs, TOutputFormat format, const TWriteOne& write, std::ostream& errors,
                     TMessageLanguage language = TMessageLanguage::User);

}  // namespace kurlo
