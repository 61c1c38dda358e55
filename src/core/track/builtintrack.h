#pragma once

#include "core/track/trackfile.h"

#include <QImage>
#include <QString>
#include <variant>

/// The ten built-in tracks as track values: the catalogue's numbers, the pictures of the data
/// folder, the barriers' places in their round as a run starts, and the sample solution.
namespace builtintrack {

/// Track 1 to 10 with the pictures given: "Bana N" by "Kurvlek", without a task, with its ladder
/// of hints (builtinhints).
TrackData make(int number, const QImage &picture, const QImage &mask);

/// Track 1 to 10 with its pictures read from `dataDir` (ending in "/"), the picture's own JPEG
/// kept for a track file; the text to show when a picture cannot be read or the mask does not
/// cover the picture.
std::variant<TrackData, QString> read(int number, const QString &dataDir);

} // namespace builtintrack
