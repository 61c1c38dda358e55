// The record of a run, line by line, on small fixture tracks.
#include "../support/runoutcomeprint.h"
#include "fixturetrack.h"

#include "core/engine/runner.h"
#include "core/track/barrier.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Kind = RunEvent::Kind;

/// The track of the barrier tests: a blue band at y 700…720 and a magenta one at y 400…420.
void barriers(Fixture &f)
{
    // The signature fits the paint field of the table below, so a case can name this function
    // directly.
    f.fill(QRect(20, 700, 360, 20), blue);
    f.fill(QRect(20, 400, 360, 20), magenta);
    f.barrier1(QPoint(100, 700));
    f.barrier2(QPoint(100, 400));
}

QList<Kind> kindsOf(const RunRecord &r)
{
    QList<Kind> out;
    for (const RunEvent &e : r.events)
        out << e.kind;
    return out;
}

// One entry for each line that was begun. Lines after a crash or a stop have none, so comparing
// the whole list also checks that they did not run.
QList<LineEnd> endsOf(const RunRecord &r)
{
    QList<LineEnd> out;
    for (const RunStep &s : r.steps)
        out << s.endedBy;
    return out;
}

} // namespace

TEST(RunRecord, EachLineAndEventOfSmallPrograms)
{
    struct Case
    {
        const char *what;
        std::function<void(Fixture &)> paint;
        QStringList program;
        QList<LineEnd> ends;
        QList<Kind> events;
        RunOutcome outcome;
        // One hour of logical time, more than these programs need; only the last case sets a bound
        // that cuts its program off.
        qint64 maxMs = 3600000;
    };
    const auto plain = [](Fixture &) {};
    const Case cases[] = {
        {"a move into a wall",
         [](Fixture &f) { f.fill(QRect(20, 500, 360, 10), wall); },
         {u"Kör framåt(600)"_s, u"Sväng höger(90)"_s},
         {LineEnd::Crash},
         {Kind::Crash},
         RunOutcome::Crash},
        {"a turn into a wall",
         [](Fixture &f) {
             // The walls leave x 150…249 free, 100 pixels. The upright truck is 84 wide and fits
             // at 158…242, but its length of 128 does not, so turning on the spot must hit.
             f.fill(QRect(20, 20, 130, 960), wall);
             f.fill(QRect(250, 20, 130, 960), wall);
         },
         {u"Sväng höger(90)"_s},
         {LineEnd::Crash},
         {Kind::Crash},
         RunOutcome::Crash},
        {"a pause on a barrier's ground while it closes",
         barriers,
         {u"Pausa(1300)"_s, u"Kör framåt(210)"_s, u"Pausa(6000)"_s, u"Kör framåt(100)"_s},
         {LineEnd::Done, LineEnd::Done, LineEnd::Done, LineEnd::Crash},
         {Kind::BarrierGround, Kind::Crash},
         RunOutcome::Crash},
        {"loads far from the log and at it",
         [](Fixture &f) {
             // Red covers y 420…599. The first load at y 900 is too far away and gives a message;
             // after 400 forward the centre is at 500 and the second load gives none.
             f.fill(QRect(20, 420, 360, 180), logPlace);
             // Without this the first Lasta would be refused and end the run, as in the next case.
             f.track.getLog = true;
         },
         {u"Lasta"_s, u"Kör framåt(400)"_s, u"Lasta"_s},
         {LineEnd::Done, LineEnd::Done, LineEnd::Done},
         {Kind::Load, Kind::Message, Kind::Load},
         RunOutcome::Ended},
        {"a load where there is no log",
         plain,
         {u"Lasta"_s, u"Kör framåt(10)"_s},
         {LineEnd::RefusedLoad},
         {Kind::Load, Kind::Message},
         RunOutcome::Stopped},
        {"an unreadable line",
         plain,
         {u"Kör framåt(10)"_s, u"Kör framåt(x)"_s},
         {LineEnd::Done, LineEnd::Unreadable},
         {Kind::Message},
         RunOutcome::Stopped},
        {"lines that run out",
         plain,
         {u"Kör framåt(10)"_s, u"Backa(10)"_s},
         {LineEnd::Done, LineEnd::Done},
         {},
         RunOutcome::Ended},
        {"the goal",
         [](Fixture &f) { f.fill(QRect(20, 20, 360, 300), goal); },
         {u"Kör framåt(700)"_s},
         {LineEnd::Done},
         {Kind::Goal},
         RunOutcome::Goal},
        {"the goal without the log the track needs",
         [](Fixture &f) {
             f.fill(QRect(20, 20, 360, 300), goal);
             // The log is wanted but never loaded: the Goal event is still recorded, and only the
             // outcome turns into NoLog.
             f.track.getLog = true;
         },
         {u"Kör framåt(700)"_s},
         {LineEnd::Done},
         {Kind::Goal},
         RunOutcome::NoLog},
        {"the bound of logical time",
         plain,
         {u"Pausa(5000)"_s, u"Kör framåt(10)"_s},
         {LineEnd::TooLong},
         {},
         RunOutcome::TooLong,
         1000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        c.paint(f);
        HeadlessStage::Options o;
        o.maxMs = c.maxMs;
        FixtureStage stage(o);
        open(stage, f, c.program);
        stage.run();
        // A missing record ends the whole test, not just this case, since the next line reads
        // through it.
        ASSERT_TRUE(stage.recorder().last());
        const RunRecord &r = *stage.recorder().last();

        EXPECT_EQ(endsOf(r), c.ends);
        EXPECT_EQ(kindsOf(r), c.events);
        EXPECT_EQ(r.outcome, c.outcome);
        // The outcome is reached in two ways, from the record and from the runner's state and
        // counts; both must agree.
        EXPECT_EQ(r.outcome, Runner::outcome(stage.state(), stage.runner().stats()));
        EXPECT_EQ(r.startPose, (Pose{200, 900, 90, false}));

        // The steps follow each other without a gap in place or time, and the last one ends
        // where the truck stands.
        Pose at = r.startPose;
        // Times in the record count from the start of the run, so the first step begins at 0 and
        // startTime is taken off the clock at the end.
        qint64 t = 0;
        for (const RunStep &step : r.steps) {
            // value() gives an empty string for a line outside the program, so a wrong line number
            // fails this check instead of reading out of range.
            EXPECT_EQ(step.text, c.program.value(step.line));
            EXPECT_EQ(step.command, instruction::split(step.text).command);
            EXPECT_EQ(step.start, at) << step.line;
            EXPECT_EQ(step.t0, t) << step.line;
            EXPECT_LE(step.t0, step.t1) << step.line;
            at = step.end;
            t = step.t1;
        }
        const UnitState &s = stage.state();
        EXPECT_EQ(at, (Pose{s.PX, s.PY, s.CARDIR, s.LOGLOADED}));
        EXPECT_EQ(t, stage.clock().now() - r.startTime);
        qint64 previous = 0;
        for (const RunEvent &e : r.events) {
            // Equal times are allowed, as several events may fall in the same moment.
            EXPECT_GE(e.t, previous) << "in the order of their times";
            EXPECT_LE(e.t, t);
            previous = e.t;
        }
    }
}

TEST(RunRecord, ACrashSaysWhatWasHitAndTheBarriersPhases)
{
    Fixture f;
    barriers(f);
    FixtureStage stage;
    // Barrier 1 opens at 1250 ms, and 210 forward then leaves the truck at y 626…754, across the
    // blue band. The barrier closes during the long pause, but the pause itself ends normally; the
    // crash comes only when the truck moves again.
    open(stage, f,
         {u"Pausa(1300)"_s, u"Kör framåt(210)"_s, u"Pausa(6000)"_s, u"Kör framåt(100)"_s});
    stage.run();
    const RunRecord &r = *stage.recorder().last();
    ASSERT_EQ(kindsOf(r), (QList<Kind>{Kind::BarrierGround, Kind::Crash}));
    const RunEvent &crash = r.events[1];
    const CrashInfo &info = *stage.runner().stats().crash;
    EXPECT_EQ(crash.what, probes::CrashKind::Barrier1);
    EXPECT_EQ(r.steps[3].command, Command::Forward);
    EXPECT_EQ(r.steps[3].value, 100);
    EXPECT_EQ(QPoint(crash.x, crash.y), QPoint(info.x, info.y));
    EXPECT_EQ(crash.probe, info.probe);
    // The phases count from 0 and the barriers from 1, so phases[0] belongs to barrier 1.
    EXPECT_TRUE(barrier::isClosed(crash.phases[0])) << crash.phases[0];
    EXPECT_GE(crash.t, r.steps[3].t0);
    EXPECT_LE(crash.t, r.steps[3].t1);
    // The probes stood on barrier 1's ground from the second line on, until the crash.
    const RunEvent &ground = r.events[0];
    EXPECT_EQ(ground.barrier, 1);
    EXPECT_GE(ground.from, r.steps[1].t0);
    EXPECT_LE(ground.from, r.steps[1].t1);
    EXPECT_EQ(ground.to, crash.t);
}

TEST(RunRecord, AStopByTheUserEndsTheLineInProgress)
{
    Fixture f;
    FixtureStage stage;
    open(stage, f, {u"Kör framåt(10)"_s, u"Pausa(5000)"_s, u"Kör framåt(10)"_s});
    // Declared before addTimer() because the callback needs the id that call returns; it is set
    // long before the timer fires.
    Clock::TimerId stop = -1;
    stop = stage.clock().addTimer(1000, [&] {
        stage.clock().stop(stop);
        stage.runner().stop();
        // Ends the pause at once, so its step closes at 1000 ms, the moment of the timer, and not
        // after its full 5000.
        stage.clock().endWait();
    });
    stage.clock().start(stop);
    stage.run();
    const RunRecord &r = *stage.recorder().last();
    EXPECT_EQ(endsOf(r), (QList<LineEnd>{LineEnd::Done, LineEnd::Stopped}));
    EXPECT_EQ(r.steps[1].t1, 1000);
    EXPECT_EQ(r.outcome, RunOutcome::Stopped);
}

TEST(RunRecord, ASecondRunHoldsOnlyItsOwnBarrierGround)
{
    Fixture f;
    barriers(f);
    FixtureStage stage;
    // The first run stands on barrier 1's ground (at about 1.3 s) and is stopped there by the
    // bound of the lines; the second one never reaches it.
    open(stage, f, {u"Pausa(1300)"_s, u"Kör framåt(210)"_s});
    stage.run();
    // Checked first, because the second half proves nothing unless this run has really left
    // barrier ground behind.
    ASSERT_EQ(kindsOf(*stage.recorder().last()), QList<Kind>{Kind::BarrierGround});
    // The same stage is used again on purpose, as a new one could hold nothing from before. From
    // the start, 10 forward brings the front only to y 826, well short of the band's lower edge at
    // 719.
    open(stage, f, {u"Kör framåt(10)"_s});
    stage.run();
    const RunRecord &second = *stage.recorder().last();
    EXPECT_EQ(kindsOf(second), QList<Kind>{});
    EXPECT_EQ(second.steps.size(), 1);
}
