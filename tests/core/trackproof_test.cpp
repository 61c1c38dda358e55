// The proof of a track by driving its sample: passed or the run's own sentence, the narrowest
// gap to a wall and the shortest margin at a barrier.

#include "core/engine/barrierspans.h"
#include "core/engine/runstory.h"
#include "core/track/barrier.h"
#include "core/track/maskpaint.h"
#include "drive/trackproof.h"
#include "fixturetrack.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString dataDir = QStringLiteral(KURVLEK_SOURCE_DIR "/data/");

/// The fixture's road with the goal across its top.
TrackData provable(const Fixture &f)
{
    TrackData t = f.track;
    t.mask = f.mask;
    QPainter p(&t.mask);
    p.fillRect(QRect(20, 20, 360, 300), QColor(goal));
    return t;
}

trackproof::Proof proved(const TrackData &track)
{
    auto result = trackproof::prove(track, dataDir);
    if (const QString *error = std::get_if<QString>(&result)) {
        ADD_FAILURE() << error->toStdString();
        return {};
    }
    return std::get<trackproof::Proof>(result);
}

} // namespace

TEST(TrackProof, GapCountsTheFreePixelsToAWallOrTheEdge)
{
    QImage mask = maskpaint::blankMask(QSize(40, 30));
    maskpaint::rectangle(mask, QPoint(1, 1), QPoint(38, 28), maskpaint::road);
    mask.setPixel(20, 10, maskpaint::goal); // only walls count
    mask.setPixel(25, 10, maskpaint::barrier1);
    struct Case
    {
        QPoint p;
        int atMost;
        int gap;
    } cases[] = {
        {{1, 1}, 99, 0},   {{3, 15}, 99, 2}, {{20, 15}, 99, 13}, {{20, 15}, 5, 5},
        {{38, 15}, 99, 0}, {{0, 0}, 99, 0},  {{50, 5}, 99, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(trackproof::gapAt(mask, c.p, c.atMost), c.gap) << c.p.x() << "," << c.p.y();
    mask.setPixel(22, 17, maskpaint::wall); // diagonally next to (21, 16), two away from (20, 15)
    EXPECT_EQ(trackproof::gapAt(mask, QPoint(21, 16), 99), 0);
    EXPECT_EQ(trackproof::gapAt(mask, QPoint(20, 15), 99), 1) << "sqrt 8 is 2 pixels away";
}

TEST(TrackProof, NarrowestGapIsTheTrucksOwnAlongTheRun)
{
    // A wall column beside the truck's way up, `gap` free pixels right of its rightmost probe.
    const probes::ProbeSet set = probes::lookup(probes::memoLines(), 90);
    int right = 0;
    for (const QPoint p : set)
        right = std::max(right, p.x());
    const QSize size = rotatedTruckSize(90);
    TrackData open = provable(Fixture());
    open.sample = {QStringLiteral("Kör framåt(700)")};
    // The way up, by the motion rules, runs a pixel left of the start: where the move ends.
    const int rightProbe = proved(open).record.steps.value(0).end.x - size.width() / 2 + right;
    for (const int gap : {0, 2, 7}) {
        Fixture f;
        f.fill(QRect(rightProbe + 1 + gap, 500, 20, 100), wall);
        TrackData track = provable(f);
        track.sample = {QStringLiteral("Kör framåt(700)")};
        const trackproof::Proof proof = proved(track);
        EXPECT_TRUE(proof.passed) << gap << proof.sentence.toStdString();
        ASSERT_TRUE(proof.narrowest) << gap;
        EXPECT_EQ(proof.narrowest->pixels, gap);
        EXPECT_EQ(proof.narrowest->line, 0);
        EXPECT_EQ(trackproof::warnings(proof).size(), gap < trackproof::gapWarning ? 1 : 0);
    }
}

TEST(TrackProof, AFailedRunIsRefusedWithItsOwnSentence)
{
    Fixture f;
    struct Case
    {
        const char *what;
        QStringList sample;
        bool getLog;
        bool passed;
    } cases[] = {
        {"reaches the goal", {QStringLiteral("Kör framåt(700)")}, false, true},
        {"crashes",
         {QStringLiteral("Sväng höger(90)"), QStringLiteral("Kör framåt(300)")},
         false,
         false},
        {"stops short", {QStringLiteral("Kör framåt(100)")}, false, false},
        {"no log where one is needed", {QStringLiteral("Kör framåt(700)")}, true, false},
        {"no lines", {}, false, false},
    };
    for (const Case &c : cases) {
        TrackData track = provable(f);
        track.sample = c.sample;
        track.getLog = c.getLog;
        const trackproof::Proof proof = proved(track);
        EXPECT_EQ(proof.passed, c.passed) << c.what;
        EXPECT_EQ(proof.sentence, runstory::endText(proof.record)) << c.what;
        EXPECT_EQ(proof.sentence.isEmpty(), c.passed) << c.what;
    }
}

TEST(TrackProof, MarginIsTheNarrowerOfArrivingEarlierAndLeavingLater)
{
    // The closing after the last touch and the opening before the first, found by stepping the
    // barrier's own phase function tick by tick.
    const auto openAt = [](int place, qint64 t) {
        return !barrier::isClosed(barrier::phaseAt(barrier::atPlaceInCycle(place), t).phase);
    };
    const auto closingAfter = [&](int place, qint64 t) {
        qint64 tick = (t / barrier::tickMs) * barrier::tickMs;
        while (tick < t || openAt(place, tick))
            tick += barrier::tickMs;
        return tick;
    };
    const auto openingBefore = [&](int place, qint64 t) -> std::optional<qint64> {
        for (qint64 tick = (t / barrier::tickMs) * barrier::tickMs; tick > 0;
             tick -= barrier::tickMs)
            if (!openAt(place, tick - barrier::tickMs))
                return tick;
        return std::nullopt; // open since the start
    };
    struct Case
    {
        int barrier;
        int place;
        qint64 from, to;
        bool earlier; ///< the narrower side
    } cases[] = {
        {1, 10, 1300, 2000, true}, // opened at 1250, closes at 6750
        {2, 25, 100, 900, false},  // open since the start: no earlier side
        {1, 0, 6000, 6490, true},  // opened at 3750, closes at 9250
        {1, 0, 6000, 8800, false}, // the same stretch, left late
        {2, 40, 0, 50, false},     // closed: no margin
    };
    for (const Case &c : cases) {
        RunRecord record;
        record.barrierStart = {c.place, c.place};
        record.steps.append(RunStep{});
        record.steps.last().t1 = 20000;
        RunEvent e;
        e.kind = RunEvent::Kind::BarrierGround;
        e.barrier = c.barrier;
        e.from = c.from;
        e.to = c.to;
        record.events.append(e);
        const auto margin = trackproof::closestMargin(record);
        if (!openAt(c.place, c.from) || !openAt(c.place, c.to)) {
            EXPECT_FALSE(margin) << c.from << " a closed barrier is no margin";
            continue;
        }
        ASSERT_TRUE(margin) << c.from;
        EXPECT_EQ(margin->barrier, c.barrier);
        const qint64 later = closingAfter(c.place, c.to) - c.to;
        const std::optional<qint64> opened = openingBefore(c.place, c.from);
        const qint64 earlier = opened ? c.from - *opened : later + 1;
        EXPECT_EQ(margin->ms, std::min(earlier, later)) << c.from;
        EXPECT_EQ(margin->earlier, c.earlier) << c.from;
    }
}

namespace {

/// The margin as the editor says it, in milliseconds: "… en bom: 0,7 s …".
qint64 saidMarginMs(const trackproof::Proof &proof)
{
    const QRegularExpression said(QStringLiteral("marginal vid en bom: (\\d+),(\\d) s"));
    const QRegularExpressionMatch m = said.match(trackproof::summary(proof));
    EXPECT_TRUE(m.hasMatch()) << trackproof::summary(proof).toStdString();
    return m.captured(1).toLongLong() * 1000 + m.captured(2).toLongLong() * 100;
}

} // namespace

// What the teacher reads is what she may change the pause by: past it, the truck meets the
// barrier closed; short of it, it still passes. Earlier is a shorter pause, later a longer one.
TEST(TrackProof, TheMarginIsHowFarThePauseMayMoveOnEitherSide)
{
    Fixture f;
    f.fill(QRect(20, 600, 360, 20), blue);
    f.barrier1(QPoint(20, 560)); // open from 1250 ms to 6750 ms
    const auto withPause = [&](qint64 pause) {
        TrackData track = provable(f);
        track.sample = {QStringLiteral("Pausa(%1)").arg(pause), QStringLiteral("Kör framåt(700)")};
        return proved(track);
    };
    // The truck stands on the ground from 520 to 690 ms into its move.
    for (const auto &[pause, earlier] : {std::pair{qint64(1300), true}, {qint64(5200), false}}) {
        SCOPED_TRACE(pause);
        const trackproof::Proof proof = withPause(pause);
        ASSERT_TRUE(proof.passed) << proof.sentence.toStdString();
        ASSERT_TRUE(proof.closest);
        EXPECT_EQ(proof.closest->earlier, earlier);
        EXPECT_EQ(proof.closest->barrier, 1);
        EXPECT_EQ(proof.closest->line, 1);
        EXPECT_TRUE(trackproof::summary(proof).contains(
            earlier ? QStringLiteral("om lastbilen kommer tidigare (bom 1, rad 2)")
                    : QStringLiteral("om lastbilen kommer senare (bom 1, rad 2)")));
        const qint64 said = saidMarginMs(proof);
        EXPECT_GT(said, 0);
        const qint64 direction = earlier ? -1 : 1;
        const trackproof::Proof beyond = withPause(pause + direction * (said + 100));
        EXPECT_FALSE(beyond.passed) << "moved by " << said + 100 << " ms";
        const auto crash = runstory::crashOf(beyond.record);
        ASSERT_TRUE(crash);
        EXPECT_EQ(crash->what, probes::CrashKind::Barrier1);
        const trackproof::Proof within = withPause(pause + direction * (said - 100));
        EXPECT_TRUE(within.passed)
            << "moved by " << said - 100 << " ms " << within.sentence.toStdString();
        // Under a second the editor warns, on the side that is narrow.
        ASSERT_LT(proof.closest->ms, trackproof::marginWarningMs);
        EXPECT_TRUE(trackproof::warnings(proof).join(u' ').contains(
            earlier ? QStringLiteral("efter att den öppnats")
                    : QStringLiteral("innan den stängs")));
    }
}

TEST(TrackProof, WithTwoBarriersTheMarginNamesTheNarrower)
{
    Fixture f;
    f.fill(QRect(20, 600, 360, 20), blue);    // met first, 1,82 to 1,99 s into the run
    f.fill(QRect(20, 400, 360, 20), magenta); // then 2,07 to 2,24 s
    f.barrier1(QPoint(20, 560));              // opens at 1,25 s: 0,57 s earlier is too early
    f.barrier2(QPoint(20, 360));
    struct Case
    {
        int place2;   ///< where barrier 2 starts its round
        int narrower; ///< the barrier named
        bool earlier;
    } cases[] = {
        {20, 1, true},  // barrier 2 open until 4,25 s: 2 s to spare
        {27, 2, false}, // barrier 2 open until 2,5 s: 0,26 s to spare
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.place2);
        TrackData track = provable(f);
        track.barriers[1].phase = c.place2;
        track.sample = {QStringLiteral("Pausa(1300)"), QStringLiteral("Kör framåt(700)")};
        const trackproof::Proof proof = proved(track);
        ASSERT_TRUE(proof.passed) << proof.sentence.toStdString();
        ASSERT_TRUE(proof.closest);
        EXPECT_EQ(proof.closest->barrier, c.narrower);
        EXPECT_EQ(proof.closest->earlier, c.earlier);
        EXPECT_TRUE(
            trackproof::summary(proof).contains(QStringLiteral("(bom %1,").arg(c.narrower)));
        // Both barriers were met, each with its own margin.
        EXPECT_EQ(barrierspans::groundBars(proof.record).size(), 2);
    }
}

TEST(TrackProof, ABarrierPassedInTheRunGivesItsMargin)
{
    Fixture f;
    f.fill(QRect(20, 600, 360, 20), blue);
    f.barrier1(QPoint(20, 560));
    struct Case
    {
        QStringList sample;
        bool passed;
    } cases[] = {
        {{QStringLiteral("Kör framåt(700)")}, false}, // barrier 1 is closed at first
        {{QStringLiteral("Pausa(1300)"), QStringLiteral("Kör framåt(700)")}, true},
    };
    for (const Case &c : cases) {
        TrackData track = provable(f);
        track.sample = c.sample;
        const trackproof::Proof proof = proved(track);
        EXPECT_EQ(proof.passed, c.passed) << proof.sentence.toStdString();
        EXPECT_EQ(bool(proof.closest), c.passed);
        if (proof.closest) {
            EXPECT_EQ(proof.closest->line, 1);
            EXPECT_EQ(*proof.closest, trackproof::closestMargin(proof.record).value());
        }
    }
}
