/*
 * Turns a finished plan into a grid of palette indices by laying down layers, later ones
 * overwriting earlier ones. Wall is the base, then come road, loading ground, goal and barrier
 * bands. Loading ground and goal land only on road pixels, while bands are written wherever they
 * lie inside the picture.
 */
#include "trackmask.h"

#include "trackplan.h"

#include <QImage>
#include <QPainter>

namespace trackmask {

const std::vector<QRgb> &palette()
{
    static const std::vector<QRgb> colours{qRgb(0, 0, 0),   qRgb(255, 255, 255), qRgb(0, 255, 0),
                                           qRgb(255, 0, 0), qRgb(0, 0, 255),     qRgb(255, 0, 255)};
    return colours;
}

namespace {

// Marks the pixels whose centres lie in `polygon` with `index` where `where` allows it.
template<typename Allow>
void fill(Bits &mask, const QPolygonF &polygon, std::uint8_t index, Allow where)
{
    // Without antialiasing each pixel is either black or white, so the cut at 127 leaves no soft
    // edge.
    QImage img(mask.w, mask.h, QImage::Format_Grayscale8);
    img.fill(0);
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(polygon);
    p.end();
    for (int y = 0; y < mask.h; ++y) {
        const uchar *line = img.constScanLine(y);
        for (int x = 0; x < mask.w; ++x)
            if (line[x] > 127 && where(x, y))
                mask.at(x, y) = index;
    }
}

} // namespace

Bits build(const TrackPlan &plan)
{
    Bits mask(plan.size, Wall);
    for (size_t i = 0; i < mask.v.size(); ++i)
        if (plan.road.v[i])
            mask.v[i] = Road;
    auto onRoad = [&](int x, int y) { return plan.road.at(x, y) != 0; };
    if (plan.log)
        fill(mask, plan.log->area, Log, onRoad);
    fill(mask, plan.goal, Goal, onRoad);
    for (const Band &b : plan.bands) {
        // Clipping keeps at() within the grid; a band wholly outside becomes empty and the loops
        // do not run.
        const QRect r = b.rect.intersected(QRect(QPoint(0, 0), plan.size));
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                mask.at(x, y) = b.barrier == 1 ? Barrier1 : Barrier2;
    }
    return mask;
}

} // namespace trackmask
