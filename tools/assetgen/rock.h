#pragma once

#include <QRgb>
#include <cstdint>

/// Bare bedrock, the smooth grey-pink granite of the north: worn humps, cracks, lichen.
namespace rock {

/// The rock's colour at x, y, lit from the upper left.
QRgb granite(int x, int y, std::uint32_t seed);

} // namespace rock
