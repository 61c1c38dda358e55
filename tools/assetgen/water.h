#pragma once

#include "grid.h"
#include "random.h"
#include "scenery.h"

#include <QImage>

/// Lakes and the sea, and the things on their shores.
namespace water {

enum class Shore { Beach, Quay };

/// Paints water where `where` is set: shallow and light at the shore, deep further out, with
/// ripples; a sandy beach or a stone quay edge around it.
void paint(QImage &img, const Bits &where, std::uint32_t seed, Shore shore);

/// A boat: `length` along `angle` (degrees, clockwise from pointing right).
void boat(Scenery &s, QPointF c, double angle, double length, Random &rnd);

/// A wooden jetty from a to b, `width` wide.
void jetty(Scenery &s, QPointF a, QPointF b, double width);

/// A clump of reeds.
void reeds(Scenery &s, QPointF c, double r, Random &rnd);

} // namespace water

namespace water {

/// A cargo ship with containers on deck, `length` long, bow towards `angle`.
void ship(Scenery &s, QPointF c, double angle, double length, Random &rnd);

/// A harbour crane on the quay at `base`, its boom reaching out over the water towards `angle`.
void quayCrane(Scenery &s, QPointF base, double angle);

} // namespace water
