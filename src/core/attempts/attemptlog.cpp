#include "core/attempts/attemptlog.h"

#include "core/state/workspace.h"

#include <limits>

namespace attemptlog {

Attempt of(const RunRecord &run, const QStringList &list, const QDateTime &at)
{
    Attempt a;
    // Whole seconds: what the file keeps, so that an attempt read back is the one recorded.
    a.at = at.isValid() ? at.addMSecs(-at.time().msec()) : at;
    a.list = list;
    a.speed = run.speed;
    a.outcome = runOutcomeName(run.outcome);
    if (!run.steps.isEmpty())
        a.line = run.steps.last().line + 1;
    for (const RunEvent &e : run.events)
        if (e.kind == RunEvent::Kind::Crash)
            a.hit = crashKindName(e.what);
    return a;
}

void add(TrackAttempts &track, Attempt attempt)
{
    track.attempts.append(std::move(attempt));
    const qsizetype over = track.attempts.size() - TrackAttempts::kept;
    if (over <= 0)
        return;
    track.attempts.remove(0, over);
    // A count from a file may stand anywhere: it stops at the top instead of wrapping.
    const qint64 dropped = qint64(track.dropped) + over;
    track.dropped =
        std::int32_t(std::min<qint64>(dropped, std::numeric_limits<std::int32_t>::max()));
}

TrackAttempts *on(Workspace &work, int slot)
{
    if (slot >= 1 && slot <= Workspace::trackCount)
        return &work.attempts[size_t(slot)];
    if (OwnTrackWork *w = workspace::own(work, TrackSlot::fromNumber(slot)))
        return &w->attempts;
    return nullptr;
}

} // namespace attemptlog
