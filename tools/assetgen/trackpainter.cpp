/*
 * Paints a track's picture from its plan, from the ground up. Terrain goes straight into the
 * image, while props and fences are collected in a Scenery that is painted last, over road and
 * bark. The log pile and barrier strips are blocked in the placer before the scene is composed
 * with it, and one generator seeded from the theme serves both pile and scene.
 */
#include "trackpainter.h"

#include "colour.h"
#include "ground.h"
#include "noise.h"
#include "props.h"
#include "scenecontext.h"
#include "scenes.h"
#include "trackplan.h"
#include "truckgeometry.h"

#include <QPainter>
#include <cmath>

namespace {

// Bark and chips strewn where logs are loaded, thickest in the middle.
void loadingGround(QImage &img, const TrackPlan &plan)
{
    // Needs plan.log to be set; the caller checks it.
    const QRectF box = plan.log->area.boundingRect();
    const QPointF c = box.center();
    const double r = box.width() / 2;
    for (int y = std::max(0, int(box.top())); y < std::min(img.height(), int(box.bottom()) + 1); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = std::max(0, int(box.left())); x < std::min(img.width(), int(box.right()) + 1); ++x) {
            const double d = std::hypot(x - c.x(), y - c.y());
            if (d > r || plan.edge.at(x, y) > 0.5)
                continue;
            const double n = noise::fbm(x, y, 22, 3, plan.theme.seed + 31);
            const double g = noise::grain(x, y, plan.theme.seed + 31);
            QRgb chip = colour::mix(qRgb(92, 64, 40), qRgb(160, 120, 78), n);
            if (g > 0.9)
                chip = qRgb(214, 184, 130); // pale splinters
            else if (g < 0.08)
                chip = qRgb(60, 42, 28);
            const double amount = colour::smoothstep(r, r * 0.55, d) * colour::smoothstep(0.3, 0.6, n + 0.25) * 0.8;
            // The edge distance fades the chips out across one pixel: -0.5 gives full strength, 0
            // gives half and 0.5 none.
            line[x] = colour::mix(line[x], chip, amount * std::clamp(0.5 - plan.edge.at(x, y), 0.0, 1.0));
        }
    }
}

} // namespace

QImage paintTrack(const TrackPlan &plan)
{
    QImage img(plan.size, QImage::Format_RGB32);
    ground::paintTerrain(img, plan);
    Scenery scenery;
    // 32 is 16 pixels on each side, the same room planTrack gives the goal area.
    const QSizeF goalSize(truckgeometry::width + 32, truckgeometry::length + 32);
    props::finish(scenery, plan.goal, truckgeometry::frame(truckgeometry::centre(plan.route.end.px, plan.route.end.py, plan.route.end.heading), plan.route.end.heading), goalSize);
    const Pose &first = plan.route.poses.front();
    props::start(scenery, truckgeometry::frame(truckgeometry::centre(first.px, first.py, first.heading), first.heading),
                 QSizeF(truckgeometry::width + 12, truckgeometry::length + 12));
    Random rnd(plan.theme.seed * 7919u);
    Placer placer(plan);
    if (plan.log) {
        props::logPile(scenery, plan.log->pileFrame, plan.log->pileSize, rnd);
        placer.block(plan.log->pile, 6);
    }
    // 509 is the 209-pixel band plus 150 on either side, so the fences' ground is blocked too.
    for (const Band &b : plan.bands)
        placer.block(QPolygonF(QRectF(b.rect.left() - 150, b.rect.top(), 509, b.rect.height())), 4);
    SceneContext ctx(img, plan, scenery, placer, rnd);
    composeScene(ctx);
    for (const Band &b : plan.bands) {
        props::barrierFixtures(scenery, b.rect);
        // fences from both ends of the barrier, as far as there is land
        const int y = b.rect.top() + 16;
        for (int dir : {-1, 1}) {
            // QRect::right() is the last column inside the band, hence the + 1 to start beside it.
            const int from = dir < 0 ? b.rect.left() : b.rect.right() + 1;
            int to = from;
            // Stops after 150 pixels, at the grid's edge or at water; contains() must come before
            // at().
            while (std::abs(to - from) < 150 && ctx.use.contains(to + dir, y) &&
                   ctx.use.at(to + dir, y) != SceneContext::Water)
                to += dir;
            props::fence(scenery, QPointF(from, y + 0.5), QPointF(to, y + 0.5), QColor(200, 200, 196));
        }
    }
    ground::paintRoad(img, plan);
    if (plan.log)
        loadingGround(img, plan);
    scenery.paint(img);
    return img;
}
