/*
 * Pins the built-in tables and the barrier's clockwork to fixed values. The catalogue gives each
 * track's files, start, gold limit and barriers by number and turns a window title back into a
 * number, while the solutions give sample programs for the same numbers. The barrier tests step a
 * phase and a direction tick by tick and compare the opening times, the length of the period and
 * the picture shown for a phase.
 */
#include "core/program/solutions.h"
#include "core/track/barrier.h"
#include "core/track/catalogue.h"

#include <gtest/gtest.h>

namespace {

TEST(Catalogue, EveryTrack)
{
    // One expected track: heading, start, gold limit and the two barrier places, where an empty
    // optional means the track lacks that barrier.
    struct Row
    {
        int dir, bx, by, gold;
        std::optional<QPoint> b1, b2;
    };
    const Row rows[] = {
        {90, 410, 740, 3, {}, {}},
        {90, 245, 740, 5, {}, {}},
        {90, 540, 740, 7, {}, {}},
        {270, 385, 770, 10, {}, {}},
        {180, 330, 890, 12, {}, {}},
        {0, 690, 110, 20, {}, {}},
        {90, 130, 890, 20, QPoint(410, 538), {}},
        {270, 1320, 290, 20, {}, {}},
        {90, 1340, 590, 20, QPoint(110, 585), {}},
        {90, 180, 1920, 30, QPoint(1645, 825), QPoint(68, 322)},
    };
    for (int n = 1; n <= 10; ++n) {
        const TrackInfo &t = catalogue::track(n);
        const Row &r = rows[n - 1];
        EXPECT_EQ(t.picture, QStringLiteral("Bana%1.jpg").arg(n));
        // Character 0x00A7 is the section sign, so the mask of track 1 is "Bana1§.bmp".
        EXPECT_EQ(t.mask, QStringLiteral("Bana%1").arg(n) + QChar(0x00A7) + QStringLiteral(".bmp"));
        EXPECT_EQ(t.startDir, r.dir) << n;
        EXPECT_EQ(t.bx, r.bx) << n;
        EXPECT_EQ(t.by, r.by) << n;
        EXPECT_EQ(t.gold, r.gold) << n;
        // Tracks 1 to 5 have no log to fetch, tracks 6 to 10 do.
        EXPECT_EQ(t.getLog, n >= 6) << n;
        EXPECT_EQ(t.barrier1, r.b1) << n;
        EXPECT_EQ(t.barrier2, r.b2) << n;
    }
    // Numbers just outside 1 to 10 throw, so a caller must check a number before asking.
    EXPECT_THROW(catalogue::track(0), std::out_of_range);
    EXPECT_THROW(catalogue::track(11), std::out_of_range);
}

TEST(Catalogue, TitlesAreMatchedExactly)
{
    EXPECT_EQ(catalogue::title(10), QStringLiteral("Kurvlek - bana 10"));
    EXPECT_EQ(catalogue::trackFromTitle(QStringLiteral("Kurvlek - bana 7")), 7);
    EXPECT_EQ(catalogue::trackFromTitle(QStringLiteral("Kurvlek")), std::nullopt);
    // A number counts only in the form title() writes it, so a leading zero or a trailing space
    // gives no track, nor does a number past 10.
    EXPECT_EQ(catalogue::trackFromTitle(QStringLiteral("Kurvlek - bana 07")), std::nullopt);
    EXPECT_EQ(catalogue::trackFromTitle(QStringLiteral("Kurvlek - bana 11")), std::nullopt);
    EXPECT_EQ(catalogue::trackFromTitle(QStringLiteral("Kurvlek - bana 1 ")), std::nullopt);
}

TEST(Solutions, LineCountsAndSpotChecks)
{
    const int counts[] = {1, 3, 6, 15, 15, 20, 20, 31, 40, 52};
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(solutions::forTrack(n).size(), counts[n - 1]) << n;
    EXPECT_EQ(solutions::forTrack(1).first(), QStringLiteral("Kör framåt(520)"));
    EXPECT_EQ(solutions::forTrack(10).at(15), QStringLiteral("Sväng vänster(39)"));
    EXPECT_EQ(solutions::forTrack(10).last(), QStringLiteral("Kör framåt(95)"));
    EXPECT_EQ(solutions::forTrack(7).at(11), QStringLiteral("Lasta"));
    EXPECT_EQ(solutions::forTrack(9).at(34), QStringLiteral("Pausa(13060)"));
    // An unknown track gives an empty program here, where the catalogue throws.
    EXPECT_TRUE(solutions::forTrack(11).isEmpty());
}

TEST(Barrier, RhythmOfOnePeriod)
{
    // Barrier 1 at the start of a run: phase 0, rising.
    int p = 0;
    bool up = true;
    std::vector<int> phases;
    // Two periods of 52 ticks, so the second can be compared with the first. The phase after tick
    // t is at index t - 1.
    for (int t = 1; t <= 104; ++t) {
        barrier::tick(p, up);
        phases.push_back(p);
        ASSERT_GE(p, -10);
        ASSERT_LE(p, 15);
    }
    EXPECT_EQ(phases[4], 5);   // opens at tick 5
    EXPECT_EQ(phases[14], 15); // reaches 15 at tick 15
    EXPECT_EQ(phases[15], 15); // turns at tick 16
    EXPECT_EQ(phases[26], 4);  // closes at tick 27
    EXPECT_EQ(phases[40], -10);
    EXPECT_EQ(phases[41], -10); // turns at tick 42
    EXPECT_EQ(phases[56], 5);   // opens again at tick 57
    for (int t = 0; t < 52; ++t)
        EXPECT_EQ(phases[static_cast<size_t>(t)], phases[static_cast<size_t>(t + 52)]);
    // Any 52 ticks in a row hold one whole period. The barrier is open for phases 5 to 15 on the
    // way up and again on the way down, 11 + 11 = 22 ticks.
    int open = 0;
    for (int t = 10; t < 62; ++t)
        open += !barrier::isClosed(phases[static_cast<size_t>(t)]);
    EXPECT_EQ(open, 22);

    // Barrier 2: phase 15 rising turns at tick 1 and closes at tick 12.
    int p2 = 15;
    bool up2 = true;
    // At the end of its range a tick turns the direction and leaves the phase alone, so 15 stays
    // 15 here and falls to 4 over the next 11 ticks.
    barrier::tick(p2, up2);
    EXPECT_EQ(p2, 15);
    EXPECT_FALSE(up2);
    for (int t = 2; t <= 12; ++t)
        barrier::tick(p2, up2);
    EXPECT_EQ(p2, 4);
}

TEST(Barrier, FrameNames)
{
    // The picture number is the phase held between 0 and 5: everything below shows gate0 and
    // everything above gate5, which is also the first phase that counts as open.
    EXPECT_EQ(barrier::frameName(-10), QStringLiteral("gate0.png"));
    EXPECT_EQ(barrier::frameName(0), QStringLiteral("gate0.png"));
    EXPECT_EQ(barrier::frameName(3), QStringLiteral("gate3.png"));
    EXPECT_EQ(barrier::frameName(4), QStringLiteral("gate4.png"));
    EXPECT_EQ(barrier::frameName(5), QStringLiteral("gate5.png"));
    EXPECT_EQ(barrier::frameName(15), QStringLiteral("gate5.png"));
    EXPECT_TRUE(barrier::isClosed(4));
    EXPECT_FALSE(barrier::isClosed(5));
}

} // namespace
