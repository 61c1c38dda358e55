#pragma once

#include "core/engine/runrecord.h"
#include "core/track/trackfile.h"
#include "drive/headlessstage.h"

#include <QImage>
#include <QStringList>
#include <optional>

namespace lineend {

/// Where line `line` of `lines` leaves the truck on `track`:
/// the lines up to it driven by the headless stage, as a run drives them from the track's start.
/// Where the run ends before that line (a crash, the goal), there. Nothing when the track cannot
/// be opened. The drive has a stage, a state and a clock of its own: it changes nothing else.
std::optional<Pose> poseAfter(const TrackData &track, const QStringList &lines, int line,
                              const HeadlessStage::Options &options);

} // namespace lineend
