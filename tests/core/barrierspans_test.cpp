// The barriers' rhythm as stretches of time, and the bars of a recorded run on a barrier's
// ground, against the phase function they are drawn from.
#include "../support/runoutcomeprint.h"
#include "core/engine/barrierspans.h"
#include "core/engine/replay.h"
#include "core/program/solutions.h"
#include "core/track/barrier.h"
#include "core/track/builtintrack.h"
#include "core/track/catalogue.h"
#include "core/track/picturereader.h"
#include "drive/headlessstage.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using barrierspans::Span;

namespace {

// The yardstick for the tests below: the state at one moment, straight from the phase function
// with the built-in start, independent of the code that builds the spans.
bool openAt(int which, qint64 t)
{
    return !barrier::isClosed(barrier::phaseAt(barrier::startOf(which), t).phase);
}

/// The barriers the catalogue's tracks have, as (track, barrier).
QList<std::pair<int, int>> barriersOfTheCatalogue()
{
    QList<std::pair<int, int>> out;
    for (int n = 1; n <= catalogue::trackCount; ++n) {
        if (catalogue::track(n).barrier1)
            out.append({n, 1});
        if (catalogue::track(n).barrier2)
            out.append({n, 2});
    }
    return out;
}

/// The spans lie end to end over [from, to], each a stretch of one state, neighbours unlike.
void expectEndToEnd(const QList<Span> &spans, qint64 from, qint64 to)
{
    // Returns only from this helper when it fails; it also guards first() and last() against an
    // empty list.
    ASSERT_FALSE(spans.isEmpty());
    EXPECT_EQ(spans.first().from, from);
    EXPECT_EQ(spans.last().to, to);
    for (qsizetype i = 0; i < spans.size(); ++i) {
        EXPECT_LE(spans[i].from, spans[i].to) << i;
        if (i > 0) {
            EXPECT_EQ(spans[i].from, spans[i - 1].to) << i;
            // Neighbours must differ, so each span is as long as it can be: a stretch cut in two
            // without a change of state fails.
            EXPECT_NE(spans[i].open, spans[i - 1].open) << i;
        }
    }
}

} // namespace

TEST(BarrierSpans, EqualThePhaseFunctionAtAndBetweenTicks)
{
    const auto barriers = barriersOfTheCatalogue();
    ASSERT_FALSE(barriers.isEmpty());
    struct Window
    {
        const char *what;
        qint64 from;
        qint64 to;
    };
    const qint64 hour = 3600000;
    // The windows cover ends on and off a tick, a start before the run, where the start phase
    // holds, and a window so short that no tick falls inside.
    const Window windows[] = {
        {"five rounds from the start", 0, 5 * barrier::cycleMs},
        {"between ticks at both ends", 137, 137 + 3 * barrier::cycleMs + 61},
        {"from before the start", -600, 2000},
        {"far into a long run", hour + 13, hour + 13 + 40000},
        {"within one tick", 260, 300},
    };
    for (const auto &[track, which] : barriers) {
        for (const Window &w : windows) {
            SCOPED_TRACE(testing::Message()
                         << "track " << track << ", barrier " << which << ", " << w.what);
            const QList<Span> spans = barrierspans::spans(which, w.from, w.to);
            expectEndToEnd(spans, w.from, w.to);
            // Every 250 ms of the window, the moment before each tick and times between.
            qsizetype i = 0;
            // Starts on the tick at or before the window, such as 0 for a window from 137; times
            // outside the window are skipped below.
            for (qint64 tick = w.from - w.from % barrier::tickMs; tick < w.to;
                 tick += barrier::tickMs) {
                for (const qint64 t : {tick - 1, tick, tick + 1, tick + 124}) {
                    if (t < w.from || t >= w.to)
                        continue;
                    // The times only grow, so the span index never goes back. A span excludes its
                    // end: a time equal to spans[i].to belongs to the next one.
                    while (i + 1 < spans.size() && spans[i].to <= t)
                        ++i;
                    ASSERT_TRUE(spans[i].from <= t && t < spans[i].to) << t;
                    ASSERT_EQ(spans[i].open, openAt(which, t)) << t;
                }
            }
        }
    }
    // An empty or reversed window gives no spans, while a barrier number other than 1 or 2 throws.
    EXPECT_TRUE(barrierspans::spans(1, 500, 500).isEmpty());
    EXPECT_TRUE(barrierspans::spans(2, 500, 100).isEmpty());
    EXPECT_THROW(barrierspans::spans(3, 0, 100), std::out_of_range);
}

TEST(BarrierSpans, NextOpeningIsTheFirstOpenMomentAfterAClosedOne)
{
    // Two rounds from before the start, and one far into a long run.
    const std::pair<qint64, qint64> stretches[] = {{-300, 2 * barrier::cycleMs},
                                                   {3600000, 3600000 + barrier::cycleMs}};
    for (const int which : {1, 2}) {
        for (const auto &[from, to] : stretches) {
            // 53 shares no factor with the 250 ms tick, so the samples fall at ever different
            // distances from a tick.
            for (qint64 t = from; t < to; t += 53) {
                // An open barrier has no next opening, even though it will close and open again
                // later.
                const std::optional<qint64> next = barrierspans::nextOpening(which, t);
                if (openAt(which, t)) {
                    EXPECT_FALSE(next.has_value()) << which << " at " << t;
                    continue;
                }
                // Looks for the opening one millisecond at a time. The longest wait is 7500 ms:
                // barrier 1 closes at 6750 and opens at 14250.
                qint64 walk = t + 1;
                while (!openAt(which, walk))
                    ++walk;
                EXPECT_EQ(next, walk) << which << " at " << t;
            }
        }
    }
}

TEST(BarrierSpans, GroundBarsOfRecordedRunsFollowTheRecordAndThePhases)
{
    struct Case
    {
        const char *what;
        int track;
        QString changedLine; ///< the sample's "Pausa" line becomes this one
        RunOutcome outcome;
        probes::CrashKind crash = probes::CrashKind::None;
    };
    const Case cases[] = {
        {"track 7's sample", 7, {}, RunOutcome::Goal},
        {"track 7 with too short a pause", 7, u"Pausa(4000)"_s, RunOutcome::Crash,
         probes::CrashKind::Barrier1},
        {"track 9's sample", 9, {}, RunOutcome::Goal},
        {"track 10's sample", 10, {}, RunOutcome::Goal},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList program = solutions::forTrack(c.track);
        if (!c.changedLine.isEmpty()) {
            // The expression has to match the whole line, and the first such line is the one
            // replaced. A solution without a pause ends the test here, as the index would be -1.
            const qsizetype pause = program.indexOf(QRegularExpression(u"Pausa\\(.*\\)"_s));
            ASSERT_GE(pause, 0);
            program[pause] = c.changedLine;
        }
        HeadlessStage::Options o;
        o.dataDir = QStringLiteral(KURVLEK_SOURCE_DIR "/data/");
        HeadlessStage stage(o);
        ASSERT_FALSE(stage.chooseTrack(c.track).has_value());
        stage.setProgram(program);
        stage.run();
        // The record is there only after a finished run, so it is checked before it is read.
        ASSERT_TRUE(stage.recorder().last());
        const RunRecord &r = *stage.recorder().last();
        EXPECT_EQ(r.outcome, c.outcome);

        QList<RunEvent> grounds;
        std::optional<RunEvent> crash;
        for (const RunEvent &e : r.events) {
            if (e.kind == RunEvent::Kind::BarrierGround)
                grounds << e;
            if (e.kind == RunEvent::Kind::Crash)
                crash = e;
        }
        const TrackInfo &t = catalogue::track(c.track);
        // Each barrier of the track gives exactly one crossing in these runs, so bars and events
        // can be paired by index below.
        EXPECT_EQ(grounds.size(), int(t.barrier1.has_value()) + int(t.barrier2.has_value()));

        const QList<barrierspans::GroundBar> bars = barrierspans::groundBars(r);
        // The sizes must agree before grounds[i] is read for each bar.
        ASSERT_EQ(bars.size(), grounds.size());
        for (qsizetype i = 0; i < bars.size(); ++i) {
            const barrierspans::GroundBar &bar = bars[i];
            SCOPED_TRACE(testing::Message() << "barrier " << bar.barrier);
            EXPECT_EQ(bar.barrier, grounds[i].barrier);
            EXPECT_EQ(bar.from, grounds[i].from);
            EXPECT_EQ(bar.to, grounds[i].to);
            EXPECT_LE(bar.from, bar.to);
            ASSERT_FALSE(bar.parts.isEmpty());
            EXPECT_EQ(bar.parts.first().from, bar.from);
            EXPECT_EQ(bar.parts.last().to, bar.to);
            for (qsizetype k = 0; k < bar.parts.size(); ++k) {
                const Span &part = bar.parts[k];
                EXPECT_EQ(part.open, openAt(bar.barrier, part.from)) << k;
                // In a part of no length, the moment before its end lies before the part itself,
                // so only its start is checked.
                if (part.to > part.from) {
                    EXPECT_EQ(part.open, openAt(bar.barrier, part.to - 1)) << k;
                }
                if (k > 0) {
                    EXPECT_EQ(part.from, bar.parts[k - 1].to) << k;
                }
            }
            // The end of a bar belongs to it, unlike the end of a span in a window. If the barrier
            // changes exactly at bar.to, the last part must therefore be one of no length that
            // shows the new state.
            EXPECT_EQ(bar.parts.last().open, openAt(bar.barrier, bar.to));
        }

        if (c.crash == probes::CrashKind::None) {
            EXPECT_FALSE(crash.has_value());
            continue;
        }
        // The crash into the closed barrier is the end of its bar, in a closed part, and the
        // barrier opens later.
        ASSERT_TRUE(crash.has_value());
        EXPECT_EQ(crash->what, c.crash);
        const int which = c.crash == probes::CrashKind::Barrier1 ? 1 : 2;
        const auto bar = std::find_if(bars.begin(), bars.end(),
                                      [&](const auto &b) { return b.barrier == which; });
        ASSERT_NE(bar, bars.end());
        EXPECT_EQ(bar->to, crash->t);
        EXPECT_FALSE(bar->parts.last().open);
        // The phases are stored from index 0, so barrier 1 is at 0.
        EXPECT_TRUE(barrier::isClosed(crash->phases[static_cast<size_t>(which - 1)]));
        // The crash is in a closed stretch, so an opening must exist, and it must be later than
        // the crash.
        const std::optional<qint64> opens = barrierspans::nextOpening(which, crash->t);
        ASSERT_TRUE(opens.has_value());
        EXPECT_GT(*opens, crash->t);
        EXPECT_TRUE(openAt(which, *opens));
    }
}

TEST(BarrierSpans, ABarrierThatStartsElsewhereInItsRoundIsDrivenAndToldFromThere)
{
    // Track 7's sample with its barrier started at other places of its round: the record keeps
    // the place, and the runner's phases at a crash, the replay and the stretches all agree.
    const QString data = QStringLiteral(KURVLEK_SOURCE_DIR "/data/");
    // Collects how the runs end, to show at the end that the starting place has an effect at all.
    QSet<RunOutcome> outcomes;
    for (const int place : {0, 10, 20, 30, 40, 51}) {
        SCOPED_TRACE(place);
        HeadlessStage::Options o;
        o.dataDir = data;
        HeadlessStage stage(o);
        const auto mask = picturereader::read(data + catalogue::track(7).mask);
        ASSERT_TRUE(std::holds_alternative<QImage>(mask));
        // The track is built by hand because chooseTrack takes only a number and would use the
        // built-in start. The picture is left empty; the mask is what was read from the file.
        TrackData track = builtintrack::make(7, QImage(), std::get<QImage>(mask));
        // Must be set before setUpTrack, which is given the finished track. The places include
        // both ends of the round, 0 and 51, and the built-in 10.
        track.barriers[0].phase = place;
        ASSERT_FALSE(stage.setUpTrack(track, 7).has_value());
        stage.setProgram(solutions::forTrack(7));
        stage.run();
        ASSERT_TRUE(stage.recorder().last());
        const RunRecord &r = *stage.recorder().last();
        EXPECT_EQ(r.barrierStart[0], place);
        // At time 0 no tick has come, so the replay must show exactly the phase of the chosen
        // place.
        EXPECT_EQ(replay::barrierAt(r, 1, 0), barrier::atPlaceInCycle(place));
        outcomes << r.outcome;
        for (const RunEvent &e : r.events) {
            if (e.kind != RunEvent::Kind::Crash || e.what != probes::CrashKind::Barrier1)
                continue;
            // The phase the runner noted at the crash must be the one the replay works out again
            // from the recorded starting place.
            EXPECT_EQ(e.phases[0], replay::barrierAt(r, 1, e.t).phase);
            EXPECT_TRUE(barrier::isClosed(e.phases[0]));
            // A window of one millisecond cannot hold a change, so it gives a single span. The
            // place is passed along, since the built-in start would tell of another rhythm.
            const QList<barrierspans::Span> at = barrierspans::spans(1, e.t, e.t + 1, place);
            ASSERT_EQ(at.size(), 1);
            EXPECT_FALSE(at[0].open);
        }
        if (place == 10) {
            EXPECT_EQ(r.outcome, RunOutcome::Goal) << "the built-in place";
        }
    }
    // Were the place ignored, all six runs would end alike and the comparisons above would prove
    // little.
    EXPECT_GT(outcomes.size(), 1) << "where the barrier starts changes the run";
}
