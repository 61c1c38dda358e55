#pragma once

// src/core/attempts: the pupil's attempts on a track: how a run becomes one, how they are kept
// (the last TrackAttempts::kept, older ones counted) and what a teacher counts of them.

#include "core/engine/runrecord.h"
#include "core/state/unitstate.h"

#include <QDateTime>
#include <QStringList>

namespace attemptlog {

/// The attempt a finished run of `list` is, begun at `at` (local time, kept to the second):
/// its speed, its outcome by runOutcomeName, the line it ended on (from 1; 0 when no line
/// ran) and, for a crash, what it hit by crashKindName.
Attempt of(const RunRecord &run, const QStringList &list, const QDateTime &at);

/// Adds `attempt` as the newest; past TrackAttempts::kept the oldest go and are counted in
/// `dropped`.
void add(TrackAttempts &track, Attempt attempt);

/// The attempts of the track in slot `slot` (1 to 10, then the tracks of track files, as
/// workspace.h numbers them); nullptr for no track.
TrackAttempts *on(Workspace &work, int slot);

} // namespace attemptlog
