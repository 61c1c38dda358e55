// The proof of a track by driving its sample: passed or the run's own sentence, the narrowest
// gap to a wall and the shortest margin at a barrier.

#include "core/engine/runstory.h"
#include "core/track/barrier.h"
#include "core/track/maskpaint.h"
#include "drive/trackproof.h"
#include "fixturetrack.h"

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

TEST(TrackProof, MarginIsTheTimeFromLeavingAnOpenBarrierToItsClosing)
{
    // The closing found by stepping the barrier's own phase function tick by tick.
    const auto closingAfter = [](int place, qint64 t) {
        const barrier::Phase start = barrier::atPlaceInCycle(place);
        qint64 tick = (t / barrier::tickMs) * barrier::tickMs;
        while (tick < t || !barrier::isClosed(barrier::phaseAt(start, tick).phase))
            tick += barrier::tickMs;
        return tick;
    };
    struct Case
    {
        int barrier;
        int place;
        qint64 from, to;
    } cases[] = {{1, 10, 1300, 2000}, {2, 25, 100, 900}, {1, 0, 6000, 6490}, {2, 40, 0, 50}};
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
        const bool openAll =
            !barrier::isClosed(barrier::phaseAt(barrier::atPlaceInCycle(c.place), c.from).phase) &&
            !barrier::isClosed(barrier::phaseAt(barrier::atPlaceInCycle(c.place), c.to).phase);
        const auto margin = trackproof::closestMargin(record);
        if (!openAll) {
            EXPECT_FALSE(margin) << c.from << " a closed barrier is no margin";
            continue;
        }
        ASSERT_TRUE(margin) << c.from;
        EXPECT_EQ(margin->barrier, c.barrier);
        EXPECT_EQ(margin->ms, closingAfter(c.place, c.to) - c.to) << c.from;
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
