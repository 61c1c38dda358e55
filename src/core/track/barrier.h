#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

/// The rhythm of a barrier: its phase runs from -10 to 15 and back, one step a tick.
namespace barrier {

constexpr int lowest = -10;
constexpr int highest = 15;
constexpr int openFrom = 5;
constexpr int tickMs = 250;

/// One round from -10 rising back to -10 rising: 25 rising ticks, the turning tick at 15, 25
/// falling ticks and the turning tick at -10.
constexpr int cycleTicks = 2 * (highest - lowest) + 2;
constexpr qint64 cycleMs = qint64(cycleTicks) * tickMs;

/// One tick: rise to 15, turn, fall to -10, turn. The phase stays put on a turning tick.
void tick(int &phase, bool &up);

/// Where a barrier stands: its phase (BP, BP2) and whether it is rising (GATE1UP, GATE2UP).
struct Phase
{
    int phase = 0;
    bool up = true;

    friend bool operator==(const Phase &, const Phase &) = default;
};

/// Where barrier 1 or 2 stands as a run starts: 0 and 15, both rising. Throws
/// std::out_of_range for any other barrier.
Phase startOf(int which);

/// The place of a phase in the round, in ticks from -10 rising: 0 … 25 rising to 15, 26 … 51
/// falling back (a track file's barrier phase). Only for phases within -10 … 15.
int placeInCycle(Phase p);
/// The phase at a place of the round, 0 … 51 (taken modulo the round).
Phase atPlaceInCycle(int place);

/// Where `tick` leads from `start` in `ticks` ticks (none for 0 or less), in constant time.
/// A phase outside -10 … 15 moves towards the range as `tick` moves it, then goes round.
Phase afterTicks(Phase start, qint64 ticks);

/// The phase of a barrier whose timer started with the run at `start`: it ticks at 250 ms,
/// 500 ms and so on, and a tick due at exactly `msSinceStart` has come. When the timer was
/// stopped at `frozenAtMs` (after a crash into the barrier), the phase stays as it was then;
/// a tick due at that very moment came before the stop.
Phase phaseAt(Phase start, qint64 msSinceStart, std::optional<qint64> frozenAtMs = {});

/// Below 5 the barrier is closed (it blocks), from 5 on it is open.
inline bool isClosed(int phase)
{
    return phase < openFrom;
}

/// "gate0.png" for phases up to 0, "gate1.png" … "gate4.png", "gate5.png" from 5 on.
QString frameName(int phase);

} // namespace barrier
