/*
 * Checks how moves and turns are cut into steps. For a move, the steps from 1 to drive() are
 * summed into an end point, while isFrameStep picks the steps that are drawn. That choice is then
 * compared, for every length up to 400, with a set built from the spacing rules. Turns are checked
 * in steps of 15 degrees.
 */
#include "core/engine/motion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

const auto caseIndex = [](const auto &info) { return std::to_string(info.index); };

struct MoveCase
{
    int heading;
    qint32 value;
    bool forward;
    int dx;
    int dy;
    // A negative count means that only the end point is compared.
    int frames;
};

class MoveTable : public testing::TestWithParam<MoveCase>
{
};

TEST_P(MoveTable, EndsWhereTheRulesSay)
{
    const MoveCase &c = GetParam();
    motion::Move m(c.heading, c.value, c.forward);
    QPoint p;
    int frames = 0;
    // Steps count from 1 up to and including drive(), so a distance of 0 runs no step and stays at
    // (0, 0).
    for (qint64 z = 1; z <= m.drive(); ++z) {
        p += m.step(z);
        frames += motion::isFrameStep(z, m.drive());
    }
    EXPECT_EQ(p, QPoint(c.dx, c.dy));
    if (c.frames >= 0) {
        EXPECT_EQ(frames, c.frames);
    }
}

// The end comes from the summed steps, not from the components: heading 45 over 100 has x() 71 but
// ends at 51. A heading along an axis still ends one pixel off it, as (100, 1) for heading 0.
INSTANTIATE_TEST_SUITE_P(
    Examples, MoveTable,
    testing::Values(MoveCase{0, 100, true, 100, 1, 60}, MoveCase{0, 100, false, -100, -1, 60},
                    MoveCase{90, 100, true, -1, -100, 60}, MoveCase{45, 100, true, 51, -51, -1},
                    MoveCase{30, 100, true, 76, -44, -1}, MoveCase{135, 200, true, -100, -100, -1},
                    MoveCase{0, 300, true, 300, 1, 88}, MoveCase{180, 10, true, -10, 1, 10},
                    MoveCase{270, 50, true, -1, 50, -1},
                    // A negative distance drives the other way.
                    MoveCase{0, -20, true, -20, 1, -1}, MoveCase{0, 0, true, 0, 0, 0}),
    caseIndex);

TEST(Move, ComponentsAndSteps)
{
    EXPECT_EQ(motion::Move(45, 100, true).x(), 71);
    EXPECT_EQ(motion::Move(45, 100, true).drive(), 71);
    EXPECT_EQ(motion::Move(30, 100, true).x(), 87);
    // y() is positive although the steps of this move end at y -44.
    EXPECT_EQ(motion::Move(30, 100, true).y(), 50);
}

TEST(FrameSteps, DrawEveryStepOfShortMovesAndEveryEighthInTheMiddle)
{
    for (qint64 z = 1; z <= 31; ++z)
        EXPECT_TRUE(motion::isFrameStep(z, 31)) << z;
    // Step 17 is the first gap: the dense start ends at 14, the dense end begins at 18, and 17 is
    // neither even nor a multiple of 5 or 8.
    for (qint64 z = 1; z <= 32; ++z)
        EXPECT_EQ(motion::isFrameStep(z, 32), z != 17) << z;
    EXPECT_TRUE(motion::isFrameStep(300, 300));
    EXPECT_FALSE(motion::isFrameStep(100, 300));
    EXPECT_TRUE(motion::isFrameStep(104, 300));
}

TEST(FrameSteps, EveryMoveLengthUpTo400)
{
    // Counted out step by step: each of the first 14 steps, the even steps below 30, every fifth
    // step below 60 and every eighth step; towards the end each of the last 14 steps, the even
    // steps among the last 29 and every fifth step among the last 59.
    for (qint64 drive = 1; drive <= 400; ++drive) {
        // A set holds a step that fits several rules once, as step 10 does.
        std::set<qint64> expected;
        const auto add = [&](qint64 from, qint64 to, qint64 every) {
            // In short moves the ranges counted from the end begin below 1: with drive 5, drive -
            // 14 is -9 and is raised to 1.
            for (qint64 z = std::max<qint64>(from, 1); z <= std::min(to, drive); ++z)
                if (z % every == 0)
                    expected.insert(z);
        };
        add(1, 14, 1);
        add(1, 29, 2);
        add(1, 59, 5);
        add(1, drive, 8);
        add(drive - 14, drive, 1);
        add(drive - 29, drive, 2);
        add(drive - 59, drive, 5);

        std::set<qint64> drawn;
        for (qint64 z = 1; z <= drive; ++z)
            if (motion::isFrameStep(z, drive))
                drawn.insert(z);
        EXPECT_EQ(drawn, expected) << "a move of " << drive << " steps";
    }
}

TEST(Turn, StepsAndHeadings)
{
    EXPECT_EQ(motion::turnSteps(90), 6);
    // A remainder is dropped: 39 holds two whole steps of 15, and 14 holds none.
    EXPECT_EQ(motion::turnSteps(39), 2);
    EXPECT_EQ(motion::turnSteps(14), 0);
    EXPECT_EQ(motion::turnSteps(180), 12);
    EXPECT_EQ(motion::turnSteps(-30), -2);
    // True lowers the heading by 15 and false raises it, wrapping between 0 and 345.
    EXPECT_EQ(motion::turnStep(0, true), 345);
    EXPECT_EQ(motion::turnStep(345, false), 0);
    EXPECT_EQ(motion::turnStep(90, true), 75);
    int h = 90;
    for (int i = 0; i < 6; ++i)
        h = motion::turnStep(h, true);
    EXPECT_EQ(h, 0);
}

} // namespace
