#pragma once

// src/app/attempts: a pupil's kept attempts, for the pupil ("Visa" → "Mina försök") and for
// the teacher (the class overview): the list of attempts, an attempt's list beside another with
// the changed lines marked, and its run on the track, driven again without a window.

#include "core/engine/runrecord.h"
#include "core/state/unitstate.h"
#include "core/track/trackfile.h"
#include "drive/classtable.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

/// What the views of attempts say of one attempt and how they drive it again.
namespace attemptrun {

/// The attempts kept on track `slot` (1 to 10, or a track file's slot) of `work`; null for none.
const TrackAttempts *on(const Workspace &work, int slot);

/// What became of the attempt, as the class overview tells it apart.
classtable::Verdict verdict(const Attempt &attempt);
/// The class overview's sign for it ("✗" for a crash).
QString sign(const Attempt &attempt);
/// When it was run, the Swedish way: "2026-12-18 12:40:05".
QString timeText(const QDateTime &at);
/// The sentence the window shows under the track for how `run` ended; for the goal, that the
/// truck reached it.
QString sentence(const RunRecord &run);

/// A run of `lines` on `track` (in slot `slot`) at `speed`, as a fresh choice of the track and
/// the run button make it; nothing when the track cannot be set up. The pictures from the folder `pictures`.
std::optional<RunRecord> drive(const TrackData &track, int slot, const QStringList &lines,
                               int speed, const QString &pictures);

} // namespace attemptrun
