#include "core/engine/ruler.h"

#include "core/engine/motion.h"
#include "core/program/instruction.h"

#include <cmath>
#include <optional>

namespace ruler {

namespace {

/// The point in the truck's own frame: `ahead` along the heading, `left` to its left side.
struct Relative
{
    double ahead;
    double left;
};

Relative relative(const Pose &pose, QPoint point)
{
    const double a = pose.heading * motion::radiansPerDegree;
    const double dx = point.x() - pose.x;
    const double up = pose.y - point.y(); // picture y grows downwards, headings grow upwards
    Relative r{dx * std::cos(a) + up * std::sin(a), -dx * std::sin(a) + up * std::cos(a)};
    // cos 90° and the like are not exactly 0 in double; without this a point straight behind
    // would turn right or left by the noise. Whole-pixel offsets never come this close otherwise.
    if (std::fabs(r.ahead) < 1e-9)
        r.ahead = 0;
    if (std::fabs(r.left) < 1e-9)
        r.left = 0;
    return r;
}

QString commandName(Command c)
{
    return instruction::commandNames().at(static_cast<int>(c) - 1);
}

QString line(Command c, qint32 value)
{
    return instruction::build(commandName(c), QString::number(value));
}

qint64 squaredMiss(QPoint end, QPoint point)
{
    const qint64 dx = end.x() - point.x();
    const qint64 dy = end.y() - point.y();
    return dx * dx + dy * dy;
}

/// The smallest value whose move from `start` along `heading` ends closest to `point`, and
/// where it ends.
///
/// A move's end depends on its value only through its number of steps and the signs of its
/// components: the steps themselves follow the heading alone. So one walk, extended as the
/// value grows, gives every value's end; it starts again only where a small value rounds a
/// component to 0 and so steps the other way across that axis.
std::pair<qint32, QPoint> bestMove(QPoint start, int heading, bool forward, QPoint point)
{
    // A move of value V takes at least V · cos 45° steps of about a pixel along the heading, so
    // the closest end needs a value below √2 times the distance; beyond, every end is further.
    const double straight = std::hypot(point.x() - start.x(), point.y() - start.y());
    const qint32 largest =
        static_cast<qint32>(std::min<double>(longestMove, std::ceil(straight * 1.5) + 4));

    qint32 best = 0;
    QPoint bestEnd = start;
    qint64 bestMiss = squaredMiss(start, point);
    std::optional<motion::Move> walk;
    QPoint at = start;
    qint64 walked = 0;
    for (qint32 v = 1; v <= largest; ++v) {
        const motion::Move m(heading, v, forward);
        if (!walk || (walk->x() > 0) != (m.x() > 0) || (walk->y() > 0) != (m.y() > 0)) {
            walk = m;
            at = start;
            walked = 0;
        }
        while (walked < m.drive())
            at += walk->step(++walked);
        const qint64 miss = squaredMiss(at, point);
        if (miss < bestMiss) {
            best = v;
            bestEnd = at;
            bestMiss = miss;
        }
    }
    return {best, bestEnd};
}

} // namespace

bool onTruck(const Pose &pose, QPoint point)
{
    const Relative r = relative(pose, point);
    return std::fabs(r.ahead) <= truckHalfLength && std::fabs(r.left) <= truckHalfWidth;
}

Measure measure(const Pose &from, QPoint point, bool backwardAllowed)
{
    Measure m;
    m.end = from;
    // The ruler's line starts inside the truck; a point still on it is no place to drive to.
    if (onTruck(from, point))
        return m;

    // A point off the track picture is measured all the same: the pupil aims past the edge to
    // see where a line would lead, and numbers that follow the drawn line tell the truth about
    // it; clamped ones would drive somewhere the line does not show.
    const Relative r = relative(from, point);
    m.backward = backwardAllowed && r.ahead < 0;
    // Backing, the rear is turned towards the point, so the angle is measured from the rear.
    const double angle = m.backward ? std::atan2(-r.left, -r.ahead) : std::atan2(r.left, r.ahead);
    // atan2 gives +180° for a point straight behind, so that half turn is a left one.
    const int steps = static_cast<int>(std::lround(angle / motion::radiansPerDegree / 15));
    m.turn = steps * 15;

    int heading = from.heading;
    for (int i = 0; i < std::abs(steps); ++i)
        heading = motion::turnStep(heading, steps < 0);
    const auto [distance, end] = bestMove(QPoint(from.x, from.y), heading, !m.backward, point);
    m.distance = distance;
    m.end = Pose{end.x(), end.y(), heading, from.log};

    if (steps != 0)
        m.lines << line(steps > 0 ? Command::TurnLeft : Command::TurnRight, std::abs(m.turn));
    if (distance != 0)
        m.lines << line(m.backward ? Command::Backward : Command::Forward, distance);
    return m;
}

Pose origin(const Pose &standing, int line, const LineEnd &recorded, const LineEnd &driven)
{
    if (line < 0)
        return standing;
    if (recorded) {
        if (const auto end = recorded(line))
            return *end;
    }
    // Driving is the dear way: only for a line the record does not know.
    if (driven) {
        if (const auto end = driven(line))
            return *end;
    }
    return standing;
}

} // namespace ruler
