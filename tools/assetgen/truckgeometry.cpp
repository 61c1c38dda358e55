#include "truckgeometry.h"

#include "engine/motion.h"

#include <QTransform>
#include <cmath>

namespace truckgeometry {

QSize pictureSize(int heading)
{
    const double a = heading * motion::radiansPerDegree;
    const double c = std::fabs(std::cos(a));
    const double s = std::fabs(std::sin(a));
    return {static_cast<int>(std::lround(length * c + width * s)),
            static_cast<int>(std::lround(length * s + width * c))};
}

QPolygonF outline(int px, int py, int heading)
{
    const QSize size = pictureSize(heading);
    const QPointF centre(px - size.width() / 2 + size.width() / 2.0,
                         py - size.height() / 2 + size.height() / 2.0);
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(90 - heading); // nose up is heading 90; Qt turns clockwise on the screen
    return t.map(QPolygonF(QRectF(-width / 2.0, -length / 2.0, width, length)));
}

} // namespace truckgeometry
