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
        // crowns may touch: a tree needs room for its trunk and most of its crown
        if (!ctx.placer.take(c, r * 0.7, clearance + r * 0.3))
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
    // the ridge runs along the road
    const double angle = std::atan2(away.y(), away.x()) * 180 / M_PI + 90;
    const double gardenR = std::hypot(size.width(), size.height()) * 0.5 + 14;
    if (ctx.toRoad(p) < setback + size.height() / 2)
        return false;
    if (!ctx.placer.takeRect(p, size + QSizeF(8, 8), angle, setback))
        return false;
    if (garden) {
        const std::uint32_t seed = ctx.plan.theme.seed + 77;
        const QPointF c = p;
        ctx.paintLand(setback * 0.6, [&](int x, int y, QRgb &col) {
            const double d = std::hypot(x - c.x(), y - c.y());
            const double edge = gardenR + noise::fbm(x, y, 18, 2, seed) * 10;
            if (d > edge)
                return false;
            const QRgb lawn = colour::shift(colour::mix(qRgb(104, 164, 64), qRgb(124, 178, 76), noise::fbm(x, y, 40, 2, seed)),
                                            (noise::grain(x, y, seed) - 0.5) * 10);
            col = colour::mix(col, lawn, colour::smoothstep(edge, edge - 4, d));
            return true;
        }, SceneContext::Garden);
        // a gravel path from the door to the road
        const QPointF door = p - away * (size.height() / 2);
        QPointF q = door;
        std::vector<QPointF> path{q};
        for (int k = 0; k < 200 && ctx.toRoad(q) > 2; ++k) {
            q -= ctx.awayFromRoad(q) * 2;
            path.push_back(q);
        }
        ctx.scenery.add(Scenery::Flat, {}, [path](QPainter &painter) {
            painter.setPen(QPen(QColor(190, 176, 146), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(path.data(), static_cast<int>(path.size()));
        });
        // a white picket fence along the front of the garden, with a gap for the path
        const QPointF along(-away.y(), away.x());
        const QPointF front = p - away * (ctx.toRoad(p) - 7);
        for (int side : {-1, 1}) {
            QPointF a = front + along * (side * 6.0), b = front + along * (side * gardenR);
            while (ctx.toRoad(b) < 4 && std::hypot(b.x() - a.x(), b.y() - a.y()) > 8)
                b -= along * (side * 2.0);
            if (ctx.toRoad(a) >= 4 && ctx.toRoad(b) >= 4)
                props::fence(ctx.scenery, a, b, QColor(236, 236, 230));
        }
    }
    buildings::House h{p, size, angle, roof, buildings::Roof::Tiles, ctx.rnd.chance(0.3), true, 14};
    if (roof.saturation() < 60)
        h.roof = buildings::Roof::Metal;
    buildings::house(ctx.scenery, h, ctx.rnd);
    return true;
}

} // namespace sceneparts
