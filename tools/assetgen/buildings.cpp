/*
 * Draws buildings from above as painting functions handed to a Scenery. Each add passes a pair:
 * the first paints the shadow, the second the roof. Random choices are made while a building is
 * added and the functions hold copies, so painting draws nothing from Random and needs none of the
 * caller's objects. Shadows are painted in track coordinates, because the sun's direction stays
 * fixed while a building turns; roofs that can turn are painted around their own centre under the
 * building's transform. A church is put together from three houses and a tower of its own.
 */
#include "buildings.h"
#include "placed.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <cmath>

namespace buildings {

namespace {

// How much a roof face with outward direction n (track coordinates) is lit, about 0.7 … 1.25.
double light(QPointF n)
{
    const double len = std::hypot(n.x(), n.y());
    // A zero vector has no direction; returning 1.0 leaves the colour as it is and avoids dividing
    // by zero.
    if (len == 0)
        return 1.0;
    // The sun stands towards negative x and y. Dividing by the length makes only the direction
    // count: (0, -1) gives about 1.20 and (0, 1) about 0.70.
    return 0.95 + 0.36 * (-(n.x() + n.y()) / (len * M_SQRT2));
}

// A box's shadow: its footprint swept away from the sun by its height.
void boxShadow(QPainter &p, const QPolygonF &footprint, double height)
{
    // The sweep is six equal steps. A height of 14 gives steps of about (1.28, 1.63), so the last
    // copy lies at (7.7, 9.8).
    const QPointF step(height * 0.55 / 6, height * 0.7 / 6);
    // Starts at 1 because the unshifted footprint is covered by the building itself. Pen and brush
    // are those the painter arrives with.
    for (int k = 1; k <= 6; ++k)
        p.drawPolygon(footprint.translated(step * k));
}

// Draws the texture of one roof face in the building's own coordinates, where x runs along the
// ridge. Felt matches neither branch and stays plain.
void roofLines(QPainter &p, const QRectF &face, Roof roof, QColor c, bool alongRidge)
{
    // The clip must not reach the caller's later drawing, such as the eaves and the chimney; the
    // restore also brings back its pen and brush.
    p.save();
    p.setClipRect(face);
    if (roof == Roof::Tiles) {
        p.setPen(QPen(c.darker(150), 0.8));
        for (double y = face.top() + 2.5; y < face.bottom(); y += 3)
            p.drawLine(QPointF(face.left(), y), QPointF(face.right(), y));
        p.setPen(QPen(c.darker(118), 0.5));
        // Odd rows start 2.5 further in, half of the tile width of 5, so the joints are staggered
        // from row to row.
        int row = 0;
        for (double y = face.top(); y < face.bottom(); y += 3, ++row)
            for (double x = face.left() + (row % 2) * 2.5; x < face.right(); x += 5)
                p.drawLine(QPointF(x, y), QPointF(x, y + 2.6));
    } else if (roof == Roof::Metal) {
        p.setPen(QPen(c.lighter(118), 0.6));
        // With alongRidge the seams step along x and run down the slope, from ridge to eaves;
        // otherwise they run parallel to the ridge.
        if (alongRidge)
            for (double x = face.left() + 2; x < face.right(); x += 4)
                p.drawLine(QPointF(x, face.top()), QPointF(x, face.bottom()));
        else
            for (double y = face.top() + 2; y < face.bottom(); y += 4)
                p.drawLine(QPointF(face.left(), y), QPointF(face.right(), y));
    }
    p.restore();
}

} // namespace

QColor roofColour(Random &rnd)
{
    static const QColor colours[] = {QColor(168, 62, 44), QColor(150, 54, 40), QColor(62, 64, 70), QColor(92, 60, 48),
                                     QColor(48, 50, 56), QColor(130, 44, 38), QColor(70, 96, 80)};
    // The bounds are the first and last index of the seven colours and must follow the table when
    // it changes.
    return colours[rnd.between(0, 6)];
}

// Adds a roof centred on the origin of its own coordinates, with the ridge along x; placed gives
// the transform from there to the track.
void house(Scenery &s, const House &h, Random &rnd)
{
    const QTransform t = placed(h.centre, h.angle);
    const double w = h.size.width(), d = h.size.height();
    const QPolygonF footprint = t.map(QPolygonF(QRectF(-w / 2, -d / 2, w, d)));
    // Drawn even when the house has no chimney, so switching it off does not change the calls made
    // on rnd. The y range keeps the chimney's centre off the ridge, on the upper face.
    const QPointF chimney(rnd.range(-w * 0.3, w * 0.3), rnd.range(-d * 0.3, -d * 0.12));
    const bool withChimney = h.chimney;
    const House house = h;
    s.add(Scenery::Building,
          [footprint, height = h.height](QPainter &p) { boxShadow(p, footprint, height); },
          [t, w, d, house, chimney, withChimney](QPainter &p) {
              // With true the transform is combined with the one the painter already has instead
              // of replacing it.
              p.setTransform(t, true);
              const QColor c = house.colour;
              // the directions of the faces, turned onto the track
              auto facing = [&](QPointF local) { return t.map(local) - t.map(QPointF(0, 0)); };
              // facing subtracts the mapped origin, which leaves the turn without the shift, so
              // the light follows the house's angle. The factor can exceed 1, hence the cap at 1.0
              // for each channel.
              auto shade = [&](QPointF local) {
                  const double k = light(facing(local));
                  return QColor::fromRgbF(std::min(1.0, c.redF() * k), std::min(1.0, c.greenF() * k),
                                          std::min(1.0, c.blueF() * k));
              };
              p.setPen(Qt::NoPen);
              if (house.hipped) {
                  // The ridge is shortened by half the depth at each end: 40 × 20 gives an inset
                  // of 10 and a ridge from -10 to 10. The limit of w / 2 keeps the ends from
                  // crossing; at 26 × 36 both meet in the middle and the roof becomes a pyramid.
                  const double inset = std::min(d / 2, w / 2);
                  const QPointF r0(-w / 2 + inset, 0), r1(w / 2 - inset, 0);
                  const QPointF a(-w / 2, -d / 2), b(w / 2, -d / 2), cc(w / 2, d / 2), dd(-w / 2, d / 2);
                  p.setBrush(shade(QPointF(0, -1)));
                  p.drawPolygon(QPolygonF({a, b, r1, r0}));
                  p.setBrush(shade(QPointF(0, 1)));
                  p.drawPolygon(QPolygonF({dd, cc, r1, r0}));
                  p.setBrush(shade(QPointF(-1, 0)));
                  p.drawPolygon(QPolygonF({a, dd, r0}));
                  p.setBrush(shade(QPointF(1, 0)));
                  p.drawPolygon(QPolygonF({b, cc, r1}));
                  p.setPen(QPen(c.lighter(130), 0.8));
                  p.drawLine(r0, r1);
                  p.drawLine(a, r0);
                  p.drawLine(dd, r0);
                  p.drawLine(b, r1);
                  p.drawLine(cc, r1);
              } else {
                  // A plain pitched roof is two rectangles that meet at y = 0, each shaded by its
                  // own outward direction.
                  const QRectF upper(-w / 2, -d / 2, w, d / 2), lower(-w / 2, 0, w, d / 2);
                  p.setBrush(shade(QPointF(0, -1)));
                  p.drawRect(upper);
                  roofLines(p, upper, house.roof, shade(QPointF(0, -1)), true);
                  p.setBrush(shade(QPointF(0, 1)));
                  p.setPen(Qt::NoPen);
                  p.drawRect(lower);
                  roofLines(p, lower, house.roof, shade(QPointF(0, 1)), true);
                  // ridge cap
                  p.setPen(QPen(c.darker(150), 1.6));
                  p.drawLine(QPointF(-w / 2, 0), QPointF(w / 2, 0));
                  p.setPen(QPen(c.lighter(140), 0.6));
                  p.drawLine(QPointF(-w / 2, -0.6), QPointF(w / 2, -0.6));
              }
              // eaves
              p.setPen(QPen(c.darker(190), 1.0));
              p.setBrush(Qt::NoBrush);
              // Only an outline: with a brush set it would cover the faces painted before it.
              p.drawRect(QRectF(-w / 2, -d / 2, w, d));
              if (withChimney) {
                  const QRectF ch(chimney.x() - 2.5, chimney.y() - 2.5, 5, 5);
                  p.setPen(Qt::NoPen);
                  p.setBrush(QColor(0, 0, 0, 70));
                  // Shadow, stack and opening are painted in this order, since each covers part of
                  // the one before.
                  p.drawRect(ch.translated(2.5, 3));
                  p.setBrush(QColor(150, 70, 56));
                  p.drawRect(ch);
                  p.setBrush(QColor(40, 34, 32));
                  p.drawRect(ch.adjusted(1.2, 1.2, -1.2, -1.2));
              }
          });
}

// Draws all its random choices here and stores them, so the vents stay in place however often the
// roof is painted.
void hall(Scenery &s, QPointF centre, QSizeF size, double angle, QColor roof, Random &rnd)
{
    const QTransform t = placed(centre, angle);
    const double w = size.width(), d = size.height();
    const QPolygonF footprint = t.map(QPolygonF(QRectF(-w / 2, -d / 2, w, d)));
    std::vector<QRectF> vents;
    // One vent, and one more for each full 2500 of area: 100 × 80 gives 3 + 1 = 4. The margin of
    // 16 on the far sides leaves room for the vent's own size, since the position is its top left
    // corner.
    for (int k = 0; k < static_cast<int>(w * d / 2500) + 1; ++k)
        vents.emplace_back(rnd.range(-w / 2 + 8, w / 2 - 16), rnd.range(-d / 2 + 8, d / 2 - 16), rnd.range(5, 9),
                           rnd.range(5, 8));
    const bool skylights = rnd.chance(0.6);
    s.add(Scenery::Building,
          [footprint](QPainter &p) { boxShadow(p, footprint, 22); },
          [t, w, d, roof, vents, skylights](QPainter &p) {
              p.setTransform(t, true);
              p.setPen(Qt::NoPen);
              QLinearGradient g(-w / 2, -d / 2, w / 2, d / 2);
              g.setColorAt(0, roof.lighter(112));
              g.setColorAt(1, roof.darker(108));
              p.setBrush(g);
              p.drawRect(QRectF(-w / 2, -d / 2, w, d));
              // parapet
              p.setPen(QPen(roof.darker(140), 2));
              p.setBrush(Qt::NoBrush);
              // The pen is 2 wide, so insetting the rectangle by 1 puts the stroke's outer edge on
              // the footprint.
              p.drawRect(QRectF(-w / 2 + 1, -d / 2 + 1, w - 2, d - 2));
              p.setPen(QPen(roof.lighter(135), 0.8));
              p.drawLine(QPointF(-w / 2 + 0.5, -d / 2 + 0.5), QPointF(w / 2 - 0.5, -d / 2 + 0.5));
              p.drawLine(QPointF(-w / 2 + 0.5, -d / 2 + 0.5), QPointF(-w / 2 + 0.5, d / 2 - 0.5));
              // seams of the roofing sheets
              p.setPen(QPen(roof.darker(112), 0.6));
              // The seams stop 3 short of the edges to stay clear of the parapet. A width of 100
              // gives nine, from -40 to 40.
              for (double x = -w / 2 + 10; x < w / 2 - 4; x += 10)
                  p.drawLine(QPointF(x, -d / 2 + 3), QPointF(x, d / 2 - 3));
              if (skylights) {
                  p.setPen(QPen(QColor(80, 90, 100), 0.6));
                  p.setBrush(QColor(170, 200, 220));
                  // Each skylight is 8 wide and the last starts before w / 2 - 20, so at least 12
                  // stay free at the end. A width of 100 gives three, at -34, -8 and 18.
                  for (double x = -w / 2 + 16; x < w / 2 - 20; x += 26)
                      p.drawRect(QRectF(x, -d / 4, 8, d / 2));
              }
              for (const QRectF &v : vents) {
                  p.setPen(Qt::NoPen);
                  p.setBrush(QColor(0, 0, 0, 60));
                  p.drawRect(v.translated(2, 2.5));
                  p.setPen(QPen(QColor(90, 92, 96), 0.6));
                  p.setBrush(QColor(196, 198, 202));
                  p.drawRect(v);
                  p.drawEllipse(v.center(), v.width() * 0.3, v.width() * 0.3);
              }
          });
}

// A circle looks the same at every angle, so this works in track coordinates without a transform.
void tank(Scenery &s, QPointF c, double r, QColor colour)
{
    s.add(Scenery::Building,
          [c, r](QPainter &p) {
              // The shadow grows with the radius, as no height is passed: for r = 20 the last
              // circle is shifted by (10.8, 14.4).
              for (int k = 0; k <= 6; ++k)
                  p.drawEllipse(c + QPointF(k * r * 0.09, k * r * 0.12), r, r);
          },
          [c, r, colour](QPainter &p) {
              // The bright centre is moved towards the sun. The opposite rim lies about 1.53 r
              // from it, just past the gradient's radius, so it gets the darkest colour.
              QRadialGradient g(c - QPointF(r * 0.35, r * 0.4), r * 1.5);
              g.setColorAt(0, colour.lighter(125));
              g.setColorAt(1, colour.darker(135));
              p.setPen(QPen(colour.darker(160), 1));
              p.setBrush(g);
              p.drawEllipse(c, r, r);
              p.setPen(QPen(colour.darker(120), 0.7));
              p.setBrush(Qt::NoBrush);
              p.drawEllipse(c, r * 0.8, r * 0.8);
              // Twelve spokes, 30° apart, run from near the hub out to the ring at 0.8 r.
              for (int k = 0; k < 12; ++k) {
                  const double a = k * M_PI / 6;
                  p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * r * 0.2,
                             c + QPointF(std::cos(a), std::sin(a)) * r * 0.8);
              }
              p.setBrush(colour.darker(130));
              p.drawEllipse(c, r * 0.14, r * 0.14);
              // the ladder's landing on the rim
              p.setPen(QPen(QColor(230, 200, 40), 1.2));
              p.drawLine(c + QPointF(r * 0.62, r * 0.62), c + QPointF(r * 0.75, r * 0.75));
          });
}

void container(Scenery &s, QPointF c, QSizeF size, double angle, QColor colour)
{
    const QTransform t = placed(c, angle);
    const double w = size.width(), d = size.height();
    const QPolygonF footprint = t.map(QPolygonF(QRectF(-w / 2, -d / 2, w, d)));
    s.add(Scenery::Building,
          [footprint](QPainter &p) { boxShadow(p, footprint, 9); },
          [t, w, d, colour](QPainter &p) {
              p.setTransform(t, true);
              p.setPen(QPen(colour.darker(160), 0.8));
              p.setBrush(colour);
              p.drawRect(QRectF(-w / 2, -d / 2, w, d));
              p.setPen(QPen(colour.darker(125), 0.6));
              // Ribs every 2.2 across the width: a container 12 wide gets five, from -4 to 4.8.
              for (double x = -w / 2 + 2; x < w / 2 - 1; x += 2.2)
                  p.drawLine(QPointF(x, -d / 2 + 1), QPointF(x, d / 2 - 1));
              p.setPen(QPen(colour.lighter(140), 0.7));
              p.drawLine(QPointF(-w / 2 + 0.6, -d / 2 + 0.6), QPointF(w / 2 - 0.6, -d / 2 + 0.6));
          });
}

void church(Scenery &s, QPointF c, double angle, Random &rnd)
{
    // The braces fill House in the order of its fields, ending with roof, hipped, chimney and
    // height. With the chimney off, the position that house draws from rnd goes unused.
    House nave{c, QSizeF(150, 56), angle, QColor(58, 60, 66), Roof::Metal, false, false, 26};
    house(s, nave, rnd);
    const QTransform t = placed(c, angle);
    // Offsets from the centre go through t, so the parts turn with the church. At angle + 90 the
    // ridge crosses the nave's, and the length of 110 reaches 27 beyond the nave on either side.
    House transept{t.map(QPointF(18, 0)), QSizeF(110, 42), angle + 90, QColor(58, 60, 66), Roof::Metal, false, false, 24};
    house(s, transept, rnd);
    House apse{t.map(QPointF(84, 0)), QSizeF(26, 36), angle, QColor(58, 60, 66), Roof::Metal, true, false, 18};
    house(s, apse, rnd);
    // the white tower with its pointed black spire at the west end
    const QPointF tower = t.map(QPointF(-94, 0));
    const QPolygonF foot = placed(tower, angle).map(QPolygonF(QRectF(-15, -15, 30, 30)));
    s.add(Scenery::Building,
          [foot](QPainter &p) { boxShadow(p, foot, 70); },
          [tower, angle](QPainter &p) {
              p.setTransform(placed(tower, angle), true);
              p.setPen(QPen(QColor(150, 150, 146), 0.8));
              p.setBrush(QColor(238, 236, 228));
              p.drawRect(QRectF(-15, -15, 30, 30));
              p.setPen(Qt::NoPen);
              const QPointF tip(0, 0);
              const QPointF corners[] = {{-12, -12}, {12, -12}, {12, 12}, {-12, 12}};
              for (int k = 0; k < 4; ++k) {
                  const QPointF a = corners[k], b = corners[(k + 1) % 4];
                  const QPointF mid = (a + b) / 2;
                  // The middle of an edge, seen from the tip, is the face's outward direction.
                  // Placing it at the origin only turns it, and light ignores its length.
                  const double lit = light(placed(QPointF(), angle).map(mid));
                  p.setBrush(QColor::fromRgbF(0.2 * lit, 0.21 * lit, 0.24 * lit));
                  p.drawPolygon(QPolygonF({a, b, tip}));
              }
              p.setPen(QPen(QColor(220, 180, 40), 1.2));
              p.drawLine(QPointF(-3, 0), QPointF(3, 0));
              p.drawLine(QPointF(0, -4), QPointF(0, 4));
          });
}

} // namespace buildings
