// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/PngFile.h"

#include <array>
#include <cerrno>
#include <cstdint>

#include <QCoreApplication>
#include <QList>

#include "platform/gui/CheckedFile.h"
#include "platform/runtime/CheckedWrite.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

// `error` is the errno of the failed call, taken right after it: the calls that build the
// reason and clean up may change errno.
[[noreturn]] void Fail(const QString& path, const QString& reason, int error) {
  throw EInOutError(
      QCoreApplication::translate("kurlo::SavePng", "Cannot save the picture to \"%1\": %2").arg(path, reason).toStdString(),
      error);
}

// The same pixels with a palette, or a null image when the picture has more than 256 colours.
// The plot's picture has few (the markers' and the grid's, the labels' shades of grey), and a
// palette PNG is encoded in a fraction of the time of a true-colour one. Qt's own conversion to
// Indexed8 quantises a picture of more colours without saying so, hence this exact one.
QImage WithPalette(const QImage& image) {
  if (image.format() != QImage::Format_RGB32) return QImage();
  QImage indexed(image.size(), QImage::Format_Indexed8);
  if (indexed.isNull()) return QImage();
  QList<QRgb> palette;
  // Colour to palette index, open addressing in twice the slots a palette can fill.
  constexpr std::size_t Slots = 512;
  std::array<QRgb, Slots> keys{};
  std::array<std::int16_t, Slots> indices;
  indices.fill(-1);
  QRgb last = 0;
  uchar lastIndex = 0;
  bool any = false;
  const int width = image.width();
  for (int y = 0; y < image.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    uchar* out = indexed.scanLine(y);
    for (int x = 0; x < width; ++x) {
      const QRgb colour = in[x] | 0xFF000000u;
      if (!any || colour != last) {
        std::size_t slot = (colour * 2654435761u) >> 23;
        while (indices[slot] >= 0 && keys[slot] != colour) slot = (slot + 1) % Slots;
        if (indices[slot] < 0) {
          if (palette.size() == 256) return QImage();
          keys[slot] = colour;
          indices[slot] = static_cast<std::int16_t>(palette.size());
          palette.append(colour);
        }
        last = colour;
        lastIndex = static_cast<uchar>(indices[slot]);
        any = true;
      }
      out[x] = lastIndex;
    }
  }
  indexed.setColorTable(palette);
  return indexed;
}

}  // namespace

void SavePng(const QImage& image, const QString& path) {
  const QImage withPalette = WithPalette(image);
  bool encoded = false;
  try {
    TCheckedFile file(path);
    encoded = (withPalette.isNull() ? image : withPalette).save(&file, "PNG", 80);
    file.ThrowFailure();  // a failed write is the reason the encoder gave up
    if (encoded) file.Commit();
  } catch (const EInOutError& error) {
    Fail(path, QString::fromLocal8Bit(SystemReason(error.ErrorCode)), error.ErrorCode);
  }
  if (!encoded) Fail(path, QCoreApplication::translate("kurlo::SavePng", "the PNG could not be written"), EIO);
}

}  // namespace kurlo
