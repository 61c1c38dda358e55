/*
 * Answers one question about a finished record and gives the enums of steps, events and crashes
 * their fixed names.
 */
#include "core/engine/runrecord.h"

bool partlyInGoal(const RunRecord &record)
{
    // Only lines that ran out count: a truck that crashed or was stopped with 3 probes on the goal
    // gives false, as do 0 and 7 probes.
    return record.outcome == RunOutcome::Ended && record.goalProbes > 0 && record.goalProbes < 7;
}

QString lineEndName(LineEnd end)
{
    switch (end) {
    case LineEnd::Done:
        return QStringLiteral("done");
    case LineEnd::Crash:
        return QStringLiteral("crash");
    case LineEnd::RefusedLoad:
        return QStringLiteral("refused-load");
    case LineEnd::Unreadable:
        return QStringLiteral("unreadable");
    case LineEnd::Stopped:
        return QStringLiteral("stopped");
    case LineEnd::TooLong:
        return QStringLiteral("too-long");
    }
    // All six ends return above; only a value outside the enum gets the empty string.
    return {};
}

QString eventKindName(RunEvent::Kind kind)
{
    switch (kind) {
    case RunEvent::Kind::Crash:
        return QStringLiteral("crash");
    case RunEvent::Kind::Message:
        return QStringLiteral("message");
    case RunEvent::Kind::Load:
        return QStringLiteral("load");
    case RunEvent::Kind::Goal:
        return QStringLiteral("goal");
    case RunEvent::Kind::BarrierGround:
        return QStringLiteral("barrier-ground");
    }
    return {};
}

QString crashKindName(probes::CrashKind kind)
{
    switch (kind) {
    case probes::CrashKind::Edge:
        return QStringLiteral("edge");
    case probes::CrashKind::Barrier1:
        return QStringLiteral("barrier1");
    case probes::CrashKind::Barrier2:
        return QStringLiteral("barrier2");
    // Takes in every other kind, None too, so ask only about a real crash; a newly added kind
    // would also be called "wall" until it gets its own case.
    default:
        return QStringLiteral("wall");
    }
}
