#include "core/track/trackstate.h"

namespace trackstate {

void choose(UnitState &s, const TrackInfo &t)
{
    s.BP = 5;
    s.GATE1UP = true;
    s.LOGLOADED = false;
    s.DRIVETHRU = false;
    s.BNR = t.picture;
    s.FNR = t.mask;
    s.STARTDIR = t.startDir;
    s.GOLD = t.gold;
    s.GETLOG = t.getLog;
    s.GATE1 = t.barrier1.has_value();
    if (t.barrier1) {
        s.BOM1LEFT = t.barrier1->x();
        s.BOM1TOP = t.barrier1->y();
    }
    s.barrierStart = t.barrierStart;
    s.GATE2 = t.barrier2.has_value();
    if (t.barrier2) {
        s.BOM2LEFT = t.barrier2->x();
        s.BOM2TOP = t.barrier2->y();
    }
}

void placeAtStart(UnitState &s, const TrackInfo &t, QSize truck)
{
    s.XSTART = t.bx - truck.width() / 2;
    s.YSTART = t.by - truck.height() / 2;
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
