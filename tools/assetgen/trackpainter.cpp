#include "trackpainter.h"

#include "colour.h"
#include "ground.h"
#include "noise.h"
#include "props.h"
#include "scenes.h"
#include "trackplan.h"
#include "truckgeometry.h"

#include <QPainter>

namespace {

QTransform poseFrame(const Pose &p)
{
    const QSize s = truckgeometry::pictureSize(p.heading);
    QTransform t;
    t.translate(p.px - s.width() / 2 + s.width() / 2.0, p.py - s.height() / 2 + s.height() / 2.0);
    t.rotate(90 - p.heading);
    return t;
}

// Bark and chips strewn where the logs are loaded.
void loadingGround(QImage &img, const TrackPlan &plan)
{
    const QRectF box = plan.log->area.boundingRect();
    for (int y = std::max(0, int(box.top())); y < std::min(img.height(), int(box.bottom()) + 1); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = std::max(0, int(box.left())); x < std::min(img.width(), int(box.right()) + 1); ++x) {
            if (!plan.road.at(x, y) || !plan.log->area.containsPoint(QPointF(x + 0.5, y + 0.5), Qt::OddEvenFill))
                continue;
            const double n = noise::fbm(x, y, 14, 2, plan.theme.seed + 31);
            const double g = noise::grain(x, y, plan.theme.seed + 31);
            QRgb chip = colour::mix(qRgb(120, 84, 50), qRgb(178, 136, 86), n);
            if (g > 0.8)
                chip = colour::shift(chip, 30);
            line[x] = colour::mix(line[x], chip, 0.25 + 0.5 * colour::smoothstep(0.35, 0.65, n));
        }
    }
}

} // namespace

QImage paintTrack(const TrackPlan &plan)
{
    QImage img(plan.size, QImage::Format_RGB32);
    SceneLayers layers = sceneLayers(plan);
    ground::paintTerrain(img, plan, layers.height);
    paintSceneGround(img, plan, layers);
    ground::paintRoad(img, plan);
    if (plan.log)
        loadingGround(img, plan);

    Scenery scenery;
    const QSizeF goalSize(truckgeometry::width + 32, truckgeometry::length + 32);
    props::finish(scenery, plan.goal, poseFrame(plan.route.end), goalSize);
    Random rnd(plan.theme.seed * 7919u);
    Placer placer(plan);
    if (plan.log) {
        props::logPile(scenery, plan.log->pileFrame, plan.log->pileSize, rnd);
        placer.block(plan.log->pile, 6);
    }
    for (const Band &b : plan.bands) {
        props::barrierFixtures(scenery, b.rect);
        const double y = b.rect.top() + 16.5;
        props::fence(scenery, QPointF(b.rect.left() - 150, y), QPointF(b.rect.left(), y), QColor(200, 200, 196));
        props::fence(scenery, QPointF(b.rect.right() + 1, y), QPointF(b.rect.right() + 151, y), QColor(200, 200, 196));
        placer.block(QPolygonF(QRectF(b.rect.left() - 150, b.rect.top(), 509, b.rect.height())), 4);
    }
    populateScene(scenery, placer, plan, layers, rnd);
    scenery.paint(img);
    return img;
}
