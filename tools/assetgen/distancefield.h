#pragma once

#include "grid.h"

/// Exact Euclidean distances on the pixel grid.
namespace distancefield {

/// For every pixel, the distance to the nearest pixel that is set in `seeds` (0 on them).
Field distanceTo(const Bits &seeds);

/// Signed distance to the edge of `inside`: negative within, positive without, the edge
/// halfway between pixels.
Field signedDistance(const Bits &inside);

/// Gaussian-like blur (three box passes) of a field in place.
void blur(Field &f, float radius);

} // namespace distancefield
