#pragma once

#include <QImage>
#include <QPainter>

/// The timber truck seen from above.
namespace truck {

/// Draws the nose-up truck into the 84 × 128 rectangle at the origin of `p`. With `loaded`
/// it carries logs; the logs stay inside the outline of the empty truck.
void paint(QPainter &p, bool loaded);

/// The picture of a heading: the truck turned about its centre on a canvas the size of the
/// turned rectangle's bounding box. The empty and the loaded truck have the same alpha.
QImage picture(int heading, bool loaded);

} // namespace truck
