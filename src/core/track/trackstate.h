#pragma once

#include "core/state/unitstate.h"
#include "core/track/catalogue.h"

#include <QSize>

/// What choosing a track does to the shared state, the same in the window and the headless drive.
namespace trackstate {

/// Resets the run state of the track left behind and takes the chosen track's catalogue values:
/// files, start heading, star allowance, log requirement, barriers. BP2 and GATE2UP keep theirs.
void choose(UnitState &s, const TrackInfo &t);

/// Puts the truck's centre at the track's start for a truck picture of `truck` size.
void placeAtStart(UnitState &s, const TrackInfo &t, QSize truck);

/// The open track's tries, crashes and stars back to nothing; the goal not yet reached.
void clearResults(UnitState &s);

} // namespace trackstate
