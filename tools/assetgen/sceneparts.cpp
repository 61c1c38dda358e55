#include "sceneparts.h"

#include "colour.h"
#include "noise.h"
#include "props.h"
#include "trackplan.h"
#include "trees.h"

#include <cmath>

namespace sceneparts {

void flowers(SceneContext &ctx, double clearance, double amount)
{
    const std::uint32_t seed = ctx.plan.theme.seed + 400;
    static const QRgb petals[] = {qRgb(250, 250, 245), qRgb(250, 226, 60), qRgb(190, 120, 220), qRgb(240, 90, 110),
                                  qRgb(120, 150, 240)};
    ctx.paintLand(clearance, [&](int x, int y, QRgb &c) {
        if (ctx.use.at(x, y) != SceneContext::Free)
            return false;
        const double patch = noise::fbm(x, y, 90, 2, seed);
        const double g = noise::grain(x, y, seed);
        if (g < 1 - amount * 0.02 * colour::smoothstep(0.45, 0.75, patch))
            return false;
        c = colour::mix(c, petals[static_cast<int>(noise::grain(x / 6, y / 6, seed + 1) * 5) % 5], 0.85);
        return true;
    }, SceneContext::Free);
}

void woods(SceneContext &ctx, double spacing, double rMin, double rMax, double clearance,
           const std::function<bool(QPointF)> &wanted, const std::function<void(QPointF, double)> &kind)
{
    // sizes are given at the scale of a toy; real crowns beside the truck are half again as big
    const double grow = 1.5;
    ctx.scatter(spacing * grow, [&](QPointF c) {
        if (!wanted(c))
            return;
        const int x = static_cast<int>(c.x()), y = static_cast<int>(c.y());
        if (ctx.use.contains(x, y) && ctx.use.at(x, y) != SceneContext::Free)
            return;
        const double r = ctx.rnd.range(rMin, rMax) * grow;
        // crowns may overlap: a tree needs room for its trunk and part of its crown
        if (!ctx.placer.take(c, r * 0.55, clearance + r * 0.3))
            return;
        kind(c, r);
    });
}

void broadleaf(SceneContext &ctx, QPointF c, double r)
{
    if (ctx.rnd.chance(0.72))
        trees::leafy(ctx.scenery, c, r, ctx.rnd);
    else
        trees::birch(ctx.scenery, c, r * 0.8, ctx.rnd);
}

void conifer(SceneContext &ctx, QPointF c, double r)
{
    if (ctx.rnd.chance(0.7))
        trees::spruce(ctx.scenery, c, r, ctx.rnd);
    else
        trees::pine(ctx.scenery, c, r * 0.9, ctx.rnd);
}

bool homestead(SceneContext &ctx, QPointF p, QSizeF size, QColor roof, bool garden, double setback)
{
    const QPointF away = ctx.awayFromRoad(p);
    // the ridge runs along the road; in the house's own frame +y points at the road
    const double angle = std::atan2(away.y(), away.x()) * 180 / M_PI + 90;
    const double road = ctx.toRoad(p);
    if (road < setback + size.height() / 2)
        return false;
    if (!ctx.placer.takeRect(p, size + QSizeF(8, 8), angle, setback))
        return false;
    if (garden) {
        // a plot around the house: lawn inside a hedge, open to the road behind a picket fence
        const double hw = size.width() / 2 + 24;
        const double back = size.height() / 2 + 30;
        const double front = std::min(size.height() / 2 + 30, road - 6);
        QTransform frame;
        frame.translate(p.x(), p.y());
        frame.rotate(angle);
        const QTransform toLocal = frame.inverted();
        const double mid = (front - back) / 2; // the plot's centre along y
        const double hd = (front + back) / 2;
        const std::uint32_t seed = ctx.plan.theme.seed + 77;
        ctx.paintLand(4, [&](int x, int y, QRgb &col) {
            const QPointF l = toLocal.map(QPointF(x, y));
            const double qx = std::fabs(l.x()) - hw + 6, qy = std::fabs(l.y() - mid) - hd + 6;
            const double sd = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - 6;
            if (sd > 1)
                return false;
            const QRgb lawn = colour::shift(colour::mix(qRgb(104, 164, 64), qRgb(118, 174, 72), noise::fbm(x, y, 40, 2, seed)),
                                            (noise::grain(x, y, seed) - 0.5) * 8);
            QRgb c = colour::mix(col, lawn, colour::smoothstep(1, -1, sd));
            const bool frontSide = l.y() > front - 10;
            if (!frontSide) {
                // the hedge: dark, lumpy, lit on its upper left
                const double lump = noise::fbm(x, y, 5, 2, seed + 1);
                const double inHedge = colour::smoothstep(-7 - lump * 2, -5.5 - lump * 2, sd) * colour::smoothstep(1, -0.5, sd);
                const QRgb hedge = colour::scale(colour::mix(qRgb(40, 82, 36), qRgb(70, 118, 50), lump), 0.9 + 0.3 * lump);
                c = colour::mix(c, hedge, inHedge);
            }
            col = c;
            return true;
        }, SceneContext::Garden);
        // the picket fence along the front, with a gap for the path
        for (int side : {-1, 1})
            props::fence(ctx.scenery, frame.map(QPointF(side * 7.0, front - 1)), frame.map(QPointF(side * (hw - 1), front - 1)),
                         QColor(236, 236, 230));
        // a gravel path from the door to the road
        const QPointF door = frame.map(QPointF(0, size.height() / 2));
        QPointF q = door;
        std::vector<QPointF> path{q};
        for (int k = 0; k < 200 && ctx.toRoad(q) > 2; ++k) {
            q -= ctx.awayFromRoad(q) * 2;
            path.push_back(q);
        }
        ctx.scenery.add(Scenery::Flat, {}, [path](QPainter &painter) {
            painter.setPen(QPen(QColor(196, 182, 150), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(path.data(), static_cast<int>(path.size()));
        });
    }
    buildings::House h{p, size, angle, roof, buildings::Roof::Tiles, ctx.rnd.chance(0.3), true, 16};
    if (roof.saturation() < 60)
        h.roof = buildings::Roof::Metal;
    buildings::house(ctx.scenery, h, ctx.rnd);
    return true;
}

} // namespace sceneparts
