#pragma once

#include "grid.h"

#include <QRgb>
#include <vector>

struct TrackPlan;

/// The collision mask of a track: palette indices and their exact colours.
namespace trackmask {

enum Index : std::uint8_t { Wall = 0, Road, Goal, Log, Barrier1, Barrier2 };

/// Black, white, green, red, blue, magenta, in the order of Index.
const std::vector<QRgb> &palette();

Bits build(const TrackPlan &plan);

} // namespace trackmask
