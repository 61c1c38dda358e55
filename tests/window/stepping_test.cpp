// A run one line at a time on the real clock: however long the pupil looks between two lines,
// the run is the one the whole run makes.
#include "gamefixture.h"

#include "app/widgets/trackpicture.h"
#include "core/engine/realclock.h"

#include <QElapsedTimer>
#include <QPushButton>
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
        form.state.BDIR = dataDir;
        form.show();
    }
};

} // namespace

TEST(Stepping, SecondsOfWallTimeBetweenStepsChangeNothing)
{
    Game whole;
    ASSERT_TRUE(whole.choose(7));
    whole.run(program);
    ASSERT_TRUE(whole.form.recorder.last());

    RealWindow w;
    TForm1 &f = w.form;
    ASSERT_TRUE(f.MenuItem4Click(f.trackItem(7)));
    int holds = 0;
    f.heldAt = [&](int) {
        ++holds;
        w.jumpedNs += 3'000'000'000; // the pupil looks for three seconds
        f.stepClick();
    };
    f.selectLine(-1);
    lines::replace(f.ListBox1, program);
    f.stepClick();
    EXPECT_EQ(holds, 3);
    ASSERT_TRUE(f.recorder.last());
    RunRecord stepped = *f.recorder.last();
    RunRecord run = *whole.form.recorder.last();
    stepped.startTime = run.startTime = 0;
    EXPECT_EQ(stepped, run);
}

TEST(Stepping, ContinueStopAndEscape)
{
    Game g;
    TForm1 &f = g.form;
    ASSERT_TRUE(g.choose(1));
    g.setLines(program);
    ASSERT_TRUE(g.activate()); // Escape goes to the active window

    // "Fortsätt" runs the rest without holding.
    int holds = 0;
    f.heldAt = [&](int next) {
        ++holds;
        EXPECT_EQ(next, 1);
        EXPECT_TRUE(f.stepStopButton->isVisible());
        EXPECT_FALSE(f.Button4->isEnabled()) << "the list stays held back";
        f.BitBtn2Click();
    };
    f.stepClick();
    EXPECT_EQ(holds, 1);
    EXPECT_EQ(f.recorder.last()->steps.size(), 4);
    EXPECT_FALSE(f.stepStopButton->isVisible());

    // The stop beside the step button, and Escape, end a held run as "Stoppa" does.
    for (const bool escape : {false, true}) {
        f.heldAt = [&](int) {
            if (escape)
                QTest::keyClick(&f, Qt::Key_Escape);
            else
                f.stepStopButton->click();
        };
        f.stepClick();
        EXPECT_EQ(f.recorder.last()->steps.size(), 1) << escape;
        EXPECT_EQ(f.recorder.last()->outcome, u"stopped"_s) << escape;
        EXPECT_FALSE(f.running());
        EXPECT_EQ(f.BitBtn1->text(), TForm1::runCaption());
    }
}

TEST(ReplayInWindow, TheCursorShowsTheTruckThenAndEscapeTheEnd)
{
    Game g;
    TForm1 &f = g.form;
    ASSERT_TRUE(g.choose(1));
    g.run(program);
    ASSERT_TRUE(g.activate());
    const RunRecord run = *f.recorder.last();
    const QPoint end = f.Bil->geometry().center();
    const auto truckAt = [&](const Pose &p) {
        return f.bana->geometry().topLeft() + QPoint(p.x, p.y);
    };

    f.replayAt(run.steps[1].t0 + 10); // in the pause
    EXPECT_TRUE(f.replaying());
    EXPECT_EQ(f.ListBox1->runningLine(), 1);
    EXPECT_LE((f.Bil->geometry().center() - truckAt(run.steps[1].start)).manhattanLength(), 2);

    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.replaying());
    EXPECT_EQ(f.ListBox1->runningLine(), -1);
    EXPECT_EQ(f.Bil->geometry().center(), end);

    // An edit ends a replay as well.
    f.replayAt(0);
    EXPECT_TRUE(f.replaying());
    f.selectLine(0);
    f.Button1Click();
    EXPECT_FALSE(f.replaying());
}
