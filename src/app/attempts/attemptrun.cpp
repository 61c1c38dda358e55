/*
 * Finds a track's kept attempts, puts an attempt's outcome in the class overview's terms and
 * repeats its run without a window. verdict() hands classtable a track check filled in from the
 * attempt, and sign() builds on that verdict. drive() yields a fresh record, which sentence() can
 * put into words.
 */
#include "app/attempts/attemptrun.h"

#include "core/engine/runoutcome.h"
#include "core/engine/runstory.h"
#include "core/state/workspace.h"
#include "drive/headlessstage.h"

namespace attemptrun {

const TrackAttempts *on(const Workspace &work, int slot)
{
    // The array is indexed by the slot number itself, so slot 1 is attempts[1]; other numbers are
    // looked up among the own tracks.
    if (slot >= 1 && slot <= Workspace::trackCount)
        return &work.attempts[size_t(slot)];
    if (const OwnTrackWork *own = workspace::own(work, TrackSlot::fromNumber(slot)))
        return &own->attempts;
    return nullptr;
}

classtable::Verdict verdict(const Attempt &attempt)
{
    // As a checked track whose list was run: the overview's own rule, never a second one.
    FileCheck::Track t;
    // An empty list still counts as one line.
    t.lines = std::max<int>(1, int(attempt.list.size()));
    t.storedTries = 1;
    for (const RunOutcome o : {RunOutcome::Goal, RunOutcome::NoLog, RunOutcome::Crash,
                               RunOutcome::Stopped, RunOutcome::Ended, RunOutcome::TooLong}) {
        // The outcome is kept as text; a name matching none of these leaves t.outcome at its
        // default.
        if (runOutcomeName(o) == attempt.outcome)
            t.outcome = o;
    }
    return classtable::verdict(t);
}

QString sign(const Attempt &attempt)
{
    return classtable::sign(verdict(attempt));
}

QString timeText(const QDateTime &at)
{
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString sentence(const RunRecord &run)
{
    const QString story = runstory::endText(run);
    return story.isEmpty() ? QStringLiteral("Lastbilen kom i mål.") : story;
}

std::optional<RunRecord> drive(const TrackData &track, int slot, const QStringList &lines,
                               int speed, const QString &pictures)
{
    HeadlessStage::Options options;
    options.dataDir = pictures;
    options.speed = std::clamp(speed, 1, 5);
    HeadlessStage stage(options);
    // A true result from setUpTrack means it failed.
    if (track.mask.isNull() || stage.setUpTrack(track, slot))
        return std::nullopt;
    stage.setProgram(lines);
    stage.run();
    return stage.recorder().last();
}

} // namespace attemptrun
