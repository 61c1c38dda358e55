// Workplaces: the sawmill and the industrial area.

#include "buildings.h"
#include "placed.h"
#include "colour.h"
#include "noise.h"
#include "props.h"
#include "rock.h"
#include "sceneparts.h"
#include "scenes.h"
#include "trackplan.h"
#include "trees.h"

#include <cmath>

namespace scenes {

namespace {

// A trodden gravel yard around the road, out to `reach` with a ragged edge.
void yard(SceneContext &ctx, double reach, QRgb light, QRgb dark)
{
    const std::uint32_t seed = ctx.plan.theme.seed + 70;
    ctx.paintLand(0, [&](int x, int y, QRgb &c) {
        // A noise value of 0.5 leaves the edge at reach, and each 0.1 more or less moves it 8
        // pixels: with the sawmill's 130, a value of 0.7 puts the edge at 130 + 56 - 40 = 146.
        const double edge = reach + noise::fbm(x, y, 90, 3, seed) * 80 - 40;
        const double d = ctx.plan.toRoad.at(x, y);
        if (d > edge)
            return false;
        QRgb g = colour::mix(light, dark, noise::fbm(x, y, 50, 3, seed + 1));
        g = colour::shift(g, (noise::grain(x, y, seed) - 0.5) * 26);
        // The limits run from high to low, so the gravel is at full strength 12 pixels inside the
        // ragged edge and thins to nothing at it. Pixels in that thin rim still return true and so
        // count as Yard.
        c = colour::mix(c, g, colour::smoothstep(edge, edge - 12, d));
        return true;
    }, SceneContext::Yard);
}

double faceRoad(SceneContext &ctx, QPointF p)
{
    const QPointF a = ctx.awayFromRoad(p);
    // Adding 90 makes +y of the turned frame point at the road. With the road straight below p,
    // away is (0, -1), atan2 gives -90 and the result is 0, an unturned item whose lower side
    // faces the road.
    return std::atan2(a.y(), a.x()) * 180 / M_PI + 90;
}

} // namespace

void sawmill(SceneContext &ctx)
{
    // This has to come before the scatter below, which stacks timber only on pixels already marked
    // Yard.
    yard(ctx, 130, qRgb(168, 150, 118), qRgb(140, 122, 94));
    // the mill's halls
    int halls = 0;
    // The cap on tries ends the search on a map with little room, so there may be fewer than three
    // halls.
    for (int tries = 0; tries < 5000 && halls < 3; ++tries) {
        const QPointF p(ctx.rnd.range(90, ctx.plan.size.width() - 90), ctx.rnd.range(90, ctx.plan.size.height() - 90));
        const double d = ctx.toRoad(p);
        // The centre alone is checked here; takeRect still judges the whole footprint. A hall 104
        // deep centred 70 from a straight road would come within 70 - 59 = 11 of it, margin
        // included, and is refused for being under 18.
        if (d < 70 || d > 120)
            continue;
        const QSizeF size(ctx.rnd.range(180, 240), ctx.rnd.range(84, 104));
        const double angle = faceRoad(ctx, p);
        // A successful takeRect also reserves the ground, so it comes after the other reasons to
        // reject a spot. The 14 extra pixels leave 7 free on each side.
        if (!ctx.placer.takeRect(p, size + QSizeF(14, 14), angle, 18))
            continue;
        buildings::house(ctx.scenery, {p, size, angle, halls % 2 ? QColor(150, 54, 44) : QColor(96, 102, 108),
                                       buildings::Roof::Metal, false, false, 26}, ctx.rnd);
        ++halls;
    }
    // timber: board stacks, log piles, sawdust
    ctx.scatter(46, [&](QPointF c) {
        const int x = static_cast<int>(c.x()), y = static_cast<int>(c.y());
        // scatter also yields points up to 10 pixels outside the picture, so contains must be
        // asked before at.
        if (!ctx.use.contains(x, y) || ctx.use.at(x, y) != SceneContext::Yard)
            return;
        const double angle = faceRoad(ctx, c);
        // One draw decides the kind: 45% boards, 25% logs, 12% heaps, and the remaining 18% leave
        // the spot empty.
        const double pick = ctx.rnd.real();
        if (pick < 0.45) {
            const QSizeF size(ctx.rnd.range(56, 76), ctx.rnd.range(26, 34));
            if (ctx.placer.takeRect(c, size + QSizeF(6, 6), angle, 10))
                props::boardStack(ctx.scenery, c, size, angle, ctx.rnd);
        } else if (pick < 0.7) {
            if (ctx.placer.takeRect(c, QSizeF(100, 54), angle, 12)) {
                QTransform t = placed(c, angle);
                props::logPile(ctx.scenery, t, QSizeF(94, 48), ctx.rnd, 2);
            }
        } else if (pick < 0.82) {
            const double r = ctx.rnd.range(18, 30);
            if (ctx.placer.take(c, r, 12))
                props::heap(ctx.scenery, c, r, ctx.rnd.chance(0.5) ? QColor(214, 180, 120) : QColor(150, 110, 70), ctx.rnd);
        }
    });
    // The trees come last and fill what is left. Although the test accepts every point, woods
    // itself skips centres on the Yard and ground the placer has already given away.
    sceneparts::woods(ctx, 16, 11, 20, 8, [](QPointF) { return true; },
                      [&](QPointF c, double r) { sceneparts::conifer(ctx, c, r); });
}

void industrial(SceneContext &ctx)
{
    // yard uses the theme seed plus 70 and 71, so starting at 80 gives the rock a pattern of its
    // own.
    const std::uint32_t seed = ctx.plan.theme.seed + 80;
    yard(ctx, 110, qRgb(178, 168, 146), qRgb(150, 140, 120));
    // bare rock where the land is wide
    ctx.paintLand(60, [&](int x, int y, QRgb &c) {
        const double rockiness = noise::fbm(x, y, 240, 4, seed);
        // The yard must be painted first for this test to keep rock off the gravel.
        if (rockiness < 0.5 || ctx.use.at(x, y) == SceneContext::Yard)
            return false;
        // Rock fades in over a narrow band of noise: nothing at 0.5, half at 0.53, full from 0.56.
        c = colour::mix(c, rock::granite(x, y, seed + 1), colour::smoothstep(0.5, 0.56, rockiness));
        return true;
    }, SceneContext::Rock);

    // halls, tanks and containers along the roads
    static const QColor roofs[] = {QColor(150, 156, 162), QColor(120, 128, 136), QColor(176, 176, 170), QColor(96, 110, 124)};
    ctx.scatter(90, [&](QPointF c) {
        const double d = ctx.toRoad(c);
        // This band reaches beyond the gravel, and use is not consulted, so buildings may also
        // stand on rock or open land.
        if (d < 50 || d > 200)
            return;
        const double angle = faceRoad(ctx, c);
        // The shares are 35% halls, 20% tanks, 15% containers and 10% cars; the last 20% place
        // nothing.
        const double pick = ctx.rnd.real();
        if (pick < 0.35) {
            const QSizeF size(ctx.rnd.range(160, 260), ctx.rnd.range(90, 140));
            if (ctx.placer.takeRect(c, size + QSizeF(16, 16), angle, 22))
                buildings::hall(ctx.scenery, c, size, angle, roofs[ctx.rnd.between(0, 3)], ctx.rnd);
        } else if (pick < 0.55) {
            const double r = ctx.rnd.range(24, 36);
            if (ctx.placer.take(c, r * 2.4, 18)) {
                buildings::tank(ctx.scenery, c, r, QColor(214, 216, 220));
                buildings::tank(ctx.scenery, c + QPointF(r * 2.3, 0), r, QColor(214, 216, 220));
            }
        } else if (pick < 0.7) {
            if (ctx.placer.takeRect(c, QSizeF(104, 22), angle, 10)) {
                QTransform t = placed(c, angle);
                // The index range 0 to 3 used below is written out by hand, as it is for roofs, so
                // it must change together with the number of colours.
                static const QColor boxes[] = {QColor(196, 52, 40), QColor(40, 90, 170), QColor(30, 130, 90), QColor(230, 160, 30)};
                // The centres lie at -25 and 25, so two boxes 48 long span -49 to 49, with a gap
                // of 2 between them and 3 spare at either end of the reserved 104.
                for (int k = 0; k < 2; ++k)
                    buildings::container(ctx.scenery, t.map(QPointF(-25 + k * 50, 0)), QSizeF(48, 16), angle,
                                         boxes[ctx.rnd.between(0, 3)]);
            }
        } else if (pick < 0.8) {
            // a row of parked cars
            if (ctx.placer.takeRect(c, QSizeF(140, 44), angle, 8)) {
                QTransform t = placed(c, angle);
                // Six bays lie 22 apart, from -56 to 54, and each is filled three times in four.
                // The whole row stays reserved however many are empty.
                for (int k = 0; k < 6; ++k)
                    if (ctx.rnd.chance(0.75))
                        props::car(ctx.scenery, t.map(QPointF(-56 + k * 22, 0)), angle + 90, ctx.rnd);
            }
        }
    });
    ctx.scatter(120, [&](QPointF c) {
        const double r = ctx.rnd.range(6, 14);
        if (ctx.placer.take(c, r, 6))
            props::boulder(ctx.scenery, c, r, ctx.rnd);
    });
    sceneparts::woods(ctx, 16, 10, 19, 8, [](QPointF) { return true; },
                      [&](QPointF c, double r) { sceneparts::conifer(ctx, c, r); });
}

} // namespace scenes
