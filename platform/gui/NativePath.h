// SPDX-License-Identifier: GPL-3.0-or-later
// File names as the system gives them (bytes) and as Qt holds them (QString), both ways without
// loss. A name in UTF-8 reads as itself; each byte that is not part of a UTF-8 character reads
// as the lone surrogate U+DC80 + byte, which no UTF-8 name holds, and turns back into that byte.
// Qt's own files (QFile::encodeName) would turn such a name into another one, so a name that
// may hold such bytes reaches the system only through NativePath.
#pragma once

#include <QByteArray>
#include <QString>

namespace kurlo {

QString PathFromNative(const QByteArray& bytes);
QByteArray NativePath(const QString& path);
// Whether the name holds a byte that is not UTF-8, which QFile cannot open by its name.
bool HoldsForeignBytes(const QString& path);

}  // namespace kurlo
