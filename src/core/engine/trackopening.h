#pragma once

#include "core/engine/runner.h"
#include "core/state/unitstate.h"
#include "core/track/trackfile.h"

#include <functional>
#include <optional>

/// Opening a track's state: the steps that the window's track choice and the headless drive
/// share, in their order. Each caller does its own work around them (the window reads and shows
/// pictures and sets its title; the headless drive keeps the mask).
namespace trackopening {

/// Stops both barriers, takes the track's values, lets `showChosen` do the caller's
/// work for the chosen track, turns the truck to the start heading and loads its picture, puts
/// it at the start and tests it there, clears the track's results and starts the barriers the
/// track has. The text to show when the truck picture cannot be read; the state then holds
/// the chosen track without a truck placed.
std::optional<QString> open(UnitState &s, RunStage &stage, Runner &runner, const TrackData &t,
                            const std::function<void()> &showChosen);

} // namespace trackopening
