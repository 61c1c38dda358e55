/*
 * Gives the scene layouts their view of the road and their means of changing the ground. The
 * constructor prepares the per-pixel records, and the queries read the plan's distance field to
 * tell how far the road is and which way leads off it. Painting blends new colours into the
 * picture and notes the land use in the same pass, so later steps can ask what an earlier one laid
 * down.
 */
#include "scenecontext.h"

#include "colour.h"

#include <QPainter>
#include "trackplan.h"

#include <cmath>

SceneContext::SceneContext(QImage &i, const TrackPlan &p, Scenery &s, Placer &pl, Random &r)
    : img(i), plan(p), scenery(s), placer(pl), rnd(r), use(p.size, Free), dry(p.size, 0)
{
    if (plan.log) {
        QImage mark(plan.size, QImage::Format_Grayscale8);
        mark.fill(0);
        QPainter painter(&mark);
        // Half of the pen's width falls outside the outline, which adds a band of 30 pixels around
        // the pile.
        painter.setPen(QPen(Qt::white, 60));
        painter.setBrush(Qt::white);
        painter.drawPolygon(plan.log->pile);
        painter.end();
        for (int y = 0; y < dry.h; ++y)
            for (int x = 0; x < dry.w; ++x)
                dry.at(x, y) = mark.constScanLine(y)[x] > 0;
    }
}

double SceneContext::toRoad(QPointF p) const
{
    const int x = static_cast<int>(p.x()), y = static_cast<int>(p.y());
    return plan.toRoad.contains(x, y) ? plan.toRoad.at(x, y) : 1e6;
}

QPointF SceneContext::awayFromRoad(QPointF p) const
{
    const int x = static_cast<int>(p.x()), y = static_cast<int>(p.y());
    // The slope is taken across 6 pixels. A neighbour beyond the picture is replaced by the value
    // at p, leaving a one-sided difference at the border.
    const double dx = plan.toRoad.get(x + 3, y, plan.toRoad.get(x, y, 0)) - plan.toRoad.get(x - 3, y, plan.toRoad.get(x, y, 0));
    const double dy = plan.toRoad.get(x, y + 3, plan.toRoad.get(x, y, 0)) - plan.toRoad.get(x, y - 3, plan.toRoad.get(x, y, 0));
    const double len = std::hypot(dx, dy);
    // Where the field is level there is no direction to normalise, so a fixed unit vector avoids
    // dividing by zero.
    return len > 0 ? QPointF(dx / len, dy / len) : QPointF(0, 1);
}

void SceneContext::scatter(double spacing, const std::function<void(QPointF)> &tryAt)
{
    // A picture of 1000 × 600 with a spacing of 100 gets 60 points.
    const int n = static_cast<int>(plan.size.width() * double(plan.size.height()) / (spacing * spacing));
    for (int k = 0; k < n; ++k)
        tryAt(QPointF(rnd.range(-10, plan.size.width() + 10), rnd.range(-10, plan.size.height() + 10)));
}

void SceneContext::paintLand(double clearance, const std::function<bool(int, int, QRgb &)> &paint, Use mark)
{
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const double d = plan.toRoad.at(x, y);
            if (d < clearance - 1)
                continue;
            QRgb c = line[x];
            if (!paint(x, y, c))
                continue;
            // a soft edge towards the road, which hides the steps of the distance field
            const double t = colour::smoothstep(clearance - 1, clearance + 2.5, d);
            line[x] = colour::mix(line[x], c, t);
            // Passing Free recolours the land but keeps its recorded use. Otherwise a pixel is
            // marked only once the new colour outweighs the old.
            if (mark != Free && t > 0.5)
                use.at(x, y) = mark;
        }
    }
}
