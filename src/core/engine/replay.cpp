#include "core/engine/replay.h"

#include "core/engine/motion.h"

#include <algorithm>

namespace replay {

namespace {

// The waits after each placement, at speed 1: a frame of a move, a step of a turn, a frame of
// the crash picture (ten of them).
constexpr qint64 moveFrameMs = 10;
constexpr qint64 turnStepMs = 50;
constexpr qint64 crashFrameMs = 25;

/// The last step that had begun by `ms`, or nullptr.
const RunStep *stepAt(const RunRecord &record, qint64 ms)
{
    const RunStep *found = nullptr;
    for (const RunStep &step : record.steps) {
        if (step.t0 > ms)
            break;
        found = &step;
    }
    return found;
}

/// A move placed frame after frame, one every `frameMs` from t0, until it stood where it ended.
Pose moveAt(const RunStep &step, qint64 ms, qint64 frameMs)
{
    const bool forward = step.command == Command::Forward;
    motion::Move move(step.start.heading, step.value.value_or(0), forward);
    const qint64 framesDone = (ms - step.t0) / frameMs + 1;
    Pose pose = step.start;
    qint64 frames = 0;
    for (qint64 z = 1; z <= move.drive(); ++z) {
        if (pose.x == step.end.x && pose.y == step.end.y)
            break; // stopped or crashed here
        const QPoint d = move.step(z);
        pose.x += d.x();
        pose.y += d.y();
        if (motion::isFrameStep(z, move.drive()) && ++frames == framesDone)
            break;
    }
    return pose;
}

/// The heading after `steps` 15-degree steps; 24 steps go once round.
int turned(int heading, qint64 steps, bool right)
{
    for (qint64 i = 0; i < steps % 24; ++i)
        heading = motion::turnStep(heading, right);
    return heading;
}

/// A turn places the truck after each 15-degree step, one every `stepMs` from t0.
Pose turnAt(const RunRecord &record, const RunStep &step, qint64 ms, qint64 stepMs)
{
    const bool right = step.command == Command::TurnRight;
    qint64 steps = motion::turnSteps(step.value.value_or(0));
    if (step.endedBy == LineEnd::Crash) {
        // Its last step is the one placed as the truck crashed.
        for (const RunEvent &e : record.events) {
            if (e.kind == RunEvent::Kind::Crash && e.t >= step.t0 && e.t <= step.t1)
                steps = std::min(steps, (e.t - step.t0) / stepMs + 1);
        }
    } else if (step.endedBy != LineEnd::Done) {
        // Whatever ended it came during the wait after its last step; the heading it ended
        // with tells whether the wait then running had a step before it.
        steps = std::min(steps, (step.t1 - step.t0) / stepMs + 1);
        if (steps > 0 && turned(step.start.heading, steps, right) != step.end.heading)
            --steps;
    }
    const qint64 done = std::min(steps, (ms - step.t0) / stepMs + 1);
    Pose pose = step.start;
    pose.heading = turned(step.start.heading, done, right);
    return pose;
}

} // namespace

Pose poseAt(const RunRecord &record, qint64 ms)
{
    const RunStep *step = stepAt(record, ms);
    if (!step)
        return record.startPose;
    if (ms >= step->t1 && step->t1 > step->t0)
        return step->end;
    const qint64 speed = std::max(1, record.speed);
    switch (step->command) {
    case Command::Forward:
    case Command::Backward:
        return moveAt(*step, ms, moveFrameMs * speed);
    case Command::TurnLeft:
    case Command::TurnRight:
        if (step->value)
            return turnAt(record, *step, ms, turnStepMs * speed);
        return step->end;
    default:
        return step->end; // a pause, a load and a line without a command change it at once
    }
}

int lineAt(const RunRecord &record, qint64 ms)
{
    const RunStep *step = stepAt(record, ms);
    return step ? step->line : -1;
}

qint64 endOf(const RunRecord &record)
{
    return record.steps.isEmpty() ? 0 : record.steps.last().t1;
}

barrier::Phase barrierAt(const RunRecord &record, int which, qint64 ms)
{
    const probes::CrashKind into =
        which == 1 ? probes::CrashKind::Barrier1 : probes::CrashKind::Barrier2;
    std::optional<qint64> frozen;
    for (const RunEvent &e : record.events) {
        // The crash picture's first frame shows before the barrier's timer stops.
        if (e.kind == RunEvent::Kind::Crash && e.what == into)
            frozen = e.t + crashFrameMs * std::max(1, record.speed);
    }
    const int place = record.barrierStart[static_cast<size_t>(which - 1)];
    return barrier::phaseAt(barrier::atPlaceInCycle(place), ms, frozen);
}

} // namespace replay
