/*
 * Derives a turned truck's picture size, true centre and outline; an integer position goes through
 * pictureSize and centre before frame builds the transform that maps the rectangle.
 */
#include "truckgeometry.h"

#include "core/engine/motion.h"

#include <cmath>

namespace truckgeometry {

QSize pictureSize(int heading)
{
    const double a = heading * motion::radiansPerDegree;
    const double c = std::fabs(std::cos(a));
    const double s = std::fabs(std::sin(a));
    // Heading 45 gives 212 × 0.7071 = 149.9 for both sides, so 150 × 150.
    return {static_cast<int>(std::lround(length * c + width * s)),
            static_cast<int>(std::lround(length * s + width * c))};
}

QPointF centre(int px, int py, int heading)
{
    const QSize size = pictureSize(heading);
    // The first division truncates and the second does not: a width of 85 gives px - 42 + 42.5.
    return {px - size.width() / 2 + size.width() / 2.0,
            py - size.height() / 2 + size.height() / 2.0};
}

QTransform frame(QPointF c, double heading)
{
    QTransform t;
    t.translate(c.x(), c.y());
    t.rotate(90 - heading); // nose up is heading 90; Qt turns clockwise on the screen
    return t;
}

QPolygonF outline(QPointF c, double heading, double grow)
{
    const double w = width / 2.0 + grow;
    const double l = length / 2.0 + grow;
    return frame(c, heading).map(QPolygonF(QRectF(-w, -l, 2 * w, 2 * l)));
}

QPolygonF outline(int px, int py, int heading, double grow)
{
    return outline(centre(px, py, heading), heading, grow);
}

} // namespace truckgeometry
