// Props of workplaces: timber, sawdust, cars, rails.

#include "props.h"
#include "placed.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <cmath>

namespace props {

namespace {

} // namespace

// Works out the footprint in picture coordinates for the shadow, while the boards are drawn in the
// stack's own frame, so the lines and spacers turn with it but the shadow's direction does not.
void boardStack(Scenery &s, QPointF c, QSizeF size, double angle, Random &rnd)
{
    const QTransform t = placed(c, angle);
    const double w = size.width(), h = size.height();
    const QPolygonF foot = t.map(QPolygonF(QRectF(-w / 2, -h / 2, w, h)));
    const int tone = rnd.between(-12, 12);
    s.add(Scenery::Building,
          [foot](QPainter &p) {
              // Four copies, stepping out to (6.4, 8), run together into one long shadow that
              // joins the stack's foot. A single copy at that distance could leave a gap beside a
              // narrow stack.
              for (int k = 1; k <= 4; ++k)
                  p.drawPolygon(foot.translated(k * 1.6, k * 2));
          },
          [t, w, h, tone](QPainter &p) {
              p.setTransform(t, true);
              p.setPen(Qt::NoPen);
              p.setBrush(QColor(214 + tone, 184 + tone, 130 + tone));
              p.drawRect(QRectF(-w / 2, -h / 2, w, h));
              // the top layer of boards, and the spacers between the layers
              p.setPen(QPen(QColor(150 + tone, 118 + tone, 76 + tone), 0.6));
              // Starts one board in, since the edge itself needs no line; boards are 3.5 wide, and
              // the last is narrower if the height does not divide evenly.
              for (double y = -h / 2 + 3.5; y < h / 2; y += 3.5)
                  p.drawLine(QPointF(-w / 2, y), QPointF(w / 2, y));
              p.setPen(Qt::NoPen);
              p.setBrush(QColor(120 + tone, 90 + tone, 56 + tone));
              // Stepping by a quarter of the width gives four spacers on any stack wider than 16:
              // a width of 60 puts them at -26, -11, 4 and 19. They stick out 1 on both long
              // sides.
              for (double x = -w / 2 + 4; x < w / 2; x += w / 4)
                  p.drawRect(QRectF(x, -h / 2 - 1, 2.4, h + 2));
              p.setBrush(QColor(255, 255, 255, 40));
              // A faint light strip along one long edge, laid last so that it also brightens the
              // boards and spacers under it.
              p.drawRect(QRectF(-w / 2, -h / 2, w, 2));
          });
}

// Uses no random numbers, so stumps of the same radius look alike and adding one does not change
// the props drawn after it.
void stump(Scenery &s, QPointF c, double r)
{
    s.add(Scenery::Low,
          [c, r](QPainter &p) { p.drawEllipse(c + QPointF(r * 0.5, r * 0.6), r, r); },
          [c, r](QPainter &p) {
              // bark around a pale, fresh cut face with its rings
              p.setPen(Qt::NoPen);
              p.setBrush(QColor(74, 52, 34));
              p.drawEllipse(c, r, r);
              QRadialGradient g(c - QPointF(r * 0.2, r * 0.2), r);
              g.setColorAt(0, QColor(240, 214, 164));
              g.setColorAt(1, QColor(204, 164, 108));
              p.setBrush(g);
              // The cut face covers all but the outer 0.22 of the radius, which is left showing as
              // bark.
              p.drawEllipse(c, r * 0.78, r * 0.78);
              p.setPen(QPen(QColor(176, 136, 88), 0.5));
              p.setBrush(Qt::NoBrush);
              p.drawEllipse(c, r * 0.5, r * 0.5);
              p.drawEllipse(c, r * 0.25, r * 0.25);
          });
}

void slash(Scenery &s, QPointF c, double r, Random &rnd)
{
    // branches and tops left in a heap, needles still green on some
    std::vector<std::pair<QLineF, QColor>> twigs;
    // The number of twigs grows with the radius: 10 gives 30.
    for (int k = 0; k < static_cast<int>(r * 3); ++k) {
        // The square root spreads the starting points evenly over the area; without it they would
        // crowd towards the middle.
        const double a = rnd.range(0, 2 * M_PI), d = std::sqrt(rnd.real()) * r * 0.8;
        const QPointF from = c + QPointF(std::cos(a), std::sin(a) * 0.7) * d;
        // Half a turn is enough for a line to take any slant. With y pointing down, twigs run
        // sideways or downwards from their starting point.
        const double ang = rnd.range(0, M_PI);
        // The second draw is made only when the first fails, so the odds are 45% green and 27.5%
        // for each of the two browns.
        const QColor col = rnd.chance(0.45) ? QColor(60, 92, 46) : rnd.chance(0.5) ? QColor(120, 90, 58) : QColor(168, 140, 96);
        twigs.emplace_back(QLineF(from, from + QPointF(std::cos(ang), std::sin(ang)) * rnd.range(6, 14)), col);
    }
    s.add(Scenery::Low,
          [c, r](QPainter &p) { p.drawEllipse(c + QPointF(r * 0.3, r * 0.35), r * 0.8, r * 0.6); },
          [twigs](QPainter &p) {
              for (const auto &[line, col] : twigs) {
                  // Each twig gets its dark edge and its core before the next begins, so crossing
                  // twigs look as if they lie on top of each other.
                  p.setPen(QPen(col.darker(140), 2.4, Qt::SolidLine, Qt::RoundCap));
                  p.drawLine(line);
                  p.setPen(QPen(col, 1.4, Qt::SolidLine, Qt::RoundCap));
                  p.drawLine(line);
              }
          });
}

// Builds a closed outline of 14 corners whose distance varies only from 0.88 to 1.06 of the
// radius, which gives a softer, rounder shape than the boulder's.
void heap(Scenery &s, QPointF c, double r, QColor colour, Random &rnd)
{
    QPainterPath path;
    const int n = 14;
    for (int k = 0; k < n; ++k) {
        const double a = k * 2 * M_PI / n;
        const QPointF q = c + QPointF(std::cos(a), std::sin(a)) * r * rnd.range(0.88, 1.06);
        // The first corner must be a move: a line on an empty path would start from the picture's
        // origin.
        k ? path.lineTo(q) : path.moveTo(q);
    }
    path.closeSubpath();
    // The shadow is shorter for its radius than the boulder's, so the heap looks lower.
    s.add(Scenery::Low,
          [path, r](QPainter &p) { p.drawPath(path.translated(r * 0.25, r * 0.32)); },
          [path, c, r, colour](QPainter &p) {
              QRadialGradient g(c - QPointF(r * 0.35, r * 0.4), r * 1.5);
              g.setColorAt(0, colour.lighter(125));
              g.setColorAt(0.5, colour);
              g.setColorAt(1, colour.darker(150));
              p.setPen(Qt::NoPen);
              p.setBrush(g);
              p.drawPath(path);
          });
}

void car(Scenery &s, QPointF c, double angle, Random &rnd)
{
    static const QColor paints[] = {QColor(200, 30, 30), QColor(30, 70, 160), QColor(235, 235, 230), QColor(40, 40, 44),
                                    QColor(150, 156, 164), QColor(30, 110, 60), QColor(230, 180, 30)};
    // The range must match the table: seven paints, indexes 0 to 6.
    const QColor paint = paints[rnd.between(0, 6)];
    // Qt applies the left factor first, so the car is enlarged about its own middle and then
    // turned and moved. The other way round would scale the position too, taking (100, 50) to
    // (180, 90). The result is 36 by 16.2.
    const QTransform t = QTransform::fromScale(1.8, 1.8) * placed(c, angle); // drawn 20 × 9, shown as big as the truck wants
    const QPolygonF foot = t.map(QPolygonF(QRectF(-10, -4.5, 20, 9)));
    s.add(Scenery::Low,
          [foot](QPainter &p) { p.drawPolygon(foot.translated(2, 2.5)); },
          [t, paint](QPainter &p) {
              p.setTransform(t, true);
              p.setPen(QPen(paint.darker(170), 0.5));
              // The gradient runs across the car in its own coordinates, so the light side turns
              // with the car, unlike the shadow.
              QLinearGradient g(0, -4.5, 0, 4.5);
              g.setColorAt(0, paint.lighter(125));
              g.setColorAt(1, paint.darker(130));
              p.setBrush(g);
              p.drawRoundedRect(QRectF(-10, -4.5, 20, 9), 2.5, 2.5);
              p.setPen(Qt::NoPen);
              p.setBrush(QColor(40, 56, 70));
              p.drawRoundedRect(QRectF(2, -3.6, 3.5, 7.2), 1, 1);  // windscreen
              p.drawRoundedRect(QRectF(-7, -3.4, 2.5, 6.8), 1, 1); // rear window
              p.setBrush(paint.lighter(110));
              // Reaches from -4.5 to 2, exactly filling the space between the two windows; the
              // front of the car is towards positive x.
              p.drawRect(QRectF(-4.5, -3.6, 6.5, 7.2)); // roof
          });
}

void rails(Scenery &s, QPointF a, QPointF b)
{
    s.add(Scenery::Flat, {}, [a, b](QPainter &p) {
        const QPointF d = b - a;
        const double len = std::hypot(d.x(), d.y());
        // u points along the track and n across it, both of length 1, so the offsets below are in
        // pixels. a and b must differ, as the length is divided by.
        const QPointF u = d / len, n(-u.y(), u.x());
        p.setPen(QPen(QColor(120, 110, 96), 16, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(a, b); // the ballast
        p.setPen(QPen(QColor(90, 70, 52), 2.2, Qt::SolidLine, Qt::FlatCap));
        // Painted from the ground up: ballast 8 to each side of the centre line, sleepers 7, and
        // the rails at 4 on top.
        for (double k = 0; k < len; k += 5)
            p.drawLine(a + u * k - n * 7, a + u * k + n * 7); // sleepers
        p.setPen(QPen(QColor(190, 190, 196), 1.2));
        p.drawLine(a - n * 4, b - n * 4);
        p.drawLine(a + n * 4, b + n * 4);
    });
}

} // namespace props
