#pragma once

#include "random.h"
#include "scenery.h"

#include <QPointF>

/// Trees and bushes seen from above: lumpy crowns lit from the upper left, with shadows.
namespace trees {

/// A broad-leaved tree (oak, maple): r is the crown's radius.
void leafy(Scenery &s, QPointF c, double r, Random &rnd);
/// A birch: small light crown.
void birch(Scenery &s, QPointF c, double r, Random &rnd);
/// A spruce: a dark star of branches in layers.
void spruce(Scenery &s, QPointF c, double r, Random &rnd);
/// A pine: tufts of needles on a round crown.
void pine(Scenery &s, QPointF c, double r, Random &rnd);
/// A low bush, optionally flowering.
void bush(Scenery &s, QPointF c, double r, Random &rnd, bool flowers = false);

} // namespace trees
