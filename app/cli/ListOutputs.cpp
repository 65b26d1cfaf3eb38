// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/ListOutputs.h"

#include <exception>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "platform/gui/Application.h"
#include "platform/gui/NativePath.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

TListOutputs PlanListOutputs(const QString& out, const QStringList& lists, const QString& extension) {
  TListOutputs outputs;
  outputs.IntoFolder = IsFolder(out);
  if (!outputs.IntoFolder) {
    // Not a folder: every list is paired with `out` itself.
    for (const QString& list : lists) outputs.Items.push_back({list, out});
    return outputs;
  }
  const QDir folder(out);
  QHash<QString, QString> listOf;  // file name in the folder -> the list written there
  for (const QString& list : lists) {
    // Example: "night/rr-lyr.TXT" with extension "png" gives "rr-lyr.png". The ".txt" is matched
    // in any case and its four characters are chopped.
    QString name = QFileInfo(list).fileName();
    if (name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) name.chop(4);
    name += QLatin1Char('.') + extension;
    const auto first = listOf.constFind(name);
    // Two lists from different folders with the same file name, such as a/x.txt and b/x.txt, both
    // give x.png. All names are planned before any writing, so nothing has been written when this
    // throws.
    if (first != listOf.constEnd())
      throw Exception(QCoreApplication::translate("ListOutputs",
                                                  "The lists \"%1\" and \"%2\" would both be written to \"%3\"; "
                                                  "nothing was written. Rename one of them, or write them into "
                                                  "different folders.")
                          .arg(*first, list, folder.filePath(name))
                          .toStdString());
    listOf.insert(name, list);
    outputs.Items.push_back({list, folder.filePath(name)});
  }
  return outputs;
}

int WriteListOutputs(const TListOutputs& outputs, TOutputFormat format, const TWriteOne& write, std::ostream& errors,
                     TMessageLanguage language) {
  QStringList paths;
  for (const TListOutput& item : outputs.Items) paths << item.List;
  // Built once from every list, so each output is checked against all of them, not only its own.
  const TInputFiles lists(paths);
  int exitCode = 0;
  for (const TListOutput& item : outputs.Items) {
    // Each item has its own try, so a failure is printed and the next list is still written. The
    // exit code stays 1 once any item fails.
    try {
      CheckOutput(item.Output, format, lists);
      write(item.List, item.Output);
    } catch (...) {
      const QString message = TApplication::ExceptionMessage(std::current_exception(), language);
      // Only into a folder is the message prefixed with its list; a single list's message stands
      // alone.
      errors << "kurlo: " << (outputs.IntoFolder ? item.List + QStringLiteral(": ") + message : message).toStdString()
             << '\n';
      exitCode = 1;
    }
  }
  return exitCode;
}

}  // namespace kurlo
