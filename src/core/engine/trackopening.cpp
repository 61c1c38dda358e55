/*
 * Puts the shared state on a newly chosen track, and gives up with the loader's error text before
 * placing the truck or starting a barrier.
 */
#include "core/engine/trackopening.h"

#include "core/engine/probes.h"
#include "core/track/trackstate.h"

namespace trackopening {

std::optional<QString> open(UnitState &s, RunStage &stage, Runner &runner, const TrackData &t,
                            const std::function<void()> &showChosen)
{
    stage.stopBarrierTimer(1);
    stage.stopBarrierTimer(2);
    trackstate::choose(s, t);
    if (showChosen)
        showChosen();

    s.CARDIR = s.STARTDIR;
    if (auto error = stage.loadTruck(probes::truckFileName(s.CARDIR, s.LOGLOADED)))
        return error;
    // Placement takes the size of the picture just loaded, so it must come after loadTruck.
    trackstate::placeAtStart(s, t, stage.truckSize());
    runner.carpos(s.PX, s.PY);
    trackstate::clearResults(s);
    if (s.GATE1)
        stage.startBarrierTimer(1);
    if (s.GATE2)
        stage.startBarrierTimer(2);
    return std::nullopt;
}

} // namespace trackopening
