#pragma once

#include "core/track/trackfile.h"

#include <QString>
#include <variant>

/// Opening a track file on disk: read once as an ordinary file of at most trackfile's bound,
/// then trackfile::read. Whatever goes wrong is one Swedish sentence beginning as trackfile's do.
namespace trackfileopen {

std::variant<TrackData, QString> read(const QString &path);

} // namespace trackfileopen
