/*
 * Carries a track into the shared UnitState in separate steps: choose takes its rules and
 * barriers, placeAtStart the position, which also needs the truck picture's size, and clearResults
 * empties the score.
 */
#include "core/track/trackstate.h"

namespace trackstate {

void choose(UnitState &s, const TrackData &t)
{
    s.BP = 5;
    s.GATE1UP = true;
    s.LOGLOADED = false;
    s.DRIVETHRU = false;
    s.STARTDIR = t.startDir;
    s.GOLD = t.gold;
    s.GETLOG = t.getLog;
    s.barrierStart = UnitState{}.barrierStart; // a barrier the track lacks starts where it would
    s.GATE1 = !t.barriers.isEmpty();
    if (s.GATE1) {
        s.BOM1LEFT = t.barriers[0].corner.x();
        s.BOM1TOP = t.barriers[0].corner.y();
        s.barrierStart[0] = t.barriers[0].phase;
    }
    // With fewer than two barriers the earlier track's BOM2 corner stays in the state, so GATE2
    // tells whether it counts.
    s.GATE2 = t.barriers.size() > 1;
    if (s.GATE2) {
        s.BOM2LEFT = t.barriers[1].corner.x();
        s.BOM2TOP = t.barriers[1].corner.y();
        s.barrierStart[1] = t.barriers[1].phase;
    }
}

QPoint centreAtStart(const TrackData &t, QSize truck)
{
    // Integer halves: a 25 by 14 picture with start (100, 50) gives (88, 43).
    return t.start - QPoint(truck.width() / 2, truck.height() / 2);
}

void placeAtStart(UnitState &s, const TrackData &t, QSize truck)
{
    const QPoint centre = centreAtStart(t, truck);
    s.XSTART = centre.x();
    s.YSTART = centre.y();
    s.PX = s.XSTART;
    s.PY = s.YSTART;
}

void clearResults(UnitState &s)
{
    s.FTRI = -1;
    s.FCR = -1;
    s.TRIES = 0;
    s.CRASCHES = 0;
    s.STARS = 0;
}

} // namespace trackstate
