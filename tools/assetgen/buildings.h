#pragma once

#include "random.h"
#include "scenery.h"

#include <QColor>
#include <QPointF>
#include <QSizeF>

/// Buildings seen from above: what shows is their roofs, lit from the upper left.
namespace buildings {

enum class Roof { Tiles, Metal, Felt };

struct House
{
    QPointF centre;
    QSizeF size;       ///< along the ridge × across it
    double angle = 0;  ///< degrees, clockwise
    QColor colour;     ///< the roof's colour
    Roof roof = Roof::Tiles;
    bool hipped = false;
    bool chimney = true;
    double height = 14; ///< for the length of the shadow
};

/// A house, a barn or a shed with a pitched roof.
void house(Scenery &s, const House &h, Random &rnd);

/// A large flat-roofed hall: membrane roof, skylights and vents.
void hall(Scenery &s, QPointF centre, QSizeF size, double angle, QColor roof, Random &rnd);

/// A round storage tank.
void tank(Scenery &s, QPointF centre, double r, QColor colour);

/// A shipping container, 12 × 30 or so.
void container(Scenery &s, QPointF centre, QSizeF size, double angle, QColor colour);

/// A small church: a cross-shaped roof and a tower.
void church(Scenery &s, QPointF centre, double angle, Random &rnd);

/// The usual roof colours of a Swedish village.
QColor roofColour(Random &rnd);

} // namespace buildings
