// SPDX-License-Identifier: GPL-3.0-or-later
// A core layer's message (TMessage) as the user reads it: each translatable part looked up in
// the installed translations (QCoreApplication::translate with its context and English source)
// and its places filled with the arguments, which are translated in their turn. Where no
// translation is installed, or none has the text, it reads as TMessage::Text() does.
#pragma once

#include <QString>

#include "platform/runtime/Message.h"

namespace kurlo {

// Which language a failure's message is shown in: the user's, or that of the source texts, which
// the main window's own messages keep in every locale.
enum class TMessageLanguage { User, Source };

QString Translated(const TMessage& message);
QString MessageText(const TMessage& message, TMessageLanguage language);

}  // namespace kurlo
