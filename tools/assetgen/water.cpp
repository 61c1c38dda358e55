/*
 * Colours water and its shore straight into an image's pixels, and adds boats, jetties, reeds,
 * ships and cranes to a Scenery. The pixel part is driven by one signed distance per pixel, from
 * which shore, depth and edge blending follow. The objects are built around their own origin with
 * x as the long axis, then moved by a transform. Each is handed over as callables holding copies
 * of its geometry and random choices, so painting draws nothing further from the generator.
 */
#include "water.h"
#include "placed.h"

#include "colour.h"
#include "distancefield.h"
#include "noise.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <cmath>

namespace water {

using colour::mix;
using colour::smoothstep;

void paint(QImage &img, const Bits &where, std::uint32_t seed, Shore shore)
{
    // The distance is negative in the water and positive on land. Blurring it softens the pixel
    // steps of the mask, which would otherwise show in each band below.
    Field sd = distancefield::signedDistance(where);
    distancefield::blur(sd, 1.6f);
    for (int y = 0; y < img.height(); ++y) {
        // Pixels are accessed as QRgb, so the image must have a 32-bit format.
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const double e = sd.at(x, y);
            // Both shore bands have faded out by here, the beach at 10 and the quay at 7. A wider
            // band needs a larger limit, or it ends in a hard step.
            if (e > 10)
                continue;
            QRgb c = line[x];
            if (e > 0) {
                // the shore on the land side
                if (shore == Shore::Beach) {
                    const QRgb sand = colour::shift(mix(qRgb(206, 190, 150), qRgb(180, 160, 120),
                                                        noise::fbm(x, y, 20, 2, seed + 3)),
                                                    (noise::grain(x, y, seed) - 0.5) * 20);
                    // The edges run downwards, so the weight rises towards the water: no sand at
                    // 10, half at 6.5, all sand from 3 inwards.
                    c = mix(c, sand, smoothstep(10, 3, e));
                } else {
                    const QRgb stone = colour::shift(qRgb(150, 148, 140), (noise::grain(x, y, seed) - 0.5) * 16);
                    c = mix(c, stone, smoothstep(7, 5.5, e));
                    c = mix(c, qRgb(70, 68, 64), smoothstep(2.5, 1.0, e) * 0.8); // the quay's edge
                }
            }
            // Blends the waterline over one pixel: e = 0.5 gives 0, e = 0 gives 0.5 and e = -0.5
            // gives full water. Land pixels closer than 0.5 therefore get shore colour first and
            // some water on top.
            const double cover = std::clamp(0.5 - e, 0.0, 1.0);
            if (cover > 0) {
                const double depth = -e;
                const double n = noise::fbm(x, y, 180, 3, seed);
                QRgb deep = mix(qRgb(34, 84, 126), qRgb(46, 102, 142), n);
                QRgb shallow = shore == Shore::Beach ? qRgb(104, 158, 150) : qRgb(44, 88, 110);
                // A beach shelves slowly and reaches the deep colour 70 pixels out, a quay already
                // at 20.
                QRgb w = mix(shallow, deep, smoothstep(0, shore == Shore::Beach ? 70 : 20, depth));
                // ripples: stretched noise bands catching the sky
                const double ripple = noise::value(x * 0.05 + noise::value(x * 0.01, y * 0.01, seed + 9) * 3, y * 0.35, seed + 5);
                // Crests brighten and the rest darkens a little: ripple 0.5 gives (0 - 0.5) * 22 =
                // -11, ripple 0.9 gives (1 - 0) * 22 = 22.
                w = colour::shift(w, (smoothstep(0.62, 0.8, ripple) - smoothstep(0.1, 0.25, 1 - ripple) * 0.5) * 22);
                if (noise::grain(x, y, seed + 1) > 0.9993)
                    w = qRgb(235, 245, 250); // glints
                // foam along a beach
                if (shore == Shore::Beach)
                    w = mix(w, qRgb(220, 232, 228), smoothstep(-3, 0, e) * 0.35);
                else
                    w = mix(w, colour::scale(w, 0.6), smoothstep(-6, 0, e) * 0.6); // the quay's shadow
                c = mix(c, w, cover);
            }
            line[x] = c;
        }
    }
}

// The bow lies at +length/2 and the flat stern at -length/2. Width, colour and motor are drawn in
// a fixed order, and a white hull takes one draw fewer, so changing these calls alters whatever is
// drawn from rnd afterwards.
void boat(Scenery &s, QPointF c, double angle, double length, Random &rnd)
{
    const double w = length * rnd.range(0.3, 0.38);
    const QColor hull = rnd.chance(0.5) ? QColor(240, 240, 236) : QColor::fromHsv(rnd.between(0, 359), 120, 200);
    const bool motor = rnd.chance(0.5);
    QPainterPath shape;
    shape.moveTo(length / 2, 0);
    shape.cubicTo(length * 0.3, -w / 2, -length * 0.2, -w / 2, -length / 2, -w * 0.4);
    shape.lineTo(-length / 2, w * 0.4);
    shape.cubicTo(-length * 0.2, w / 2, length * 0.3, w / 2, length / 2, 0);
    QTransform t = placed(c, angle);
    // From here on this name hides the placed function, so the transform has to be made before it.
    const QPainterPath placed = t.map(shape);
    s.add(Scenery::Low,
          [placed](QPainter &p) { p.drawPath(placed.translated(3, 4)); },
          [t, shape, length, w, hull, motor](QPainter &p) {
              // Combines with the painter's current transform instead of replacing it, so a scale
              // or offset set by the caller still applies.
              p.setTransform(t, true);
              p.setPen(QPen(hull.darker(170), 0.9));
              p.setBrush(hull);
              p.drawPath(shape);
              // the inside of the hull
              p.setPen(Qt::NoPen);
              p.setBrush(motor ? QColor(200, 196, 186) : QColor(150, 110, 70));
              // Scaling about the boat's middle leaves a rim of hull colour, 9% of the length at
              // bow and stern.
              p.drawPath(QTransform::fromScale(0.82, 0.7).map(shape));
              p.setBrush(QColor(120, 86, 52));
              for (double x : {-length * 0.25, length * 0.05})
                  p.drawRect(QRectF(x, -w * 0.33, length * 0.06, w * 0.66));
              if (motor) {
                  p.setBrush(QColor(40, 40, 44));
                  // Straddles the stern line, 2 units outside the hull and 2 inside.
                  p.drawRoundedRect(QRectF(-length / 2 - 2, -w * 0.14, 4, w * 0.28), 1, 1);
                  p.setBrush(QColor(150, 190, 220, 200));
                  p.drawRect(QRectF(length * 0.12, -w * 0.3, length * 0.06, w * 0.6));
              }
          });
}

// Local x runs from a to b. When the two coincide, len is 0 and neither planks nor posts are
// drawn.
void jetty(Scenery &s, QPointF a, QPointF b, double width)
{
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    const double angle = std::atan2(d.y(), d.x()) * 180 / M_PI;
    QTransform t = placed(a, angle);
    const QPolygonF foot = t.map(QPolygonF(QRectF(0, -width / 2, len, width)));
    s.add(Scenery::Flat,
          [foot](QPainter &p) { p.drawPolygon(foot.translated(3, 4)); },
          [t, len, width](QPainter &p) {
              p.setTransform(t, true);
              p.setPen(Qt::NoPen);
              // Planks of 2.6 at a pitch of 3 leave gaps of 0.4. The last one may overhang the
              // end: len 10 puts it at 9 to 11.6.
              for (double x = 0; x < len; x += 3) {
                  // Varies the wood without a generator, so it is the same at each painting: x =
                  // 0, 3, 6 give tones 0, 9, 1.
                  const int tone = (static_cast<int>(x) * 37) % 17;
                  p.setBrush(QColor(160 + tone, 124 + tone, 84 + tone));
                  p.drawRect(QRectF(x, -width / 2, 2.6, width));
              }
              p.setBrush(QColor(70, 52, 34));
              for (double x = 4; x < len; x += 24) {
                  p.drawEllipse(QPointF(x, -width / 2 - 0.5), 1.6, 1.6);
                  p.drawEllipse(QPointF(x, width / 2 + 0.5), 1.6, 1.6);
              }
          });
}

// The number of blades is r * 3 rounded down, so a radius below a third gives none.
void reeds(Scenery &s, QPointF c, double r, Random &rnd)
{
    std::vector<QLineF> blades;
    for (int k = 0; k < static_cast<int>(r * 3); ++k) {
        // The square root spreads the blades evenly over the disc; a plain random radius would
        // crowd them at the centre.
        const double a = rnd.range(0, 2 * M_PI), d = std::sqrt(rnd.real()) * r;
        const QPointF base = c + QPointF(std::cos(a) * d, std::sin(a) * d);
        // Radians with y pointing down: -π/2 is straight up, so the blades fan out to both sides
        // of it.
        const double la = rnd.range(-2.4, -0.7);
        blades.emplace_back(base, base + QPointF(std::cos(la), std::sin(la)) * rnd.range(3, 7));
    }
    s.add(Scenery::Low, {}, [blades](QPainter &p) {
        int k = 0;
        for (const QLineF &b : blades) {
            // The first blade and every third after it are pale, the others green.
            p.setPen(QPen(k++ % 3 ? QColor(120, 140, 60) : QColor(170, 170, 90), 1.0, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(b);
        }
    });
}

} // namespace water

namespace water {

// The beam is 17% of the length, but the stern corners keep a fixed 4 units, so the outline needs
// a length above about 47 to stay in shape.
void ship(Scenery &s, QPointF c, double angle, double length, Random &rnd)
{
    const double w = length * 0.17;
    QPainterPath hull;
    hull.moveTo(length / 2, 0);
    hull.cubicTo(length * 0.45, -w * 0.45, length * 0.32, -w / 2, length * 0.2, -w / 2);
    hull.lineTo(-length / 2 + 4, -w / 2);
    hull.quadTo(-length / 2, -w / 2, -length / 2, -w / 2 + 4);
    hull.lineTo(-length / 2, w / 2 - 4);
    hull.quadTo(-length / 2, w / 2, -length / 2 + 4, w / 2);
    hull.lineTo(length * 0.2, w / 2);
    hull.cubicTo(length * 0.32, w / 2, length * 0.45, w * 0.45, length / 2, 0);
    QTransform t = placed(c, angle);
    static const QColor boxes[] = {QColor(196, 52, 40), QColor(40, 90, 170), QColor(30, 130, 90), QColor(230, 160, 30),
                                   QColor(120, 120, 126), QColor(170, 70, 140), QColor(220, 220, 214), QColor(90, 60, 40)};
    std::vector<QColor> cargo;
    // The count does not depend on the length, so ships of any size advance rnd equally. It must
    // match the modulus used when painting.
    for (int k = 0; k < 80; ++k)
        cargo.push_back(boxes[rnd.between(0, 7)]);
    const QPainterPath placed = t.map(hull);
    s.add(Scenery::Building,
          [placed](QPainter &p) {
              // Copies stepped from (2, 2.6) to (8, 10.4) join into one long smear, deeper than
              // the single offset copy under a boat.
              for (int k = 1; k <= 4; ++k)
                  p.drawPath(placed.translated(k * 2.0, k * 2.6));
          },
          [t, hull, length, w, cargo](QPainter &p) {
              p.setTransform(t, true);
              // a white bow wave
              p.setPen(QPen(QColor(255, 255, 255, 90), 3));
              p.setBrush(Qt::NoBrush);
              p.drawPath(hull);
              p.setPen(QPen(QColor(60, 20, 20), 1.2));
              p.setBrush(QColor(150, 36, 32));
              p.drawPath(hull);
              p.setPen(Qt::NoPen);
              p.setBrush(QColor(70, 74, 80));
              p.drawPath(QTransform::fromScale(0.93, 0.8).map(hull));
              // containers in bays from the bow to the bridge
              int k = 0;
              // Four rows share the deck's width less a margin of 2 on each side: length 300 gives
              // w = 51 and ch = 9.2.
              const double cw = 11, ch = (w * 0.8 - 4) / 4;
              // Length 300 gives 14 bays, 56 containers. Beyond 20 bays the 80 colours start again
              // from the first.
              for (double x = length * 0.28; x > -length * 0.28; x -= cw + 1.5)
                  for (int row = 0; row < 4; ++row) {
                      const QColor col = cargo[static_cast<size_t>(k++ % 80)];
                      p.setPen(QPen(col.darker(150), 0.5));
                      p.setBrush(col);
                      p.drawRect(QRectF(x - cw, -w * 0.4 + 2 + row * ch, cw, ch - 0.6));
                  }
              // the bridge and the funnel at the stern
              p.setPen(QPen(QColor(150, 150, 150), 0.8));
              p.setBrush(QColor(240, 240, 236));
              // Painted after the cargo, so on a short ship it covers containers that reach this
              // far aft.
              p.drawRect(QRectF(-length * 0.44, -w * 0.46, length * 0.1, w * 0.92));
              p.setBrush(QColor(50, 70, 90));
              p.drawRect(QRectF(-length * 0.36, -w * 0.4, 2.5, w * 0.8));
              p.setBrush(QColor(230, 180, 30));
              p.drawEllipse(QPointF(-length * 0.45, 0), w * 0.12, w * 0.12);
          });
}

// The base is the local origin: the portal stands behind it, from -30 to -4, and the boom reaches
// 90 units ahead.
void quayCrane(Scenery &s, QPointF base, double angle)
{
    QTransform t = placed(base, angle);
    const QPolygonF foot = t.map(QPolygonF(QRectF(-30, -14, 120, 28)));
    s.add(Scenery::Top,
          [foot](QPainter &p) {
              // This silhouette sets its own partly transparent brush, where the others keep the
              // one the painter arrives with. Its larger offset suits a tall crane.
              p.setBrush(QColor(255, 255, 255, 150));
              p.drawPolygon(foot.translated(22, 30));
          },
          [t](QPainter &p) {
              p.setTransform(t, true);
              const QColor yellow(236, 176, 20);
              // the portal on the quay
              p.setPen(QPen(yellow.darker(150), 1));
              p.setBrush(yellow);
              p.drawRect(QRectF(-30, -14, 26, 4));
              p.drawRect(QRectF(-30, 10, 26, 4));
              p.drawRect(QRectF(-30, -14, 4, 28));
              p.drawRect(QRectF(-8, -14, 4, 28));
              // the boom with its lattice, reaching over the water
              p.drawRect(QRectF(-34, -5, 124, 10));
              p.setPen(QPen(yellow.darker(170), 0.8));
              // The last cross starts at 84 and ends at 90, exactly the tip of the boom, so a new
              // boom length needs a new limit here.
              for (double x = -30; x < 88; x += 6) {
                  p.drawLine(QPointF(x, -5), QPointF(x + 6, 5));
                  p.drawLine(QPointF(x, 5), QPointF(x + 6, -5));
              }
              // the machinery house and the trolley
              p.setPen(QPen(QColor(90, 90, 90), 0.8));
              p.setBrush(QColor(230, 230, 226));
              // Overlaps the rear end of the boom, from -34 to -28, and so has to be drawn after
              // it.
              p.drawRect(QRectF(-42, -8, 14, 16));
              p.setBrush(QColor(60, 60, 64));
              p.drawRect(QRectF(40, -6.5, 8, 13));
          });
}

} // namespace water
