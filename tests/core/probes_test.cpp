#include "core/engine/probes.h"

#include <gtest/gtest.h>

namespace {

const auto caseIndex = [](const auto &info) { return std::to_string(info.index); };

TEST(ProbeTable, LooksUpEveryHeadingLikeTheWindow)
{
    const QStringList &memo = probes::memoLines();
    ASSERT_EQ(memo.size(), 24);
    EXPECT_EQ(memo.first(),
              QStringLiteral("Truck 0.png|4,11|66,8|119,12|127,41|118,71|67,75|4,72"));
    EXPECT_EQ(memo.last(),
              QStringLiteral("Truck 345.png|23,12|85,26|134,43|133,75|119,100|67,90|7,70"));

    const probes::ProbeSet p0 = probes::lookup(memo, 0);
    EXPECT_EQ(p0[0], QPoint(4, 11));
    EXPECT_EQ(p0[6], QPoint(4, 72));
    // "Truck 45.png" must not be found inside "Truck 345.png", nor "Truck 0" in "Truck 30".
    EXPECT_EQ(probes::lookup(memo, 45)[0], QPoint(12, 95));
    EXPECT_EQ(probes::lookup(memo, 345)[0], QPoint(23, 12));
    EXPECT_EQ(probes::lookup(memo, 30)[3], QPoint(129, 34));
    EXPECT_EQ(probes::lookup(memo, 270)[6], QPoint(12, 4));
}

TEST(ProbeTable, TheLastMatchingLineCounts)
{
    QStringList memo = probes::memoLines();
    memo << QStringLiteral("extra Truck 90.png|1,2|3,4|5,6|7,8|9,10|11,12|13,14");
    EXPECT_EQ(probes::lookup(memo, 90)[6], QPoint(13, 14));
}

TEST(TruckFiles, NamesFollowHeadingAndLoad)
{
    EXPECT_EQ(probes::truckFileName(0, false), QStringLiteral("Truck 0.png"));
    EXPECT_EQ(probes::truckFileName(45, true), QStringLiteral("Truckb 45.png"));
    EXPECT_EQ(probes::truckFileName(345, false), QStringLiteral("Truck 345.png"));
}

TEST(Mask, ExactColoursOnlyAndOutsideIsAnEdge)
{
    QImage mask(6, 1, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(0, 0, 0),   qRgb(0, 0, 255), qRgb(255, 0, 255),
                            qRgb(0, 255, 0), qRgb(255, 0, 0), qRgb(1, 0, 0)};
    for (int x = 0; x < 6; ++x)
        mask.setPixel(x, 0, colours[x]);
    using G = probes::Ground;
    const G expected[] = {G::Wall, G::Barrier1, G::Barrier2, G::Goal, G::Log, G::Road};
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(probes::groundAt(mask, QPoint(x, 0)), expected[x]) << x;
    EXPECT_EQ(probes::groundAt(mask, QPoint(6, 0)), G::Outside);
    EXPECT_EQ(probes::groundAt(mask, QPoint(-1, 0)), G::Outside);
    EXPECT_EQ(probes::groundAt(mask, QPoint(0, 1)), G::Outside);
}

struct DecideCase
{
    probes::Ground ground;
    bool demonstration;
    int bp;
    int bp2;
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
