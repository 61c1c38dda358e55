// A run conducted by the session alone, on a stage of the test's own: no window.

#include "app/session/runsession.h"
#include "core/engine/probes.h"
#include "core/engine/replay.h"
#include "core/engine/runoutcome.h"
#include "core/engine/virtualclock.h"
#include "runoutcomeprint.h"

#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

/// An open field of road with a wall on the right, and a list of lines.
class StubStage : public RunStage
{
public:
    StubStage(VirtualClock &clock, QStringList lines) : clock_(clock), lines_(std::move(lines))
    {
        mask_ = QImage(1200, 1200, QImage::Format_RGB32);
        mask_.fill(Qt::white);
        for (int y = 0; y < mask_.height(); ++y) {
            for (int x = 1000; x < mask_.width(); ++x)
                mask_.setPixel(x, y, qRgb(0, 0, 0));
        }
    }

    int lineCount() const override { return static_cast<int>(lines_.size()); }
    QString line(int index) const override { return lines_.value(index); }
    void selectLine(int index) override { selected.append(index); }
    std::optional<QString> loadTruck(const QString &) override { return std::nullopt; }
    QSize truckSize() const override { return {84, 128}; }
    void placeView(int, int) override { ++placed; }
    const QImage &mask() const override { return mask_; }
    const QStringList &probeMemo() const override { return memo_; }
    void DELAY(int MS) override { clock_.delay(MS); }
    void message(const QString &text) override { messages.append(text); }
    void showCrash(int, QPoint) override {}
    void hideCrash() override {}
    void startBarrierTimer(int) override {}
    void stopBarrierTimer(int) override {}

    QList<int> selected;
    QStringList messages;
    int placed = 0;

private:
    VirtualClock &clock_;
    QStringList lines_;
    QImage mask_;
    QStringList memo_ = probes::memoLines();
};

/// A session on the stub, with the truck at (500, 600) facing up, and what its signals said.
struct Session
{
    explicit Session(const QStringList &lines)
    {
        state.XSTART = 500;
        state.YSTART = 600;
        auto stage = std::make_unique<StubStage>(clock, lines);
        stub = stage.get();
        session = std::make_unique<RunSession>(state, clock, std::move(stage));
        RunSession *s = session.get();
        QObject::connect(s, &RunSession::runStarted, [this] { said << u"started"_s; });
        QObject::connect(s, &RunSession::lineStarted,
                         [this](int line) { said << u"line %1"_s.arg(line); });
        QObject::connect(s, &RunSession::heldBefore, [this](int next) {
            said << u"held %1"_s.arg(next);
            if (onHold)
                onHold(next);
        });
        QObject::connect(s, &RunSession::released, [this] { said << u"released"_s; });
        QObject::connect(s, &RunSession::runEnded, [this](const RunRecord &record) {
            said << u"ended"_s;
            ended = record;
        });
        QObject::connect(s, &RunSession::replayMoved,
                         [this](qint64 ms) { said << u"replay %1"_s.arg(ms); });
        QObject::connect(s, &RunSession::replayEnded, [this] { said << u"replay ended"_s; });
    }

    VirtualClock clock;
    UnitState state;
    StubStage *stub = nullptr;
    std::unique_ptr<RunSession> session;
    QStringList said;
    std::optional<RunRecord> ended;
    std::function<void(int next)> onHold;
};

const QStringList route{u"Kör framåt(100)"_s, u"Sväng höger(90)"_s, u"Pausa(500)"_s,
                        u"Kör framåt(200)"_s};

/// The record without its start on the clock, which differs from one run to the next.
RunRecord fromStart(RunRecord record)
{
    record.startTime = 0;
    return record;
}

} // namespace

TEST(RunSession, AWholeRunIsToldFromStartToEndAndShownUntilATrackChoice)
{
    Session s(route);
    s.session->run();
    EXPECT_EQ(s.said, (QStringList{u"started"_s, u"line 0"_s, u"line 1"_s, u"line 2"_s, u"line 3"_s,
                                   u"ended"_s}));
    ASSERT_TRUE(s.ended);
    EXPECT_EQ(s.ended->steps.size(), 4);
    EXPECT_EQ(s.ended->outcome, RunOutcome::Ended);
    EXPECT_EQ(s.ended->steps.last().end, s.session->truckPose());
    ASSERT_NE(s.session->shownRun(), nullptr);
    EXPECT_EQ(*s.session->shownRun(), *s.ended);
    EXPECT_EQ(s.session->recordedEndOf(0), s.ended->steps[0].end);

    // A change of the list leaves the run on show, no longer matching; a track choice ends it.
    s.session->listChanged();
    EXPECT_TRUE(s.session->shownRunOutdated());
    EXPECT_EQ(s.session->recordedEndOf(0), std::nullopt);
    s.session->trackChosen();
    EXPECT_EQ(s.session->shownRun(), nullptr);
}

TEST(RunSession, AHeldRunStandsStillInLogicalTimeAndRecordsWhatAWholeRunRecords)
{
    Session whole(route);
    whole.session->run();
    ASSERT_TRUE(whole.ended);

    // Stepped: held before every line but the first, five seconds of idle time offered at each
    // hold, and the crash line driven the same way.
    for (const bool crash : {false, true}) {
        SCOPED_TRACE(crash);
        QStringList lines = route;
        if (crash)
            lines << u"Kör framåt(600)"_s; // into the wall
        Session ref(lines);
        ref.session->run();
        Session s(lines);
        QList<qint64> heldAt;
        s.onHold = [&](int next) {
            EXPECT_TRUE(s.session->held());
            EXPECT_EQ(s.session->heldNext(), next);
            EXPECT_TRUE(s.clock.held());
            const qint64 before = s.clock.now();
            s.clock.advance(5000);
            EXPECT_EQ(s.clock.now(), before) << "logical time stands still while held";
            heldAt << before;
            s.session->step();
        };
        s.session->step();
        EXPECT_EQ(heldAt.size(), lines.size() - 1);
        ASSERT_TRUE(s.ended && ref.ended);
        EXPECT_EQ(fromStart(*s.ended), fromStart(*ref.ended));
        EXPECT_EQ(s.ended->outcome, crash ? RunOutcome::Crash : RunOutcome::Ended);
        EXPECT_FALSE(s.session->held());
        EXPECT_EQ(s.said.count(u"released"_s), heldAt.size());
    }

    // "Fortsätt" after the first hold runs the rest without holding; a stop ends a held run.
    Session goOn(route);
    int holds = 0;
    goOn.onHold = [&](int) {
        ++holds;
        goOn.session->goOn();
    };
    goOn.session->step();
    EXPECT_EQ(holds, 1);
    EXPECT_EQ(fromStart(*goOn.ended), fromStart(*whole.ended));

    Session stopped(route);
    stopped.onHold = [&](int) { stopped.session->stop(); };
    stopped.session->step();
    ASSERT_TRUE(stopped.ended);
    EXPECT_EQ(stopped.ended->steps.size(), 1);
    EXPECT_EQ(stopped.ended->outcome, RunOutcome::Stopped);
}

TEST(RunSession, AReplayShowsTheRunOnShowAfterItOrWhileHeldAndNeverDuringIt)
{
    Session s(route);
    // During the run (not held) a replay is refused; while held it is shown, and going on ends
    // it before the run goes on.
    QObject::connect(s.session.get(), &RunSession::lineStarted, [&](int line) {
        if (line == 1)
            s.session->replayAt(0);
    });
    s.onHold = [&](int next) {
        if (next == 2) {
            s.session->replayAt(100);
            EXPECT_TRUE(s.session->replaying());
        }
        s.session->step();
    };
    s.session->step();
    EXPECT_FALSE(s.session->replaying());
    EXPECT_FALSE(s.said.contains(u"replay 0"_s)) << "not during a run that goes on";
    const qsizetype shown = s.said.indexOf(u"replay 100"_s);
    ASSERT_GE(shown, 0);
    EXPECT_EQ(s.said.mid(shown, 3),
              (QStringList{u"replay 100"_s, u"replay ended"_s, u"released"_s}));

    // After the run: any moment of it, then the truck back where the run left it. The replay
    // touches nothing the runner reads.
    const Pose standing = s.session->truckPose();
    const qint64 end = replay::endOf(*s.session->shownRun());
    s.said.clear();
    s.session->replayAt(end / 2);
    s.session->replayAt(end);
    EXPECT_TRUE(s.session->replaying());
    s.session->endReplay();
    s.session->endReplay();
    EXPECT_EQ(s.said, (QStringList{u"replay %1"_s.arg(end / 2), u"replay %1"_s.arg(end),
                                   u"replay ended"_s}));
    EXPECT_EQ(s.session->truckPose(), standing);

    // A list change ends the replay, as a new run does.
    s.session->replayAt(0);
    s.session->listChanged();
    EXPECT_FALSE(s.session->replaying());
}
