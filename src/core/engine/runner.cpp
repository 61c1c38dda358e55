/*
 * Carries out an instruction list on the shared unit state: run() resets the state, steps through
 * the lines and hands them to move, turn or load, telling the listeners as it goes. Moves and
 * turns pass their placements to carpos, which reads the ground under the seven probes and may
 * call crash. Whatever ends a run early sets ABORT, which the loops check before going on, while
 * stats_ and haltedBy_ keep the reason for the step records and the outcome. Showing and waiting
 * are left to the stage.
 */
#include "core/engine/runner.h"

#include "core/engine/barrierspans.h"
#include "core/engine/truckpose.h"
#include "core/program/instruction.h"
#include "core/track/barrier.h"

namespace {

/// Counters can come from files with any value; they wrap like the 32-bit counters they are.
std::int32_t wrappingIncrement(std::int32_t v)
{
    // The sum is made in 64 bits because signed 32-bit overflow is undefined; the cast back turns
    // 2147483647 + 1 into −2147483648.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(v) + 1);
}

} // namespace

Runner::Runner(UnitState &state, RunStage &stage, Clock &clock)
    : s_(state), stage_(stage), clock_(clock)
{
}

QString Runner::unreadableLine(const QString &line)
{
    return QStringLiteral("Raden \"%1\" kan inte utföras.").arg(line);
}

void Runner::addListener(RunListener *listener)
{
    listeners_.push_back(listener);
}

// Not to be called from inside a listener's callback: notify walks this same vector, and erasing
// would upset its iteration. A listener added twice is removed altogether.
void Runner::removeListener(RunListener *listener)
{
    std::erase(listeners_, listener);
}

qint64 Runner::sinceStart() const
{
    return clock_.now() - runStart_;
}

Pose Runner::pose() const
{
    return Pose{s_.PX, s_.PY, s_.CARDIR, s_.LOGLOADED};
}

RunEvent Runner::event(RunEvent::Kind kind) const
{
    RunEvent e;
    e.t = sinceStart();
    e.kind = kind;
    return e;
}

// Silent outside a run, so listeners get events only between runStarted and runEnded, even though
// carpos, setbil and putAtStart can be called at other times.
void Runner::tell(const RunEvent &event)
{
    if (running_)
        notify([&](RunListener &l) { l.happened(event); });
}

// The event is told before the stage's modal box opens, so it carries the moment the message arose
// and not the moment it was closed.
void Runner::say(const QString &text)
{
    stats_.messages << text;
    RunEvent e = event(RunEvent::Kind::Message);
    e.text = text;
    tell(e);
    stage_.message(text);
}

// The first reason wins: a stop that arrives while the message of a refused load is showing keeps
// Stopped, and the RefusedLoad that follows does not replace it. ABORT is set outside a run too,
// which makes a following carpos place the truck without testing it.
void Runner::halt(LineEnd why)
{
    s_.ABORT = true;
    if (running_) {
        stats_.stopped = true;
        stats_.tooLong = stats_.tooLong || why == LineEnd::TooLong;
        if (!haltedBy_)
            haltedBy_ = why;
    }
}

void Runner::stop(LineEnd why)
{
    if (running_)
        halt(why);
}

// FINISH is asked before stopped, so a truck that stands in the goal when a later line is refused
// still counts as in the goal. NoLog needs both GETLOG set and LOGLOADED false.
RunOutcome Runner::outcome(const UnitState &s, const Stats &stats)
{
    if (stats.crash)
        return RunOutcome::Crash;
    if (stats.tooLong)
        return RunOutcome::TooLong;
    if (s.FINISH)
        return (s.GETLOG && !s.LOGLOADED) ? RunOutcome::NoLog : RunOutcome::Goal;
    if (stats.stopped)
        return RunOutcome::Stopped;
    return RunOutcome::Ended;
}

bool Runner::setbil()
{
    if (auto error = stage_.loadTruck(probes::truckFileName(s_.CARDIR, s_.LOGLOADED))) {
        say(*error);
        halt(LineEnd::Stopped);
        return false;
    }
    return true;
}

void Runner::putAtStart()
{
    // The heading comes first because it selects the picture, and the picture before carpos
    // because its size fixes where the probes lie. If the picture fails, ABORT is set, carpos only
    // places the truck, and run() begins no line.
    s_.CARDIR = s_.STARTDIR;
    setbil();
    s_.PX = s_.XSTART;
    s_.PY = s_.YSTART;
    carpos(s_.PX, s_.PY);
}

void Runner::run()
{
    const Clock::RunScope inRun(clock_);
    running_ = true;
    // Everything kept per run is emptied here; haltedBy_ above all, since halt never overwrites a
    // reason already there.
    stats_ = Stats{};
    haltedBy_.reset();
    lineTouches_ = {};
    moving_.reset();
    goalProbes_ = 0;
    runStart_ = clock_.now();
    stage_.started();

    if (!s_.DRIVETHRU)
        s_.TRIES = wrappingIncrement(s_.TRIES);
    s_.CSHOWN = false;
    // These flags must be cleared before putAtStart: carpos tests nothing while ABORT is set, and
    // setbil picks the picture by LOGLOADED.
    s_.ABORT = false;
    s_.FINISH = false;
    s_.LOGLOADED = false;
    stage_.hideCongratulations();
    RunRecord frame;
    frame.track = stage_.trackNumber();
    frame.speed = stage_.speed();
    frame.demonstration = s_.DRIVETHRU;
    frame.startPose = Pose{s_.XSTART, s_.YSTART, s_.STARTDIR, false};
    frame.startTime = runStart_;
    frame.barrierStart = s_.barrierStart;
    // Goes out before the truck is placed, because that placement can already give a message or a
    // crash, and a recorder empties its lists at runStarted.
    notify([&](RunListener &l) { l.runStarted(frame); });
    putAtStart();
    if (s_.GATE1) {
        const barrier::Phase start = barrier::atPlaceInCycle(s_.barrierStart[0]);
        s_.GATE1UP = start.up;
        s_.BP = start.phase;
        stage_.startBarrierTimer(1);
    }
    if (s_.GATE2) {
        const barrier::Phase start = barrier::atPlaceInCycle(s_.barrierStart[1]);
        s_.GATE2UP = start.up;
        s_.BP2 = start.phase;
        stage_.startBarrierTimer(2);
    }

    // Read once, so lines added during the run are not carried out; the check inside the loop
    // handles a list that has become shorter.
    const int count = stage_.lineCount();
    for (int I = 0; I < count && !s_.ABORT; ++I) {
        if (I >= stage_.lineCount())
            break; // the list was shortened under the run
        stage_.selectLine(I);
        const QString LISTSTR = stage_.line(I);
        const instruction::Split split = instruction::split(LISTSTR);
        RunStep step{I,      LISTSTR,      split.command, split.value,  pose(),
                     pose(), sinceStart(), sinceStart(),  LineEnd::Done};
        // Touches are kept for the line in progress only, since the wait worked out at a crash
        // concerns that line alone.
        lineTouches_ = {};
        notify([&](RunListener &l) { l.lineStarted(step); });
        const bool crashedBefore = stats_.crash.has_value();
        const auto lineEnded = [&] {
            step.end = pose();
            step.t1 = sinceStart();
            // A crash leaves haltedBy_ alone, so it is read from stats_ and goes first: a stop
            // that comes while the crash picture grows does not hide it.
            step.endedBy =
                stats_.crash && !crashedBefore ? LineEnd::Crash : haltedBy_.value_or(LineEnd::Done);
            notify([&](RunListener &l) { l.lineEnded(step); });
        };
        if (instruction::isValued(split.command) && !split.value) {
            say(unreadableLine(LISTSTR));
            halt(LineEnd::Unreadable);
            // The break skips the call after the switch, so the step is closed here; otherwise
            // listeners would hear a line begin and never end.
            lineEnded();
            break;
        }
        const qint32 V = split.value.value_or(0);
        switch (split.command) {
        case Command::Forward:
            move(V, true);
            break;
        case Command::Backward:
            move(V, false);
            break;
        case Command::Pause:
            if (V > 0)
                stage_.DELAY(V);
            break;
        case Command::Load:
            load();
            break;
        case Command::TurnRight:
            turn(V, true);
            break;
        case Command::TurnLeft:
            turn(V, false);
            break;
        case Command::None:
            break;
        }
        lineEnded();
        // The list may have shrunk during the line, so both the first count and the present one
        // must allow a next line.
        if (!s_.ABORT && I + 1 < count && I + 1 < stage_.lineCount())
            stage_.betweenLines(I + 1);
    }

    // The goal event must be told while running_ is still true, and before runEnded, where a
    // recorder completes its record. Once running_ is false, a stop() from the closing stage calls
    // does nothing.
    const RunOutcome ended = outcome(s_, stats_);
    if (ended == RunOutcome::Goal || ended == RunOutcome::NoLog)
        tell(event(RunEvent::Kind::Goal));
    notify([&](RunListener &l) { l.runEnded(ended, sinceStart(), goalProbes_); });
    running_ = false;
    if (s_.FINISH && !s_.DRIVETHRU) {
        stage_.finished();
    } else if (s_.FINISH) {
        s_.DRIVETHRU = false;
        stage_.endDemonstration();
    } else if (s_.DRIVETHRU) {
        stage_.demonstrationEndedElsewhere();
    }
    stage_.refresh();
}

void Runner::move(qint32 value, bool forward)
{
    motion::Move m(s_.CARDIR, value, forward);
    const qint64 DRIVE = m.drive();
    // PX and PY follow every pixel step, but the truck is placed and tested, and time passes, only
    // at frame steps.
    for (qint64 Z = 1; Z <= DRIVE && !s_.ABORT; ++Z) {
        const QPoint d = m.step(Z);
        s_.PX += d.x();
        s_.PY += d.y();
        if (motion::isFrameStep(Z, DRIVE)) {
            // Set around carpos alone, so that a crash found there can look ahead along the move.
            // It points to the local m and must be reset before m goes.
            moving_ = MoveInProgress{&m, Z};
            carpos(s_.PX, s_.PY);
            moving_.reset();
            stage_.DELAY(10);
        }
    }
}

void Runner::turn(qint32 value, bool right)
{
    const int n = motion::turnSteps(value);
    for (int i = 0; i < n && !s_.ABORT; ++i) {
        s_.CARDIR = motion::turnStep(s_.CARDIR, right);
        // The new heading needs its picture before carpos, which reads the picture's size. On
        // failure the turn ends with CARDIR already changed but the truck not placed again.
        if (!setbil())
            break;
        carpos(s_.PX, s_.PY);
        stage_.DELAY(50);
    }
}

void Runner::load()
{
    if (s_.GETLOG) {
        const probes::ProbeSet set = probes::lookup(stage_.probeMemo(), s_.CARDIR);
        // One probe on log ground is enough. The offsets are added to the origin of the last
        // placement, so the truck must have been placed before.
        for (const QPoint &p : set) {
            if (s_.ABORT)
                break;
            if (probes::groundAt(stage_.mask(), truckOrigin_ + p) == probes::Ground::Log) {
                s_.LOGLOADED = true;
                setbil();
            }
        }
    }
    RunEvent loading = event(RunEvent::Kind::Load);
    // Tells what the truck carries, not what this line achieved: a second load away from the logs
    // still reports true, and shows no message.
    loading.loaded = s_.LOGLOADED;
    tell(loading);
    if (!s_.GETLOG) {
        say(noLoadingHere());
        halt(LineEnd::RefusedLoad);
    } else if (!s_.LOGLOADED) {
        // Being too far away only gives a message and the run goes on, unlike loading on a track
        // without a log, which halts it.
        say(notCloseEnough());
    }
    stage_.DELAY(500);
}

void Runner::placeOnly(int XP, int YP)
{
    stage_.placeView(XP, YP);
    truckOrigin_ = truckpose::origin(QPoint(XP, YP), stage_.truckSize());
}

void Runner::carpos(int XP, int YP)
{
    // Cleared before the early return, so a placement made after a stop never keeps an earlier
    // goal.
    s_.FINISH = false;
    placeOnly(XP, YP);
    if (s_.ABORT)
        return;
    if (running_)
        ++stats_.frames;

    const probes::ProbeSet set = probes::lookup(stage_.probeMemo(), s_.CARDIR);
    int goals = 0;
    // A crash sets ABORT and ends the loop, so the lowest-numbered probe that hits is the one
    // reported, and later probes are not read.
    for (int k = 0; k < 7 && !s_.ABORT; ++k) {
        const QPoint point = truckOrigin_ + set[static_cast<size_t>(k)];
        const probes::Ground g = probes::groundAt(stage_.mask(), point);
        if (running_) {
            stats_.touched.insert(g);
            if (g == probes::Ground::Barrier1 || g == probes::Ground::Barrier2) {
                const int which = g == probes::Ground::Barrier1 ? 1 : 2;
                QList<qint64> &touches = lineTouches_[size_t(which - 1)];
                // Several probes can stand on the same ground in one placement; its time is stored
                // once.
                if (touches.isEmpty() || touches.last() != sinceStart())
                    touches.append(sinceStart());
                notify([&](RunListener &l) { l.onBarrierGround(which, sinceStart()); });
            }
        }
        const probes::Verdict v = probes::decide(g, s_.DRIVETHRU, s_.BP, s_.BP2, s_.CSHOWN);
        if (v.crash != probes::CrashKind::None) {
            crash(k + 1, set[static_cast<size_t>(k)], point, v.crash);
        } else if (v.demonstrationNotice) {
            // Set before the box opens, so the remaining probes of this placement are already
            // judged with the notice marked as shown.
            s_.CSHOWN = true;
            say(probes::demonstrationNotice());
        } else if (v.goal) {
            ++goals;
        }
    }
    // All seven must be on the goal; with six, FINISH stays false and goalProbes_ is 6, which
    // partlyInGoal looks for.
    s_.FINISH = goals == 7 && !s_.ABORT;
    if (running_)
        goalProbes_ = goals;
}

QList<qint64> Runner::crossingOf(int which) const
{
    QList<qint64> touches = lineTouches_[size_t(which - 1)];
    // Without a move in progress, as in a turn, there is nothing to look ahead along. Otherwise
    // the loop below works on copies, so the truck and the clock stay where they are.
    if (!moving_)
        return touches;
    // The rest of the move as it would have gone on: the same steps, a frame every 10 ms.
    motion::Move rest = *moving_->move;
    const probes::Ground ground = which == 1 ? probes::Ground::Barrier1 : probes::Ground::Barrier2;
    const probes::ProbeSet set = probes::lookup(stage_.probeMemo(), s_.CARDIR);
    const QSize size = stage_.truckSize();
    // The frame delay grows with the speed setting: 3 gives 30 ms a frame, and 0 or less counts as
    // 1.
    const qint64 frameMs = qint64(10) * std::max(1, stage_.speed());
    QPoint centre(s_.PX, s_.PY);
    qint64 t = sinceStart();
    // Two barrier cycles bound the search, however long the move is.
    const qint64 horizon = t + 2 * barrier::cycleMs;
    for (qint64 z = moving_->step + 1; z <= rest.drive() && t <= horizon; ++z) {
        centre += rest.step(z);
        if (!motion::isFrameStep(z, rest.drive()))
            continue;
        t += frameMs;
        // Asked before the barrier's ground, so a placement that also meets a wall adds no touch.
        if (truckpose::onWall(stage_.mask(), centre, size, set))
            return touches;
        bool onGround = false;
        for (const QPoint &p : truckpose::placed(centre, size, set))
            onGround = onGround || probes::groundAt(stage_.mask(), p) == ground;
        if (!onGround)
            break;
        touches.append(t);
    }
    return touches;
}

void Runner::crash(int probe, QPoint offset, QPoint point, probes::CrashKind kind)
{
    s_.ABORT = true;
    s_.CRASCHES = wrappingIncrement(s_.CRASCHES);
    if (running_) {
        stats_.crash = CrashInfo{point.x(), point.y(), probe, kind};
        RunEvent e = event(RunEvent::Kind::Crash);
        e.x = point.x();
        e.y = point.y();
        e.probe = probe;
        e.what = kind;
        // The phases from the barriers' rhythm since the start, as every aid reads them.
        const qint64 t = e.t;
        // A barrier the track lacks has no rhythm to reckon from, so its current counter is passed
        // on unchanged.
        const auto phase = [&](int which, bool present, int now) {
            const int place = s_.barrierStart[static_cast<size_t>(which - 1)];
            return present ? barrier::phaseAt(barrier::atPlaceInCycle(place), t).phase : now;
        };
        e.phases = {phase(1, s_.GATE1, s_.BP), phase(2, s_.GATE2, s_.BP2)};
        if (kind == probes::CrashKind::Barrier1 || kind == probes::CrashKind::Barrier2) {
            const int which = kind == probes::CrashKind::Barrier1 ? 1 : 2;
            e.wait = barrierspans::waitToPass(which, crossingOf(which),
                                              s_.barrierStart[static_cast<size_t>(which - 1)])
                         .value_or(0);
        }
        tell(e);
    }

    int size = 0;
    stage_.showCrash(size, offset);
    // Ten steps of 5 grow the picture to 50 × 50 over 10 × 25 = 250 ms at speed 1. Only the timer
    // of the barrier that was hit is stopped.
    for (int i = 0; i < 10; ++i) {
        size += 5;
        stage_.showCrash(size, offset);
        stage_.DELAY(25);
        if (kind == probes::CrashKind::Barrier1)
            stage_.stopBarrierTimer(1);
        else if (kind == probes::CrashKind::Barrier2)
            stage_.stopBarrierTimer(2);
    }
    stage_.hideCrash();
}
