// What the window shows about a run: the running and failed lines, the sentence under the
// track, the trail that a click picks a line from and that fades after an edit.
#include "gamefixture.h"

#include "app/widgets/bevelpanel.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/trackpicture.h"
#include "app/widgets/trackview.h"
#include "core/program/solutions.h"

#include <QAction>
#include <QLabel>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(Aids, ACrashNamesItsLineAndWhatWasHit)
{
    Game g;
    TForm1 &f = g.form;
    ASSERT_TRUE(g.choose(7));
    QStringList program = solutions::forTrack(7);
    const qsizetype pause = program.indexOf(u"Pausa(8690)"_s);
    program[pause] = u"Pausa(4000)"_s;

    // During the run the running line carries its own mark, whatever the selection.
    QList<int> marked;
    g.at(200, [&] { marked << f.ListBox1->runningLine() << f.selectedLine(); });
    g.run(program);
    ASSERT_EQ(g.outcome(), u"crash"_s);
    EXPECT_EQ(marked, (QList<int>{0, 0}));
    EXPECT_EQ(f.ListBox1->runningLine(), -1);
    const int failed = int(pause) + 1; // the move after the pause
    EXPECT_EQ(f.ListBox1->failedLine(), failed);
    EXPECT_TRUE(f.storyLabel->isVisible());
    EXPECT_TRUE(f.storyLabel->text().startsWith(
        u"Rad %1: bom 1 var stängd. Den öppnades "_s.arg(failed + 1)))
        << f.storyLabel->text().toStdString();
    EXPECT_EQ(f.storyLabel->accessibleName(), f.storyLabel->text());
    EXPECT_TRUE(g.prompter.messages().isEmpty()) << "nothing waits for a click";

    // An edit of another line keeps the red line; the next run clears it and the sentence.
    f.selectLine(0);
    f.Button3Click(); // moves line 1 down: the failed line keeps its place
    EXPECT_EQ(f.ListBox1->failedLine(), failed);
    g.run({u"Pausa(10)"_s});
    EXPECT_EQ(f.ListBox1->failedLine(), -1);
    EXPECT_EQ(f.storyLabel->text(), u"Instruktionerna tog slut innan målet."_s);
}

TEST(Aids, AClickOnTheTrailPicksItsLineUntilTheListChanges)
{
    Game g;
    TForm1 &f = g.form;
    ASSERT_TRUE(g.choose(1));
    g.run({u"Kör framåt(200)"_s, u"Sväng höger(90)"_s, u"Kör framåt(100)"_s});
    const RunRecord *run = f.shownRun();
    ASSERT_NE(run, nullptr);
    const RunStep &last = run->steps[2];
    const QPoint middle((last.start.x + last.end.x) / 2, (last.start.y + last.end.y) / 2);

    f.banaMouseDown(middle);
    f.banaMouseUp(middle + QPoint(1, 1));
    EXPECT_EQ(f.selectedLine(), 2);
    EXPECT_EQ(f.ComboBox1->currentText(), u"Kör framåt"_s) << "as a click in the list";

    // A drag is no click.
    f.selectLine(0);
    f.banaMouseDown(middle);
    f.banaMouseUp(middle + QPoint(30, 0));
    EXPECT_EQ(f.selectedLine(), 0);

    // After an edit the trail no longer matches the lines: a click picks nothing.
    f.Button1Click();
    f.selectLine(-1);
    f.banaMouseDown(middle);
    f.banaMouseUp(middle);
    EXPECT_EQ(f.selectedLine(), -1);

    // A track choice leaves no run to show.
    ASSERT_TRUE(g.choose(1));
    EXPECT_EQ(f.shownRun(), nullptr);
}

TEST(Aids, TheStripGrowsOnlyWithATrack)
{
    Game g;
    TForm1 &f = g.form;
    EXPECT_EQ(f.Panel1->height(), 3) << "before a track is chosen";
    ASSERT_TRUE(g.choose(1));
    const int withTimeline = f.Panel1->height();
    EXPECT_GT(withTimeline, 3);
    EXPECT_EQ(f.trackArea().height(), f.clientArea->height() - withTimeline);
    f.timelineItem->setChecked(false);
    EXPECT_EQ(f.Panel1->height(), 3) << "no sentence to show";
    g.run({u"Kör framåt(10)"_s});
    EXPECT_GT(f.Panel1->height(), 3) << "room for the sentence";
    f.timelineItem->setChecked(true);
    EXPECT_EQ(f.Panel1->height(), withTimeline);
}

TEST(Aids, ALineThatCannotBeRunOrARefusedLoadIsTheRedLine)
{
    struct Case
    {
        QStringList program;
        int failed;
        QString story;
    };
    const Case cases[] = {
        {{u"Kör framåt(10)"_s, u"Kör framåt(x)"_s, u"Backa(10)"_s},
         1,
         u"Rad 2: raden går inte att köra."_s},
        {{u"Kör framåt(10)"_s, u"Pausa(10)"_s, u"Lasta"_s, u"Backa(10)"_s},
         2,
         u"Rad 3: här finns ingen stock att lasta."_s},
    };
    for (const Case &c : cases) {
        Game g;
        ASSERT_TRUE(g.choose(1));
        g.run(c.program);
        EXPECT_EQ(g.form.ListBox1->failedLine(), c.failed) << c.story.toStdString();
        EXPECT_EQ(g.form.storyLabel->text(), c.story);
    }
}
