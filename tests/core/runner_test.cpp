// Runs on small fixture tracks: a mask painted here, truck pictures of the real sizes.
#include "../support/runoutcomeprint.h"
#include "fixturetrack.h"

#include "core/engine/runstory.h"

#include <gtest/gtest.h>

namespace {

TEST(Runner, DrivesAStraightCorridorExactly)
{
    Fixture f;
    FixtureStage stage;
    open(stage, f,
         {QStringLiteral("Kör framåt(300)"), QStringLiteral("Sväng höger(90)"),
          QStringLiteral("Backa(100)")});
    stage.run();
    const UnitState &s = stage.state();
    EXPECT_EQ(s.XSTART, 200);
    EXPECT_EQ(s.YSTART, 900);
    // Heading 90, 300 forward: (−1, −300); then heading 0 and 100 back: (−100, −1).
    EXPECT_EQ(QPoint(s.PX, s.PY), QPoint(200 - 1 - 100, 900 - 300 - 1));
    EXPECT_EQ(s.CARDIR, 0);
    EXPECT_EQ(s.TRIES, 1);
    EXPECT_EQ(s.CRASCHES, 0);
    EXPECT_FALSE(s.ABORT);
    EXPECT_EQ(stage.selected, (QList<int>{0, 1, 2}));
    // 88 frames, 6 turn steps, 60 frames, and the start: each a placement and most a wait.
    EXPECT_EQ(stage.runner().stats().frames, 1 + 88 + 6 + 60);
    // A frame of a move takes 10 ms and a turn step 50 ms: 880 + 300 + 600 = 1780 ms. Frames are
    // not proportional to the value, as 300 takes 88 and 100 still takes 60, so a changed speed
    // curve shows up here.
    EXPECT_EQ(stage.clock().now(), 88 * 10 + 6 * 50 + 60 * 10);
    EXPECT_EQ(stage.refreshes, 1);
    EXPECT_EQ(stage.finishes, 0);
}

TEST(Runner, AWallStopsTheRunWithOneCrashAndTheAnimation)
{
    Fixture f;
    // The band covers y 500…509. The truck drives upwards, towards smaller y, so it meets 509
    // first.
    f.fill(QRect(20, 500, 360, 10), wall);
    FixtureStage stage;
    open(stage, f, {QStringLiteral("Kör framåt(600)"), QStringLiteral("Sväng höger(90)")});
    stage.run();
    const UnitState &s = stage.state();
    EXPECT_TRUE(s.ABORT);
    EXPECT_EQ(s.CRASCHES, 1);
    EXPECT_EQ(s.TRIES, 1);
    EXPECT_EQ(s.CARDIR, 90) << "the turn after the crash must not run";
    EXPECT_EQ(stage.selected, (QList<int>{0}));
    const auto crash = stage.runner().stats().crash;
    ASSERT_TRUE(crash);
    EXPECT_EQ(crash->kind, probes::CrashKind::Wall);
    EXPECT_EQ(crash->y, 509) << "the front probe meets the band's lower edge";
    EXPECT_EQ(stage.crashSizes, (QList<int>{0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50}));
    EXPECT_TRUE(stage.crashHidden);
    EXPECT_TRUE(stage.stops.isEmpty()) << "a wall crash leaves the barriers moving";
    EXPECT_TRUE(stage.shown.isEmpty());
}

TEST(Runner, ACrashAtOneProbeCountsOnceAndReadsNoFurther)
{
    Fixture f;
    // Under probes 3 and 5 of heading 90 (front-left and front-right corners) after one step.
    const probes::ProbeSet p = probes::lookup(probes::memoLines(), 90);
    // The top left corner of the upright truck, 84 wide and 128 high, after the first step has
    // moved its centre from (200, 900) to (199, 899). Probe offsets count from this corner, and p
    // counts from 0, so p[2] is probe 3.
    const QPoint origin(200 - 1 - 42, 900 - 1 - 64);
    f.mask.setPixel(origin + p[2], wall);
    f.mask.setPixel(origin + p[4], wall);
    FixtureStage stage;
    open(stage, f, {QStringLiteral("Kör framåt(50)")});
    stage.run();
    ASSERT_TRUE(stage.runner().stats().crash);
    // Both corners touch wall in the same frame; the lower probe number is reported and the crash
    // counts once.
    EXPECT_EQ(stage.runner().stats().crash->probe, 3);
    EXPECT_EQ(stage.crashProbe, p[2]);
    EXPECT_EQ(stage.state().CRASCHES, 1);
    EXPECT_EQ(QPoint(stage.state().PX, stage.state().PY), QPoint(199, 899));
}

TEST(Runner, TheGoalCountsOnlyWhereTheListEnds)
{
    Fixture f;
    f.fill(QRect(20, 20, 360, 300), goal);
    {
        FixtureStage stage;
        // The move ends at about y 200, where the truck reaches from 136 to 264, wholly inside the
        // goal at 20…319. The pause leaves it there, while Backa(500) in the second program takes
        // it out again before the list ends.
        open(stage, f, {QStringLiteral("Kör framåt(700)"), QStringLiteral("Pausa(100)")});
        stage.run();
        EXPECT_TRUE(stage.state().FINISH);
        EXPECT_EQ(stage.finishes, 1);
    }
    {
        FixtureStage stage;
        open(stage, f, {QStringLiteral("Kör framåt(700)"), QStringLiteral("Backa(500)")});
        stage.run();
        EXPECT_FALSE(stage.state().FINISH);
        EXPECT_EQ(stage.finishes, 0);
    }
}

TEST(Runner, TheGoalNeedsAllSevenProbesAndSixTellThatTheTruckIsOnlyPartlyIn)
{
    // Goal pixels under the truck at its start, exactly under the probes chosen.
    const probes::ProbeSet p = probes::lookup(probes::memoLines(), 90);
    // No step is taken here, so the corner lies at the start itself, without the one pixel taken
    // off in the test of a crash at one probe.
    const QPoint origin(200 - 42, 900 - 64);
    const auto runOn = [&](const QList<int> &onGoal) {
        Fixture f;
        for (const int k : onGoal)
            f.mask.setPixel(origin + p[size_t(k)], goal);
        FixtureStage stage;
        open(stage, f, {QStringLiteral("Pausa(10)")});
        stage.run();
        // The record is returned as a copy, since the stage that holds it ends with this call.
        // value() throws if the run left no record.
        return stage.recorder().last().value();
    };
    const RunRecord all = runOn({0, 1, 2, 3, 4, 5, 6});
    EXPECT_EQ(all.outcome, RunOutcome::Goal);
    EXPECT_EQ(all.goalProbes, 7);
    EXPECT_FALSE(partlyInGoal(all));
    EXPECT_EQ(runstory::endText(all), QString());
    // Each probe is left out once, so none of the seven can be skipped by the goal test without a
    // failure here.
    for (int missing = 0; missing < 7; ++missing) {
        QList<int> six{0, 1, 2, 3, 4, 5, 6};
        six.removeAll(missing);
        const RunRecord r = runOn(six);
        EXPECT_EQ(r.outcome, RunOutcome::Ended) << "probe " << missing + 1 << " off the goal";
        EXPECT_EQ(r.goalProbes, 6);
        EXPECT_TRUE(partlyInGoal(r));
        EXPECT_EQ(runstory::endText(r),
                  QStringLiteral("Lastbilen står bara delvis i målet; hela bilen måste in."));
    }
    const RunRecord one = runOn({3});
    EXPECT_EQ(one.goalProbes, 1);
    EXPECT_EQ(runstory::endText(one), runstory::partlyInGoalText());
    const RunRecord none = runOn({});
    EXPECT_EQ(none.goalProbes, 0);
    EXPECT_EQ(runstory::endText(none), QStringLiteral("Instruktionerna tog slut innan målet."));
}

TEST(Runner, LoadingTakesTheLogFromTheRedPlaceOnly)
{
    Fixture f;
    f.track.getLog = true;
    // Red covers y 560…619. The truck starts at 900, far below it; 300 forward brings its centre
    // to 600, inside the band.
    f.fill(QRect(20, 560, 360, 60), logPlace);
    FixtureStage stage;
    open(stage, f,
         {QStringLiteral("Lasta"), QStringLiteral("Kör framåt(300)"), QStringLiteral("Lasta"),
          QStringLiteral("Kör framåt(100)"), QStringLiteral("Lasta")});
    stage.run();
    const UnitState &s = stage.state();
    EXPECT_TRUE(s.LOGLOADED);
    EXPECT_FALSE(s.ABORT);
    // The first load is too far away; the second finds red; the third says nothing.
    EXPECT_EQ(stage.shown, QStringList{Runner::notCloseEnough()});
    EXPECT_TRUE(stage.loadedTrucks.contains(QStringLiteral("Truckb 90.png")));
    EXPECT_EQ(stage.clock().now() % 10, 0);
}

TEST(Runner, LoadingWhereNoLogIsWantedStopsTheRunWithoutACrash)
{
    Fixture f;
    f.fill(QRect(20, 20, 360, 960), goal);
    FixtureStage stage;
    open(stage, f,
         {QStringLiteral("Kör framåt(10)"), QStringLiteral("Lasta"),
          QStringLiteral("Kör framåt(10)")});
    stage.run();
    const UnitState &s = stage.state();
    EXPECT_EQ(stage.shown, QStringList{Runner::noLoadingHere()});
    EXPECT_TRUE(s.ABORT);
    EXPECT_EQ(s.CRASCHES, 0);
    EXPECT_EQ(stage.selected, (QList<int>{0, 1}));
    EXPECT_TRUE(stage.runner().stats().stopped);
    // It stood wholly in the goal before the refused load: that still counts.
    EXPECT_TRUE(s.FINISH);
    EXPECT_EQ(stage.finishes, 1);
    // Goal takes precedence: the outcome is Goal although ABORT and stopped are both set.
    EXPECT_EQ(Runner::outcome(s, stage.runner().stats()), RunOutcome::Goal);
}

TEST(Runner, AnUnreadableLineStopsTheRunBeforeIt)
{
    Fixture f;
    FixtureStage stage;
    // Hoppa(zz) is passed over without a message, while Pausa(zz) stops the run. The last move
    // never runs, which is why PY below shows only the first 10 pixels.
    open(stage, f,
         {QStringLiteral("Kör framåt(10)"), QStringLiteral("Hoppa(zz)"),
          QStringLiteral("Pausa(zz)"), QStringLiteral("Kör framåt(10)")});
    stage.run();
    EXPECT_EQ(stage.shown, QStringList{QStringLiteral("Raden \"Pausa(zz)\" kan inte utföras.")});
    EXPECT_EQ(stage.state().PY, 900 - 10);
    EXPECT_EQ(stage.state().CRASCHES, 0);
    EXPECT_EQ(Runner::outcome(stage.state(), stage.runner().stats()), RunOutcome::Stopped);
}

TEST(Runner, PausesWaitTheirValueTimesTheSpeedAndNonPositiveOnesNotAtAll)
{
    Fixture f;
    HeadlessStage::Options o;
    o.speed = 5;
    FixtureStage stage(o);
    open(stage, f,
         {QStringLiteral("Pausa(3000)"), QStringLiteral("Pausa(0)"), QStringLiteral("Pausa(-40)")});
    stage.run();
    // 3000 · 5 = 15000 ms. The pauses of 0 and −40 add nothing; a negative one must not shorten
    // the total either.
    EXPECT_EQ(stage.clock().now(), 15000);
}

TEST(Runner, AnEmptyListCountsATryAndTestsTheStart)
{
    Fixture f;
    FixtureStage stage;
    open(stage, f, {});
    stage.run();
    EXPECT_EQ(stage.state().TRIES, 1);
    // This one frame is the truck's placement at the start, the leading 1 in the frame sum of the
    // straight corridor. It takes no time, so the clock stays at 0.
    EXPECT_EQ(stage.runner().stats().frames, 1);
    EXPECT_EQ(stage.clock().now(), 0);
}

/// A track whose road crosses a blue band at y 700…720 and a magenta band at y 400…420.
struct BarrierFixture : Fixture
{
    BarrierFixture()
    {
        fill(QRect(20, 700, 360, 20), blue);
        fill(QRect(20, 400, 360, 20), magenta);
        barrier1(QPoint(100, 700));
        barrier2(QPoint(100, 400));
    }
};

TEST(Runner, AClosedBarrierCrashesAndFreezesOnlyItself)
{
    BarrierFixture f;
    FixtureStage stage;
    open(stage, f, {QStringLiteral("Kör framåt(300)")});
    stage.run(); // barrier 1 starts closed and opens at tick 5 (1250 ms): far too late
    const UnitState &s = stage.state();
    ASSERT_TRUE(stage.runner().stats().crash);
    EXPECT_EQ(stage.runner().stats().crash->kind, probes::CrashKind::Barrier1);
    EXPECT_EQ(s.CRASCHES, 1);
    // With round brackets this is ten entries of the value 1, not the two entries 10 and 1: every
    // stop goes to barrier 1.
    EXPECT_EQ(stage.stops, QList<int>(10, 1));
    // Kept as a plain int before the clock moves on, so that the later phase is compared with a
    // value that cannot follow it. The 2000 ms below are eight ticks of 250 ms.
    const int frozen = s.BP;
    stage.clock().advance(2000);
    EXPECT_EQ(stage.state().BP, frozen);
    EXPECT_NE(stage.state().BP2, 15) << "barrier 2 keeps moving";
}

TEST(Runner, WaitingForTheBarrierLetsTheTruckThrough)
{
    BarrierFixture f;
    FixtureStage stage;
    // Pause until barrier 1 is open (tick 5 at 1250 ms), pass it, then wait for barrier 2 to
    // open again (tick 42 at 10500 ms) before the magenta band.
    open(stage, f,
         {QStringLiteral("Pausa(1300)"), QStringLiteral("Kör framåt(300)"),
          QStringLiteral("Pausa(9000)"), QStringLiteral("Kör framåt(300)")});
    // The first move ends at y 600, with the truck at 536…664, clear of both bands while it waits.
    // It takes 880 ms, so the second move starts at 1300 + 880 + 9000 = 11180 ms, after barrier 2
    // has opened at 10500.
    stage.run();
    EXPECT_FALSE(stage.runner().stats().crash);
    // Without these two checks the test would also pass if the truck never came to the barriers at
    // all.
    EXPECT_TRUE(stage.runner().stats().touched.count(probes::Ground::Barrier1));
    EXPECT_TRUE(stage.runner().stats().touched.count(probes::Ground::Barrier2));
}

TEST(Runner, ADemonstrationDrivesOverClosedBarriersAndTellsOnce)
{
    BarrierFixture f;
    f.fill(QRect(20, 20, 360, 300), goal);
    HeadlessStage::Options o;
    o.demonstration = true;
    FixtureStage stage(o);
    open(stage, f, {QStringLiteral("Kör framåt(700)")});
    stage.run();
    const UnitState &s = stage.state();
    EXPECT_FALSE(stage.runner().stats().crash);
    // The move crosses both barriers' bands, yet the notice comes a single time.
    EXPECT_EQ(stage.shown, QStringList{probes::demonstrationNotice()});
    EXPECT_EQ(s.TRIES, 0) << "a demonstration counts no try";
    EXPECT_TRUE(s.FINISH);
    EXPECT_FALSE(s.DRIVETHRU);
    // A demonstration that reaches the goal sets FINISH but ends by its own call; the one for a
    // solved track must not come.
    EXPECT_EQ(stage.demonstrationEnds, 1);
    EXPECT_EQ(stage.finishes, 0);
}

TEST(Runner, LeavingThePictureIsACrashAtTheEdge)
{
    Fixture f;
    // Road runs to y 0, so no painted ground stops the truck before the picture ends. The 2000
    // forward is far more than the 900 pixels above the start.
    f.fill(QRect(0, 0, 400, 1000), road);
    FixtureStage stage;
    open(stage, f, {QStringLiteral("Kör framåt(2000)")});
    stage.run();
    ASSERT_TRUE(stage.runner().stats().crash);
    EXPECT_EQ(stage.runner().stats().crash->kind, probes::CrashKind::Edge);
    // The crash keeps the probe's place outside the picture instead of moving it back to the edge.
    EXPECT_LT(stage.runner().stats().crash->y, 0);
    EXPECT_EQ(stage.runner().stats().crash->probe, 4) << "the middle of the front leaves first";
}

} // namespace
