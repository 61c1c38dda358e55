#pragma once

#include <QString>

/// How a run ended, in the order the runner decides it: a crash first, then the bound of
/// logical time, then the goal (with or without the log the track needs), a stop, and lines
/// that ran out.
enum class RunOutcome
{
    Goal,    ///< in the goal with all it needed
    NoLog,   ///< in the goal without the log the track needs
    Crash,   ///< a wall, the edge or a barrier
    Stopped, ///< a refused load, a line or picture that cannot be run, or the pupil's stop
    Ended,   ///< the lines ran out before the goal
    TooLong  ///< stopped at the drive's bound of logical time
};

/// The name kurvlek-drive prints, in its JSON and in the class check's JSON: "goal", "no-log",
/// "crash", "stopped", "ended", "too-long".
QString runOutcomeName(RunOutcome outcome);
