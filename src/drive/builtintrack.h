#pragma once

#include "core/track/trackfile.h"

#include <QString>
#include <variant>

/// The ten built-in tracks as track values: the catalogue's numbers, the pictures of the data
/// folder, the barriers' places in their round as a run starts, and the sample solution.
namespace builtintrack {

/// Track 1 to 10 with its pictures read from `dataDir` (ending in "/"); the error text when a
/// picture cannot be read.
std::variant<TrackData, QString> read(int number, const QString &dataDir);

} // namespace builtintrack
