#pragma once

#include <QRgb>
#include <cstdint>

/// Farmland from above: rows of crops, stubble, ploughed soil, mown grass.
namespace fields {

enum class Crop { Wheat, Rapeseed, Young, Ploughed, Ley, Potato };

/// The colour of a crop at x, y, its rows running at `angle` radians.
QRgb crop(Crop kind, double x, double y, double angle, std::uint32_t seed);

/// A crop chosen by a number 0 … 1.
Crop pick(double t);

} // namespace fields
