// "Var är lastbilen?" in the window: the sentence in the strip and to a screen reader, and
// nothing of the run or the counts changes.
#include "gamefixture.h"

#include "app/widgets/announcer.h"
#include "app/widgets/bevelpanel.h"
#include "core/engine/whereabouts.h"

#include <QAction>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

/// What the runner reads and what counts tries.
auto runState(const TForm1 &f)
{
    const UnitState &s = f.state();
    return std::tuple{s.PX,       s.PY,    s.CARDIR, s.LOGLOADED, s.TRIES,
                      s.CRASCHES, s.ABORT, s.FINISH, s.FTRI,      s.FCR};
}

TEST(WhereIsTheTruck, TellsInTheStripAndChangesNothingOfTheRun)
{
    Game g;
    TForm1 &f = g.form;
    ASSERT_TRUE(g.activate());

    // No track: it says so.
    QTest::keyClick(f.windowHandle(), Qt::Key_F2);
    EXPECT_EQ(f.announcer->text(), whereabouts::noTrack());

    ASSERT_TRUE(g.choose(1));
    g.run({u"Kör framåt(3000)"_s});
    ASSERT_EQ(g.outcome(), RunOutcome::Crash);
    const auto before = runState(f);
    const qint64 frames = f.session().runner().stats().frames;
    const int stripBefore = f.Panel1->height();

    QTest::keyClick(f.windowHandle(), Qt::Key_F2);
    const QString told = f.storyLabel->text();
    // Track 1's wall lies beyond its goal: the run went through the goal into it.
    EXPECT_TRUE(told.startsWith(
        u"Lastbilen pekar uppåt (90°) och står med fronten mot en vägg. Fritt framåt 0 px, bakåt "_s))
        << told.toStdString();
    EXPECT_TRUE(told.contains(u"målet"_s)) << told.toStdString();
    EXPECT_FALSE(told.contains(u"Stocken"_s)) << "track 1 needs no log";
    EXPECT_EQ(f.announcer->text(), told);
    EXPECT_TRUE(f.storyLabel->isVisible());
    // The whole sentence is on view: the strip grows for it in a narrow window.
    EXPECT_GE(f.storyLabel->height(), f.storyLabel->heightForWidth(f.storyLabel->width()));
    EXPECT_GE(f.Panel1->height(), stripBefore);

    EXPECT_EQ(runState(f), before);
    EXPECT_EQ(f.session().runner().stats().frames, frames) << "no run";
    EXPECT_FALSE(f.running());
    EXPECT_TRUE(g.prompter.asked.isEmpty());
}

} // namespace
