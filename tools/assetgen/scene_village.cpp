// The village: houses with gardens along the street, a church, trees between.

#include "buildings.h"
#include "colour.h"
#include "noise.h"
#include "props.h"
#include "sceneparts.h"
#include "scenes.h"
#include "trackplan.h"
#include "trees.h"

#include <cmath>

namespace scenes {

// The largest things choose first: church, then houses, then what stands in the gardens and along
// the street. Trees come near the end and fill the remaining space.
void village(SceneContext &ctx)
{
    // the church gets the widest free place
    QPointF best;
    double room = 0;
    for (int k = 0; k < 3000; ++k) {
        const QPointF p(ctx.rnd.range(80, ctx.plan.size.width() - 80), ctx.rnd.range(80, ctx.plan.size.height() - 80));
        const double d = ctx.toRoad(p);
        // Keeps the sample farthest from the road, but ignores anything 200 or more away so that
        // the church still belongs to the village.
        if (d > room && d < 200) {
            room = d;
            best = p;
        }
    }
    // With too little room, or the spot already taken, the village gets no church and no
    // churchyard.
    if (room > 90 && ctx.placer.takeRect(best, QSizeF(180, 90), 0, 20)) {
        const std::uint32_t seed = ctx.plan.theme.seed;
        ctx.paintLand(16, [&](int x, int y, QRgb &c) {
            // Dividing x by 1.4 stretches the circle into an ellipse, about 123 by 88 in
            // half-widths.
            const double d = std::hypot((x - best.x()) / 1.4, y - best.y());
            if (d > 88)
                return false;
            // The limits run from high to low, so the gravel is full up to 82 and fades to nothing
            // at 88; at 85 it is half mixed.
            c = colour::mix(c, colour::shift(qRgb(176, 164, 140), (noise::grain(x, y, seed) - 0.5) * 20),
                            colour::smoothstep(88, 82, d));
            return true;
        }, SceneContext::Yard);
        buildings::church(ctx.scenery, best + QPointF(10, 0), 0, ctx.rnd);
    }

    // houses close to the street on both sides
    int houses = 0;
    for (int tries = 0; tries < 20000 && houses < 60; ++tries) {
        const QPointF p(ctx.rnd.range(20, ctx.plan.size.width() - 20), ctx.rnd.range(20, ctx.plan.size.height() - 20));
        const double d = ctx.toRoad(p);
        if (d < 50 || d > 80)
            continue;
        const QSizeF size(ctx.rnd.range(70, 92), ctx.rnd.range(46, 56));
        if (sceneparts::homestead(ctx, p, size, buildings::roofColour(ctx.rnd), true, 18))
            ++houses;
    }
    // sheds, cars and trampolines in the gardens
    ctx.scatter(60, [&](QPointF c) {
        const int x = static_cast<int>(c.x()), y = static_cast<int>(c.y());
        // Only ground already marked as Garden qualifies, so this pass has to stay behind the
        // houses.
        if (!ctx.use.contains(x, y) || ctx.use.at(x, y) != SceneContext::Garden)
            return;
        // A single draw is shared by the whole chain. When the placer refuses a choice, the later
        // branches are still tried: a pick of 0.2 without room for a tree may become a trampoline,
        // a shed or a bush. From 0.75 upwards the spot stays empty.
        const double pick = ctx.rnd.real();
        if (pick < 0.3 && ctx.placer.take(c, 9, 10)) {
            trees::leafy(ctx.scenery, c, ctx.rnd.range(13, 19), ctx.rnd);
        } else if (pick < 0.45 && ctx.placer.take(c, 12, 10)) {
            ctx.scenery.add(Scenery::Low, [c](QPainter &p) { p.drawEllipse(c + QPointF(4, 5), 11, 11); },
                            [c](QPainter &p) {
                                p.setPen(QPen(QColor(30, 90, 160), 2.4));
                                p.setBrush(QColor(36, 36, 40));
                                p.drawEllipse(c, 11, 11);
                            });
        } else if (pick < 0.6 && ctx.placer.takeRect(c, QSizeF(26, 22), 0, 10)) {
            buildings::house(ctx.scenery, {c, QSizeF(26, 20), ctx.rnd.range(0, 90), QColor(140, 60, 48),
                                           buildings::Roof::Felt, false, false, 6}, ctx.rnd);
        } else if (pick < 0.75 && ctx.placer.take(c, 10, 8)) {
            trees::bush(ctx.scenery, c, ctx.rnd.range(6, 10), ctx.rnd, true);
        }
    });
    // parked cars along the street
    ctx.scatter(120, [&](QPointF c) {
        const double d = ctx.toRoad(c);
        // Cars stand right beside the road, hence the clearance of only 2, where the garden items
        // ask for 8 or 10.
        if (d < 5 || d > 12 || !ctx.placer.take(c, 20, 2))
            return;
        // The quarter turn sets the car parallel to the street instead of facing it.
        const QPointF a = ctx.awayFromRoad(c);
        props::car(ctx.scenery, c, std::atan2(a.y(), a.x()) * 180 / M_PI + 90, ctx.rnd);
    });
    sceneparts::woods(ctx, 30, 13, 22, 10, [](QPointF) { return true; },
                      [&](QPointF c, double r) { sceneparts::broadleaf(ctx, c, r); });
    sceneparts::flowers(ctx, 4, 0.8);
}

} // namespace scenes
