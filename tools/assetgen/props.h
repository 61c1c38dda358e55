#pragma once

#include "random.h"
#include "scenery.h"

#include <QPolygonF>
#include <QRect>
#include <QTransform>

struct LogPlace;
struct Band;

/// Things made by people that every kind of track may have.
namespace props {

/// The finish area at the end of the route: chequered frame and "MÅL" painted on the ground.
void finish(Scenery &s, const QPolygonF &area, const QTransform &frame, QSizeF size);

/// The start box around the truck's first place, with "START" in it.
void start(Scenery &s, const QTransform &frame, QSizeF size);

/// A pile of logs lying in `frame`'s x direction, filling `size` about its origin.
void logPile(Scenery &s, const QTransform &frame, QSizeF size, Random &rnd, int layers = 2);

/// The fixed parts of a barrier on the ground: the foundation of its post and the rest that
/// holds the arm's far end.
void barrierFixtures(Scenery &s, const QRect &band);

/// A wooden fence from a to b.
void fence(Scenery &s, QPointF a, QPointF b, QColor wood = QColor(150, 112, 70));

/// A grey boulder.
void boulder(Scenery &s, QPointF c, double r, Random &rnd);

/// A round bale of hay wrapped in white or green plastic, or bare straw.
void bale(Scenery &s, QPointF c, double r, Random &rnd);

} // namespace props

namespace props {

/// A stack of sawn boards with spacers, `size` about its centre, turned by `angle`.
void boardStack(Scenery &s, QPointF c, QSizeF size, double angle, Random &rnd);

/// A tree stump: pale cut face with rings.
void stump(Scenery &s, QPointF c, double r);

/// Brushwood left after felling.
void slash(Scenery &s, QPointF c, double r, Random &rnd);

/// A heap of sawdust or wood chips.
void heap(Scenery &s, QPointF c, double r, QColor colour, Random &rnd);

/// A car seen from above, turned by `angle`.
void car(Scenery &s, QPointF c, double angle, Random &rnd);

/// A railway track from a to b.
void rails(Scenery &s, QPointF a, QPointF b);

} // namespace props
