// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/TranslatedMessage.h"

#include <QCoreApplication>

namespace kurlo {

namespace {

// Fills %1 … %9 in one pass, as FillPlaces does for the English text (QString::arg would take a
// % in an argument for a place of its own).
QString Fill(const QString& pattern, const QStringList& args) {
  QString text;
  text.reserve(pattern.size());
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar next = i + 1 < pattern.size() ? pattern[i + 1] : QChar();
    const int place = next.unicode() - u'1';
    if (pattern[i] == u'%' && place >= 0 && place < 9 && place < args.size()) {
      text += args[place];
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

}  // namespace

QString Translated(const TMessage& message) {
  if (!message.Source()) return QString::fromStdString(message.LiteralText());
  QStringList args;
  args.reserve(static_cast<qsizetype>(message.Args().size()));
  for (const TMessage& arg : message.Args()) args << Translated(arg);
  const QString pattern = message.Translates() ? QCoreApplication::translate(message.Context(), message.Source())
                                               : QString::fromUtf8(message.Source());
  return Fill(pattern, args);
}

QString MessageText(const TMessage& message, TMessageLanguage language) {
  return language == TMessageLanguage::User ? Translated(message) : QString::fromStdString(message.Text());
}

}  // namespace kurlo
