#include "core/track/barrier.h"

#include <algorithm>
#include <stdexcept>

namespace barrier {

namespace {

constexpr int rise = highest - lowest; // steps from -10 to 15

// The place of a phase within the round: 0 … 25 rising from -10 to 15, 26 … 51 falling from 15
// to -10. Only for phases within the range.
int placeOf(Phase p)
{
    return p.up ? p.phase - lowest : rise + 1 + (highest - p.phase);
}

Phase phaseOfPlace(int place)
{
    if (place <= rise)
        return {lowest + place, true};
    return {highest - (place - rise - 1), false};
}

} // namespace

int placeInCycle(Phase p)
{
    return placeOf(p);
}

Phase atPlaceInCycle(int place)
{
    return phaseOfPlace(((place % cycleTicks) + cycleTicks) % cycleTicks);
}

void tick(int &phase, bool &up)
{
    if (up && phase < highest)
        ++phase;
    else if (up)
        up = false;
    else if (phase > lowest)
        --phase;
    else
        up = true;
}

Phase startOf(int which)
{
    switch (which) {
    case 1:
        return {0, true};
    case 2:
        return {highest, true};
    default:
        throw std::out_of_range("barrier number");
    }
}

Phase afterTicks(Phase start, qint64 ticks)
{
    Phase p = start;
    if (ticks <= 0)
        return p;

    // Outside the range the phase first turns if it heads away, then walks back to the end it
    // meets, where it joins the round.
    if (p.phase > highest || p.phase < lowest) {
        const bool above = p.phase > highest;
        if (p.up == above) {
            p.up = !above;
            if (--ticks == 0)
                return p;
        }
        const qint64 walk = std::min<qint64>(ticks, above ? p.phase - highest : lowest - p.phase);
        p.phase += static_cast<int>(above ? -walk : walk);
        ticks -= walk;
        if (ticks == 0)
            return p;
    }

    return phaseOfPlace(static_cast<int>((placeOf(p) + ticks % cycleTicks) % cycleTicks));
}

Phase phaseAt(Phase start, qint64 msSinceStart, std::optional<qint64> frozenAtMs)
{
    const qint64 t = frozenAtMs ? std::min(msSinceStart, *frozenAtMs) : msSinceStart;
    return afterTicks(start, t > 0 ? t / tickMs : 0);
}

QString frameName(int phase)
{
    return QStringLiteral("gate%1.png").arg(std::clamp(phase, 0, 5));
}

} // namespace barrier
