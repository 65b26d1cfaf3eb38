// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/TranslatedMessage.h"

#include <string>
#include <vector>

#include <QCoreApplication>

namespace kurlo {

QString Translated(const TMessage& message) {
  if (!message.Source()) return QString::fromStdString(message.LiteralText());
  std::vector<std::string> args;
  args.reserve(message.Args().size());
  for (const TMessage& arg : message.Args()) args.push_back(Translated(arg).toStdString());
  // Filled in one pass as the English text is (QString::arg would take a % in an argument for a
  // place of its own); % and the digits are never part of a longer UTF-8 sequence.
  const std::string pattern = message.Translates()
                                  ? QCoreApplication::translate(message.Context(), message.Source()).toStdString()
                                  : std::string(message.Source());
  return QString::fromStdString(FillPlaces(pattern, args));
}

QString MessageText(const TMessage& message, TMessageLanguage language) {
  return language == TMessageLanguage::User ? Translated(message) : QString::fromStdString(message.Text());
}

}  // namespace kurlo
