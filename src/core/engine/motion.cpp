/*
 * Turns a heading and a length into a walk of one-pixel steps, and a turn into steps of 15
 * degrees. A Move fixes its signs and step count when built. Its step() keeps a counter per axis,
 * so z must start at 1 and rise by one with each call.
 */
#include "core/engine/motion.h"

#include <cmath>
#include <cstdlib>

namespace motion {

namespace {

int roundHalfEven(double v)
{
    return static_cast<int>(std::nearbyint(v)); // the default rounding mode rounds ties to even
}

} // namespace

Move::Move(int cardir, qint32 value, bool forward)
    : cos_(std::cos(cardir * radiansPerDegree)), sin_(std::sin(cardir * radiansPerDegree)),
      x_(roundHalfEven(cos_ * value)), y_(roundHalfEven(sin_ * value)),
      drive_(std::max(std::llabs(x_), std::llabs(y_))), forward_(forward)
{
}

QPoint Move::step(qint64 z)
{
    QPoint d;
    const double zd = static_cast<double>(z);
    // The counters start at 0, so step 1 moves both axes even where a component is 0: heading 0,
    // forward 10 ends 10 right and 1 down.
    if (std::fabs(cos_ * zd) >= static_cast<double>(xd_)) {
        const bool grow = (x_ > 0) == forward_;
        d.setX(grow ? 1 : -1);
        ++xd_;
    }
    if (std::fabs(sin_ * zd) >= static_cast<double>(yd_)) {
        const bool shrink = (y_ > 0) == forward_;
        d.setY(shrink ? -1 : 1);
        ++yd_;
    }
    return d;
}

bool isFrameStep(qint64 z, qint64 drive)
{
    return z < 15 || (z < 30 && z % 2 == 0) || (z < 60 && z % 5 == 0) ||
           (z > drive - 60 && z % 5 == 0) || z % 8 == 0 || z > drive - 15 ||
           (z > drive - 30 && z % 2 == 0);
}

int turnSteps(qint32 value)
{
    return value / 15; // C++ division drops the fraction, like div
}

int turnStep(int cardir, bool right)
{
    int d = right ? cardir - 15 : cardir + 15;
    if (d < 0)
        d += 360;
    return d % 360;
}

} // namespace motion
