// The harbour and the lakeside: places by the water.

#include "buildings.h"
#include "placed.h"
#include "colour.h"
#include "distancefield.h"
#include "noise.h"
#include "props.h"
#include "sceneparts.h"
#include "scenes.h"
#include "trackplan.h"
#include "trees.h"
#include "water.h"

#include <cmath>

namespace scenes {

namespace {

// Marks the water together with a strip of land around it. Distances inside the water are 0, so
// shore must be above 0 or even the water itself stays unmarked. The mask must have the same size
// as ctx.use, because both are read with one index.
void markWater(SceneContext &ctx, const Bits &water, double shore)
{
    const Field toWater = distancefield::distanceTo(water);
    for (size_t i = 0; i < water.v.size(); ++i)
        if (toWater.v[i] < shore)
            ctx.use.v[i] = SceneContext::Water;
}

} // namespace

// The sea mask comes first, and nearly every later step reads it or its distance field: quays,
// bollards, ships, boats, warehouses and trees. Ships are placed before the smaller boats, since
// they need long stretches of free water.
void harbour(SceneContext &ctx)
{
    const TrackPlan &plan = ctx.plan;
    const std::uint32_t seed = plan.theme.seed + 40;
    // the roads run along quays: the sea comes up to them except on a few blocks of land
    auto block = [&](QPointF p) {
        // The tag is the same throughout a cell, so a whole block is either land or open to the
        // sea; about 40 percent of them stay land.
        return noise::cellular(p.x(), p.y(), 260, seed).tag(seed) < 0.4;
    };
    Bits sea(plan.size, 0);
    for (int y = 0; y < sea.h; ++y)
        for (int x = 0; x < sea.w; ++x)
            sea.at(x, y) = plan.toRoad.at(x, y) > 26 && !block(QPointF(x, y)) && ctx.mayFlood(x, y);

    // the quays: pale concrete slabs, a yellow line along the edge of the water
    const Field toSea = distancefield::distanceTo(sea);
    ctx.paintLand(0, [&](int x, int y, QRgb &c) {
        // Leaving sea pixels out also keeps them from being marked as Yard.
        if (sea.at(x, y))
            return false;
        QRgb concrete = colour::mix(qRgb(184, 182, 174), qRgb(200, 198, 190), noise::fbm(x, y, 80, 3, seed));
        concrete = colour::shift(concrete, (noise::grain(x, y, seed) - 0.5) * 10);
        // Darker lines every 48 pixels both ways draw the joints between the slabs.
        if (x % 48 == 0 || y % 48 == 0)
            concrete = colour::shift(concrete, -22);
        if (noise::fbm(x, y, 26, 2, seed + 3) > 0.7)
            concrete = colour::shift(concrete, -14); // stains
        const double d = toSea.at(x, y);
        // The line fades in from 7 to 8, is full from 8 to 9 and fades out by 10, which gives it
        // soft edges on both sides.
        if (d > 7 && d < 10)
            concrete = colour::mix(concrete, qRgb(240, 200, 40), colour::smoothstep(7, 8, d) * colour::smoothstep(10, 9, d));
        c = concrete;
        return true;
    }, SceneContext::Yard);
    water::paint(ctx.img, sea, seed, water::Shore::Quay);
    // Follows the concrete pass, so the outer 3 pixels of the quay change from Yard to Water.
    markWater(ctx, sea, 3);

    // bollards along the quay edges
    ctx.scatter(30, [&](QPointF c) {
        const int x = static_cast<int>(c.x()), y = static_cast<int>(c.y());
        // Puts bollards between the water's edge and the yellow line, which begins at 7.
        if (!toSea.contains(x, y) || toSea.at(x, y) < 3 || toSea.at(x, y) > 5 || !ctx.placer.take(c, 3, 2))
            return;
        ctx.scenery.add(Scenery::Low, [c](QPainter &p) { p.drawEllipse(c + QPointF(1.5, 2), 2.6, 2.6); },
                        [c](QPainter &p) {
                            p.setPen(QPen(QColor(20, 20, 20), 0.6));
                            p.setBrush(QColor(60, 62, 66));
                            p.drawEllipse(c, 2.6, 2.6);
                        });
    });
    // ships at the quays where the water is wide, cranes beside them, boats elsewhere
    int ships = 0;
    for (int tries = 0; tries < 6000 && ships < 2; ++tries) {
        const QPointF c(ctx.rnd.range(0, plan.size.width()), ctx.rnd.range(0, plan.size.height()));
        const int x = static_cast<int>(c.x()), y = static_cast<int>(c.y());
        if (!sea.contains(x, y) || !sea.at(x, y) || toSea.at(x, y) != 0.f)
            continue;
        const double len = ctx.rnd.range(150, 190);
        const QPointF a = ctx.awayFromRoad(c);
        // The ship lies alongside: its length runs parallel to the road, and so to the quay.
        const double angle = std::atan2(a.y(), a.x()) * 180 / M_PI + 90;
        QTransform t = placed(c, angle);
        bool fits = true;
        // Probes a grid over the hull and a small margin, and stops at the first point that is on
        // land or taken. For a length of 160 it reaches 88 to either end and 19 to either side,
        // nearly the same rectangle that is blocked further down.
        for (double u = -0.55; u <= 0.55 && fits; u += 0.05)
            for (double v = -0.7; v <= 0.7 && fits; v += 0.35) {
                const QPointF q = t.map(QPointF(u * len, v * len * 0.17));
                const int qx = static_cast<int>(q.x()), qy = static_cast<int>(q.y());
                fits = sea.contains(qx, qy) && sea.at(qx, qy) && ctx.placer.isFree(q, 1);
            }
        const double quay = ctx.toRoad(c);
        // Water starts 26 from the road, so this lets the ship lie only a little way off the quay.
        // At a length of 160 the limit is about 83; farther out the cranes could not plausibly
        // reach it.
        if (!fits || quay > 26 + len * 0.17 + 30)
            continue;
        water::ship(ctx.scenery, c, angle, len, ctx.rnd);
        // The fit test above only asks whether points are free. Without this call the boats and
        // the second ship could be placed on top of this one.
        ctx.placer.block(t.map(QPolygonF(QRectF(-len * 0.55, -len * 0.12, len * 1.1, len * 0.24))));
        for (double u : {-0.15, 0.2}) {
            // the crane stands on the quay and reaches across the ship
            const QPointF onShip = t.map(QPointF(u * len, 0));
            // Walks back from the ship towards the road until 14 from it. A point 60 from the road
            // moves back by 46, which lands on the quay, as the sea begins only beyond 26.
            const QPointF base = onShip - a * 0 + (ctx.awayFromRoad(onShip) * -(ctx.toRoad(onShip) - 14));
            water::quayCrane(ctx.scenery, base, std::atan2(a.y(), a.x()) * 180 / M_PI);
        }
        ++ships;
    }
    ctx.scatter(70, [&](QPointF c) {
        const int x = static_cast<int>(c.x()), y = static_cast<int>(c.y());
        if (!sea.contains(x, y) || !sea.at(x, y))
            return;
        const double len = ctx.rnd.range(40, 80);
        const QPointF a = ctx.awayFromRoad(c);
        const double angle = std::atan2(a.y(), a.x()) * 180 / M_PI + 90 + ctx.rnd.range(-10, 10);
        // Longer boats must keep farther from the road: 48 for a length of 60. That leaves room
        // for the hull between its centre and the quay.
        if (toSea.at(x, y) != 0.f || ctx.toRoad(c) < 36 + len * 0.2 || !ctx.placer.isFree(c, len * 0.6))
            return;
        // A square somewhat wider than the boat is long covers the hull whichever way it points,
        // so the angle need not be considered.
        ctx.placer.block(QPolygonF(QRectF(c.x() - len * 0.55, c.y() - len * 0.55, len * 1.1, len * 1.1)));
        water::boat(ctx.scenery, c, angle, len, ctx.rnd);
    });
    // warehouses and rows of containers on the blocks of land
    static const QColor boxes[] = {QColor(196, 52, 40), QColor(40, 90, 170), QColor(30, 130, 90), QColor(230, 160, 30),
                                   QColor(120, 120, 126), QColor(170, 70, 140), QColor(220, 220, 214)};
    ctx.scatter(60, [&](QPointF c) {
        const int x = static_cast<int>(c.x()), y = static_cast<int>(c.y());
        // Needs land at least 20 from the water, which keeps the quay edge free for cranes and
        // bollards.
        if (!sea.contains(x, y) || sea.at(x, y) || toSea.at(x, y) < 20)
            return;
        // a container yard is laid out square
        const QPointF a = ctx.awayFromRoad(c);
        // Rounds to the nearest quarter turn, so neighbouring stacks line up: 130 becomes 90 and
        // 140 becomes 180.
        const double angle = std::round((std::atan2(a.y(), a.x()) * 180 / M_PI + 90) / 90) * 90;
        if (ctx.rnd.chance(0.25)) {
            const QSizeF size(ctx.rnd.range(150, 220), ctx.rnd.range(80, 110));
            if (ctx.placer.takeRect(c, size + QSizeF(10, 10), angle, 16))
                buildings::hall(ctx.scenery, c, size, angle, QColor(126, 140, 150), ctx.rnd);
            // Leaves even when the hall did not fit; the spot is not offered to containers
            // instead.
            return;
        }
        const int rows = ctx.rnd.between(2, 4), cols = ctx.rnd.between(2, 4);
        // A container of 48 by 16 gets a cell of 50 by 18, so 2 remain between neighbours. Three
        // columns and two rows cover 150 by 36. The transform below must use the same cell size.
        const QSizeF size(cols * 50, rows * 18);
        if (!ctx.placer.takeRect(c, size + QSizeF(6, 6), angle, 10))
            return;
        QTransform t = placed(c, angle);
        // Offsets are counted from the middle of the stack, so it stays centred on c: two columns
        // lie at -25 and 25. The division by 2.0 matters, because whole-number division would
        // shift stacks with an even count. The colour index runs to 6, the last entry of boxes.
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col)
                buildings::container(ctx.scenery, t.map(QPointF((col - (cols - 1) / 2.0) * 50, (row - (rows - 1) / 2.0) * 18)),
                                     QSizeF(48, 16), angle, boxes[ctx.rnd.between(0, 6)]);
    });
    sceneparts::woods(ctx, 90, 10, 15, 10,
                      [&](QPointF p) {
                          // The bounds test has to come before the mask is read, as a candidate
                          // may lie outside the map.
                          const int x = static_cast<int>(p.x()), y = static_cast<int>(p.y());
                          return sea.contains(x, y) && !sea.at(x, y);
                      },
                      [&](QPointF c, double r) { sceneparts::broadleaf(ctx, c, r); });
}

// Everything depends on the finished lake. Two distance fields describe its shore from both sides:
// toLake is 0 on water and grows inland, toLand is 0 on land and grows towards open water.
void lakeside(SceneContext &ctx)
{
    const TrackPlan &plan = ctx.plan;
    const std::uint32_t seed = plan.theme.seed + 50;
    // the lake fills the wide open land; the shore keeps a strip of land along the road
    Bits lake(plan.size, 0);
    // The shore lies between about 34 and 84 from the road, depending on the noise; at 0.5 it is
    // 59. The broad second noise leaves some regions dry altogether.
    for (int y = 0; y < lake.h; ++y)
        for (int x = 0; x < lake.w; ++x)
            lake.at(x, y) = ctx.mayFlood(x, y) && plan.toRoad.at(x, y) > 34 + noise::fbm(x, y, 70, 3, seed) * 50 &&
                            noise::fbm(x, y, 420, 2, seed + 1) > 0.38;
    water::paint(ctx.img, lake, seed, water::Shore::Beach);
    markWater(ctx, lake, 6);
    const Field toLake = distancefield::distanceTo(lake);
    const Field toLand = distancefield::distanceTo([&] {
        Bits land(plan.size, 0);
        // Inverts the lake mask, since the distance field measures to set pixels and here the land
        // is the target.
        for (size_t i = 0; i < land.v.size(); ++i)
            land.v[i] = !lake.v[i];
        return land;
    }());

    // reeds in the shallows, jetties with boats
    ctx.scatter(28, [&](QPointF c) {
        const int x = static_cast<int>(c.x()), y = static_cast<int>(c.y());
        // Reeds stand in water within 7 of the land, and the noise gathers them into patches
        // instead of a closed belt.
        if (toLand.contains(x, y) && toLand.at(x, y) > 1 && toLand.at(x, y) < 7 && noise::fbm(x, y, 80, 2, seed + 2) > 0.5)
            water::reeds(ctx.scenery, c, ctx.rnd.range(5, 9), ctx.rnd);
    });
    int jetties = 0;
    for (int tries = 0; tries < 6000 && jetties < 3; ++tries) {
        const QPointF p(ctx.rnd.range(40, plan.size.width() - 40), ctx.rnd.range(40, plan.size.height() - 40));
        const int x = static_cast<int>(p.x()), y = static_cast<int>(p.y());
        // A jetty starts on dry land at most 3 from the water. Reading the masks without a bounds
        // test is fine here, because p keeps 40 from the map's border.
        if (lake.at(x, y) || toLake.at(x, y) > 3 || ctx.toRoad(p) < 24)
            continue;
        // out into the water, away from the land
        QPointF dir(toLand.get(x + 4, y, 0) - toLand.get(x - 4, y, 0), toLand.get(x, y + 4, 0) - toLand.get(x, y - 4, 0));
        // The differences in toLand point towards deeper water. Where they cancel out there is no
        // clear direction, and dividing by a length near 0 would give a useless one.
        const double len = std::hypot(dir.x(), dir.y());
        if (len < 0.1)
            continue;
        dir /= len;
        const QPointF end = p + dir * 60;
        const int ex = static_cast<int>(end.x()), ey = static_cast<int>(end.y());
        // Requires the far end to be 20 from any land, which rules out narrow inlets where the
        // jetty would nearly reach the other shore.
        if (!lake.contains(ex, ey) || !lake.at(ex, ey) || toLand.at(ex, ey) < 20)
            continue;
        if (!ctx.placer.isFree(end, 20))
            continue;
        // Begins 4 behind the starting point so that the planks rest on the shore, not at the
        // water's edge.
        water::jetty(ctx.scenery, p - dir * 4, end, 11);
        const QPointF side(-dir.y(), dir.x());
        // The boat lies beside the outer part of the jetty and parallel to it. At 16 to the side
        // it clears the jetty, whose half-width is 5.5.
        water::boat(ctx.scenery, p + dir * 44 + side * 16, std::atan2(dir.y(), dir.x()) * 180 / M_PI, 36, ctx.rnd);
        // Blocks a triangle that widens from the shore to 22 on either side of the far end,
        // covering the jetty and the boat.
        ctx.placer.block(QPolygonF({p, end + side * 22, end - side * 22}));
        ++jetties;
    }
    // summer cottages near the road
    int cottages = 0;
    for (int tries = 0; tries < 8000 && cottages < 8; ++tries) {
        const QPointF p(ctx.rnd.range(40, plan.size.width() - 40), ctx.rnd.range(40, plan.size.height() - 40));
        const double d = ctx.toRoad(p);
        if (d < 44 || d > 80)
            continue;
        const int x = static_cast<int>(p.x()), y = static_cast<int>(p.y());
        // Cottages keep 40 from the lake, well clear of the beach and the jetties.
        if (toLake.at(x, y) < 40)
            continue;
        if (sceneparts::homestead(ctx, p, QSizeF(ctx.rnd.range(56, 70), ctx.rnd.range(38, 44)),
                                  ctx.rnd.chance(0.5) ? QColor(150, 52, 40) : QColor(52, 54, 60), true, 16))
            ++cottages;
    }
    sceneparts::woods(ctx, 22, 10, 19, 8, [](QPointF) { return true; },
                      [&](QPointF c, double r) {
                          // One draw decides the kind, so the shares are exact bands: 35 percent
                          // birch, 35 percent conifers and the remaining 30 percent leafy trees.
                          // Drawing again for the second test would change these proportions.
                          const double t = ctx.rnd.real();
                          if (t < 0.35)
                              trees::birch(ctx.scenery, c, r * 0.8, ctx.rnd);
                          else if (t < 0.7)
                              sceneparts::conifer(ctx, c, r);
                          else
                              trees::leafy(ctx.scenery, c, r, ctx.rnd);
                      });
    sceneparts::flowers(ctx, 4, 0.5);
}

} // namespace scenes
