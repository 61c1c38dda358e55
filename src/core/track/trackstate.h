#pragma once

#include "core/state/unitstate.h"
#include "core/track/trackfile.h"

#include <QPoint>
#include <QSize>

/// What choosing a track does to the shared state, the same in the window and the headless drive.
namespace trackstate {

/// Resets the run state of the track left behind and takes the chosen track's values: start
/// heading, star allowance, log requirement, barriers and where they start their round. BP2 and
/// GATE2UP keep theirs.
void choose(UnitState &s, const TrackData &t);

/// Where the truck's centre stands at the track's start, for a truck picture of `truck` size: half
/// the picture up and to the left of the start point.
QPoint centreAtStart(const TrackData &t, QSize truck);
/// Puts the truck's centre at the track's start for a truck picture of `truck` size.
void placeAtStart(UnitState &s, const TrackData &t, QSize truck);

/// The open track's tries, crashes and stars back to nothing; the goal not yet reached.
void clearResults(UnitState &s);

} // namespace trackstate
