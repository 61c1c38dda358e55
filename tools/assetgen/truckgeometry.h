#pragma once

#include <QPolygonF>
#include <QSize>
#include <QTransform>

/// The truck's geometry at a heading: the 84 × 128 nose-up truck turned about its centre.
namespace truckgeometry {

constexpr int width = 84;   ///< nose-up picture, mirrors included
constexpr int length = 128;

/// Size of the picture of a heading: the bounding box of the turned rectangle.
QSize pictureSize(int heading);

/// The true centre of the truck standing at PX, PY. The picture's top-left corner lies at
/// (PX − W div 2, PY − H div 2), so for odd sizes the centre is half a pixel right of or below.
QPointF centre(int px, int py, int heading);

/// Maps the nose-up truck's own coordinates (origin in its middle, nose towards −y) onto the
/// track for a truck centred on `c` with `heading` (degrees, which may lie between the steps).
QTransform frame(QPointF c, double heading);

/// The turned rectangle, grown by `grow` on every side, in track coordinates.
QPolygonF outline(QPointF c, double heading, double grow = 0);
QPolygonF outline(int px, int py, int heading, double grow = 0);

} // namespace truckgeometry
