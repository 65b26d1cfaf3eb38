// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a picture as a PNG file, whole or not at all: it goes to a temporary file in the
// target folder, which replaces the target only once everything is written and synced
// (platform/gui/CheckedFile.h).
#pragma once

#include <QImage>
#include <QString>

namespace kurlo {

// Throws EInOutError naming the path and the reason (a folder that cannot be written, a full
// disk, a bad name); the target is then as it was and no temporary file is left.
void SavePng(const QImage& image, const QString& path);

}  // namespace kurlo
