// The forest, the logging site and the mountains.

#include "colour.h"
#include "placed.h"
#include "distancefield.h"
#include "noise.h"
#include "props.h"
#include "rock.h"
#include "sceneparts.h"
#include "scenes.h"
#include "trackplan.h"
#include "trees.h"
#include "water.h"

#include <cmath>

namespace scenes {

namespace {

// A forest lake where the land is widest.
void tarn(SceneContext &ctx, double minRoad, double threshold)
{
    // The mask collects the flooded pixels first, because painting, the land marks and the
    // distance field below need the finished outline.
    Bits lake(ctx.plan.size, 0);
    const std::uint32_t seed = ctx.plan.theme.seed + 60;
    bool any = false;
    for (int y = 0; y < lake.h; ++y)
        for (int x = 0; x < lake.w; ++x)
            if (ctx.mayFlood(x, y) && ctx.plan.toRoad.at(x, y) > minRoad + noise::fbm(x, y, 60, 3, seed) * 40 &&
                noise::fbm(x, y, 320, 3, seed + 1) > threshold) {
                // The noise term pushes the shoreline up to about 40 further out than minRoad, so
                // it wanders instead of running parallel to the road. With minRoad 70, a noise
                // value of 0.5 lets water begin beyond 90. The second, much broader noise decides
                // which regions hold a lake at all; a higher threshold gives fewer and smaller
                // ones.
                lake.at(x, y) = 1;
                any = true;
            }
    // Without a flooded pixel there is no shore to measure from, so painting, marking and reeds
    // are skipped together.
    if (!any)
        return;
    water::paint(ctx.img, lake, seed, water::Shore::Beach);
    for (size_t i = 0; i < lake.v.size(); ++i)
        if (lake.v[i])
            ctx.use.v[i] = SceneContext::Water;
    // keep trees off the water and its shore
    const Field toLake = distancefield::distanceTo(lake);
    for (int y = 0; y < lake.h; y += 2)
        for (int x = 0; x < lake.w; x += 2)
            if (toLake.at(x, y) < 8)
                ctx.use.at(x, y) = SceneContext::Water;
    ctx.scatter(40, [&](QPointF c) {
        const int x = static_cast<int>(c.x()), y = static_cast<int>(c.y());
        // The distance is 0 on the water itself, so this keeps the reeds to a band of land less
        // than 4 wide along the shore. The placer comes last in the condition, so a spot that
        // fails the distance test takes up no room.
        if (toLake.contains(x, y) && toLake.at(x, y) > 0 && toLake.at(x, y) < 4 && ctx.placer.take(c, 5, 4))
            water::reeds(ctx.scenery, c, 6, ctx.rnd);
    });
}

// Has to run after tarn(), whose Water marks it reads to keep stones out of the lake.
void boulders(SceneContext &ctx, double spacing, double rMin, double rMax, double clearance)
{
    ctx.scatter(spacing, [&](QPointF c) {
        const int x = static_cast<int>(c.x()), y = static_cast<int>(c.y());
        if (ctx.use.contains(x, y) && ctx.use.at(x, y) == SceneContext::Water)
            return;
        // The radius is drawn before asking for room, since the placer must test the same size
        // that is then painted.
        const double r = ctx.rnd.range(rMin, rMax);
        if (ctx.placer.take(c, r, clearance))
            props::boulder(ctx.scenery, c, r, ctx.rnd);
    });
}

} // namespace

// The order sets who gets the room: the lake first, then boulders, then trees, and bushes in
// whatever gaps are left. Moving the woods up would leave hardly any space for boulders in such
// dense planting.
void forest(SceneContext &ctx)
{
    tarn(ctx, 70, 0.56);
    boulders(ctx, 110, 5, 11, 6);
    const std::uint32_t seed = ctx.plan.theme.seed + 9;
    // dense, with a few glades
    sceneparts::woods(ctx, 9, 11, 22, 5,
                      [&](QPointF p) { return noise::fbm(p.x(), p.y(), 160, 2, seed) < 0.62; },
                      [&](QPointF c, double r) {
                          // About one tree in twelve is a birch, drawn at three quarters of the
                          // radius it was given: 20 becomes 15.
                          if (ctx.rnd.chance(0.08))
                              trees::birch(ctx.scenery, c, r * 0.75, ctx.rnd);
                          else
                              sceneparts::conifer(ctx, c, r);
                      });
    ctx.scatter(50, [&](QPointF c) {
        const int x = static_cast<int>(c.x()), y = static_cast<int>(c.y());
        if (ctx.use.contains(x, y) && ctx.use.at(x, y) == SceneContext::Water)
            return;
        if (ctx.placer.take(c, 5, 4))
            trees::bush(ctx.scenery, c, ctx.rnd.range(4, 6), ctx.rnd, ctx.rnd.chance(0.2));
    });
}

// One test, felled(), steers the whole scene: brown ground, wheel tracks, stumps and seed trees go
// where it holds, the dense wood where it does not.
void logging(SceneContext &ctx)
{
    const std::uint32_t seed = ctx.plan.theme.seed + 9;
    // the felled area: near the road, where the noise says so; brown with stumps and brushwood
    auto felled = [&](QPointF p) {
        // The answer depends on position and seed alone, with no random draw, so repeated calls
        // for the same point agree and the later steps line up with the painted soil.
        return ctx.toRoad(p) < 260 && noise::fbm(p.x(), p.y(), 260, 3, seed) > 0.47;
    };
    ctx.paintLand(6, [&](int x, int y, QRgb &c) {
        if (!felled(QPointF(x, y)))
            return false;
        // churned soil, dry grass and needles where the trees stood
        const double n = noise::fbm(x, y, 40, 3, seed + 1);
        // Noise 0.35 and below gives bare soil, 0.65 and above dry grass. At 0.5 the two mix
        // evenly, about (134, 113, 71).
        QRgb soil = colour::mix(qRgb(118, 88, 58), qRgb(150, 138, 84), colour::smoothstep(0.35, 0.65, n));
        soil = colour::mix(soil, qRgb(92, 110, 60), colour::smoothstep(0.6, 0.75, noise::fbm(x, y, 16, 2, seed + 2)) * 0.6);
        // The grain is centred on zero before scaling, so it roughens the soil without making it
        // lighter or darker overall. The 0.85 lets a little of the ground underneath show through.
        c = colour::mix(c, colour::shift(soil, (noise::grain(x, y, seed) - 0.5) * 26), 0.85);
        return true;
    }, SceneContext::Free);
    // the forwarder's wheel tracks wandering over the felled area
    for (int k = 0; k < 5; ++k) {
        QPointF p(ctx.rnd.range(0, ctx.plan.size.width()), ctx.rnd.range(0, ctx.plan.size.height()));
        // A start that fails is dropped and not tried again, so five is the upper limit of tracks,
        // not a promised number.
        if (!felled(p) || ctx.toRoad(p) < 30)
            continue;
        double heading = ctx.rnd.range(0, 2 * M_PI);
        std::vector<QPointF> track{p};
        for (int step = 0; step < 120; ++step) {
            // Small random turns, at most 0.12 radians for 6 pixels of travel, add up to a smooth
            // wandering curve. Picking a fresh heading at every step would give a zigzag.
            heading += ctx.rnd.range(-0.12, 0.12);
            p += QPointF(std::cos(heading), std::sin(heading)) * 6;
            if (!felled(p) || ctx.toRoad(p) < 24)
                break;
            track.push_back(p);
        }
        // Eight points make a track 42 long; anything shorter would look like a stray mark.
        if (track.size() < 8)
            continue;
        // The track is captured by copy because the painter is handed to the scenery, while the
        // vector itself ends with this pass of the loop.
        ctx.scenery.add(Scenery::Flat, {}, [track](QPainter &painter) {
            for (double side : {-11.0, 11.0}) {
                QPolygonF rut;
                for (size_t i = 0; i < track.size(); ++i) {
                    // The direction at a point runs from its previous to its next neighbour, which
                    // keeps the ruts smooth in bends. At the two ends the clamped index uses the
                    // point itself in place of the missing neighbour.
                    const QPointF d = track[std::min(i + 1, track.size() - 1)] - track[i > 0 ? i - 1 : 0];
                    const double len = std::hypot(d.x(), d.y());
                    // The direction turned by a quarter and cut to length 1 gives the sideways
                    // offset: for d = (12, 0) the ruts lie at (0, -11) and (0, 11). The check on
                    // len avoids dividing by zero when neighbouring points coincide.
                    rut << track[i] + QPointF(-d.y(), d.x()) / (len > 0 ? len : 1) * side;
                }
                painter.setPen(QPen(QColor(70, 50, 30, 110), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                painter.drawPolyline(rut);
            }
        });
    }
    ctx.scatter(30, [&](QPointF c) {
        if (!felled(c))
            return;
        if (ctx.rnd.chance(0.65)) {
            const double r = ctx.rnd.range(4.5, 7.5);
            if (ctx.placer.take(c, r + 1, 4))
                props::stump(ctx.scenery, c, r);
        } else {
            const double r = ctx.rnd.range(12, 20);
            if (ctx.placer.take(c, r, 4))
                props::slash(ctx.scenery, c, r, ctx.rnd);
        }
    });
    // logs waiting by the road
    int piles = 0;
    for (int tries = 0; tries < 4000 && piles < 4; ++tries) {
        const QPointF p(ctx.rnd.range(60, ctx.plan.size.width() - 60), ctx.rnd.range(60, ctx.plan.size.height() - 60));
        const double d = ctx.toRoad(p);
        // A pile 50 deep centred at 40 still leaves 15 between its near side and the road.
        if (d < 40 || d > 50)
            continue;
        const QPointF a = ctx.awayFromRoad(p);
        // Adding 90 turns the long side parallel to the road. If away is (0, -1), atan2 gives -90
        // and the angle becomes 0. In the pile's own coordinates, negative y then points away from
        // the road.
        const double angle = std::atan2(a.y(), a.x()) * 180 / M_PI + 90;
        if (!ctx.placer.takeRect(p, QSizeF(100, 50), angle, 10))
            continue;
        QTransform t = placed(p, angle);
        props::logPile(ctx.scenery, t, QSizeF(96, 44), ctx.rnd, 2);
        ++piles;
    }
    boulders(ctx, 140, 5, 10, 6);
    sceneparts::woods(ctx, 12, 11, 21, 6, [&](QPointF p) { return !felled(p); },
                      [&](QPointF c, double r) { sceneparts::conifer(ctx, c, r); });
    // seed trees left standing on the felled area
    sceneparts::woods(ctx, 120, 10, 16, 10, [&](QPointF p) { return felled(p); },
                      [&](QPointF c, double r) { trees::pine(ctx.scenery, c, r, ctx.rnd); });
}

// The height field is worked out first and then drives everything else: shading, rock and snow,
// the Rock marks, and where boulders and trees may stand.
void mountain(SceneContext &ctx)
{
    const TrackPlan &plan = ctx.plan;
    const std::uint32_t seed = plan.theme.seed + 21;
    // the mountains rise away from the road: sharp ridges on a broad swell, 0 … 1
    Field height(plan.size, 0.f);
    for (int y = 0; y < height.h; ++y)
        for (int x = 0; x < height.w; ++x) {
            // Folding the noise around its middle makes a crest where it crosses 0.5: 0.5 gives 1,
            // while 0.3 gives 0.6. Squaring it later (0.6 becomes 0.36) narrows the crests into
            // sharp ridges.
            const double ridge = 1 - std::fabs(noise::fbm(x, y, 260, 5, seed) * 2 - 1);
            const double swell = noise::fbm(x, y, 500, 2, seed + 1);
            const double lift = colour::smoothstep(8, 260, plan.toRoad.at(x, y));
            // Close to the road lift is 0 and only 15 percent of the height remains, so the road
            // stays in a valley. The full height is reached 260 away.
            height.at(x, y) = static_cast<float>((ridge * ridge * 0.7 + swell * 0.3) * (0.15 + 0.85 * lift));
        }
    const double relief = 260; // how steep the shading makes it look
    ctx.paintLand(0, [&](int x, int y, QRgb &c) {
        const double h = height.at(x, y);
        // The centre height stands in for a neighbour beyond the map's border, so the edge gets a
        // gentler slope instead of a false cliff.
        const double dx = (height.get(x + 1, y, height.at(x, y)) - height.get(x - 1, y, height.at(x, y))) * relief;
        const double dy = (height.get(x, y + 1, height.at(x, y)) - height.get(x, y - 1, height.at(x, y))) * relief;
        const double n = std::sqrt(dx * dx + dy * dy + 1);
        // light from the upper left and a little from above
        const double lit = (dx * 0.6 + dy * 0.6 + 0.55) / n;
        const double shade = 0.62 + 0.6 * std::clamp(lit, 0.0, 1.0);
        const double slope = std::hypot(dx, dy);

        const double wobble = noise::fbm(x, y, 40, 3, seed + 3) * 0.16;
        const QRgb meadow = colour::mix(qRgb(104, 130, 64), qRgb(132, 146, 80), noise::fbm(x, y, 80, 2, seed + 4));
        const QRgb rock = rock::granite(x, y, seed + 2);
        QRgb ground = colour::mix(meadow, c, 0.3);
        // Steepness counts as extra height, so rock breaks through on steep sides lower down.
        // Height 0.2 with wobble 0.08 and slope 1 adds up to 0.36, which is already bare rock.
        ground = colour::mix(ground, rock, colour::smoothstep(0.22, 0.34, h + wobble + slope * 0.08));
        // The two factors are multiplied, so snow needs both height and distance: none within 120
        // of the road, however high the ground.
        const double snow = colour::smoothstep(0.5, 0.56, h + wobble * 0.6) * colour::smoothstep(120, 200, plan.toRoad.at(x, y));
        ground = colour::mix(ground, qRgb(240, 244, 250), snow);
        c = colour::scale(ground, shade);
        return true;
    }, SceneContext::Free);
    // These marks go in before tarn(), so that a lake's own marks replace them where the two meet.
    for (size_t i = 0; i < height.v.size(); ++i)
        if (height.v[i] > 0.3f)
            ctx.use.v[i] = SceneContext::Rock;
    tarn(ctx, 90, 0.62);
    // scree and boulders on the slopes, hardy pines and spruces lower down
    ctx.scatter(75, [&](QPointF c) {
        const int x = static_cast<int>(c.x()), y = static_cast<int>(c.y());
        if (!height.contains(x, y) || height.at(x, y) > 0.45 || ctx.use.at(x, y) == SceneContext::Water)
            return;
        const double r = ctx.rnd.range(4, 12);
        if (ctx.placer.take(c, r, 5))
            props::boulder(ctx.scenery, c, r, ctx.rnd);
    });
    // trees thin out as the mountain rises
    sceneparts::woods(ctx, 15, 10, 18, 6,
                      [&](QPointF p) {
                          // The random factor turns height into a chance. At height 0.13 about
                          // half the candidates pass, and from 0.26 upwards none do.
                          const int x = static_cast<int>(p.x()), y = static_cast<int>(p.y());
                          return height.contains(x, y) && ctx.rnd.real() * 0.26 > height.at(x, y);
                      },
                      [&](QPointF c, double r) { sceneparts::conifer(ctx, c, r); });
}

} // namespace scenes
