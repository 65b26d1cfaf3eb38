// SPDX-License-Identifier: GPL-3.0-or-later
// File names as the system gives them (bytes) and as Qt holds them (QString), both ways without
// loss. A name in UTF-8 reads as itself; each byte that is not part of a UTF-8 character reads
// as the lone surrogate U+DC80 + byte, which no UTF-8 name holds, and turns back into that byte.
// Qt's own files (QFile::encodeName) would turn such a name into another one, so a name that
// may hold such bytes reaches the system only through NativePath.
#pragma once

#include <functional>

#include <QByteArray>
#include <QString>

namespace kurlo {

QString PathFromNative(const QByteArray& bytes);
QByteArray NativePath(const QString& path);
// Whether the name holds a byte that is not UTF-8, which QFile cannot open by its name.
bool HoldsForeignBytes(const QString& path);

// Whether `path` is a folder (or a link to one), looked up by its bytes.
bool IsFolder(const QString& path);

// Runs `write`, which writes a whole file by a name Qt opens, for `path`. A path without foreign
// bytes is handed on as it is. Otherwise `write` gets a stand-in, a hidden name in the same
// folder reached through the folder opened by its bytes, and the stand-in, once written, is
// renamed to the path's own bytes: the file appears under exactly that name, whole. What
// `write` throws passes on, with the stand-in's name in its message put back to `path`; a
// rename that fails throws EInOutError and leaves nothing behind.
void WriteUnderNativeName(const QString& path, const std::function<void(const QString& writable)>& write);

}  // namespace kurlo
