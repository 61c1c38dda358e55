#pragma once

#include <QString>

/// The rhythm of a barrier: its phase runs from -10 to 15 and back, one step a tick.
namespace barrier {

constexpr int lowest = -10;
constexpr int highest = 15;
constexpr int openFrom = 5;
constexpr int tickMs = 250;

/// One tick: rise to 15, turn, fall to -10, turn. The phase stays put on a turning tick.
void tick(int &phase, bool &up);

/// Below 5 the barrier is closed (it blocks), from 5 on it is open.
inline bool isClosed(int phase)
{
    return phase < openFrom;
}

/// "gate0.png" for phases up to 0, "gate1.png" … "gate4.png", "gate5.png" from 5 on.
QString frameName(int phase);

} // namespace barrier
