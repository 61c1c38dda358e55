#pragma once

#include "grid.h"

#include <QByteArray>
#include <QRgb>
#include <QString>
#include <vector>

/// Windows bitmaps with 8-bit run-length compression (BI_RLE8). Masks are large areas of a few
/// colours, so they shrink to a few kilobytes; Qt reads this format but cannot write it.
namespace bmprle8 {

/// The file contents of a picture of palette indices.
QByteArray encode(const Bits &indices, const std::vector<QRgb> &palette);

/// Writes the file; false when it cannot be written.
bool save(const QString &path, const Bits &indices, const std::vector<QRgb> &palette);

} // namespace bmprle8
