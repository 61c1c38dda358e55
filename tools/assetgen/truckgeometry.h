#pragma once

#include <QPolygonF>
#include <QSize>

/// The truck's geometry at a heading: the 84 × 128 nose-up truck turned about its centre.
namespace truckgeometry {

constexpr int width = 84;   ///< nose-up picture, mirrors included
constexpr int length = 128;

/// Size of the picture of a heading: the bounding box of the turned rectangle.
QSize pictureSize(int heading);

/// The turned rectangle around a truck centre PX, PY, in track coordinates. The picture's
/// top-left corner lies at (PX − W div 2, PY − H div 2), so for odd sizes the true centre is
/// half a pixel right of or below PX, PY.
QPolygonF outline(int px, int py, int heading);

} // namespace truckgeometry
