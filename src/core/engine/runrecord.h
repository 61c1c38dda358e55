#pragma once

#include "core/engine/probes.h"
#include "core/engine/runoutcome.h"
#include "core/program/instruction.h"
#include "core/state/unitstate.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

/// Where the truck stands: its centre in picture coordinates, its heading, whether it carries a
/// log.
struct Pose
{
    int x = 0;
    int y = 0;
    int heading = 0;
    bool log = false;

    friend bool operator==(const Pose &, const Pose &) = default;
};

/// How a line of a run ended.
enum class LineEnd
{
    Done,
    Crash,
    RefusedLoad, ///< "Lasta" where there is nothing to load: the run stops
    Unreadable,  ///< a line that cannot be carried out: the run stops
    Stopped,     ///< "Stoppa", or a picture that could not be read
    TooLong      ///< the drive's bound of logical time
};

/// One executed line: what it was, where the truck stood before and after it, and when.
struct RunStep
{
    int line = 0; ///< index in the list, from 0
    QString text;
    Command command = Command::None; ///< as the line splits (Command::None for no command)
    std::optional<qint32> value;     ///< its value; nothing for "Lasta" or an unreadable value
    Pose start;
    Pose end;
    qint64 t0 = 0; ///< logical milliseconds from the run's start
    qint64 t1 = 0;
    LineEnd endedBy = LineEnd::Done;

    friend bool operator==(const RunStep &, const RunStep &) = default;
};

/// Something that happened at a moment of the run.
struct RunEvent
{
    enum class Kind
    {
        Crash,
        Message,
        Load,
        Goal,
        BarrierGround ///< the probes touched a barrier's ground from `from` to `to`
    };
    qint64 t = 0;
    Kind kind = Kind::Message;
    // A crash: the probe point, the probe (1 to 7), what was hit, both barriers' phases.
    int x = 0;
    int y = 0;
    int probe = 0;
    probes::CrashKind what = probes::CrashKind::None;
    std::array<int, 2> phases{};
    /// A crash into a barrier: the wait, in whole tenths of a second, that added before the
    /// crash line lets the truck pass that barrier on that line (0 when none is known).
    qint64 wait = 0;
    QString text;        ///< a message
    bool loaded = false; ///< a load: whether the truck now carries a log
    int barrier = 0;     ///< a barrier ground: 1 or 2
    qint64 from = 0;
    qint64 to = 0;

    friend bool operator==(const RunEvent &, const RunEvent &) = default;
};

/// What one run did, line by line: recorded once, read by the window, the drive and the tests.
/// Times are logical milliseconds from the run's start, so they are the same on every computer.
struct RunRecord
{
    int track = 0; ///< 1 to 10, 0 for none
    int speed = 1;
    bool demonstration = false;
    Pose startPose;
    qint64 startTime = 0; ///< the clock's logical time at the start
    /// Where barriers 1 and 2 started their round (barrier::placeInCycle): the track's.
    std::array<int, 2> barrierStart = builtInBarrierStarts;
    QList<RunStep> steps;
    QList<RunEvent> events;
    /// How the run ended; set as it ends.
    RunOutcome outcome = RunOutcome::Ended;
    /// How many of the seven probes stood on the goal where the truck came to rest: 7 in the
    /// goal, some but not all when it stands only partly in it.
    int goalProbes = 0;

    friend bool operator==(const RunRecord &, const RunRecord &) = default;
};

/// The lines ran out with the truck partly on the goal: some of its probes on it, not all.
bool partlyInGoal(const RunRecord &record);

/// "done", "crash", "refused-load", "unreadable", "stopped", "too-long".
QString lineEndName(LineEnd end);
/// "crash", "message", "load", "goal", "barrier-ground".
QString eventKindName(RunEvent::Kind kind);
/// "wall", "edge", "barrier1", "barrier2".
QString crashKindName(probes::CrashKind kind);
