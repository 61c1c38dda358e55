/*
 * Turns the session's start and end signals into one stored attempt, holding the pupil's list and
 * the start time in between.
 */
#include "app/attempts/attemptrecorder.h"

#include "app/session/runsession.h"
#include "core/attempts/attemptlog.h"

AttemptRecorder::AttemptRecorder(Parts parts, QObject *parent)
    : QObject(parent), parts_(std::move(parts))
{
    connect(parts_.session, &RunSession::runStarted, this, &AttemptRecorder::started);
    connect(parts_.session, &RunSession::runEnded, this, &AttemptRecorder::ended);
}

void AttemptRecorder::started(const RunRecord &run)
{
    if (run.demonstration)
        return;
    list_ = parts_.list();
    at_ = now_();
}

void AttemptRecorder::ended(const RunRecord &run)
{
    if (run.demonstration)
        return;
    TrackAttempts *track = attemptlog::on(*parts_.work, run.track);
    if (!track)
        return;
    // The exchange leaves list_ empty, so one run's list is not carried over into the next.
    attemptlog::add(*track, attemptlog::of(run, std::exchange(list_, {}), at_));
    emit added(run.track);
}
