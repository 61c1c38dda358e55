#pragma once

#include <QStringList>

namespace solutions {

/// The built-in sample solution of track 1 to 10 (empty for any other number).
const QStringList &forTrack(int number);

} // namespace solutions
