/*
 * Checks that a barrier's phase worked out directly from the time equals the one reached by
 * ticking step by step. TickingBarrier is the yardstick: a timer on a VirtualClock calls
 * barrier::tick, while phaseAt and afterTicks must give the same state for the same moment, also
 * after the timer was stopped. Fixed moments are then compared with written-out phases, and a
 * place in the round is turned into a phase and back. The timers must be started before the clock
 * is first advanced, or the two sides run out of step.
 */
#include "core/engine/virtualclock.h"
#include "core/track/barrier.h"
#include "core/track/catalogue.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace barrier {
// Lives in the namespace of Phase because GoogleTest finds it by argument-dependent lookup.
inline void PrintTo(const Phase &p, std::ostream *os)
{
    *os << "{" << p.phase << (p.up ? ", rising}" : ", falling}");
}
} // namespace barrier

namespace {

using barrier::Phase;

/// A barrier ticking on a clock the way the stages tick it: its own timer from the run's start.
struct TickingBarrier
{
    // The timer's callback keeps this pointer, so the object must not move or be copied while the
    // clock runs. That is why the vector in the first test holds unique_ptrs.
    TickingBarrier(Clock &clock, int barrierNumber)
        : which(barrierNumber), now(barrier::startOf(barrierNumber))
    {
        timer = clock.addTimer(barrier::tickMs, [this] { barrier::tick(now.phase, now.up); });
    }
    int which;
    Phase now;
    Clock::TimerId timer = -1;
};

TEST(BarrierPhase, FollowsTheTicksOfEveryBarrierOfTheCatalogue)
{
    std::vector<std::pair<int, int>> seen; // track, barrier
    for (int n = 1; n <= catalogue::trackCount; ++n) {
        const TrackInfo &t = catalogue::track(n);
        VirtualClock clock;
        std::vector<std::unique_ptr<TickingBarrier>> barriers;
        if (t.barrier1)
            barriers.push_back(std::make_unique<TickingBarrier>(clock, 1));
        if (t.barrier2)
            barriers.push_back(std::make_unique<TickingBarrier>(clock, 2));
        // Every timer starts at 0, before the clock moves, so all barriers of a track share the
        // run's start.
        for (const auto &b : barriers) {
            seen.emplace_back(n, b->which);
            clock.start(b->timer);
        }
        // Two whole rounds and a little more, one millisecond at a time.
        for (qint64 ms = 0; ms <= 2 * barrier::cycleMs + 2 * barrier::tickMs; ++ms) {
            if (ms > 0)
                clock.advance(1);
            // Moment 0 is checked too, before the first advance, when no tick has come yet.
            ASSERT_EQ(clock.now(), ms);
            for (const auto &b : barriers)
                ASSERT_EQ(barrier::phaseAt(barrier::startOf(b->which), ms), b->now)
                    << "track " << n << ", barrier " << b->which << ", " << ms << " ms";
        }
    }
    // Written out so that the test cannot pass by finding no barriers to follow.
    const std::vector<std::pair<int, int>> expected{{7, 1}, {9, 1}, {10, 1}, {10, 2}};
    EXPECT_EQ(seen, expected);
}

TEST(BarrierPhase, AStoppedTimerHoldsItsPhase)
{
    // Stops on a rising tick, on both turning ticks, between ticks, and before the first tick.
    const qint64 stops[] = {0, 249, 250, 1250, 3999, 4000, 6750, 10500, 10749, 13000, 17321};
    for (int which : {1, 2}) {
        for (qint64 stop : stops) {
            VirtualClock clock;
            TickingBarrier b(clock, which);
            clock.start(b.timer);
            for (qint64 ms = 0; ms <= 2 * barrier::cycleMs; ++ms) {
                if (ms > 0)
                    clock.advance(1);
                // The clock advances before the timer stops, so a tick due at the very moment of
                // the stop still counts: stopped at 250, barrier 1 holds phase 1.
                if (ms == stop)
                    clock.stop(b.timer);
                ASSERT_EQ(barrier::phaseAt(barrier::startOf(which), ms, stop), b.now)
                    << "barrier " << which << ", stopped at " << stop << ", " << ms << " ms";
            }
        }
    }
}

TEST(BarrierPhase, RoundsAndChosenMoments)
{
    // Rising from -10 to 15 takes 25 ticks, falling back another 25, and each end costs one tick
    // that only turns the direction: 52 ticks of 250 ms are 13000 ms.
    EXPECT_EQ(barrier::cycleTicks, 52);
    EXPECT_EQ(barrier::cycleMs, 13000);
    EXPECT_EQ(barrier::startOf(1), (Phase{0, true}));
    EXPECT_EQ(barrier::startOf(2), (Phase{15, true}));
    EXPECT_THROW(barrier::startOf(0), std::out_of_range);
    EXPECT_THROW(barrier::startOf(3), std::out_of_range);

    struct Row
    {
        int which;
        qint64 ms;
        // The phase follows the earlier of ms and this moment. Frozen at 1250, barrier 1 is at 5
        // rising both at 1250 and at 9000; frozen only at 9000, it has the same phase at 1250. A
        // moment before the start leaves the start phase.
        std::optional<qint64> frozenAt;
        Phase expected;
    };
    // One millisecond before a full round the last tick is still due, so the phase is -1 and not
    // 0.
    const qint64 manyRounds = 1000000 * barrier::cycleMs;
    const Row rows[] = {
        {1, -500, {}, {0, true}},
        {1, 249, {}, {0, true}},
        {1, 250, {}, {1, true}},
        {1, 1250, {}, {5, true}},   // opens
        {1, 3750, {}, {15, true}},  // reaches the top
        {1, 4000, {}, {15, false}}, // turns
        {1, 6750, {}, {4, false}},  // closes
        {1, 10250, {}, {-10, false}},
        {1, 10500, {}, {-10, true}}, // turns
        {1, 12750, {}, {-1, true}},
        {1, 13000, {}, {0, true}}, // one round
        {1, 14250, {}, {5, true}},
        {1, manyRounds + 1250, {}, {5, true}},
        {1, manyRounds - 1, {}, {-1, true}},
        {2, 250, {}, {15, false}}, // turns at once
        {2, 3000, {}, {4, false}},
        {2, 6500, {}, {-10, false}},
        {2, 6750, {}, {-10, true}},
        {2, 10500, {}, {5, true}},
        {2, 13000, {}, {15, true}},
        {1, 9000, 1250, {5, true}},
        {1, 1249, 1250, {4, true}},
        {1, 1250, 9000, {5, true}},
        {2, manyRounds, 3000, {4, false}},
        {2, 3000, -1, {15, true}},
    };
    for (const Row &r : rows)
        EXPECT_EQ(barrier::phaseAt(barrier::startOf(r.which), r.ms, r.frozenAt), r.expected)
            << "barrier " << r.which << ", " << r.ms << " ms";
}

TEST(BarrierPhase, AfterTicksAgreesWithTickFromAnyPhase)
{
    // Also from phases outside the range, which tick leads back into it.
    for (int phase = barrier::lowest - 4; phase <= barrier::highest + 4; ++phase) {
        for (bool up : {true, false}) {
            const Phase start{phase, up};
            Phase ticked = start;
            // The comparison comes before the tick, so n = 0 checks that no ticks change nothing.
            // Two rounds and ten more ticks leave room for a start outside the range to come back
            // in.
            for (qint64 n = 0; n <= 2 * barrier::cycleTicks + 10; ++n) {
                ASSERT_EQ(barrier::afterTicks(start, n), ticked)
                    << "from " << phase << (up ? " rising" : " falling") << ", " << n;
                barrier::tick(ticked.phase, ticked.up);
            }
        }
    }
    // A negative number of ticks does not run backwards; the start comes back unchanged.
    EXPECT_EQ(barrier::afterTicks({3, false}, -7), (Phase{3, false}));
}

} // namespace

TEST(BarrierPhase, APlaceInTheRoundIsWhereTheTicksLead)
{
    // The built-in barriers start 10 and 25 ticks into the round that begins at -10 rising.
    EXPECT_EQ(barrier::placeInCycle(barrier::startOf(1)), 10);
    EXPECT_EQ(barrier::placeInCycle(barrier::startOf(2)), 25);
    // Places 0 to 25 are -10 to 15 rising, and places 26 to 51 are 15 down to -10 falling. Each
    // phase value thus occurs twice, and only the direction tells the two places apart.
    for (int place = 0; place < barrier::cycleTicks; ++place) {
        SCOPED_TRACE(place);
        const barrier::Phase at = barrier::atPlaceInCycle(place);
        EXPECT_EQ(barrier::placeInCycle(at), place);
        // One tick on is the next place, round the end.
        int phase = at.phase;
        bool up = at.up;
        barrier::tick(phase, up);
        // The remainder brings 51 back to 0, where the lowest phase turns to rising.
        EXPECT_EQ(barrier::placeInCycle({phase, up}), (place + 1) % barrier::cycleTicks);
    }
    EXPECT_EQ(barrier::atPlaceInCycle(barrier::cycleTicks), barrier::atPlaceInCycle(0));
}
