// What the window shows about a run: the running and failed lines, the sentence under the
// track, the trail that a click picks a line from and that fades after an edit.
#include "app/aids/runaids.h"
#include "gamefixture.h"

#include "app/aids/timeline.h"
#include "app/widgets/bevelpanel.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/trackpicture.h"
#include "app/widgets/trackview.h"
#include "core/engine/ruler.h"
#include "core/program/solutions.h"
#include "paper/trailpainter.h"

#include <QAction>
#include <QLabel>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Shortening one pause in the sample solution makes the truck drive at a barrier that is still
// closed, so the crash belongs to the move after the pause and not to the changed line itself.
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
    // One callback reads both values at the same moment of the run, so marked holds the running
    // line first and the selection second. After the run runningLine() is -1, so this can't be
    // checked later.
    g.at(200, [&] { marked << f.ListBox1->runningLine() << f.selectedLine(); });
    g.run(program);
    ASSERT_EQ(g.outcome(), RunOutcome::Crash);
    EXPECT_EQ(marked, (QList<int>{0, 0}));
    EXPECT_EQ(f.ListBox1->runningLine(), -1);
    // Lines count from 0 here and from 1 in the sentence: a failed line with index 5 is told as
    // "Rad 6", hence failed + 1 below.
    const int failed = int(pause) + 1; // the move after the pause
    EXPECT_EQ(f.ListBox1->failedLine(), failed);
    EXPECT_TRUE(f.storyLabel->isVisible());
    // Only the start is compared, because the rest of the sentence depends on when the barrier
    // opened.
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

// The truck stopped short with part of it on the goal: the sentence says the whole truck must be
// in, read from the run's record as the drive records it.
TEST(Aids, ATruckOnlyPartlyInTheGoalIsToldSo)
{
    // Searches for a fitting program instead of fixing a number: track 1 is driven without a
    // window for 520, 515 and so on down to 205, until a run ends short of the goal with 1 to 6
    // probes in it. Recording must be on, since the loop reads the record of each drive.
    HeadlessStage::Options options;
    options.dataDir = dataDir;
    options.record = true;
    QStringList program;
    std::optional<RunRecord> partly;
    for (int v = 520; v > 200 && !partly; v -= 5) {
        program = {u"Kör framåt(%1)"_s.arg(v)};
        const auto result = headlessDrive(1, program, options);
        const RunRecord &r = *std::get<DriveResult>(result).record;
        // Ended rules out a crash and a reached goal, and a count of 0 is no partial stop. The
        // record is copied into partly, because r refers into result, which is gone after this
        // round.
        if (r.outcome == RunOutcome::Ended && r.goalProbes > 0 && r.goalProbes < 7)
            partly = r;
    }
    ASSERT_TRUE(partly) << "a move that stops with the truck partly in the goal";

    // The list in program is still the last one tried, the one that gave partly, so the window
    // drives the same lines as the search.
    Game g;
    TForm1 &f = g.form;
    ASSERT_TRUE(g.choose(1));
    g.run(program);
    EXPECT_EQ(g.outcome(), RunOutcome::Ended) << "the outcome itself stays";
    EXPECT_EQ(f.storyLabel->text(), u"Lastbilen står bara delvis i målet; hela bilen måste in."_s);
    // The same window then runs a solution, so the partial stop may leave nothing behind that
    // keeps the goal from being reached.
    g.run(solutions::forTrack(1));
    EXPECT_EQ(g.outcome(), RunOutcome::Goal);
}

// The click position comes from the run's record and not from fixed pixels: the midpoint between
// the start and end of the third step, a straight move, lies on its trail. With a start of (100,
// 40) and an end of (200, 40) it is (150, 40).
TEST(Aids, AClickOnTheTrailPicksItsLineUntilTheListChanges)
{
    Game g;
    TForm1 &f = g.form;
    ASSERT_TRUE(g.choose(1));
    g.run({u"Kör framåt(200)"_s, u"Sväng höger(90)"_s, u"Kör framåt(100)"_s});
    const RunRecord *run = f.session().shownRun();
    ASSERT_NE(run, nullptr);
    const RunStep &last = run->steps[2];
    const QPoint middle((last.start.x + last.end.x) / 2, (last.start.y + last.end.y) / 2);

    f.banaMouseDown(middle);
    // The release is one pixel off the press in both directions, which still counts as a click;
    // the 30 pixels further down make a drag.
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
    // Clearing the selection, whatever the edit left, makes the -1 below proof that the click
    // picked nothing.
    f.selectLine(-1);
    f.banaMouseDown(middle);
    f.banaMouseUp(middle);
    EXPECT_EQ(f.selectedLine(), -1);

    // A track choice leaves no run to show.
    ASSERT_TRUE(g.choose(1));
    // Choosing the track that is already open is enough to drop the run.
    EXPECT_EQ(f.session().shownRun(), nullptr);
}

// Panel1 is the strip under the track, 3 pixels high when it has nothing to show. What it gains
// the track area loses, so the two heights must add up to that of clientArea.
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
    // The run's sentence is there now too, so the timeline with a sentence takes no more height
    // than the timeline alone, and the track keeps its size when a run ends.
    EXPECT_EQ(f.Panel1->height(), withTimeline);
}

// Neither program hits anything: in the first a line has no valid number, in the second a load
// finds no log. The line at fault must be marked although good lines stand before and after it.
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
    // A new game for each case, so a red line or sentence left by the first can't satisfy the
    // second.
    for (const Case &c : cases) {
        Game g;
        ASSERT_TRUE(g.choose(1));
        g.run(c.program);
        EXPECT_EQ(g.form.ListBox1->failedLine(), c.failed) << c.story.toStdString();
        EXPECT_EQ(g.form.storyLabel->text(), c.story);
    }
}

// Two coordinate systems meet here: the pointer, the label and the track area are in the view's,
// the truck's pose in that of the track picture. Subtracting origin leads from the first to the
// second: with an origin of (10, 5) a target at (110, 55) is (100, 50) on the track.
TEST(RulerInWindow, ARightPressOnTheTruckStartsItAndItsLabelAndMenuStayInSight)
{
    Game g;
    TForm1 &f = g.form;
    ASSERT_TRUE(g.choose(7));
    TrackView &view = *f.trackView;
    const QPoint origin = f.bana->geometry().topLeft();
    // Cut to the view, so that targets taken from its edges are points the pointer can reach even
    // if the picture is larger.
    const QRect area = view.rect() & f.bana->geometry();
    // Read once before the first press: the ruler must measure from this pose for every target, so
    // using it may not move the truck.
    const Pose truck{f.state().PX, f.state().PY, f.state().CARDIR, f.state().LOGLOADED};
    const QPoint onTruck = f.Bil->geometry().center();

    // Where the pointer ends: beside the truck, and at each edge and corner of the track area.
    const QList<QPoint> targets{onTruck + QPoint(-120, -90),
                                area.topLeft() + QPoint(3, 3),
                                QPoint(area.right() - 3, area.center().y()),
                                QPoint(area.center().x(), area.bottom() - 3),
                                area.bottomRight() - QPoint(3, 3),
                                QPoint(area.left() + 3, area.bottom() - 3)};
    for (const QPoint &target : targets) {
        SCOPED_TRACE(testing::Message() << "to " << target.x() << "," << target.y());
        QTest::mousePress(&view, Qt::RightButton, {}, onTruck);
        EXPECT_TRUE(f.rulerLines().isEmpty()) << "the pointer is on the truck";
        EXPECT_TRUE(area.contains(f.rulerLabel())) << "\"(på lastbilen)\" shows";
        QTest::mouseMove(&view, target);
        const QStringList measured = f.rulerLines();
        EXPECT_EQ(measured, ruler::measure(truck, target - origin, false).lines)
            << "measured from the truck's pose, not from the press";
        // Taken before the release, since the label is gone afterwards but its place is still
        // needed to compare with the menu.
        const QRect label = f.rulerLabel();
        EXPECT_TRUE(area.contains(label)) << "the label is whole inside the track area";
        EXPECT_FALSE(label.contains(target)) << "and leaves the pointer in sight";

        // Menus of earlier targets are dropped, so the count of 1 and menus[0] belong to this
        // release. No menu answer is scripted, so the menu closes without a choice and the list
        // stays empty.
        g.prompter.menus.clear();
        QTest::mouseRelease(&view, Qt::RightButton, {}, target);
        ASSERT_EQ(g.prompter.menus.size(), 1) << "the menu is offered";
        EXPECT_EQ(g.prompter.menus[0].items, QStringList{TForm1::addRulerCaption()});
        const QRect menu = g.prompter.menus[0].where;
        EXPECT_FALSE(menu.isEmpty());
        // The menu's place is in screen coordinates, so the label is mapped to them before the two
        // are compared.
        const QRect labelOnScreen(view.mapToGlobal(label.topLeft()), label.size());
        EXPECT_FALSE(menu.intersects(labelOnScreen)) << "the menu leaves the label in sight";
        EXPECT_FALSE(menu.contains(view.mapToGlobal(target)));
        EXPECT_TRUE(f.rulerLabel().isNull()) << "the ruler is gone";
    }
    EXPECT_EQ(f.ListBox1->count(), 0) << "nothing was added";
}

// The ruler is asked about index 5, so the expected pose is the one after the first six lines. A
// separate drive without a window, of indexes 0 to 5, supplies it; the real run and the edited
// list must then agree with it.
TEST(RulerInWindow, ALineNotRunYetIsMeasuredFromWhereARunWouldLeaveIt)
{
    Game g;
    TForm1 &f = g.form;
    ASSERT_TRUE(g.choose(7));
    const QStringList sample = solutions::forTrack(7);
    const QStringList program = sample.mid(0, 8);
    g.setLines(program, 5);
    const Pose truck{f.state().PX, f.state().PY, f.state().CARDIR, f.state().LOGLOADED};
    const qint64 now = g.clock.now();

    const Pose measured = f.rulerPose();
    HeadlessStage::Options options;
    options.dataDir = dataDir;
    const auto drive = headlessDrive(7, program.mid(0, 6), options);
    ASSERT_TRUE(std::holds_alternative<DriveResult>(drive));
    const DriveResult &d = std::get<DriveResult>(drive);
    EXPECT_EQ(measured, (Pose{d.px, d.py, d.heading, d.log}));
    // The six lines must really move the truck, or a ruler that ignored them would pass as well.
    EXPECT_NE(measured, truck);
    // Measuring changed nothing: the truck, the time, the runs.
    EXPECT_EQ((Pose{f.state().PX, f.state().PY, f.state().CARDIR, f.state().LOGLOADED}), truck);
    EXPECT_EQ(g.clock.now(), now);
    EXPECT_FALSE(f.session().recorder().last());
    EXPECT_EQ(f.session().shownRun(), nullptr);

    // The run itself leaves line 6 where the ruler said, and so does the edited list.
    g.run(program);
    ASSERT_TRUE(f.session().recorder().last());
    // Reading index 5 needs at least six steps; a run that stopped earlier ends the test here.
    ASSERT_GT(f.session().recorder().last()->steps.size(), 5);
    EXPECT_EQ(f.session().recorder().last()->steps[5].end, measured);
    // The line removed comes after index 5, so the pose there must stay the same although the
    // recorded run no longer matches the list.
    f.selectLine(7);
    f.Button1Click(); // line 8 goes: the trail is outdated
    f.selectLine(5);
    EXPECT_EQ(f.rulerPose(), measured);
}

TEST(TrailInWindow, NoLabelLiesUnderTheTruckTheBarriersOrAnotherLabel)
{
    Game g;
    TForm1 &f = g.form;
    ASSERT_TRUE(g.choose(7));
    QStringList program = solutions::forTrack(7);
    const qsizetype pause = program.indexOf(u"Pausa(8690)"_s);
    ASSERT_GE(pause, 0);
    program[pause] = u"Pausa(4000)"_s;
    g.run(program);
    ASSERT_EQ(g.outcome(), RunOutcome::Crash);
    const int failed = f.ListBox1->failedLine();
    ASSERT_EQ(failed, int(pause) + 1);

    f.trackView->grab(); // paints the trail
    const QPoint origin = f.bana->geometry().topLeft();
    // Widget geometry is relative to the view and the label boxes to the track picture, so the
    // covering rectangles are shifted by the origin before they are compared.
    QList<std::pair<const char *, QRectF>> covering{
        {"the truck", QRectF(f.Bil->geometry().translated(-origin))},
        {"barrier 1", QRectF(f.Bom1->geometry().translated(-origin))}};
    if (f.bom2->isVisible())
        covering.append({"barrier 2", QRectF(f.bom2->geometry().translated(-origin))});
    const QList<trailpainter::Label> &labels = f.aids().labels().labels;
    ASSERT_FALSE(labels.isEmpty());
    const auto shown = [&](trailpainter::Label::Kind kind, int line) {
        return std::any_of(labels.begin(), labels.end(), [&](const trailpainter::Label &l) {
            return l.kind == kind && l.line == line;
        });
    };
    using Kind = trailpainter::Label::Kind;
    // These labels must be present, or a painter that left out every label in the way would pass
    // the checks below. The pause has two, its line number and its own mark.
    EXPECT_TRUE(shown(Kind::Number, failed));
    EXPECT_TRUE(shown(Kind::Number, int(pause)));
    EXPECT_TRUE(shown(Kind::Pause, int(pause)));
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const trailpainter::Label &l = labels[i];
        SCOPED_TRACE(testing::Message() << "line " << l.line + 1 << " kind " << int(l.kind));
        for (const auto &[what, rect] : covering)
            EXPECT_FALSE(l.box.intersects(rect)) << what;
        // Starting at i + 1 compares each pair once and no label with itself: three labels give
        // 0-1, 0-2 and 1-2.
        for (qsizetype j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(l.box.intersects(labels[j].box)) << "line " << labels[j].line + 1;
    }
}

TEST(TimelineInWindow, TheCursorFollowsTheRunAndATrackChoiceShowsTheStart)
{
    Game g;
    TForm1 &f = g.form;
    ASSERT_TRUE(g.choose(7));
    // The cursor stands where the truck is in the run, frame by frame.
    QList<std::pair<qint64, qint64>> seen;
    // The callbacks are set up before the run. The time is copied into each, because the loop
    // variable is gone when they are called. A missing cursor is stored as -1, further from even
    // the smallest time, 300, than the 60 allowed below.
    for (const qint64 at : {300, 1500, 2900, 61000})
        g.at(at, [&, at] { seen.append({at, f.timeline->cursorMs().value_or(-1)}); });
    // The pauses alone take 62 seconds, so the callback at 61000 still falls within the run.
    g.run({u"Kör framåt(100)"_s, u"Pausa(2000)"_s, u"Sväng vänster(15)"_s, u"Pausa(60000)"_s});
    ASSERT_EQ(seen.size(), 4);
    for (const auto &[at, cursor] : seen)
        EXPECT_NEAR(double(cursor), double(at), 60.0) << at;
    EXPECT_GT(f.timeline->viewStart(), 30000) << "the axis paged on with the cursor";
    for (const auto &[label, box] : f.timeline->axisLabels())
        EXPECT_GT(box.left(), f.timeline->linesRect().left()) << label.toStdString();

    ASSERT_TRUE(g.choose(1));
    // The view started beyond 30000 just before, so the 0 comes from the track choice.
    EXPECT_EQ(f.timeline->viewStart(), 0);
    EXPECT_FALSE(f.timeline->cursorMs());
    ASSERT_FALSE(f.timeline->axisLabels().isEmpty());
    EXPECT_EQ(f.timeline->axisLabels().first().first, u"0 s"_s);
}
