/*
 * Maps outcomes to fixed words that end up in printed JSON, so changing one changes that output.
 */
#include "core/engine/runoutcome.h"

QString runOutcomeName(RunOutcome outcome)
{
    switch (outcome) {
    case RunOutcome::Goal:
        return QStringLiteral("goal");
    case RunOutcome::NoLog:
        return QStringLiteral("no-log");
    case RunOutcome::Crash:
        return QStringLiteral("crash");
    case RunOutcome::Stopped:
        return QStringLiteral("stopped");
    case RunOutcome::Ended:
        return QStringLiteral("ended");
    case RunOutcome::TooLong:
        return QStringLiteral("too-long");
    }
    // Reached only by a value outside the enum.
    return {};
}
