/*
 * Builds trees and bushes in two stages: each function first works out its shapes with the random
 * generator, then hands Scenery one callback for the shadow and one for the plant. The callbacks
 * hold copies because they run later, when the scenery is painted, and they draw no random
 * numbers. Round crowns are lists of blobs shaded by paintBlobs, while the spruce is stacked from
 * star-shaped paths.
 */
#include "trees.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace trees {

namespace {

struct Blob
{
    QPointF c;
    double r;
};

// A crown from overlapping blobs: one in the middle, a ring around it.
std::vector<Blob> crown(QPointF c, double r, Random &rnd, int ring)
{
    // Ring blobs sit up to 0.55 r out with radii up to 0.56 r, so a crown can reach 1.11 r,
    // slightly past its nominal radius.
    std::vector<Blob> blobs;
    const double turn = rnd.range(0, 2 * M_PI);
    for (int k = 0; k < ring; ++k) {
        const double a = turn + k * 2 * M_PI / ring + rnd.range(-0.25, 0.25);
        const double d = r * rnd.range(0.42, 0.55);
        blobs.push_back({c + QPointF(std::cos(a) * d, std::sin(a) * d), r * rnd.range(0.42, 0.56)});
    }
    // Comes last so that it is painted over the ring and covers its middle.
    blobs.push_back({c, r * 0.62});
    return blobs;
}

void paintBlobs(QPainter &p, const std::vector<Blob> &blobs, QColor dark, QColor mid, QColor light)
{
    p.setPen(Qt::NoPen);
    for (const Blob &b : blobs) {
        // The focal point sits up and to the left, about 0.67 of the radius from the centre: far
        // enough to shift the highlight, yet still inside the circle.
        QRadialGradient g(b.c, b.r, b.c - QPointF(b.r * 0.45, b.r * 0.5));
        g.setColorAt(0, light);
        g.setColorAt(0.55, mid);
        g.setColorAt(1, dark);
        p.setBrush(g);
        p.drawEllipse(b.c, b.r, b.r);
    }
}

// Alternates tips and notches: 9 points give 18 corners, 20 degrees apart. For the spruce's outer
// layer the shortest tip, 0.85 r, still clears the widest notch, 0.62 r × 1.1 = 0.68 r.
QPainterPath starPath(QPointF c, double outer, double inner, int points, double turn, Random &rnd)
{
    QPainterPath path;
    for (int k = 0; k < 2 * points; ++k) {
        const double a = turn + k * M_PI / points;
        const double rr = (k % 2 == 0 ? outer * rnd.range(0.85, 1.05) : inner * rnd.range(0.9, 1.1));
        const QPointF q = c + QPointF(std::cos(a) * rr, std::sin(a) * rr);
        if (k == 0)
            path.moveTo(q);
        else
            path.lineTo(q);
    }
    path.closeSubpath();
    return path;
}

} // namespace

void leafy(Scenery &s, QPointF c, double r, Random &rnd)
{
    const auto blobs = crown(c, r, rnd, rnd.between(6, 8));
    // One shift shared by the three shades varies the tint between trees but keeps light and dark
    // matched.
    const int hue = rnd.between(-10, 10);
    const QColor dark = QColor::fromHsv(95 + hue, 200, 70);
    const QColor mid = QColor::fromHsv(92 + hue, 170, 125);
    const QColor light = QColor::fromHsv(80 + hue, 140, 185);
    std::vector<Blob> leaves;
    for (int k = 0; k < static_cast<int>(r * 0.9); ++k) {
        // The square root spreads the leaves evenly over the disc; a plain random radius would
        // crowd them at the centre.
        const double a = rnd.range(0, 2 * M_PI), d = std::sqrt(rnd.real()) * r * 0.85;
        leaves.push_back({c + QPointF(std::cos(a) * d, std::sin(a) * d), rnd.range(1.2, 2.6)});
    }
    const QPointF off(r * 0.45, r * 0.55);
    // The shadow callback sets no pen or brush, so it draws with whatever the painter already
    // carries.
    s.add(Scenery::Tree,
          [blobs, off](QPainter &p) {
              for (const Blob &b : blobs)
                  p.drawEllipse(b.c + off, b.r, b.r);
          },
          [blobs, leaves, dark, mid, light, c, r](QPainter &p) {
              paintBlobs(p, blobs, dark, mid, light);
              // clumps of leaves catch the light on the sunny side and sink into shade on the other
              for (const Blob &l : leaves) {
                  const QPointF d = l.c - c;
                  // Positive towards the upper left: a leaf at (-0.6 r, -0.6 r) gets 1.2 / 1.4 =
                  // 0.86 and lighter(122), while one on the far side goes negative and turns dark.
                  const double lit = -(d.x() + d.y()) / (r * 1.4);
                  QColor col = lit > 0 ? light.lighter(105 + static_cast<int>(lit * 20)) : dark;
                  col.setAlpha(150);
                  p.setBrush(col);
                  p.drawEllipse(l.c, l.r, l.r);
              }
          });
}

void birch(Scenery &s, QPointF c, double r, Random &rnd)
{
    const auto blobs = crown(c, r, rnd, rnd.between(5, 7));
    const QPointF off(r * 0.55, r * 0.7);
    s.add(Scenery::Tree,
          [blobs, off](QPainter &p) {
              for (const Blob &b : blobs)
                  p.drawEllipse(b.c + off, b.r * 0.9, b.r * 0.9);
          },
          [blobs](QPainter &p) {
              paintBlobs(p, blobs, QColor(78, 120, 40), QColor(132, 170, 64), QColor(196, 220, 120));
          });
}

void spruce(Scenery &s, QPointF c, double r, Random &rnd)
{
    const int points = rnd.between(9, 12);
    const double turn = rnd.range(0, 2 * M_PI);
    const QPainterPath outer = starPath(c, r, r * 0.62, points, turn, rnd);
    // Each higher layer is smaller and shifted further towards the light, which makes the flat
    // stars read as height.
    const QPainterPath middle = starPath(c - QPointF(r * 0.06, r * 0.06), r * 0.7, r * 0.42, points, turn + 0.3, rnd);
    const QPainterPath inner = starPath(c - QPointF(r * 0.1, r * 0.1), r * 0.4, r * 0.22, points - 2, turn + 0.1, rnd);
    const QPointF off(r * 0.55, r * 0.7);
    s.add(Scenery::Tree,
          [outer, off](QPainter &p) { p.drawPath(outer.translated(off)); },
          [outer, middle, inner, c, r](QPainter &p) {
              QRadialGradient g(c, r, c - QPointF(r * 0.3, r * 0.3));
              g.setColorAt(0, QColor(60, 104, 58));
              g.setColorAt(1, QColor(20, 48, 30));
              p.setPen(QPen(QColor(14, 34, 20, 160), 0.8));
              p.setBrush(g);
              p.drawPath(outer);
              p.setPen(Qt::NoPen);
              QRadialGradient g2(c, r * 0.7, c - QPointF(r * 0.3, r * 0.3));
              g2.setColorAt(0, QColor(88, 134, 74));
              g2.setColorAt(1, QColor(34, 70, 40));
              p.setBrush(g2);
              p.drawPath(middle);
              p.setBrush(QColor(104, 150, 84));
              p.drawPath(inner);
              p.setBrush(QColor(70, 52, 34));
              p.drawEllipse(c - QPointF(r * 0.1, r * 0.1), r * 0.07, r * 0.07);
          });
}

void pine(Scenery &s, QPointF c, double r, Random &rnd)
{
    std::vector<Blob> tufts;
    // Unlike crown(), nothing is pinned to the centre, so tufts may leave gaps there and the
    // outline stays ragged.
    for (int k = 0; k < 9; ++k) {
        const double a = rnd.range(0, 2 * M_PI), d = std::sqrt(rnd.real()) * r * 0.62;
        tufts.push_back({c + QPointF(std::cos(a) * d, std::sin(a) * d), r * rnd.range(0.3, 0.42)});
    }
    const QPointF off(r * 0.6, r * 0.75);
    s.add(Scenery::Tree,
          [tufts, off](QPainter &p) {
              for (const Blob &b : tufts)
                  p.drawEllipse(b.c + off, b.r, b.r);
          },
          [tufts](QPainter &p) {
              paintBlobs(p, tufts, QColor(26, 60, 36), QColor(50, 96, 54), QColor(110, 150, 90));
          });
}

void bush(Scenery &s, QPointF c, double r, Random &rnd, bool flowers)
{
    const auto blobs = crown(c, r, rnd, rnd.between(4, 6));
    std::vector<Blob> dots;
    if (flowers)
        for (int k = 0; k < static_cast<int>(r * 1.5); ++k) {
            const double a = rnd.range(0, 2 * M_PI), d = std::sqrt(rnd.real()) * r * 0.9;
            dots.push_back({c + QPointF(std::cos(a) * d, std::sin(a) * d), rnd.range(0.8, 1.5)});
        }
    // Picked even when there are no flowers, so the flag does not change whether this random draw
    // happens.
    const QColor bloom = QColor::fromHsv(rnd.chance(0.5) ? 330 : 50, 150, 255);
    const QPointF off(r * 0.35, r * 0.45);
    s.add(Scenery::Low,
          [blobs, off](QPainter &p) {
              for (const Blob &b : blobs)
                  p.drawEllipse(b.c + off, b.r, b.r);
          },
          [blobs, dots, bloom](QPainter &p) {
              paintBlobs(p, blobs, QColor(38, 82, 34), QColor(70, 124, 50), QColor(130, 176, 90));
              // paintBlobs has left the pen off, so the flowers get no outline.
              p.setBrush(bloom);
              for (const Blob &d : dots)
                  p.drawEllipse(d.c, d.r, d.r);
          });
}

} // namespace trees
