// A run one line at a time on the real clock: however long the pupil looks between two lines,
// the run is the one the whole run makes.
#include "gamefixture.h"

#include "app/aids/timeline.h"
#include "app/widgets/trackpicture.h"
#include "core/engine/realclock.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QStringList program{u"Kör framåt(20)"_s, u"Pausa(100)"_s, u"Sväng vänster(30)"_s,
                          u"Kör framåt(20)"_s};

/// The window on a real clock whose wall a test can move on by whole seconds.
struct RealWindow
{
    QElapsedTimer real;
    qint64 jumpedNs = 0;
    RealClock clock{[this] { return (real.isValid() ? real.nsecsElapsed() : 0) + jumpedNs; }};
    ScriptedPrompter prompter;
    TForm1 form{clock, prompter};

    RealWindow()
    {
        real.start();
        form.state().BDIR = dataDir;
        form.show();
    }
};

} // namespace

TEST(Stepping, SecondsOfWallTimeBetweenStepsChangeNothing)
{
    Game whole;
    ASSERT_TRUE(whole.choose(7));
    whole.run(program);
    ASSERT_TRUE(whole.form.session().recorder().last());

    RealWindow w;
    TForm1 &f = w.form;
    OnHold onHold(f);
    ASSERT_TRUE(f.MenuItem4Click(f.trackItem(7)));
    int holds = 0;
    onHold.run = [&](int) {
        ++holds;
        w.jumpedNs += 3'000'000'000; // the pupil looks for three seconds
        f.stepClick();
    };
    f.selectLine(-1);
    lines::replace(f.ListBox1, program);
    f.stepClick();
    EXPECT_EQ(holds, 3);
    ASSERT_TRUE(f.session().recorder().last());
    RunRecord stepped = *f.session().recorder().last();
    RunRecord run = *whole.form.session().recorder().last();
    stepped.startTime = run.startTime = 0;
    EXPECT_EQ(stepped, run);
}

TEST(Stepping, ContinueStopAndEscape)
{
    Game g;
    TForm1 &f = g.form;
    OnHold onHold(f);
    ASSERT_TRUE(g.choose(1));
    g.setLines(program);
    ASSERT_TRUE(g.activate()); // Escape goes to the active window

    // "Fortsätt" runs the rest without holding.
    int holds = 0;
    onHold.run = [&](int next) {
        ++holds;
        EXPECT_EQ(next, 1);
        EXPECT_TRUE(f.stepStopButton->isVisible());
        EXPECT_FALSE(f.Button4->isEnabled()) << "the list stays held back";
        f.BitBtn2Click();
    };
    f.stepClick();
    EXPECT_EQ(holds, 1);
    EXPECT_EQ(f.session().recorder().last()->steps.size(), 4);
    EXPECT_FALSE(f.stepStopButton->isVisible());

    // The stop beside the step button, and Escape, end a held run as "Stoppa" does.
    for (const bool escape : {false, true}) {
        onHold.run = [&](int) {
            if (escape)
                QTest::keyClick(&f, Qt::Key_Escape);
            else
                f.stepStopButton->click();
        };
        f.stepClick();
        EXPECT_EQ(f.session().recorder().last()->steps.size(), 1) << escape;
        EXPECT_EQ(f.session().recorder().last()->outcome, RunOutcome::Stopped) << escape;
        EXPECT_FALSE(f.running());
        EXPECT_EQ(f.BitBtn1->text(), TForm1::runCaption());
    }
}

TEST(Stepping, TheTimelineFollowsAHeldRunAndReplaysItWithoutChangingIt)
{
    const QStringList lines{u"Kör framåt(120)"_s, u"Pausa(700)"_s, u"Sväng vänster(45)"_s,
                            u"Kör framåt(80)"_s, u"Sväng höger(30)"_s};
    Game whole;
    ASSERT_TRUE(whole.choose(7));
    whole.run(lines);
    ASSERT_TRUE(whole.form.session().recorder().last());

    Game g;
    TForm1 &f = g.form;
    OnHold onHold(f);
    ASSERT_TRUE(g.choose(7));
    g.setLines(lines);
    ASSERT_TRUE(g.activate());
    const auto drag = [&](qint64 ms) {
        const QPoint at(f.timeline->xOf(ms), f.timeline->linesRect().center().y());
        QTest::mousePress(f.timeline, Qt::LeftButton, {}, at);
        QTest::mouseRelease(f.timeline, Qt::LeftButton, {}, at);
    };
    // Each hold: the cursor where the run stands; a click on the timeline shows the truck at
    // the start of the run so far; then Escape, a step or "Fortsätt" puts it back.
    QList<qint64> cursors;
    int holds = 0;
    onHold.run = [&](int next) {
        ++holds;
        const RunRecord &run = f.session().recorder().current();
        cursors << f.timeline->cursorMs().value_or(-1);
        EXPECT_EQ(f.timeline->cursorMs(), run.steps.last().t1) << next;
        const QRect standing = f.Bil->geometry();
        const QPoint start(f.state().PX, f.state().PY);
        drag(0);
        EXPECT_TRUE(f.session().replaying()) << next;
        EXPECT_EQ(f.timeline->cursorMs(), 0);
        EXPECT_NE(f.Bil->geometry(), standing) << "the truck is shown at the run's start";
        EXPECT_EQ(QPoint(f.state().PX, f.state().PY), start) << "the run's own state stays";
        EXPECT_EQ(f.ListBox1->runningLine(), 0);
        if (next == 1) {
            QTest::keyClick(&f, Qt::Key_Escape); // ends the replay, not the run
            EXPECT_FALSE(f.session().replaying());
            EXPECT_TRUE(f.running());
            EXPECT_EQ(f.Bil->geometry(), standing);
            EXPECT_EQ(f.ListBox1->runningLine(), next);
            EXPECT_EQ(f.timeline->cursorMs(), run.steps.last().t1);
        }
        if (next == 3)
            f.BitBtn2Click(); // "Fortsätt" from within the replay
        else
            f.stepClick(); // the next line, from within the replay or not
    };
    f.stepClick();
    EXPECT_EQ(holds, 3);
    EXPECT_FALSE(f.session().replaying());
    EXPECT_TRUE(std::is_sorted(cursors.begin(), cursors.end()));
    ASSERT_TRUE(f.session().recorder().last());
    RunRecord held = *f.session().recorder().last();
    RunRecord run = *whole.form.session().recorder().last();
    held.startTime = run.startTime = 0;
    EXPECT_EQ(held, run);
    EXPECT_EQ(QPoint(f.state().PX, f.state().PY), QPoint(whole.form.state().PX, whole.form.state().PY));
    EXPECT_EQ(f.timeline->cursorMs(), run.steps.last().t1);
}

TEST(ReplayInWindow, TheCursorShowsTheTruckThenAndEscapeTheEnd)
{
    Game g;
    TForm1 &f = g.form;
    ASSERT_TRUE(g.choose(1));
    g.run(program);
    ASSERT_TRUE(g.activate());
    const RunRecord run = *f.session().recorder().last();
    const QPoint end = f.Bil->geometry().center();
    const auto truckAt = [&](const Pose &p) {
        return f.bana->geometry().topLeft() + QPoint(p.x, p.y);
    };

    f.session().replayAt(run.steps[1].t0 + 10); // in the pause
    EXPECT_TRUE(f.session().replaying());
    EXPECT_EQ(f.ListBox1->runningLine(), 1);
    EXPECT_LE((f.Bil->geometry().center() - truckAt(run.steps[1].start)).manhattanLength(), 2);

    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.session().replaying());
    EXPECT_EQ(f.ListBox1->runningLine(), -1);
    EXPECT_EQ(f.Bil->geometry().center(), end);

    // An edit ends a replay as well.
    f.session().replayAt(0);
    EXPECT_TRUE(f.session().replaying());
    f.selectLine(0);
    f.Button1Click();
    EXPECT_FALSE(f.session().replaying());
}

TEST(RulerInWindow, MeasuresFromTheTruckAndAddsTheLines)
{
    Game g;
    TForm1 &f = g.form;
    ASSERT_TRUE(g.choose(2));
    const QPoint start(f.state().PX, f.state().PY);
    // A point ahead and to the left of the truck, as the first bend might be.
    const QPoint target = start + QPoint(-150, -260);
    f.rulerPress(target);
    const QStringList measured = f.rulerLines();
    ASSERT_FALSE(measured.isEmpty());
    g.prompter.menuAnswers = {0}; // "Lägg till som instruktioner"
    f.rulerRelease(target);
    EXPECT_TRUE(f.rulerLines().isEmpty()) << "the ruler is gone";
    EXPECT_EQ(lines::all(f.ListBox1), measured);
    EXPECT_FALSE(f.state().CHANGESAVED);

    // A run of the lines ends near the point (or crashes on the way, which is no ruler fault).
    g.run(measured);
    if (g.outcome() != RunOutcome::Crash) {
        EXPECT_LE(std::hypot(f.state().PX - target.x(), f.state().PY - target.y()), 40.0);
    }

    // With the last run's trail and its first line selected, it measures from that line's end.
    f.selectLine(0);
    const RunStep &first = f.session().recorder().last()->steps[0];
    EXPECT_EQ(f.rulerPose(), first.end);
    g.prompter.menuAnswers = {std::nullopt};
    f.rulerPress(target);
    f.rulerRelease(target);
    EXPECT_EQ(lines::all(f.ListBox1), measured) << "the menu was closed without a choice";

    // Held back during a run.
    g.at(100, [&] {
        f.rulerPress(target);
        EXPECT_TRUE(f.rulerLines().isEmpty());
    });
    g.run({u"Pausa(300)"_s});
}
