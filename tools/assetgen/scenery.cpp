/*
 * Collects drawing callbacks for the things on a track and keeps account of the ground they
 * occupy. Scenes first ask the placer for a spot, which tests the road's distance field and its
 * own mask and reserves the ground on success, and then add the item's shadow and picture. Nothing
 * is drawn until paint runs, so callbacks must own or outlive whatever they refer to. Reserving
 * and drawing are separate: adding an item does not block its ground.
 */
#include "scenery.h"
#include "placed.h"

#include "distancefield.h"
#include "trackplan.h"

#include <QTransform>
#include <cmath>

void Scenery::add(Layer layer, Draw shadow, Draw paint)
{
    items_.push_back({layer, std::move(shadow), std::move(paint)});
}

void Scenery::paint(QImage &img, double shadowStrength) const
{
    // All shadows go into one mask before any darkening, so overlapping shadows do not darken the
    // ground twice.
    QImage shade(img.size(), QImage::Format_Grayscale8);
    shade.fill(0);
    {
        QPainter p(&shade);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        for (const Item &item : items_)
            if (item.shadow) {
                p.save();
                p.setBrush(Qt::white);
                item.shadow(p);
                p.restore();
            }
    }
    Field f(img.size(), 0.f);
    for (int y = 0; y < f.h; ++y) {
        const uchar *line = shade.constScanLine(y);
        for (int x = 0; x < f.w; ++x)
            f.at(x, y) = line[x] / 255.f;
    }
    distancefield::blur(f, 3.0f);
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // At full shade and strength 0.42, k is 0.58: a grey of 200 becomes 116 in red and
            // green but 124 in blue.
            const double k = 1.0 - shadowStrength * std::min(1.0f, f.at(x, y));
            const QRgb c = line[x];
            // shadows are a little bluish, as in daylight
            line[x] = qRgb(static_cast<int>(qRed(c) * k), static_cast<int>(qGreen(c) * k),
                           static_cast<int>(qBlue(c) * (k * 0.9 + 0.1)));
        }
    }

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int layer = Flat; layer <= Top; ++layer)
        for (const Item &item : items_)
            if (item.layer == layer) {
                // Saving and restoring around each callback keeps its pen, brush and transform
                // from leaking into the next item.
                p.save();
                item.paint(p);
                p.restore();
            }
}

Placer::Placer(const TrackPlan &plan) : plan_(plan), taken_(plan.size, 0) {}

bool Placer::isFree(QPointF c, double r) const
{
    const int x0 = static_cast<int>(std::floor(c.x() - r));
    const int x1 = static_cast<int>(std::ceil(c.x() + r));
    const int y0 = static_cast<int>(std::floor(c.y() - r));
    const int y1 = static_cast<int>(std::ceil(c.y() + r));
    // Looks at every second pixel in both directions. Positions beyond the picture read as 0 and
    // never block the disc.
    for (int y = y0; y <= y1; y += 2)
        for (int x = x0; x <= x1; x += 2) {
            const double dx = x - c.x(), dy = y - c.y();
            if (dx * dx + dy * dy <= r * r && taken_.get(x, y, 0))
                return false;
        }
    return true;
}

bool Placer::take(QPointF c, double r, double clearance)
{
    const int cx = static_cast<int>(c.x()), cy = static_cast<int>(c.y());
    // Only the centre has to lie on the picture. Asking for r + clearance there covers the whole
    // disc with one lookup: a radius of 24 and a clearance of 6 need a centre 30 from the road.
    if (!plan_.toRoad.contains(cx, cy) || plan_.toRoad.at(cx, cy) < r + clearance)
        return false;
    if (!isFree(c, r))
        return false;
    QPolygonF disc;
    for (int k = 0; k < 16; ++k)
        disc << c + QPointF(r * std::cos(k * M_PI / 8), r * std::sin(k * M_PI / 8));
    // The mask changes only after both tests have passed, so a refused spot leaves no trace.
    block(disc);
    return true;
}

bool Placer::takeRect(QPointF c, QSizeF size, double angle, double clearance)
{
    QTransform t = placed(c, angle);
    const QPolygonF poly = t.map(QPolygonF(QRectF(-size.width() / 2, -size.height() / 2, size.width(), size.height())));
    const QRectF box = poly.boundingRect();
    // A long rectangle can reach the road far from its centre, so the clearance is tested at
    // sampled pixels across its area.
    for (int y = static_cast<int>(box.top()); y <= box.bottom(); y += 2)
        for (int x = static_cast<int>(box.left()); x <= box.right(); x += 2) {
            if (!poly.containsPoint(QPointF(x, y), Qt::OddEvenFill))
                continue;
            if (!plan_.toRoad.contains(x, y))
                continue; // may hang over the picture's edge
            if (plan_.toRoad.at(x, y) < clearance || taken_.at(x, y))
                return false;
        }
    block(poly);
    return true;
}

void Placer::block(const QPolygonF &polygon, double grow)
{
    // The mask needs room for the grown outline: the pen is 2 * grow wide and half of it falls
    // outside the polygon. A grow of 3.2 gives a margin of 4 + 2 = 6.
    const int g = static_cast<int>(std::ceil(grow)) + 2;
    const QRect box = polygon.boundingRect().toAlignedRect().adjusted(-g, -g, g, g);
    QImage img(box.size(), QImage::Format_Grayscale8);
    img.fill(0);
    QPainter p(&img);
    p.translate(-box.topLeft());
    p.setPen(grow > 0 ? QPen(Qt::white, 2 * grow) : QPen(Qt::NoPen));
    p.setBrush(Qt::white);
    p.drawPolygon(polygon);
    p.end();
    // The mask may extend past the picture, but taken_ does not; a polygon wholly outside leaves
    // an empty range and marks nothing.
    const QRect inside = box.intersected(QRect(QPoint(0, 0), plan_.size));
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const uchar *line = img.constScanLine(y - box.top());
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (line[x - box.left()] > 100)
                taken_.at(x, y) = 1;
    }
}
