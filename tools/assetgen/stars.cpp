/*
 * Draws faceted stars as vector shapes and delivers them as smoothed images, either singly or as a
 * row of three. Both entry points pass a paint callback to the supersampler, which scales the
 * painter, so coordinates here are in final pixels. A star is built up from back to front: drop
 * shadow, ten shaded triangles, rim, and a glint if it is gold.
 */
#include "stars.h"

#include "supersample.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace stars {

namespace {

QPainterPath starShape(QPointF c, double outer, double inner)
{
    QPainterPath path;
    for (int k = 0; k < 10; ++k) {
        // Starts straight up, since y grows downwards, and turns 36 degrees a step; even steps are
        // points and odd ones notches.
        const double a = -M_PI / 2 + k * M_PI / 5;
        const double r = k % 2 ? inner : outer;
        const QPointF q = c + QPointF(std::cos(a) * r, std::sin(a) * r);
        k ? path.lineTo(q) : path.moveTo(q);
    }
    path.closeSubpath();
    return path;
}

void paintStar(QPainter &p, QPointF c, double r, bool gold)
{
    const QColor light = gold ? QColor(255, 246, 170) : QColor(236, 236, 236);
    const QColor mid = gold ? QColor(255, 196, 24) : QColor(170, 170, 170);
    const QColor dark = gold ? QColor(196, 112, 0) : QColor(112, 112, 112);
    const QColor rim = gold ? QColor(140, 70, 0) : QColor(86, 86, 86);

    // The 0.45 is repeated in the facet radii below, and the two must agree or the facets will not
    // meet the rim.
    const QPainterPath outer = starShape(c, r, r * 0.45);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawPath(outer.translated(r * 0.05, r * 0.07));

    // each point has a lit and a shaded half, so the star looks cut like a gem
    for (int k = 0; k < 10; ++k) {
        const double a0 = -M_PI / 2 + k * M_PI / 5;
        const double a1 = -M_PI / 2 + (k + 1) * M_PI / 5;
        const double r0 = k % 2 ? r * 0.45 : r;
        // On the last facet k + 1 is 10, which is even, so it ends on the top point where the
        // first one began.
        const double r1 = (k + 1) % 2 ? r * 0.45 : r;
        QPainterPath facet;
        facet.moveTo(c);
        facet.lineTo(c + QPointF(std::cos(a0) * r0, std::sin(a0) * r0));
        facet.lineTo(c + QPointF(std::cos(a1) * r1, std::sin(a1) * r1));
        facet.closeSubpath();
        const double mida = (a0 + a1) / 2;
        // Runs from 1 for a facet facing the upper left to 0 for one facing the lower right.
        const double lit = 0.5 + 0.5 * std::cos(mida - (-M_PI * 0.75)); // light from the upper left
        QRadialGradient g(c, r);
        // Two ramps meet at mid: 0.75 lies halfway from mid to light, 0.25 halfway from dark to
        // mid.
        const QColor face = lit > 0.5 ? QColor::fromRgbF(mid.redF() + (light.redF() - mid.redF()) * (lit - 0.5) * 2,
                                                         mid.greenF() + (light.greenF() - mid.greenF()) * (lit - 0.5) * 2,
                                                         mid.blueF() + (light.blueF() - mid.blueF()) * (lit - 0.5) * 2)
                                      : QColor::fromRgbF(dark.redF() + (mid.redF() - dark.redF()) * lit * 2,
                                                         dark.greenF() + (mid.greenF() - dark.greenF()) * lit * 2,
                                                         dark.blueF() + (mid.blueF() - dark.blueF()) * lit * 2);
        g.setColorAt(0, face.lighter(112));
        g.setColorAt(1, face);
        p.setBrush(g);
        p.drawPath(facet);
    }
    // Drawn after the facets so that the outline lies over their outer edges.
    p.setPen(QPen(rim, r * 0.04, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outer);
    if (gold) {
        // a glint
        p.setPen(Qt::NoPen);
        QRadialGradient glint(c + QPointF(-r * 0.28, -r * 0.3), r * 0.22);
        glint.setColorAt(0, QColor(255, 255, 255, 230));
        glint.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(glint);
        p.drawEllipse(c + QPointF(-r * 0.28, -r * 0.3), r * 0.22, r * 0.22);
    }
}

} // namespace

QImage star(int size, bool gold)
{
    return supersample::render(QSize(size, size), 4, [size, gold](QPainter &p) {
        // The lower points reach down only about 0.81 of the radius, so the centre sits a little
        // low to balance the star. At size 100 it is at 53 with radius 47, which puts the top at 6
        // and the feet near 91.
        paintStar(p, QPointF(size / 2.0, size / 2.0 + size * 0.03), size * 0.47, gold);
    });
}

QImage result(int earned)
{
    const QColor silver(192, 192, 192);
    return supersample::render(QSize(276, 96), 4, [earned](QPainter &p) {
        // With earned at 2 the stars are gold, gold, grey; below 0 all are grey and above 3 all
        // are gold.
        for (int k = 0; k < 3; ++k)
            paintStar(p, QPointF(46 + k * 92, 50), 43, k < earned);
    }, silver);
}

} // namespace stars
