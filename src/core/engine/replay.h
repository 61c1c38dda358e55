#pragma once

#include "core/engine/runrecord.h"
#include "core/track/barrier.h"

/// Where a recorded run stood at any moment, worked out from its record and the exact motion
/// rules: the truck's pose, the line being run, the barriers' phases. A moment is in logical
/// milliseconds from the run's start; what happened at exactly that moment has happened.
namespace replay {

/// The truck's pose at `ms`: as the run last placed it at or before that moment, so it is what
/// a drive bounded at `ms` ends with.
Pose poseAt(const RunRecord &record, qint64 ms);

/// The index in the list of the line running at `ms`; -1 before the first line or without any.
int lineAt(const RunRecord &record, qint64 ms);

/// The moment the last line ended (0 for a run without lines).
qint64 endOf(const RunRecord &record);

/// Barrier 1 or 2 at `ms`: its rhythm from the run's start, held where a crash into it stopped
/// its timer.
barrier::Phase barrierAt(const RunRecord &record, int which, qint64 ms);

} // namespace replay
