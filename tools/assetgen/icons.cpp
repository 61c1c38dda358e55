#include "icons.h"

#include "random.h"
#include "supersample.h"
#include "truck.h"
#include "truckgeometry.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace icons {

namespace {

QPainterPath burst(QPointF c, double outer, double inner, int points, Random &rnd)
{
    QPainterPath path;
    const double turn = rnd.range(0, M_PI);
    for (int k = 0; k < 2 * points; ++k) {
        const double a = turn + k * M_PI / points + rnd.range(-0.08, 0.08);
        const double r = (k % 2 ? inner : outer) * rnd.range(0.8, 1.08);
        const QPointF q = c + QPointF(std::cos(a) * r, std::sin(a) * r);
        k ? path.lineTo(q) : path.moveTo(q);
    }
    path.closeSubpath();
    return path;
}

// The truck in its 84 × 128 frame, scaled to `length` pixels long and turned by `angle`.
void placedTruck(QPainter &p, QPointF centre, double length, double angle)
{
    p.save();
    p.translate(centre);
    p.rotate(angle);
    const double k = length / truckgeometry::length;
    p.scale(k, k);
    p.translate(-truckgeometry::width / 2.0, -truckgeometry::length / 2.0);
    truck::paint(p, true);
    p.restore();
}

} // namespace

QImage explosion()
{
    return supersample::render(QSize(64, 64), 4, [](QPainter &p) {
        Random rnd(1234);
        const QPointF c(32, 32);
        p.setPen(Qt::NoPen);
        // smoke puffs behind the fire
        for (int k = 0; k < 9; ++k) {
            const double a = k * 2 * M_PI / 9 + rnd.range(-0.2, 0.2);
            const QPointF q = c + QPointF(std::cos(a), std::sin(a)) * rnd.range(17, 22);
            const double r = rnd.range(7, 10);
            QRadialGradient g(q - QPointF(2, 2), r);
            g.setColorAt(0, QColor(150, 146, 140, 230));
            g.setColorAt(1, QColor(70, 66, 62, 200));
            p.setBrush(g);
            p.drawEllipse(q, r, r);
        }
        const struct { double outer, inner; QColor a, b; } rings[] = {
            {31, 18, QColor(200, 30, 10), QColor(150, 10, 0)},
            {25, 14, QColor(255, 110, 10), QColor(230, 60, 0)},
            {18, 10, QColor(255, 200, 40), QColor(255, 140, 0)},
            {10, 6, QColor(255, 255, 220), QColor(255, 230, 90)},
        };
        for (const auto &ring : rings) {
            QRadialGradient g(c, ring.outer);
            g.setColorAt(0, ring.a);
            g.setColorAt(1, ring.b);
            p.setBrush(g);
            p.drawPath(burst(c, ring.outer, ring.inner, 11, rnd));
        }
        // sparks
        p.setBrush(QColor(255, 240, 160));
        for (int k = 0; k < 10; ++k) {
            const double a = rnd.range(0, 2 * M_PI);
            p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * rnd.range(20, 29), 1.1, 1.1);
        }
    });
}

QImage plus()
{
    return supersample::render(QSize(32, 32), 4, [](QPainter &p) {
        QPainterPath cross;
        cross.addRoundedRect(QRectF(12, 3, 8, 26), 2, 2);
        cross.addRoundedRect(QRectF(3, 12, 26, 8), 2, 2);
        cross.setFillRule(Qt::WindingFill);
        const QPainterPath shape = cross.simplified();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawPath(shape.translated(1, 1.2));
        QLinearGradient g(0, 3, 0, 29);
        g.setColorAt(0, QColor(120, 220, 90));
        g.setColorAt(0.5, QColor(40, 170, 40));
        g.setColorAt(1, QColor(16, 110, 24));
        p.setPen(QPen(QColor(10, 80, 16), 0.9));
        p.setBrush(g);
        p.drawPath(shape);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawRoundedRect(QRectF(13, 4, 3, 10), 1.5, 1.5);
        p.drawRoundedRect(QRectF(4, 13, 10, 2.5), 1.2, 1.2);
    });
}

QImage run()
{
    return supersample::render(QSize(32, 32), 8, [](QPainter &p) {
        placedTruck(p, QPointF(16, 16), 30, 45);
    });
}

QImage application(int size)
{
    return supersample::render(QSize(size, size), size < 64 ? 8 : 4, [size](QPainter &p) {
        p.scale(size / 256.0, size / 256.0);
        QPainterPath tile;
        tile.addRoundedRect(QRectF(8, 8, 240, 240), 44, 44);
        QLinearGradient grass(0, 8, 0, 248);
        grass.setColorAt(0, QColor(130, 196, 80));
        grass.setColorAt(1, QColor(58, 128, 44));
        p.setPen(QPen(QColor(30, 80, 30), 4));
        p.setBrush(grass);
        p.drawPath(tile);
        p.save();
        p.setClipPath(tile);
        // a bend of road from the bottom left to the top right
        QPainterPath road;
        road.moveTo(30, 300);
        road.cubicTo(40, 140, 150, 130, 290, 10);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(70, 72, 76), 92, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(road);
        p.setPen(QPen(QColor(240, 240, 236), 4, Qt::DashLine, Qt::FlatCap));
        p.drawPath(road);
        p.restore();
        placedTruck(p, QPointF(126, 134), 190, 42);
    });
}

} // namespace icons
