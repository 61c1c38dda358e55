#include "trackplan.h"

#include "core/program/solutions.h"
#include "core/track/catalogue.h"
#include "distancefield.h"
#include "truckgeometry.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <cmath>

namespace {

constexpr int gateWidth = 209; // the size of every gate frame
constexpr int gateHeight = 33;
constexpr int goalRoom = 16;  // finish area beyond the truck's outline
constexpr int closeGaps = 12; // slivers of wall narrower than twice this become road

Bits toBits(const QImage &img)
{
    Bits b(img.size(), 0);
    for (int y = 0; y < img.height(); ++y) {
        const uchar *line = img.constScanLine(y);
        for (int x = 0; x < img.width(); ++x)
            b.at(x, y) = line[x] > 127 ? 1 : 0;
    }
    return b;
}

// Fills polygons into a fresh grid, without smoothing: a pixel belongs when its centre does.
template <typename Fn> Bits rasterize(QSize size, Fn paint)
{
    QImage img(size, QImage::Format_Grayscale8);
    img.fill(0);
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    paint(p);
    p.end();
    return toBits(img);
}

Bits threshold(const Field &f, float limit)
{
    Bits b(f.size(), 0);
    for (size_t i = 0; i < f.v.size(); ++i)
        b.v[i] = f.v[i] <= limit ? 1 : 0;
    return b;
}

void unite(Bits &into, const Bits &other)
{
    for (size_t i = 0; i < into.v.size(); ++i)
        into.v[i] |= other.v[i];
}

// Morphological closing: fills gaps and inner corners narrower than 2 × radius.
Bits closed(const Bits &b, float radius)
{
    Bits grown = threshold(distancefield::distanceTo(b), radius);
    Bits outside(b.size(), 0);
    for (size_t i = 0; i < b.v.size(); ++i)
        outside.v[i] = grown.v[i] ? 0 : 1;
    const Field back = distancefield::distanceTo(outside);
    Bits out(b.size(), 0);
    for (size_t i = 0; i < b.v.size(); ++i)
        out.v[i] = (back.v[i] > radius || b.v[i]) ? 1 : 0;
    return out;
}

// Slides a log pile away from the loading truck until it stands clear of the road; takes the
// direction in which that happens soonest.
std::optional<LogPlace> placePile(const TrackPlan &plan, const Pose &load)
{
    const QPointF centre = truckgeometry::centre(load.px, load.py, load.heading);
    const double pileLength = LogPlace().pileSize.width();
    const double pileWidth = LogPlace().pileSize.height();
    std::optional<LogPlace> best;
    double bestDistance = 1e9;
    for (int side = 0; side < 24; ++side) {
        const double angle = side * 15.0; // around the truck, Qt's clockwise degrees
        const double rad = angle * M_PI / 180.0;
        const QPointF dir(std::sin(rad), -std::cos(rad)); // 0 = ahead of a nose-up truck
        for (double d = 40; d < 260; d += 2) {
            QTransform t = truckgeometry::frame(centre, load.heading);
            t.translate(dir.x() * d, dir.y() * d);
            // logs lie across the direction in which the pile stands off the truck
            t.rotate(angle + 90);
            const QPolygonF pile =
                t.map(QPolygonF(QRectF(-pileLength / 2, -pileWidth / 2, pileLength, pileWidth)));
            const QRectF box = pile.boundingRect();
            if (box.left() < 8 || box.top() < 8 || box.right() > plan.size.width() - 8 ||
                box.bottom() > plan.size.height() - 8)
                break;
            bool clear = true;
            for (int y = static_cast<int>(box.top()); y <= box.bottom() && clear; y += 2)
                for (int x = static_cast<int>(box.left()); x <= box.right() && clear; x += 2)
                    if (pile.containsPoint(QPointF(x, y), Qt::OddEvenFill) &&
                        plan.toRoad.at(x, y) < 6)
                        clear = false;
            if (!clear)
                continue;
            if (d < bestDistance) {
                bestDistance = d;
                LogPlace place;
                place.pose = load;
                place.pile = pile;
                place.pileFrame = t;
                best = place;
            }
            break;
        }
    }
    if (best) {
        // a round bay: reaches every probe of the truck whichever way it stands
        const QPointF c = truckgeometry::centre(load.px, load.py, load.heading);
        const double r = std::hypot(truckgeometry::width / 2.0, truckgeometry::length / 2.0) + 6;
        for (int k = 0; k < 48; ++k)
            best->area << c + QPointF(r * std::cos(k * M_PI / 24), r * std::sin(k * M_PI / 24));
    }
    return best;
}

} // namespace

TrackPlan planTrack(int track)
{
    TrackPlan plan;
    plan.number = track;
    plan.theme = themeOf(track);
    plan.route = traceRoute(track, solutions::forTrack(track));
    const TrackInfo &info = catalogue::track(track);

    if (info.barrier1)
        plan.bands.push_back({1, QRect(*info.barrier1, QSize(gateWidth, gateHeight))});
    if (info.barrier2)
        plan.bands.push_back({2, QRect(*info.barrier2, QSize(gateWidth, gateHeight))});

    QRectF extent;
    for (const Pose &p : plan.route.poses)
        extent |= truckgeometry::outline(p.px, p.py, p.heading).boundingRect();
    for (const Band &b : plan.bands)
        extent |= QRectF(b.rect);
    const int border = plan.theme.border;
    plan.size = QSize(static_cast<int>(std::ceil(extent.right())) + border,
                      static_cast<int>(std::ceil(extent.bottom())) + border);

    plan.swept = rasterize(plan.size, [&](QPainter &p) {
        const auto &poses = plan.route.poses;
        for (size_t i = 0; i < poses.size(); ++i) {
            const Pose &pose = poses[i];
            p.drawPolygon(truckgeometry::outline(pose.px, pose.py, pose.heading));
            // between two steps of a turn the road follows the whole sweep, so turning places
            // come out round instead of scalloped
            if (i > 0 && poses[i - 1].heading != pose.heading) {
                const Pose &before = poses[i - 1];
                int delta = pose.heading - before.heading;
                if (delta > 180)
                    delta -= 360;
                if (delta < -180)
                    delta += 360;
                const QPointF c = truckgeometry::centre(pose.px, pose.py, pose.heading);
                for (double t = 0.1; t < 1; t += 0.1)
                    p.drawPolygon(truckgeometry::outline(c, before.heading + delta * t));
            }
        }
    });
    plan.road =
        threshold(distancefield::distanceTo(plan.swept), static_cast<float>(plan.theme.margin));

    plan.goal = truckgeometry::outline(plan.route.end.px, plan.route.end.py, plan.route.end.heading,
                                       goalRoom);
    unite(plan.road, rasterize(plan.size, [&](QPainter &p) {
              p.drawPolygon(plan.goal);
              for (const Band &b : plan.bands)
                  p.drawRect(b.rect);
          }));
    plan.road = closed(plan.road, closeGaps);

    // A band must close the road completely: beside its ends the road is fenced off.
    for (const Band &b : plan.bands) {
        const int reach = 150;
        for (const QRect &wall :
             {QRect(b.rect.left() - reach, b.rect.top(), reach, b.rect.height()),
              QRect(b.rect.right() + 1, b.rect.top(), reach, b.rect.height())}) {
            const QRect inside = wall.intersected(QRect(QPoint(0, 0), plan.size));
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x) {
                    if (plan.swept.at(x, y))
                        plan.warnings
                            << QStringLiteral("the fence beside barrier %1 cuts the route at %2,%3")
                                   .arg(b.barrier)
                                   .arg(x)
                                   .arg(y);
                    plan.road.at(x, y) = 0;
                }
            plan.gateWalls.push_back(inside);
        }
    }

    plan.toRoad = distancefield::distanceTo(plan.road);
    plan.edge = distancefield::signedDistance(plan.road);
    distancefield::blur(plan.edge, 1.6f);

    if (!plan.route.loads.empty())
        plan.log = placePile(plan, plan.route.loads.front());
    return plan;
}
