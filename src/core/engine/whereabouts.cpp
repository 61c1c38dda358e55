#include "core/engine/whereabouts.h"

#include "core/engine/motion.h"
#include "core/engine/truckpose.h"

#include <QStringList>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace whereabouts {

namespace {

using truckpose::onWall;
using truckpose::origin;

/// A probe stands on a wall or off the picture, other than those that stood there at the start.
bool blocked(const QImage &mask, QPoint centre, QSize truckSize, const probes::ProbeSet &set,
             unsigned already)
{
    return (onWall(mask, centre, truckSize, set) & ~already) != 0;
}

/// Which side of the truck the probes in `bits` lie on: the one their offset from the centre
/// points to most, the length measured against the half length, the width the half width.
Sides sidesOf(unsigned bits, const Pose &pose, QSize truckSize, const probes::ProbeSet &set)
{
    Sides sides;
    const double a = pose.heading * motion::radiansPerDegree;
    for (size_t k = 0; k < set.size(); ++k) {
        if (!(bits & (1u << k)))
            continue;
        const double dx = set[k].x() - truckSize.width() / 2;
        const double dy = set[k].y() - truckSize.height() / 2;
        // The screen's y grows downwards.
        const double along = (dx * std::cos(a) - dy * std::sin(a)) / 64.0;
        const double across = (-dx * std::sin(a) - dy * std::cos(a)) / 42.0;
        if (std::fabs(along) >= std::fabs(across))
            (along > 0 ? sides.front : sides.rear) = true;
        else
            (across > 0 ? sides.left : sides.right) = true;
    }
    return sides;
}

/// A value no free distance reaches: from any point of the picture, the edge comes first.
qint32 beyondPicture(const QImage &mask)
{
    return mask.width() + mask.height() + 2;
}

/// Whether the move of `value` touches a wall at any of its steps.
bool moveTouches(const QImage &mask, const Pose &pose, QSize truckSize, const probes::ProbeSet &set,
                 qint32 value, bool forward)
{
    const unsigned already = onWall(mask, QPoint(pose.x, pose.y), truckSize, set);
    motion::Move m(pose.heading, value, forward);
    QPoint at(pose.x, pose.y);
    for (qint64 z = 1; z <= m.drive(); ++z) {
        at += m.step(z);
        if (blocked(mask, at, truckSize, set, already))
            return true;
    }
    return false;
}

/// The angle of a heading or a direction, in whole degrees from −180 to 180.
int normalised(double degrees)
{
    double d = std::fmod(degrees, 360.0);
    if (d > 180.0)
        d -= 360.0;
    if (d <= -180.0)
        d += 360.0;
    return static_cast<int>(std::lround(d));
}

/// The nearest pixel of `colour` to the truck's centre, and how it lies.
std::optional<Place> nearest(const QImage &mask, const Pose &pose, QSize truckSize,
                             const probes::ProbeSet &set, probes::Ground colour)
{
    std::optional<QPoint> best;
    qint64 bestSquared = std::numeric_limits<qint64>::max();
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            if (probes::groundAt(mask, QPoint(x, y)) != colour)
                continue;
            const qint64 dx = x - pose.x;
            const qint64 dy = y - pose.y;
            const qint64 squared = dx * dx + dy * dy;
            if (squared < bestSquared) {
                bestSquared = squared;
                best = QPoint(x, y);
            }
        }
    }
    if (!best)
        return std::nullopt;
    Place place;
    place.nearest = *best;
    place.distance = static_cast<int>(std::lround(std::sqrt(double(bestSquared))));
    // The screen's y grows downwards; headings count counter-clockwise from the right.
    const double towards = std::atan2(double(pose.y - best->y()), double(best->x() - pose.x)) /
                           motion::radiansPerDegree;
    place.bearing = bestSquared == 0 ? 0 : normalised(towards - pose.heading);
    int on = 0;
    const QPoint o = origin(QPoint(pose.x, pose.y), truckSize);
    for (const QPoint &p : set)
        on += probes::groundAt(mask, o + p) == colour ? 1 : 0;
    place.underTruck = on > 0;
    place.wholeTruck = on == int(set.size());
    return place;
}

} // namespace

QSize pictureSize(int heading)
{
    const double a = heading * motion::radiansPerDegree;
    const double c = std::fabs(std::cos(a));
    const double s = std::fabs(std::sin(a));
    return {static_cast<int>(std::lround(128 * c + 84 * s)),
            static_cast<int>(std::lround(128 * s + 84 * c))};
}

qint32 freeMove(const QImage &mask, const Pose &pose, QSize truckSize,
                const probes::ProbeSet &probes, bool forward)
{
    // The steps of one long move are the steps of every shorter one (for all but the first
    // pixel or two of a few headings, which the check below takes care of).
    const qint32 longest = beyondPicture(mask);
    const unsigned already = onWall(mask, QPoint(pose.x, pose.y), truckSize, probes);
    motion::Move m(pose.heading, longest, forward);
    QPoint at(pose.x, pose.y);
    qint64 clearSteps = m.drive();
    for (qint64 z = 1; z <= m.drive(); ++z) {
        at += m.step(z);
        if (blocked(mask, at, truckSize, probes, already)) {
            clearSteps = z - 1;
            break;
        }
    }
    // The largest value whose move takes no more steps than are clear.
    qint32 value = 0;
    while (value < longest && motion::Move(pose.heading, value + 1, forward).drive() <= clearSteps)
        ++value;
    while (value > 0 && moveTouches(mask, pose, truckSize, probes, value, forward))
        --value;
    return value;
}

qint32 freeSlide(const QImage &mask, const Pose &pose, QSize truckSize,
                 const probes::ProbeSet &probes, bool left)
{
    const double direction = (pose.heading + (left ? 90 : -90)) * motion::radiansPerDegree;
    const double c = std::cos(direction);
    const double s = std::sin(direction);
    const qint32 longest = beyondPicture(mask);
    const unsigned already = onWall(mask, QPoint(pose.x, pose.y), truckSize, probes);
    for (qint32 k = 1; k <= longest; ++k) {
        const QPoint at(pose.x + static_cast<int>(std::lround(c * k)),
                        pose.y - static_cast<int>(std::lround(s * k)));
        if (blocked(mask, at, truckSize, probes, already))
            return k - 1;
    }
    return longest;
}

Report measure(const QImage &mask, const Pose &pose, QSize truckSize,
               const probes::ProbeSet &probes, bool needsLog)
{
    Report r;
    r.pose = pose;
    r.needsLog = needsLog;
    r.against =
        sidesOf(onWall(mask, QPoint(pose.x, pose.y), truckSize, probes), pose, truckSize, probes);
    // The side that stands against a wall has no room.
    r.ahead = r.against.front ? 0 : freeMove(mask, pose, truckSize, probes, true);
    r.behind = r.against.rear ? 0 : freeMove(mask, pose, truckSize, probes, false);
    r.left = r.against.left ? 0 : freeSlide(mask, pose, truckSize, probes, true);
    r.right = r.against.right ? 0 : freeSlide(mask, pose, truckSize, probes, false);
    r.goal = nearest(mask, pose, truckSize, probes, probes::Ground::Goal);
    if (needsLog && !pose.log)
        r.log = nearest(mask, pose, truckSize, probes, probes::Ground::Log);
    return r;
}

QString headingWords(int heading)
{
    static const char *const words[] = {
        "åt höger",   "snett uppåt åt höger",   "uppåt", "snett uppåt åt vänster",
        "åt vänster", "snett nedåt åt vänster", "nedåt", "snett nedåt åt höger",
    };
    const int h = ((heading % 360) + 360) % 360;
    const int eighth = ((h + 22) / 45) % 8; // headings are whole degrees: none lies half-way
    const QString word = QString::fromUtf8(words[eighth]);
    return h == eighth * 45 ? word : QStringLiteral("ungefär ") + word;
}

QString bearingWords(int bearing)
{
    const int b = std::abs(bearing);
    const QString side =
        bearing > 0 ? QStringLiteral("till vänster") : QStringLiteral("till höger");
    if (b * 2 <= 45)
        return QStringLiteral("rakt framåt");
    if (b * 2 <= 135)
        return QStringLiteral("snett framåt ") + side;
    if (b * 2 <= 225)
        return side;
    if (b * 2 <= 315)
        return QStringLiteral("snett bakåt ") + side;
    return QStringLiteral("rakt bakåt");
}

QString sentence(const Report &r)
{
    const int h = ((r.pose.heading % 360) + 360) % 360;
    QString text = QStringLiteral("Lastbilen pekar %1 (%2°)").arg(headingWords(h)).arg(h);
    QStringList against;
    if (r.against.front)
        against << QStringLiteral("fronten");
    if (r.against.rear)
        against << QStringLiteral("bakänden");
    if (r.against.left)
        against << QStringLiteral("vänster sida");
    if (r.against.right)
        against << QStringLiteral("höger sida");
    if (against.isEmpty()) {
        text += QStringLiteral(". ");
    } else {
        const QString last = against.takeLast();
        const QString sides =
            against.isEmpty() ? last
                              : against.join(QStringLiteral(", ")) + QStringLiteral(" och ") + last;
        text += QStringLiteral(" och står med %1 mot en vägg. ").arg(sides);
    }
    text += QStringLiteral("Fritt framåt %1 px, bakåt %2 px, till vänster %3 px, till höger %4 px.")
                .arg(r.ahead)
                .arg(r.behind)
                .arg(r.left)
                .arg(r.right);
    if (r.goal) {
        if (r.goal->wholeTruck)
            text += QStringLiteral(" Lastbilen står i målet.");
        else if (r.goal->underTruck || r.goal->distance == 0)
            text += QStringLiteral(" Lastbilen står delvis i målet.");
        else
            text += QStringLiteral(" Målet ligger %1, %2 px bort.")
                        .arg(bearingWords(r.goal->bearing))
                        .arg(r.goal->distance);
    }
    if (r.needsLog) {
        if (r.pose.log)
            text += QStringLiteral(" Stocken är lastad.");
        else if (r.log && r.log->underTruck)
            text += QStringLiteral(" Lastbilen står vid stocken och kan lasta den.");
        else if (r.log)
            text += QStringLiteral(" Stocken ligger %1, %2 px bort.")
                        .arg(bearingWords(r.log->bearing))
                        .arg(r.log->distance);
    }
    return text;
}

QString noTrack()
{
    return QStringLiteral("Ingen bana är vald. Välj en bana i menyn Arkiv, Välj övning.");
}

} // namespace whereabouts
