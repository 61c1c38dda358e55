#include "core/state/workspace.h"

namespace workspace {

namespace {

bool isTrack(int track)
{
    return track >= 1 && track <= Workspace::trackCount;
}

} // namespace

void store(Workspace &work, int track, const LiveWork &live, bool gameMode)
{
    if (!isTrack(track))
        return;
    const auto n = static_cast<size_t>(track);
    work.lists[n] = live.lines;
    RESREC &r = work.RESARR[n];
    // Stored as counted, so that a store and a load give the counters back unchanged (files of
    // before, which held one try less, open with the counts they hold).
    r.TRIES = live.TRIES;
    r.CRASCHES = live.CRASCHES;
    if (gameMode && r.STARS < live.STARS)
        r.STARS = live.STARS;
}

std::optional<LiveWork> load(const Workspace &work, int track)
{
    if (!isTrack(track))
        return std::nullopt;
    const auto n = static_cast<size_t>(track);
    const RESREC &r = work.RESARR[n];
    return LiveWork{work.lists[n], r.TRIES, r.CRASCHES, r.STARS};
}

} // namespace workspace
