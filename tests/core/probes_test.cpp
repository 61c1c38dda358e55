/*
 * Checks how the truck feels the ground around it. A heading is looked up by its picture's name in
 * a list of text lines, which gives seven probe points. The mask's colour at a point becomes a
 * kind of ground, and decide() turns that ground, together with the barrier values and the
 * demonstration flag, into a crash, a goal, a notice or nothing. The tests take these stages one
 * at a time, so a failure points to the table, the colours or the rules.
 */
#include "core/engine/probes.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

// GoogleTest needs a unique name of letters, digits or underscores for each case; the index gives
// one.
const auto caseIndex = [](const auto &info) { return std::to_string(info.index); };

TEST(ProbeTable, LooksUpEveryHeadingLikeTheWindow)
{
    // One line for each of the 24 headings from 0 to 345 in steps of 15: the picture's name, then
    // seven points as "x,y", split by "|".
    const QStringList &memo = probes::memoLines();
    ASSERT_EQ(memo.size(), 24);
    EXPECT_EQ(memo.first(),
              QStringLiteral("Truck 0.png|4,11|66,8|119,12|127,41|118,71|67,75|4,72"));
    EXPECT_EQ(memo.last(),
              QStringLiteral("Truck 345.png|23,12|85,26|134,43|133,75|119,100|67,90|7,70"));

    // Points are indexed from 0, so [6] is the seventh and last on the line.
    const probes::ProbeSet p0 = probes::lookup(memo, 0);
    EXPECT_EQ(p0[0], QPoint(4, 11));
    EXPECT_EQ(p0[6], QPoint(4, 72));
    // "Truck 45.png" must not be found inside "Truck 345.png", nor "Truck 0" in "Truck 30".
    EXPECT_EQ(probes::lookup(memo, 45)[0], QPoint(12, 95));
    EXPECT_EQ(probes::lookup(memo, 345)[0], QPoint(23, 12));
    EXPECT_EQ(probes::lookup(memo, 30)[3], QPoint(129, 34));
    EXPECT_EQ(probes::lookup(memo, 270)[6], QPoint(12, 4));
}

// The table is written out here as numbers, apart from the text that lookup() parses, so a changed
// digit in a line or a slip in the parsing shows up with its heading and probe.
TEST(ProbeTable, EveryProbeOfEveryHeading)
{
    struct Row
    {
        int heading;
        int probes[7][2];
    };
    const Row rows[] = {
        {0, {{4, 11}, {66, 8}, {119, 12}, {127, 41}, {118, 71}, {67, 75}, {4, 72}}},
        {15, {{6, 44}, {67, 24}, {118, 14}, {132, 36}, {135, 70}, {84, 88}, {23, 102}}},
        {30, {{9, 72}, {62, 38}, {111, 15}, {129, 34}, {139, 65}, {95, 95}, {40, 123}}},
        {45, {{12, 95}, {54, 48}, {94, 14}, {118, 28}, {135, 56}, {100, 96}, {53, 138}}},
        {60, {{12, 113}, {40, 57}, {71, 14}, {98, 21}, {122, 44}, {99, 90}, {65, 142}}},
        {75, {{13, 122}, {26, 59}, {43, 11}, {74, 12}, {100, 26}, {90, 78}, {71, 138}}},
        {90, {{11, 125}, {9, 60}, {12, 8}, {42, 1}, {72, 10}, {75, 61}, {72, 124}}},
        {105, {{44, 139}, {24, 77}, {14, 27}, {40, 12}, {72, 12}, {88, 61}, {101, 122}}},
        {120, {{72, 143}, {38, 89}, {15, 44}, {37, 22}, {66, 13}, {95, 57}, {124, 113}}},
        {135, {{96, 138}, {48, 95}, {15, 54}, {31, 31}, {57, 14}, {95, 48}, {139, 95}}},
        {150, {{114, 124}, {56, 95}, {13, 65}, {24, 35}, {44, 15}, {90, 38}, {143, 72}}},
        {165, {{123, 101}, {61, 88}, {10, 69}, {13, 38}, {27, 14}, {78, 24}, {137, 43}}},
        {180, {{124, 71}, {61, 75}, {9, 72}, {1, 40}, {9, 12}, {61, 8}, {124, 12}}},
        {195, {{138, 70}, {78, 90}, {27, 100}, {12, 73}, {10, 44}, {60, 25}, {122, 12}}},
        {210, {{144, 63}, {90, 98}, {43, 120}, {22, 98}, {14, 70}, {58, 40}, {113, 13}}},
        {225, {{139, 53}, {96, 100}, {56, 134}, {30, 118}, {15, 92}, {50, 53}, {96, 12}}},
        {240, {{124, 39}, {95, 95}, {67, 138}, {36, 130}, {16, 108}, {38, 62}, {74, 9}}},
        {255, {{102, 22}, {88, 84}, {71, 133}, {40, 133}, {14, 117}, {25, 65}, {45, 6}}},
        {270, {{72, 4}, {75, 69}, {72, 119}, {41, 127}, {11, 118}, {10, 68}, {12, 4}}},
        {285, {{70, 7}, {89, 67}, {100, 118}, {74, 133}, {43, 133}, {26, 83}, {12, 22}}},
        {300, {{64, 9}, {98, 63}, {121, 109}, {100, 130}, {71, 139}, {42, 94}, {13, 40}}},
        {315, {{54, 12}, {101, 54}, {135, 93}, {120, 117}, {92, 135}, {54, 100}, {12, 54}}},
        {330, {{40, 12}, {95, 41}, {140, 72}, {131, 100}, {107, 121}, {62, 98}, {10, 63}}},
        {345, {{23, 12}, {85, 26}, {134, 43}, {133, 75}, {119, 100}, {67, 90}, {7, 70}}},
    };
    // Together with the heading check in the loop this makes sure that no heading is left out or
    // repeated.
    static_assert(std::size(rows) == 24);
    const QStringList &memo = probes::memoLines();
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row &r = rows[i];
        // Row i must hold heading 15 × i, for instance row 6 heading 90. A row out of place stops
        // the test here instead of giving seven misleading probe failures.
        ASSERT_EQ(r.heading, 15 * static_cast<int>(i));
        const probes::ProbeSet got = probes::lookup(memo, r.heading);
        for (size_t k = 0; k < 7; ++k)
            EXPECT_EQ(got[k], QPoint(r.probes[k][0], r.probes[k][1]))
                << "heading " << r.heading << ", probe " << k + 1;
    }
}

// The added line has text before the name and still counts, so the name is searched for within the
// line, not just at its start. The search must also go on to the end of the list: stopping at the
// first match would give (72, 124) instead of (13, 14).
TEST(ProbeTable, TheLastMatchingLineCounts)
{
    QStringList memo = probes::memoLines();
    memo << QStringLiteral("extra Truck 90.png|1,2|3,4|5,6|7,8|9,10|11,12|13,14");
    EXPECT_EQ(probes::lookup(memo, 90)[6], QPoint(13, 14));
}

// The load changes "Truck" to "Truckb"; the heading is written without leading zeros. The names
// without a load are the ones in the probe table.
TEST(TruckFiles, NamesFollowHeadingAndLoad)
{
    EXPECT_EQ(probes::truckFileName(0, false), QStringLiteral("Truck 0.png"));
    EXPECT_EQ(probes::truckFileName(45, true), QStringLiteral("Truckb 45.png"));
    EXPECT_EQ(probes::truckFileName(345, false), QStringLiteral("Truck 345.png"));
}

TEST(Mask, ExactColoursOnlyAndOutsideIsAnEdge)
{
    // The pixels of a new QImage are not initialised, so the loop below sets all six. Format_RGB32
    // reads back with alpha 255, the same as qRgb gives, which lets colours be compared for exact
    // equality.
    QImage mask(6, 1, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(0, 0, 0),   qRgb(0, 0, 255), qRgb(255, 0, 255),
                            qRgb(0, 255, 0), qRgb(255, 0, 0), qRgb(1, 0, 0)};
    for (int x = 0; x < 6; ++x)
        mask.setPixel(x, 0, colours[x]);
    using G = probes::Ground;
    // The last colour, (1, 0, 0), is one step from black and still counts as road: no nearby shade
    // is taken for a wall. A mask saved with lossy compression would therefore lose its walls
    // wherever the shade shifts.
    const G expected[] = {G::Wall, G::Barrier1, G::Barrier2, G::Goal, G::Log, G::Road};
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(probes::groundAt(mask, QPoint(x, 0)), expected[x]) << x;
    // The mask is 6 × 1, so x 6 and y 1 are the first positions past its edges.
    EXPECT_EQ(probes::groundAt(mask, QPoint(6, 0)), G::Outside);
    EXPECT_EQ(probes::groundAt(mask, QPoint(-1, 0)), G::Outside);
    EXPECT_EQ(probes::groundAt(mask, QPoint(0, 1)), G::Outside);
}

// One call of decide() for a single probe: the first five fields are its arguments, the last three
// the verdict expected.
struct DecideCase
{
    probes::Ground ground;
    bool demonstration;
    // Counts for Barrier1 alone, as bp2 does for Barrier2. From 5 upwards the truck passes; at 4
    // it does not.
    int bp;
    int bp2;
    // Whether the notice of a demonstration has already been given; if so it is not given again.
    bool shown;
    probes::CrashKind crash;
    bool goal;
    bool notice;
};

class DecideTable : public testing::TestWithParam<DecideCase>
{
};

TEST_P(DecideTable, OneProbe)
{
    const DecideCase &c = GetParam();
    const probes::Verdict v = probes::decide(c.ground, c.demonstration, c.bp, c.bp2, c.shown);
    EXPECT_EQ(v.crash, c.crash);
    EXPECT_EQ(v.goal, c.goal);
    EXPECT_EQ(v.demonstrationNotice, c.notice);
}

using G = probes::Ground;
using K = probes::CrashKind;
// The barrier rows often give the other barrier's value the opposite meaning, to show that it is
// ignored: Barrier1 with bp 5 and bp2 0 is passed, and Barrier2 with bp 0 and bp2 4 is a crash.
// The outer edge and walls stop a demonstration too. Log gives the same empty verdict as Road, so
// picking up a log is not decided here.
INSTANTIATE_TEST_SUITE_P(
    Rules, DecideTable,
    testing::Values(DecideCase{G::Outside, false, 5, 5, false, K::Edge, false, false},
                    DecideCase{G::Outside, true, 5, 5, false, K::Edge, false, false},
                    DecideCase{G::Wall, true, 5, 5, false, K::Wall, false, false},
                    DecideCase{G::Barrier1, false, 4, 15, false, K::Barrier1, false, false},
                    DecideCase{G::Barrier1, false, 5, 0, false, K::None, false, false},
                    DecideCase{G::Barrier2, false, 0, 4, false, K::Barrier2, false, false},
                    DecideCase{G::Barrier2, false, 0, 5, false, K::None, false, false},
                    // A demonstration never crashes into a barrier; it tells once.
                    DecideCase{G::Barrier1, true, 4, 15, false, K::None, false, true},
                    DecideCase{G::Barrier1, true, 4, 15, true, K::None, false, false},
                    DecideCase{G::Barrier2, true, 15, -10, false, K::None, false, true},
                    DecideCase{G::Barrier2, true, 15, 5, false, K::None, false, false},
                    DecideCase{G::Goal, false, 0, 0, false, K::None, true, false},
                    DecideCase{G::Log, false, 0, 0, false, K::None, false, false},
                    DecideCase{G::Road, true, 0, 0, false, K::None, false, false}),
    caseIndex);

} // namespace
