// Open country and the farm: a patchwork of fields and meadows, groves, farmsteads.

#include "buildings.h"
#include "placed.h"
#include "colour.h"
#include "fields.h"
#include "noise.h"
#include "props.h"
#include "sceneparts.h"
#include "scenes.h"
#include "trackplan.h"
#include "trees.h"

#include <cmath>

namespace scenes {

namespace {

// Decides what a whole plot carries; paintFields(), plotTrees() and the farm's animals and bales
// read it through Patchwork::plotAt().
enum class Plot { Field, Meadow, Grove, Pasture };

// Divides the land into irregular plots without storing a map. Every answer is computed again from
// position and seed, so separate passes agree on the borders and on what grows where, provided
// they use the same values here.
struct Patchwork
{
    double scale;
    // Shapes the cells and also picks the kind of plot. Offsets from it give further independent
    // draws for a plot, such as row direction and crop.
    std::uint32_t seed;
    // The three shares are fractions of the plots and are stacked in plotAt(). What they leave
    // below 1 becomes meadow, so their sum should not exceed 1.
    double fieldShare;
    double groveShare;
    double pastureShare;

    Plot plotAt(const noise::Cell &c) const
    {
        // The shares form consecutive bands. With the farm's 0.5, 0.14 and 0.22, a tag of 0.6
        // falls in the grove band, 0.7 in pasture and 0.9 in meadow. A share of 0 makes an empty
        // band that no tag can hit.
        const double t = c.tag(seed);
        if (t < fieldShare)
            return Plot::Field;
        if (t < fieldShare + groveShare)
            return Plot::Grove;
        if (t < fieldShare + groveShare + pastureShare)
            return Plot::Pasture;
        return Plot::Meadow;
    }
    noise::Cell cell(QPointF p) const { return noise::cellular(p.x(), p.y(), scale, seed); }
};

// Fields inside their plots, with a strip of grass along every edge and towards the road.
void paintFields(SceneContext &ctx, const Patchwork &w, double clearance)
{
    ctx.paintLand(clearance, [&](int x, int y, QRgb &c) {
        const noise::Cell cell = w.cell(QPointF(x, y));
        // The gap between the nearest and second nearest cell centre is 0 on a border and grows by
        // up to 2 for a step of 1 away from it. Half of it therefore serves as the distance to the
        // plot's edge.
        const double edge = (cell.d2 - cell.d1) / 2;
        const Plot plot = w.plotAt(cell);
        if (plot == Plot::Pasture && edge < 0.9) {
            c = colour::mix(c, qRgb(120, 92, 60), 0.8); // the pasture's fence wire and posts
            return true;
        }
        // Both neighbours stop 5 short of their common border, which leaves a grass strip about 10
        // wide between two fields.
        if (plot != Plot::Field || edge < 5)
            return false;
        // The tag belongs to the cell, not the pixel, so the rows keep one direction across the
        // whole field.
        const double angle = cell.tag(w.seed + 1) * M_PI;
        // farm() repeats this pick with the same seed offset to find the wheat fields for its
        // bales. Change both together, or bales turn up on other crops.
        const QRgb crop = fields::crop(fields::pick(cell.tag(w.seed + 2)), x, y, angle, w.seed + 3);
        c = colour::mix(c, crop, colour::smoothstep(5, 7, edge));
        return true;
    }, SceneContext::Field);
}

// Groves are planted first, at the closer spacing, so lone trees only get the room that is left.
void plotTrees(SceneContext &ctx, const Patchwork &w, double clearance, double groveSpacing, double loneSpacing)
{
    sceneparts::woods(ctx, groveSpacing, 13, 24, clearance,
                      [&](QPointF p) { return w.plotAt(w.cell(p)) == Plot::Grove; },
                      [&](QPointF c, double r) { sceneparts::broadleaf(ctx, c, r); });
    // lone trees and tree lines along the plots' edges
    sceneparts::woods(ctx, loneSpacing, 12, 22, clearance,
                      [&](QPointF p) {
                          // A gap below 10 is an edge distance below 5, the same strip that
                          // paintFields() leaves as grass. Away from the edges only about one
                          // candidate in seven passes.
                          const noise::Cell cell = w.cell(p);
                          return (cell.d2 - cell.d1) < 10 || ctx.rnd.chance(0.15);
                      },
                      [&](QPointF c, double r) { sceneparts::broadleaf(ctx, c, r); });
}

void bushes(SceneContext &ctx, double spacing, double clearance)
{
    ctx.scatter(spacing, [&](QPointF c) {
        const int x = static_cast<int>(c.x()), y = static_cast<int>(c.y());
        // Bushes grow only on land that no earlier step has marked, so fields, yards and the like
        // have to be painted before this runs.
        if (ctx.use.contains(x, y) && ctx.use.at(x, y) != SceneContext::Free)
            return;
        const double r = ctx.rnd.range(5, 9);
        if (ctx.placer.take(c, r, clearance))
            trees::bush(ctx.scenery, c, r, ctx.rnd, ctx.rnd.chance(0.3));
    });
}

// Houses near the road where there is room, at most `count`.
void farmsteads(SceneContext &ctx, int count, double setback)
{
    // This counter hides the function placed() inside this body; rename it before building a
    // transform here.
    int placed = 0;
    for (int tries = 0; tries < 4000 && placed < count; ++tries) {
        const QPointF p(ctx.rnd.range(40, ctx.plan.size.width() - 40), ctx.rnd.range(40, ctx.plan.size.height() - 40));
        const double d = ctx.toRoad(p);
        // The distance is measured to the centre of the house, and 28 is about half the depth of
        // the deepest one, so the front keeps roughly the setback. A setback of 30 accepts centres
        // from 58 to 90.
        if (d < setback + 28 || d > setback + 60)
            continue;
        const QSizeF size(ctx.rnd.range(84, 104), ctx.rnd.range(50, 58));
        const QColor roof = ctx.rnd.chance(0.6) ? QColor(160, 56, 42) : QColor(58, 60, 66);
        // A refused spot costs one try but does not count as a house. On a crowded map the loop
        // may end with fewer than `count`.
        if (!sceneparts::homestead(ctx, p, size, roof, true, setback))
            continue;
        ++placed;
        // fruit trees in the garden
        for (int k = 0; k < 4; ++k) {
            const QPointF t = p + QPointF(ctx.rnd.range(-90, 90), ctx.rnd.range(-90, 90));
            const double r = ctx.rnd.range(13, 17);
            // Garden trees may stand at half the house's setback. One that finds no room is left
            // out, so a garden can have fewer than four.
            if (ctx.placer.take(t, r, setback * 0.5))
                trees::leafy(ctx.scenery, t, r, ctx.rnd);
        }
    }
}

void cow(SceneContext &ctx, QPointF c, double angle)
{
    const bool brown = ctx.rnd.chance(0.3);
    std::vector<QPointF> spots;
    // The spots are drawn here rather than while painting, so the cow looks the same however often
    // its painter runs. A brown cow uses up the same draws, although its spots are not painted.
    for (int k = 0; k < 4; ++k)
        spots.emplace_back(ctx.rnd.range(-5, 5), ctx.rnd.range(-2.5, 2.5));
    QTransform t = placed(c, angle);
    t.scale(1.8, 1.8);
    ctx.scenery.add(Scenery::Low,
                    [t](QPainter &p) {
                        // Passing true combines the cow's transform with the one already on the
                        // painter; replacing it would lose any scaling or offset set by the
                        // caller.
                        p.setTransform(t, true);
                        p.drawEllipse(QRectF(-6, -2, 16, 8));
                    },
                    [t, spots, brown](QPainter &p) {
                        p.setTransform(t, true);
                        p.setPen(QPen(QColor(60, 50, 40), 0.5));
                        p.setBrush(brown ? QColor(150, 96, 56) : QColor(244, 242, 236));
                        p.drawEllipse(QRectF(-8, -3.6, 16, 7.2));
                        p.setPen(Qt::NoPen);
                        p.setBrush(QColor(30, 28, 26));
                        if (!brown)
                            for (const QPointF &s : spots)
                                p.drawEllipse(s, 2.2, 1.6);
                        p.setBrush(brown ? QColor(120, 76, 44) : QColor(40, 36, 34));
                        p.drawEllipse(QRectF(7, -2.4, 5.5, 4.8)); // the head
                    });
}

} // namespace

void country(SceneContext &ctx)
{
    // The pasture share is 0, so this scene gets no fences, and the remaining 36 percent of the
    // plots are meadow.
    const Patchwork w{170, ctx.plan.theme.seed + 5, 0.42, 0.22, 0.0};
    const double clearance = 14;
    // Fields keep 30 from the road, the same distance as the farmsteads' setback in the next call.
    paintFields(ctx, w, clearance + 16);
    farmsteads(ctx, 3, 30);
    plotTrees(ctx, w, clearance, 18, 60);
    bushes(ctx, 70, clearance);
    sceneparts::flowers(ctx, 4, 1.0);
}

void farm(SceneContext &ctx)
{
    // Larger plots than in the open country, and about a fifth of them pasture for the cows.
    const Patchwork w{210, ctx.plan.theme.seed + 5, 0.5, 0.14, 0.22};
    const double clearance = 10;
    paintFields(ctx, w, clearance + 14);

    // the farm itself: a big red barn, the house, a silo and sheds around a gravel yard
    for (int tries = 0; tries < 3000; ++tries) {
        const QPointF p(ctx.rnd.range(120, ctx.plan.size.width() - 120), ctx.rnd.range(120, ctx.plan.size.height() - 120));
        const double d = ctx.toRoad(p);
        // The yard is 176 deep, so with its centre at 100 its near side is still 12 from the road,
        // matching the clearance used for painting the gravel.
        if (d < 100 || d > 150)
            continue;
        const QPointF away = ctx.awayFromRoad(p);
        const double angle = std::atan2(away.y(), away.x()) * 180 / M_PI + 90;
        // Claims the room for the whole yard at once. The buildings inside are then placed by
        // fixed offsets without asking the placer again, so they must not overlap one another.
        if (!ctx.placer.takeRect(p, QSizeF(240, 176), angle, 20))
            continue;
        QTransform t = placed(p, angle);
        const QPolygonF yard = t.map(QPolygonF(QRectF(-128, -96, 256, 192)));
        const std::uint32_t seed = ctx.plan.theme.seed;
        ctx.paintLand(12, [&](int x, int y, QRgb &c) {
            if (!yard.containsPoint(QPointF(x, y), Qt::OddEvenFill))
                return false;
            const QRgb g = colour::shift(colour::mix(qRgb(170, 154, 122), qRgb(150, 134, 104), noise::fbm(x, y, 30, 2, seed)),
                                         (noise::grain(x, y, seed) - 0.5) * 24);
            c = colour::mix(c, g, 0.9);
            return true;
        }, SceneContext::Yard);
        buildings::house(ctx.scenery, {t.map(QPointF(-30, -34)), QSizeF(156, 70), angle, QColor(60, 62, 68),
                                       buildings::Roof::Metal, false, false, 28}, ctx.rnd);
        buildings::house(ctx.scenery, {t.map(QPointF(76, 44)), QSizeF(76, 46), angle + 90, QColor(164, 58, 44),
                                       buildings::Roof::Tiles, false, true, 18}, ctx.rnd);
        buildings::tank(ctx.scenery, t.map(QPointF(-96, 48)), 20, QColor(200, 204, 210));
        buildings::house(ctx.scenery, {t.map(QPointF(-16, 62)), QSizeF(66, 32), angle, QColor(120, 84, 52),
                                       buildings::Roof::Metal, false, false, 12}, ctx.rnd);
        // Two rows of three: k = 4 is column 1, row 1, at (78, -54). A spacing of 18 leaves 2
        // between bales of radius 8.
        for (int k = 0; k < 6; ++k)
            props::bale(ctx.scenery, t.map(QPointF(60 + (k % 3) * 18, -72 + (k / 3) * 18)), 8, ctx.rnd);
        // One yard is enough. If none of the tries fits, the scene simply goes on without it.
        break;
    }
    farmsteads(ctx, 1, 24);

    // cows in the pastures, bales on some fields
    ctx.scatter(90, [&](QPointF c) {
        const noise::Cell cell = w.cell(c);
        const Plot plot = w.plotAt(cell);
        // A gap above 20 keeps cows at least about 10 inside the fence.
        if (plot == Plot::Pasture && (cell.d2 - cell.d1) > 20 && ctx.placer.take(c, 18, 20))
            cow(ctx, c, ctx.rnd.range(0, 360));
        else if (plot == Plot::Field && fields::pick(cell.tag(w.seed + 2)) == fields::Crop::Wheat &&
                 (cell.d2 - cell.d1) > 14 && ctx.rnd.chance(0.5) && ctx.placer.isFree(c, 7) && ctx.toRoad(c) > 30)
            props::bale(ctx.scenery, c, 8, ctx.rnd);
    });
    plotTrees(ctx, w, clearance, 18, 80);
    bushes(ctx, 110, clearance);
    sceneparts::flowers(ctx, 4, 0.6);
}

} // namespace scenes
