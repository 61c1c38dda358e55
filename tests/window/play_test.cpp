// Playing a track in the window: choosing it, driving it, crashing, finishing.
#include "gamefixture.h"

#include "app/widgets/bevelpanel.h"
#include "app/widgets/trackpicture.h"
#include "core/program/solutions.h"
#include "core/progress/outcome.h"
#include "core/track/catalogue.h"
#include "core/track/datafolder.h"
#include "drive/driveresult.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Chooses a track with two barriers, one with none and one with a single barrier, in that order,
// so that each choice also has to clear or restart what the track before it left behind.
TEST(TrackChoice, SetsTheTrackItsBarriersAndTheTruck)
{
    Game g;
    TForm1 &f = g.form;
    ASSERT_TRUE(g.choose(10));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Kurvlek - bana 10"));
    EXPECT_TRUE(f.Bom1->isVisible());
    EXPECT_TRUE(f.bom2->isVisible());
    // A barrier's timer runs on the window's own clock as soon as its track is chosen, without
    // waiting for a run.
    EXPECT_TRUE(f.clock().isActive(f.Bom1timer));
    EXPECT_TRUE(f.clock().isActive(f.Bom2timer));
    EXPECT_EQ(f.state().BP, 5);
    EXPECT_EQ(f.Bom1->picture(), QImage(dataDir + u"gate5.png"_s)) << "open right after the choice";
    EXPECT_TRUE(f.state().GETLOG);
    EXPECT_EQ(f.state().FTRI, -1);
    // The view follows the truck on the large picture: the barriers move with the track.
    EXPECT_EQ(f.Bom1->left() - f.bana->left(), 1645);
    EXPECT_EQ(f.bom2->top() - f.bana->top(), 322);
    // Positions are compared relative to the track picture, because the picture itself is shifted
    // inside the view.
    EXPECT_EQ(f.Bil->left() - f.bana->left(), f.state().PX - f.Bil->width() / 2);

    ASSERT_TRUE(g.choose(1));
    EXPECT_FALSE(f.Bom1->isVisible());
    EXPECT_FALSE(f.bom2->isVisible());
    EXPECT_FALSE(f.clock().isActive(f.Bom1timer));
    EXPECT_FALSE(f.clock().isActive(f.Bom2timer));
    EXPECT_FALSE(f.state().GATE1 || f.state().GATE2 || f.state().GETLOG);
    EXPECT_EQ(QPoint(f.state().XSTART, f.state().YSTART),
              QPoint(410 - f.Bil->width() / 2, 740 - f.Bil->height() / 2));
    // The same start in plain numbers, 42 px left of 410 and 64 px above 740.
    EXPECT_EQ(QPoint(f.state().PX, f.state().PY), QPoint(368, 676));
    EXPECT_TRUE(f.MenuItem19->isEnabled());

    ASSERT_TRUE(g.choose(7));
    EXPECT_TRUE(f.Bom1->isVisible());
    EXPECT_FALSE(f.bom2->isVisible());
    // The barrier moves from the choice on.
    g.clock.advance(250 * 22);
    EXPECT_EQ(f.state().BP, 4);
    EXPECT_EQ(f.Bom1->picture(), QImage(dataDir + u"gate4.png"_s));
}

// Two ways for a choice to fail, each tried with a line in the list, so that a list emptied too
// early would be noticed.
TEST(TrackChoice, ATitleThatNamesNoTrackOrAMissingPictureChangesNothing)
{
    Game g;
    TForm1 &f = g.form;
    ASSERT_TRUE(g.choose(1));
    g.setLines({QStringLiteral("Kör framåt(5)")});

    f.setWindowTitle(QStringLiteral("Kurvlek"));
    // Set before the call to show that a refused choice takes the flag back too. The form passed
    // as sender makes the choice go by the title, and "Kurvlek" alone names no track.
    f.state().LOADSTART = true;
    EXPECT_FALSE(f.MenuItem4Click(&f));
    EXPECT_FALSE(f.state().LOADSTART);
    EXPECT_EQ(g.listLines(), QStringList{QStringLiteral("Kör framåt(5)")});
    f.setWindowTitle(catalogue::title(1));

    // Changed only after track 1 has been loaded, so the title, and the list to be kept, are those
    // of a working track.
    f.state().BDIR = QStringLiteral("/no/such/folder/");
    EXPECT_FALSE(g.choose(2));
    EXPECT_EQ(f.windowTitle(), catalogue::title(1));
    EXPECT_EQ(g.prompter.messages(),
              QStringList{datafolder::notFound({QStringLiteral("/no/such/folder/")})});
    EXPECT_EQ(g.listLines(), QStringList{QStringLiteral("Kör framåt(5)")});
}

// The window settles its data folder while it is constructed. The working folder is therefore set
// just before and put back just after, and BDIR must still name the folder that was current in
// between.
TEST(TrackChoice, TheDataFolderOfTheWorkingFolderOrOneMessageNamingWhereItLooked)
{
    const QString started = QDir::currentPath();
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    struct Case
    {
        QString working;
        bool found;
    };
    for (const Case &c :
         {Case{QStringLiteral(KURVLEK_SOURCE_DIR), true}, Case{empty.path(), false}}) {
        ASSERT_TRUE(QDir::setCurrent(c.working));
        Window w;
        // The working folder belongs to the whole process, so it is put back before anything is
        // checked.
        QDir::setCurrent(started);
        EXPECT_EQ(w.form.state().BDIR, QDir(c.working).filePath(u"data/"_s));
        EXPECT_EQ(w.form.MenuItem4Click(w.form.trackItem(1)), c.found);
        // The message has to list the candidates from both the working folder and the program's
        // folder, so the expectation is built from the same two.
        const QStringList lookedIn =
            datafolder::candidates(c.working, QCoreApplication::applicationDirPath());
        EXPECT_EQ(w.prompter.messages(),
                  c.found ? QStringList{} : QStringList{datafolder::notFound(lookedIn)});
    }
}

// Follows a won track through its whole course: the run, the panel with the result, the stored
// result, the next track and the return to the first one.
TEST(Run, TheSampleOfTrackOneEndsInTheCongratulationsPanel)
{
    Game g;
    TForm1 &f = g.form;
    ASSERT_TRUE(g.choose(1));
    g.run(solutions::forTrack(1));
    EXPECT_EQ(g.outcome(), RunOutcome::Goal);
    EXPECT_TRUE(f.Panel5->isVisible());
    EXPECT_EQ(f.Label5->text(), QStringLiteral("Du gjorde det på 1 försök"));
    EXPECT_EQ(f.Label6->text(), QStringLiteral("Du kraschade 0 gånger"));
    EXPECT_EQ(f.Label7->text(), outcome::nextLevelUnlocked());
    EXPECT_EQ(f.Starpic->pixmap().toImage().size(), QSize(276, 96));
    EXPECT_FALSE(f.Button9->isVisible());
    EXPECT_EQ(f.Button6->text(), QStringLiteral("Nästa bana..."));
    // The result is in the store, under the track's number, while the panel is still open.
    EXPECT_EQ(f.state().work.RESARR[1].STARS, 3);
    EXPECT_EQ(f.state().work.RESARR[1].TRIES, 1) << "stored as counted";
    EXPECT_TRUE(f.MenuItem7->isEnabled()) << "a star opens track 2";
    EXPECT_EQ(f.BitBtn1->text(), TForm1::runCaption());

    // "Nästa bana..." stores track 1 and opens track 2 by its title.
    f.Button6Click();
    EXPECT_EQ(f.windowTitle(), catalogue::title(2));
    EXPECT_FALSE(f.Panel5->isVisible());
    EXPECT_TRUE(g.listLines().isEmpty());
    EXPECT_TRUE(f.MenuItem23->isEnabled());

    // The store keeps each track's list: back on track 1 the sample is there again.
    ASSERT_TRUE(g.choose(1));
    // The list was empty on track 2, so these lines can only come from what was stored for track
    // 1.
    EXPECT_EQ(g.listLines(), solutions::forTrack(1));
    EXPECT_EQ(f.state().TRIES, 1);
}

// Three crashes and then the solution give two stars, and with them the retry button, which stays
// hidden after a three-star run. The crash count adds up over the runs until the retry clears it.
TEST(Run, RetryEmptiesTheListAndTheCounters)
{
    Game g;
    TForm1 &f = g.form;
    ASSERT_TRUE(g.choose(2));
    for (int i = 0; i < 3; ++i)
        g.run({QStringLiteral("Sväng höger(90)"), QStringLiteral("Kör framåt(400)")}); // crashes
    g.run(solutions::forTrack(2));
    ASSERT_TRUE(f.Panel5->isVisible());
    EXPECT_EQ(f.Label6->text(), QStringLiteral("Du kraschade 3 gånger"));
    EXPECT_EQ(f.Starpic->pixmap().toImage(), QImage(dataDir + u"Twostars.jpg"_s));
    EXPECT_TRUE(f.Button9->isVisible());
    f.Button9Click();
    EXPECT_FALSE(f.Panel5->isVisible());
    EXPECT_TRUE(g.listLines().isEmpty());
    EXPECT_EQ(f.state().FTRI, -1);
    EXPECT_EQ(f.state().TRIES, 0);
    // Nothing is left to run once the list is empty.
    EXPECT_FALSE(f.BitBtn1->isEnabled());
}

// The drive in the second line hits a wall, so the second turn must not run.
TEST(Run, AWallCrashShowsTheExplosionAndStops)
{
    Game g;
    TForm1 &f = g.form;
    ASSERT_TRUE(g.choose(1));
    g.run({QStringLiteral("Sväng höger(90)"), QStringLiteral("Kör framåt(500)"),
           QStringLiteral("Sväng höger(90)")});
    EXPECT_EQ(g.outcome(), RunOutcome::Crash);
    EXPECT_EQ(f.state().CRASCHES, 1);
    // The heading after the first turn. The second turn would have changed it.
    EXPECT_EQ(f.state().CARDIR, 0);
    // The explosion has been taken away again by the time the run returns.
    EXPECT_FALSE(f.Krock->isVisible());
    EXPECT_EQ(f.Krock->geometry().size(), QSize(50, 50));
    EXPECT_FALSE(f.Panel5->isVisible());
    EXPECT_TRUE(g.prompter.messages().isEmpty());
}

// Without its long pause the sample reaches barrier 1 while that is closed. The barrier then
// stands still, as the picture of what was hit, until another run starts.
TEST(Run, AClosedBarrierCrashFreezesThatBarrier)
{
    Game g;
    TForm1 &f = g.form;
    ASSERT_TRUE(g.choose(7));
    QStringList program = solutions::forTrack(7);
    // The text must match the line in the solution exactly, or the pause stays in and the truck
    // gets through.
    program.removeAll(QStringLiteral("Pausa(8690)"));
    g.run(program);
    // An ASSERT because the next line reads the crash, which exists only after one.
    ASSERT_EQ(g.outcome(), RunOutcome::Crash);
    EXPECT_EQ(f.session().runner().stats().crash->kind, probes::CrashKind::Barrier1);
    EXPECT_FALSE(f.clock().isActive(f.Bom1timer));
    const int frozen = f.state().BP;
    // Three seconds would move a running barrier on.
    g.clock.advance(3000);
    EXPECT_EQ(f.state().BP, frozen);
    // The next run starts it again.
    g.run({QStringLiteral("Pausa(300)")});
    EXPECT_TRUE(f.clock().isActive(f.Bom1timer));
    // 300 ms into the new run the barrier is at 1, whatever position it was frozen in.
    EXPECT_EQ(f.state().BP, 1);
}

// The two ways a load can go wrong: asked for on a track without a log, and left out on a track
// that needs one. Neither counts as a crash.
TEST(Run, LoadsThatAreRefusedOrMissing)
{
    Game g;
    TForm1 &f = g.form;
    ASSERT_TRUE(g.choose(1));
    g.run({QStringLiteral("Lasta"), QStringLiteral("Kör framåt(100)")});
    EXPECT_EQ(g.prompter.messages(),
              QStringList{QStringLiteral("Du ska inte lasta på denna nivå!")});
    EXPECT_EQ(f.state().CRASCHES, 0);
    // Still the start, so the refused load has ended the run before the drive in the second line.
    EXPECT_EQ(f.state().PY, 676);

    // Cleared so that the messages below are those of the second half alone.
    g.prompter.asked.clear();
    f.MenuItem18->setChecked(false); // free choice of tracks
    ASSERT_TRUE(g.choose(6));
    QStringList program = solutions::forTrack(6);
    program.removeAll(QStringLiteral("Lasta"));
    g.run(program);
    // The truck does get to the goal, but without the log this is an outcome of its own, with a
    // message in place of the congratulations panel.
    EXPECT_EQ(g.outcome(), RunOutcome::NoLog);
    EXPECT_EQ(g.prompter.messages(), QStringList{outcome::missingLog()});
    EXPECT_FALSE(f.Panel5->isVisible());
    EXPECT_EQ(f.state().FTRI, -1);
}

// The run call returns only when the run is over, so a timer on the same clock looks at the window
// from inside it. At 950 ms it checks what is open and closed, then stops the run during the long
// pause.
TEST(Run, TheRunHoldsBackWhatItStandsOnAndCanBeStopped)
{
    Game g;
    TForm1 &f = g.form;
    ASSERT_TRUE(g.choose(1));
    // Shows that the timer did fire. Without this the expectations inside it could be skipped
    // unnoticed.
    bool checked = false;
    // Halfway through the drive, look at the window as the user would, then press "Stoppa".
    const auto probe = f.clock().addTimer(950, [&] {
        checked = true;
        EXPECT_EQ(f.BitBtn1->text(), QStringLiteral("Stoppa"));
        EXPECT_TRUE(f.BitBtn1->isEnabled());
        EXPECT_FALSE(f.Button4->isEnabled());
        EXPECT_FALSE(f.MenuItem4->menuAction()->isEnabled());
        EXPECT_FALSE(f.MenuItem21->isEnabled());
        EXPECT_FALSE(f.MenuItem18->isEnabled());
        EXPECT_FALSE(f.MenuItem19->isEnabled());
        EXPECT_TRUE(f.MenuItem24->isEnabled());
        f.BitBtn2Click();
    });
    // Started before the run, since nothing after the call gets a turn until the run has ended.
    f.clock().start(probe);
    g.run({QStringLiteral("Kör framåt(300)"), QStringLiteral("Pausa(20000)"),
           QStringLiteral("Kör framåt(200)")});
    // Stopped so that it does not fire again, which would repeat the checks on a window at rest.
    f.clock().stop(probe);
    EXPECT_TRUE(checked);
    EXPECT_LT(f.clock().now(), 1000) << "the stop does not wait out the pause";
    EXPECT_EQ(g.outcome(), RunOutcome::Stopped);
    EXPECT_EQ(f.state().CRASCHES, 0);
    // The first move counts in full, 300 px up from 676 to 376. The 200 px of the third line are
    // missing.
    EXPECT_EQ(f.state().PY, 676 - 300) << "the move after the pause does not run";
    EXPECT_EQ(f.BitBtn1->text(), TForm1::runCaption());
    EXPECT_TRUE(f.Button4->isEnabled());
    EXPECT_TRUE(f.MenuItem4->menuAction()->isEnabled());
    EXPECT_TRUE(f.MenuItem18->isEnabled());
}

// A demonstration borrows the list and the truck. The lines and the try counter must be as before
// when it returns, while the truck stays at its end position for a moment and goes back to the
// start by a timer.
TEST(Demonstration, DrivesTheSampleAndGivesTheUsersLinesBack)
{
    Game g;
    TForm1 &f = g.form;
    ASSERT_TRUE(g.choose(1));
    const QStringList mine{QStringLiteral("Backa(5)"), QStringLiteral("Lasta")};
    g.setLines(mine);
    f.MenuItem16Click();
    EXPECT_EQ(g.listLines(), mine);
    EXPECT_EQ(f.state().TRIES, 0);
    EXPECT_FALSE(f.state().DRIVETHRU);
    EXPECT_FALSE(f.Panel3->isVisible());
    EXPECT_FALSE(f.Panel5->isVisible());
    // Still away from the start: the reset waits for the clock to move on.
    EXPECT_NE(f.state().PY, f.state().YSTART);
    g.clock.advance(1000);
    EXPECT_EQ(QPoint(f.state().PX, f.state().PY), QPoint(f.state().XSTART, f.state().YSTART));
    EXPECT_TRUE(f.MenuItem19->isEnabled());
}

// The picture without a log is checked on two separate ways back to the start, the timed reset
// after a demonstration and the beginning of an ordinary run.
TEST(Demonstration, TheTruckComesBackWithoutItsLogAfterALogTrack)
{
    // Track 6 needs a log: the sample loads one. What the pupil sees afterwards at the start,
    // after the reset of the demonstration and at the start of the next run, is the truck
    // without a log.
    Game g;
    TForm1 &f = g.form;
    f.MenuItem18->setChecked(false);
    ASSERT_TRUE(g.choose(6));
    const QImage empty(dataDir + probes::truckFileName(f.state().STARTDIR, false));
    // A file that could not be read would give a null image, and comparing against that would
    // prove nothing.
    ASSERT_FALSE(empty.isNull());
    f.MenuItem16Click();
    ASSERT_TRUE(f.state().LOGLOADED) << "the sample ends in the goal with its log";
    // Makes sure the picture really differs now, so that the equality below shows a change.
    ASSERT_NE(f.Bil->picture(), empty);
    g.clock.advance(1000);
    EXPECT_EQ(QPoint(f.state().PX, f.state().PY), QPoint(f.state().XSTART, f.state().YSTART));
    EXPECT_EQ(f.Bil->picture(), empty) << "after the reset of the demonstration";

    // A run that loaded a log, then the next run: its start shows the truck without one.
    g.run(solutions::forTrack(6));
    ASSERT_TRUE(f.state().LOGLOADED);
    // Hidden directly and not through one of its buttons, which would empty the list or change the
    // track and so prepare the next run differently.
    f.Panel5->hide();
    QImage atStart;
    // Taken at time 0 of the run, because the picture after the run no longer tells how it
    // started.
    g.at(0, [&] { atStart = f.Bil->picture(); });
    g.run({QStringLiteral("Pausa(10)")});
    EXPECT_EQ(atStart, empty) << "at the start of the next run";
}

// Drags far beyond both ends to find the limits. A picture larger than the track area may move
// only until its edge meets the area's edge, and a smaller one does not move at all.
TEST(TrackView, DragLimitsAndSmallPicturesStayCentred)
{
    Game g;
    TForm1 &f = g.form;
    f.showNormal();
    f.resize(1600, 1000);
    // Lets the resize take effect before the size of the track area is read.
    QCoreApplication::processEvents();
    ASSERT_TRUE(g.choose(10));
    const QSize area = f.trackArea();
    const QSize picture = f.bana->geometry().size();
    // Only a picture wider than the area has room to be dragged.
    ASSERT_GT(picture.width(), area.width());
    f.banaMouseDown(QPoint(500, 500));
    f.banaMouseMove(QPoint(500 - 5000, 500 - 5000));
    // The limit is area minus picture, a negative number here: the right and bottom edges meet
    // those of the area.
    EXPECT_EQ(f.bana->geometry().topLeft(),
              QPoint(area.width() - picture.width(), area.height() - picture.height()));
    f.banaMouseMove(QPoint(500 + 9000, 500 + 9000));
    EXPECT_EQ(f.bana->geometry().topLeft(), QPoint(0, 0));
    // The truck and the barrier are widgets of their own and have to be moved by the same amount
    // as the picture.
    EXPECT_EQ(f.Bil->left() - f.bana->left(), f.state().PX - f.Bil->width() / 2);
    EXPECT_EQ(f.Bom1->left() - f.bana->left(), f.state().BOM1LEFT);
    f.banaMouseUp();
    f.banaMouseMove(QPoint(0, 0));
    EXPECT_EQ(f.bana->geometry().topLeft(), QPoint(0, 0)) << "no drag after the release";
    EXPECT_EQ(f.bana->cursor(), Qt::OpenHandCursor);

    ASSERT_TRUE(g.choose(1));
    const int w = f.bana->width();
    ASSERT_LT(w, area.width());
    f.banaMouseDown(QPoint(10, 10));
    f.banaMouseMove(QPoint(300, 10));
    // The pull of 290 px to the right has no effect, and the picture keeps its centred place.
    EXPECT_EQ(f.bana->left(), area.width() / 2 - w / 2);
}

/// The window and the headless drive end a run the same way, and record it the same way.
struct Same
{
    int track;
    // Goes before `stepped`: with both set, the program is driven as a demonstration.
    bool demonstration;
    QStringList program;
    int readingMs = 0;    ///< how long the pupil keeps each box of the run open
    bool stepped = false; ///< run one line at a time, holding `readingMs` between lines
    bool trail = true;    ///< "Visa" → "Spår"
    bool timeline = true; ///< "Visa" → "Tidslinje"
    int runs = 1;         ///< the same run this many times in a row; the last one is compared
};

// Drives the program once without a window and then `runs` times in one, and compares the end
// state, the crash and the record. A failing ASSERT leaves this function only, so the calling test
// goes on with its next case.
void expectSameEnd(const Same &c)
{
    HeadlessStage::Options o;
    o.dataDir = dataDir;
    o.demonstration = c.demonstration;
    o.record = true;
    const auto drive = headlessDrive(c.track, c.program, o);
    ASSERT_TRUE(std::holds_alternative<DriveResult>(drive));
    const DriveResult &d = std::get<DriveResult>(drive);

    Game g;
    TForm1 &f = g.form;
    OnHold onHold(f);
    // Game mode off, so that a track can be chosen without the ones before it being solved.
    f.MenuItem18->setChecked(false);
    ASSERT_TRUE(g.choose(c.track));
    f.trailItem->setChecked(c.trail);
    f.timelineItem->setChecked(c.timeline);
    // Time passes on the test's clock while a box is open. If the run or the barriers went on
    // meanwhile, the end would differ from the drive, which has no reading time.
    g.prompter.whileOpen = [&] { g.clock.advance(c.readingMs); };
    for (int run = 0; run < c.runs; ++run) {
        if (c.demonstration) {
            // Puts the program under test in place of the track's sample, since that is what the
            // demonstration drives.
            f.setSample(c.track, c.program);
            f.MenuItem16Click();
        } else if (c.stepped) {
            int holds = 0;
            // Called each time the run halts before a line. It lets the reading time pass and then
            // asks for the next step from inside the halt.
            onHold.run = [&](int next) {
                EXPECT_EQ(f.ListBox1->runningLine(), next);
                EXPECT_EQ(f.BitBtn1->text(), u"Fortsätt"_s);
                ++holds;
                g.clock.advance(c.readingMs);
                f.stepClick();
            };
            g.setLines(c.program);
            // Returns only when the last line is done, because the later steps are made by the
            // function above. The recorder therefore holds a finished run on the next line.
            f.stepClick();
            ASSERT_TRUE(f.session().recorder().last());
            // The click that starts the run also performs its first line, so three lines give two
            // holds and a single line gives none.
            EXPECT_EQ(holds, f.session().recorder().last()->steps.size() - 1)
                << "before every line but the first";
            EXPECT_FALSE(f.session().held());
            EXPECT_EQ(f.BitBtn1->text(), TForm1::runCaption());
        } else {
            g.run(c.program);
        }
    }
    const std::string what = "track " + std::to_string(c.track) + (c.demonstration ? " demo" : "") +
                             (c.stepped ? " stepped" : "") + (c.trail ? " trail" : "") +
                             (c.timeline ? " timeline" : "") + " run " + std::to_string(c.runs);
    EXPECT_EQ(g.outcome(), d.outcome) << what;
    EXPECT_EQ(QPoint(f.state().PX, f.state().PY), QPoint(d.px, d.py)) << what;
    EXPECT_EQ(f.state().CARDIR, d.heading) << what;
    EXPECT_EQ(f.state().LOGLOADED, d.log) << what;
    // The drive counted one run, the window all of them: one try in the drive and `runs` of 2 must
    // give 2. The frames further down belong to the last run alone and are not multiplied.
    EXPECT_EQ(f.state().TRIES, d.tries * c.runs) << what;
    EXPECT_EQ(f.state().CRASCHES, d.crashes * c.runs) << what;
    EXPECT_EQ(f.session().runner().stats().frames, d.frames) << what;
    const auto crash = f.session().runner().stats().crash;
    // An ASSERT because the block below reads both crashes after testing only one.
    ASSERT_EQ(crash.has_value(), d.crash.has_value()) << what;
    if (crash) {
        EXPECT_EQ(QPoint(crash->x, crash->y), QPoint(d.crash->x, d.crash->y)) << what;
        EXPECT_EQ(crash->probe, d.crash->probe) << what;
        EXPECT_EQ(crash->kind, d.crash->kind) << what;
    }

    // The whole record, line by line; only the clocks' readings at the start differ.
    ASSERT_TRUE(f.session().recorder().last() && d.record) << what;
    // Copies, so that the start times can be made equal without touching the originals.
    RunRecord inWindow = *f.session().recorder().last();
    RunRecord inDrive = *d.record;
    inWindow.startTime = inDrive.startTime = 0;
    // Steps and events are part of the full comparison as well. Compared alone first, they show
    // which part differs.
    EXPECT_EQ(inWindow.steps, inDrive.steps) << what;
    EXPECT_EQ(inWindow.events, inDrive.events) << what;
    EXPECT_EQ(inWindow, inDrive) << what;
    EXPECT_EQ(inWindow.outcome, d.outcome) << what;
}

TEST(SameAsTheDrive, EverySampleSolutionAsDemonstrationAndAsARun)
{
    for (int n = 1; n <= 10; ++n) {
        expectSameEnd({n, true, solutions::forTrack(n)});
        expectSameEnd({n, false, solutions::forTrack(n)});
    }
}

// Crashes must agree in place, probe and kind, not just in having happened. The programs hit
// things while driving forwards, after backing and turning, and at a barrier reached too early.
TEST(SameAsTheDrive, CrashingPrograms)
{
    QStringList noPause = solutions::forTrack(10);
    // Without the wait the truck arrives at a different moment of the barriers' movement.
    noPause.removeAll(QStringLiteral("Pausa(9250)"));
    const Same cases[] = {
        {1, false, {QStringLiteral("Sväng vänster(45)"), QStringLiteral("Kör framåt(400)")}},
        {3, false, {QStringLiteral("Kör framåt(2000)")}},
        {5, false, {QStringLiteral("Backa(300)"), QStringLiteral("Sväng höger(180)")}},
        {10, false, noPause},
        {9, false,
         solutions::forTrack(9).mid(0, 20) + QStringList{QStringLiteral("Kör framåt(900)")}},
    };
    for (const Same &c : cases)
        expectSameEnd(c);
}

// Holding between lines must not shift the truck against the barriers. Five seconds before every
// line but the first would move a barrier far on if its timer kept running.
TEST(SameAsTheDrive, ARunStepByStepWhateverTheTimeBetweenSteps)
{
    QStringList shortPause = solutions::forTrack(7);
    // The pause must be in the solution, since its index is used without a check. Cut from 8690 to
    // 4000 ms, it brings the truck to the barrier at another time.
    shortPause.replace(shortPause.indexOf(QStringLiteral("Pausa(8690)")), u"Pausa(4000)"_s);
    for (int n = 1; n <= 10; ++n)
        expectSameEnd({n, false, solutions::forTrack(n), 5000, true});
    expectSameEnd({7, false, shortPause, 3000, true});
    // One line only, so the run has no hold at all.
    expectSameEnd({3, false, {QStringLiteral("Kör framåt(2000)")}, 0, true});
}

// What is on display must not influence the result. All eight combinations of stepping, trail and
// timeline are run, twice each in the same window, so that the second run also has to recover from
// what the first left behind.
TEST(SameAsTheDrive, WhateverTheViewShowsAndTwoRunsInARowAfterABarrierCrash)
{
    // The strip under the track changes height as the sentence comes and goes when the
    // timeline is hidden; moving the track for that must not test the truck where it stood.
    QStringList shortPause = solutions::forTrack(7);
    shortPause.replace(shortPause.indexOf(QStringLiteral("Pausa(8690)")), u"Pausa(4000)"_s);
    for (const bool stepped : {false, true}) {
        for (const bool trail : {false, true}) {
            for (const bool timeline : {false, true})
                expectSameEnd({7, false, shortPause, 0, stepped, trail, timeline, 2});
        }
    }
    // Lines that run out on barrier 1's ground while it closes: no test, no crash.
    const QStringList standOnTheBarrier =
        solutions::forTrack(7).mid(0, 16) + QStringList{u"Pausa(6000)"_s};
    for (const bool timeline : {false, true})
        expectSameEnd({7, false, standOnTheBarrier, 0, false, true, timeline, 2});
    expectSameEnd({1, false, solutions::forTrack(1), 0, false, false, false, 2});
    expectSameEnd({7, true, solutions::forTrack(7), 0, false, true, false, 2});
}

// The box opens in the middle of a run, and the time spent reading it must count for neither truck
// nor barriers. The same program therefore has to end alike for each reading time, 0 included.
TEST(SameAsTheDrive, ABoxReadDuringARunHoldsTheBarriersWithTheTruck)
{
    // A load far from the log says "Du är inte tillräckligt nära!" and the run goes on; the
    // shorter pause keeps the sample's timing, so the drive reaches the goal.
    QStringList program = solutions::forTrack(7);
    program.prepend(QStringLiteral("Lasta"));
    // 8690 - 8190 is 500 ms, which makes up for the time the added load takes.
    program.replace(program.indexOf(QStringLiteral("Pausa(8690)")), QStringLiteral("Pausa(8190)"));
    for (const int readingMs : {0, 2000, 3000}) {
        expectSameEnd({7, false, program, readingMs});
    }
    // The comparison above asks only for equal ends. Here the message and the goal are checked by
    // themselves.
    Game g;
    g.form.MenuItem18->setChecked(false);
    ASSERT_TRUE(g.choose(7));
    g.prompter.whileOpen = [&] { g.clock.advance(3000); };
    g.run(program);
    EXPECT_EQ(g.prompter.messages(), QStringList{Runner::notCloseEnough()});
    EXPECT_EQ(g.outcome(), RunOutcome::Goal);
}

// Two clocks matter here: the test's clock, which goes on while the box is open, and the window's
// clock, which must stand still. A new speed applies from the next wait on and leaves the current
// one at its old length.
TEST(ModalBoxDuringARun, TheSpeedDialogStopsTimeAndChangesOnlyTheNextWait)
{
    Game g;
    TForm1 &f = g.form;
    ASSERT_TRUE(g.choose(1));
    const qint64 start = f.clock().now();
    int timeInBox = -1;
    // Half a second into the first pause the pupil opens the speed dialog, reads it for five
    // seconds and sets speed 2.
    Clock::TimerId open = -1;
    open = f.clock().addTimer(500, [&] {
        // The timer would fire again after another 500 ms and open the dialog a second time.
        f.clock().stop(open);
        g.prompter.whileOpen = [&] { g.clock.advance(5000); };
        g.prompter.dialogAnswers = {[&](QDialog &) {
            f.Form4->TrackBar1->setValue(2);
            // Read after the five seconds have passed on the test's clock.
            timeInBox = f.clock().now();
            return true;
        }};
        f.MenuItem24Click();
    });
    f.clock().start(open);
    g.run({QStringLiteral("Pausa(1000)"), QStringLiteral("Pausa(1000)")});
    EXPECT_EQ(timeInBox - start, 500);
    // The first pause keeps its 1000 ms although the speed changed halfway through it. The second
    // takes 2 * 1000 ms at speed 2, which makes 3000 in all, with the five seconds in the box left
    // out.
    EXPECT_EQ(f.clock().now() - start, 1000 + 2 * 1000);
}

} // namespace

namespace {

// Game mode is on at the start, so the first trigger turns it off, and without a question. Turning
// it on again asks first, because the open track would be locked and its list has lines.
TEST(GameMode, SwitchingOffFreesEveryTrackAndOnLocksByTheReachedTrack)
{
    Game g;
    TForm1 &f = g.form;
    f.MenuItem18->trigger(); // off
    EXPECT_FALSE(f.gameMode());
    for (int n = 2; n <= 10; ++n)
        EXPECT_TRUE(f.trackItem(n)->isEnabled()) << n;
    EXPECT_FALSE(f.MenuItem23->isEnabled());

    // Track 5 open with lines, REACHED 2: the question; "Nej" keeps game mode off.
    ASSERT_TRUE(g.choose(5));
    g.setLines({QStringLiteral("Lasta"), QStringLiteral("Lasta"), QStringLiteral("Lasta")});
    // With 2 reached, tracks up to 3 are open, so track 5 falls outside.
    f.state().REACHED = 2;
    g.prompter.yesNoAnswers = {false};
    f.MenuItem18->trigger();
    EXPECT_FALSE(f.gameMode());
    EXPECT_TRUE(f.trackItem(10)->isEnabled());
    EXPECT_TRUE(f.bana->isVisible());

    // "Ja": tracks up to 3 open, the pictures hidden, the lines kept.
    g.prompter.yesNoAnswers = {true};
    f.MenuItem18->trigger();
    EXPECT_TRUE(f.gameMode());
    EXPECT_TRUE(f.trackItem(3)->isEnabled());
    EXPECT_FALSE(f.trackItem(4)->isEnabled());
    EXPECT_FALSE(f.bana->isVisible());
    EXPECT_FALSE(f.Bil->isVisible());
    EXPECT_EQ(g.listLines().size(), 3);
    EXPECT_TRUE(f.MenuItem23->isEnabled());
    // One question for each attempt to switch on.
    EXPECT_EQ(g.prompter.asked.size(), 2);
}

} // namespace

namespace {

// Copies the data folder except for one picture that the turn needs on its way. The choice of the
// track still succeeds, and the failure comes in the middle of the run.
TEST(MissingPictures, ATruckPictureThatCannotBeReadStopsTheRunWithoutACrash)
{
    QTemporaryDir copy;
    const QDir source(dataDir);
    for (const QString &name : source.entryList(QDir::Files)) {
        if (name != QStringLiteral("Truck 75.png")) {
            ASSERT_TRUE(QFile::copy(source.filePath(name), copy.filePath(name)));
        }
    }
    Game g;
    TForm1 &f = g.form;
    // Ends in a slash, as the folder the window finds for itself does.
    f.state().BDIR = copy.path() + QLatin1Char('/');
    ASSERT_TRUE(g.choose(1));
    g.run({QStringLiteral("Sväng höger(30)"), QStringLiteral("Kör framåt(50)")});
    // A picture that cannot be read counts as a stop and not as a crash, and the pupil gets one
    // message that names the file.
    EXPECT_EQ(g.outcome(), RunOutcome::Stopped);
    EXPECT_EQ(f.state().CRASCHES, 0);
    EXPECT_EQ(f.state().PY, f.state().YSTART) << "the move after the failed turn must not run";
    ASSERT_EQ(g.prompter.messages().size(), 1);
    EXPECT_TRUE(g.prompter.messages().first().contains(QStringLiteral("Truck 75.png")));
}

} // namespace

// The current track is worked out from the window title each time it is asked for, so setting the
// title is enough to change the answer, even before anything of that track is loaded.
TEST(TrackChoice, TheTitleAloneNamesTheTrack)
{
    Game g;
    TForm1 &f = g.form;
    f.MenuItem18->trigger(); // every track can be chosen
    EXPECT_EQ(f.currentTrack(), std::nullopt);
    ASSERT_TRUE(g.choose(2));
    EXPECT_EQ(f.currentTrack(), 2);

    // A command that chooses by title (the open, "Nästa bana...") writes the title first.
    f.setWindowTitle(catalogue::title(3));
    EXPECT_EQ(f.currentTrack(), 3);
    f.state().LOADSTART = true;
    ASSERT_TRUE(f.MenuItem4Click(&f));
    EXPECT_EQ(f.windowTitle(), catalogue::title(3));
    // The title was right before the call already. The gold value and the start direction show
    // that the track itself has been loaded.
    EXPECT_EQ(f.state().GOLD, catalogue::track(3).gold);
    EXPECT_EQ(f.state().STARTDIR, catalogue::track(3).startDir);

    // Only the exact titles name a track.
    for (const char *title : {"Kurvlek - bana 03", "Kurvlek - bana 3 ", "kurvlek - bana 3"}) {
        f.setWindowTitle(QString::fromUtf8(title));
        EXPECT_EQ(f.currentTrack(), std::nullopt) << title;
    }
}
