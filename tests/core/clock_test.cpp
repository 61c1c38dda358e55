#include "core/engine/realclock.h"
#include "core/engine/virtualclock.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

TEST(VirtualClock, AWaitLastsExactlyItsProduct)
{
    VirtualClock clock;
    clock.delay(10);
    EXPECT_EQ(clock.now(), 10);
    clock.delay(3000 * 5);
    EXPECT_EQ(clock.now(), 15010);
    EXPECT_TRUE(clock.waitOver());
}

TEST(VirtualClock, TimersTickDuringWaitsInOrder)
{
    VirtualClock clock;
    std::vector<std::pair<char, qint64>> log;
    const auto a = clock.addTimer(250, [&] { log.push_back({'a', clock.now()}); });
    const auto b = clock.addTimer(100, [&] { log.push_back({'b', clock.now()}); });
    clock.start(a);
    clock.start(b);
    clock.delay(500);
    // At 500 the wait was scheduled before both timers' ticks, so it ends first.
    const std::vector<std::pair<char, qint64>> expected{
        {'b', 100}, {'b', 200}, {'a', 250}, {'b', 300}, {'b', 400}};
    EXPECT_EQ(log, expected);
    clock.stop(b);
    clock.advance(250);
    EXPECT_EQ(log.back(), std::make_pair('a', qint64(750)));
    EXPECT_FALSE(clock.isActive(b));
}

TEST(VirtualClock, AnInnerWaitEndsTheOuterOne)
{
    VirtualClock clock;
    bool inner = false;
    const auto t = clock.addTimer(30, [&] {
        if (!inner) {
            inner = true;
            clock.delay(20); // ends at 50
        }
    });
    clock.start(t);
    clock.delay(1000);
    EXPECT_TRUE(inner);
    EXPECT_EQ(clock.now(), 50);
    EXPECT_TRUE(clock.waitOver());
}

TEST(VirtualClock, NonPositiveProductsHandleOnlyWhatIsDue)
{
    VirtualClock clock;
    int ticks = 0;
    const auto t = clock.addTimer(0, [&] { ++ticks; });
    clock.start(t); // due now
    clock.delay(0);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(clock.now(), 0);
    clock.stop(t);
    clock.delay(-5);
    EXPECT_EQ(clock.now(), 0);
    EXPECT_TRUE(clock.waitOver());
}

TEST(VirtualClock, WaitsBeyondATimersRangeLastTheirWholeLength)
{
    VirtualClock clock;
    clock.delay(qint64(2000000000) * 5);
    EXPECT_EQ(clock.now(), qint64(2000000000) * 5);

    // Ended early as any wait is: by endWait from a timer, in a later part.
    Clock::TimerId stop = -1;
    stop = clock.addTimer(2147483647, [&] {
        clock.stop(stop);
        clock.endWait();
    });
    const qint64 start = clock.now();
    clock.start(stop);
    clock.delay(qint64(2147483647) * 3);
    EXPECT_EQ(clock.now() - start, 2147483647);
}

TEST(VirtualClock, RestartingATimerPutsItsTickOneIntervalAway)
{
    VirtualClock clock;
    std::vector<qint64> ticks;
    const auto t = clock.addTimer(250, [&] { ticks.push_back(clock.now()); });
    clock.start(t);
    clock.advance(100);
    clock.start(t);
    clock.advance(400);
    EXPECT_EQ(ticks, (std::vector<qint64>{350}));
}

TEST(VirtualClock, AbandonedWaitsReturnAtOnce)
{
    VirtualClock clock;
    const auto t = clock.addTimer(10, [&] { clock.abandon(); });
    clock.start(t);
    clock.delay(100000);
    EXPECT_EQ(clock.now(), 10);
    clock.delay(100000);
    EXPECT_EQ(clock.now(), 10);
}

} // namespace

namespace {

/// A real clock whose wall a test moves by hand. Its single-shot timer still sleeps for real,
/// so the test pumps events until a tick has come (or clearly will not).
struct HandWall
{
    qint64 ms = 0;
    RealClock clock{[this] { return ms * 1000000; }};

    /// Handles events for about `realMs` of real time, or until `done` holds.
    static void pump(int realMs, const std::function<bool()> &done)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < realMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
};

TEST(RealClock, AStallLongerThanTheLimitShiftsTheRestOfTheRunAndKeepsTheTimeline)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    for (const auto &[stallMs, shifted] : {std::pair{90, true}, std::pair{30, false}}) {
        HandWall w;
        std::vector<qint64> logical;
        std::vector<qint64> wall;
        const auto tick = w.clock.addTimer(10, [&] {
            logical.push_back(w.clock.now());
            wall.push_back(w.ms);
        });
        const Clock::RunScope run(w.clock);
        w.clock.start(tick);
        w.ms = 10 + stallMs; // the first tick is due at 10 and comes stallMs late
        HandWall::pump(2000, [&] { return !logical.empty(); });
        ASSERT_GE(logical.size(), 1u) << stallMs;

        // The second tick is due at logical 20. After a long stall it waits for the shifted
        // wall time; after a short one it is already overdue and comes at once.
        HandWall::pump(60, [&] { return logical.size() > 1; });
        EXPECT_EQ(logical.size() > 1, !shifted) << stallMs;
        w.ms += 10;
        HandWall::pump(2000, [&] { return logical.size() > 1; });
        ASSERT_GE(logical.size(), 2u) << stallMs;
        EXPECT_EQ(logical[0], 10) << stallMs;
        EXPECT_EQ(logical[1], 20) << stallMs;
        EXPECT_EQ(wall[1], shifted ? 10 + stallMs + 10 : 10 + stallMs) << stallMs;
        w.clock.stop(tick);
    }
}

} // namespace

namespace {

TEST(RealClock, ABoxOpenDuringARunStopsLogicalTimeAndOutsideRunsChangesNothing)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    {
        HandWall w;
        std::vector<qint64> logical;
        std::vector<qint64> wall;
        const auto tick = w.clock.addTimer(10, [&] {
            logical.push_back(w.clock.now());
            wall.push_back(w.ms);
        });
        const Clock::RunScope run(w.clock);
        w.clock.start(tick); // due at logical 10
        w.ms = 5;
        w.clock.suspend(); // a box, and a box over it, from wall 5 to wall 500
        w.clock.suspend();
        w.ms = 500;
        HandWall::pump(60, [&] { return !logical.empty(); });
        w.clock.resume();
        HandWall::pump(30, [&] { return !logical.empty(); });
        EXPECT_TRUE(logical.empty()) << "nothing fires while a box is open";
        EXPECT_EQ(w.clock.now(), 0);
        w.clock.resume();
        // The tick had 5 ms left when the box opened; it comes 5 ms after the box closed.
        HandWall::pump(30, [&] { return !logical.empty(); });
        EXPECT_TRUE(logical.empty());
        w.ms = 505;
        HandWall::pump(2000, [&] { return !logical.empty(); });
        EXPECT_EQ(logical, std::vector<qint64>{10});
        EXPECT_EQ(wall, std::vector<qint64>{505});
        w.clock.stop(tick);
    }
    {
        HandWall w;
        int ticks = 0;
        const auto tick = w.clock.addTimer(10, [&] { ++ticks; });
        w.clock.start(tick);
        const Clock::ModalScope box(w.clock);
        w.ms = 25;
        HandWall::pump(2000, [&] { return ticks == 2; });
        EXPECT_EQ(ticks, 2) << "outside runs the timers go on while a box is open";
        EXPECT_EQ(w.clock.now(), 25);
        w.clock.stop(tick);
    }
}

} // namespace
