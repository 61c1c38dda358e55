/*
 * Works out when a barrier is open by replaying its rhythm from its starting phase. spans() and
 * nextOpening() jump to the phase at one moment and then step tick by tick, while waitToPass()
 * asks for the phase at each shifted moment anew. groundBars() puts spans() to use on the barrier
 * events of a run record. Nothing is kept between calls.
 */
#include "core/engine/barrierspans.h"

#include "core/track/barrier.h"

#include <algorithm>

namespace barrierspans {

namespace {

/// Where barrier `which` starts its round: at `place` when given, else as the built-in barrier
/// of that number does.
barrier::Phase startFor(int which, std::optional<int> place)
{
    const barrier::Phase builtIn = barrier::startOf(which); // also refuses a barrier 3
    return place ? barrier::atPlaceInCycle(*place) : builtIn;
}

bool openAt(barrier::Phase start, qint64 t)
{
    return !barrier::isClosed(barrier::phaseAt(start, t).phase);
}

} // namespace

QList<Span> spans(int which, qint64 fromMs, qint64 toMs, std::optional<int> startPlace)
{
    QList<Span> out;
    // Found before the window is checked, so a wrong barrier number throws even when the window is
    // empty.
    const barrier::Phase start = startFor(which, startPlace);
    if (toMs <= fromMs)
        return out;

    // Jump to the phase in force at fromMs in constant time, then walk the window tick by tick.
    barrier::Phase p = barrier::phaseAt(start, fromMs);
    // The end is provisional: each span is given toMs and cut back when the state changes, so the
    // last one ends there without further work.
    out.append({fromMs, toMs, !barrier::isClosed(p.phase)});
    // Ticks already counted in p. With ticks of 250 ms, a window from 500 has had 2 and the next
    // comes at 750, not 500 again; a negative start has had none, so its first is at 250.
    const qint64 ticksBefore = fromMs > 0 ? fromMs / barrier::tickMs : 0;
    for (qint64 t = (ticksBefore + 1) * barrier::tickMs; t < toMs; t += barrier::tickMs) {
        barrier::tick(p.phase, p.up);
        const bool open = !barrier::isClosed(p.phase);
        // Many ticks change the phase but not whether it counts as closed; only a real change
        // splits the stretch.
        if (open != out.last().open) {
            out.last().to = t;
            out.append({t, toMs, open});
        }
    }
    return out;
}

std::optional<qint64> nextOpening(int which, qint64 t, std::optional<int> startPlace)
{
    barrier::Phase p = barrier::phaseAt(startFor(which, startPlace), t);
    if (!barrier::isClosed(p.phase))
        return std::nullopt;
    // Counted as in spans(): closed at 600 with ticks of 250 ms, the search starts at k = 3, or
    // 750 ms.
    const qint64 ticksBefore = t > 0 ? t / barrier::tickMs : 0;
    // A whole round always passes an open phase.
    for (qint64 k = ticksBefore + 1; k <= ticksBefore + barrier::cycleTicks; ++k) {
        barrier::tick(p.phase, p.up);
        if (!barrier::isClosed(p.phase))
            return k * barrier::tickMs;
    }
    return std::nullopt;
}

std::optional<qint64> waitToPass(int which, const QList<qint64> &touches,
                                 std::optional<int> startPlace)
{
    if (touches.isEmpty())
        return std::nullopt;
    constexpr qint64 step = 100;
    const barrier::Phase start = startFor(which, startPlace);
    // Waits are tried from the shortest up, so the first that fits is the answer. With a wait of
    // 300, a touch at 1200 is tested at 1500.
    for (qint64 wait = step; wait <= 2 * barrier::cycleMs; wait += step) {
        const bool open = std::all_of(touches.begin(), touches.end(), [&](qint64 t) {
            return !barrier::isClosed(barrier::phaseAt(start, t + wait).phase);
        });
        if (open)
            return wait;
    }
    return std::nullopt;
}

QList<GroundBar> groundBars(const RunRecord &record)
{
    QList<GroundBar> out;
    for (const RunEvent &e : record.events) {
        // The check also keeps the index into barrierStart at 0 or 1 and spares spans() a number
        // it would throw on.
        if (e.kind != RunEvent::Kind::BarrierGround || (e.barrier != 1 && e.barrier != 2))
            continue;
        const int place = record.barrierStart[static_cast<size_t>(e.barrier - 1)];
        GroundBar bar{e.barrier, e.from, e.to, spans(e.barrier, e.from, e.to, place)};
        // spans() leaves out the moment e.to, so it is asked for separately. If a barrier open
        // from 1000 closes at 1500, a touch from 1000 to 1500 gives an open part and then a closed
        // one of no length at 1500. When from equals to, parts is empty, which must be tested
        // before last().
        const bool openAtEnd = openAt(startFor(e.barrier, place), e.to);
        if (bar.parts.isEmpty() || bar.parts.last().open != openAtEnd)
            bar.parts.append({e.to, e.to, openAtEnd});
        out.append(bar);
    }
    return out;
}

} // namespace barrierspans
