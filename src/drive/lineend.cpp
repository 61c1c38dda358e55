/*
 * Finds a pose by replaying the program's beginning on a temporary stage.
 */
#include "drive/lineend.h"

std::optional<Pose> lineend::poseAfter(const TrackData &track, const QStringList &lines, int line,
                                       const HeadlessStage::Options &options)
{
    HeadlessStage stage(options);
    if (stage.setUpTrack(track, 0))
        return std::nullopt;
    // `line` counts from 0, so 2 runs three lines.
    stage.setProgram(lines.mid(0, line + 1));
    stage.run();
    const UnitState &s = stage.state();
    return Pose{s.PX, s.PY, s.CARDIR, s.LOGLOADED};
}
