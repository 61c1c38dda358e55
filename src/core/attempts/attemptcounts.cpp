/*
 * Goes through the kept attempts from the oldest and stops at the first goal, so later goals
 * change nothing.
 */
#include "core/attempts/attemptcounts.h"

#include "core/engine/runoutcome.h"

#include <limits>

namespace attemptcounts {

AttemptCounts of(const TrackAttempts &track)
{
    AttemptCounts c;
    // Added in 64 bits, since dropped may already stand at the 32-bit top.
    const qint64 total = qint64(track.dropped) + track.attempts.size();
    c.total = int(std::min<qint64>(total, std::numeric_limits<int>::max()));
    if (track.dropped != 0)
        return c;
    const QString goal = runOutcomeName(RunOutcome::Goal);
    for (qsizetype i = 0; i < track.attempts.size(); ++i) {
        const Attempt &a = track.attempts[i];
        if (a.outcome != goal)
            continue;
        // The index is itself the count: a goal at index 2 has two attempts before it.
        c.beforeGoal = int(i);
        const QDateTime &first = track.attempts.front().at;
        if (first.isValid() && a.at.isValid() && first <= a.at)
            c.minutesToGoal = int(first.secsTo(a.at) / 60);
        break;
    }
    return c;
}

} // namespace attemptcounts
