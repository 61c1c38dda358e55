// A track file in the window: opened, its task shown, played to the goal, its work kept in the
// program file and brought back whichever of the two files is opened first.
#include "filesfixture.h"
#include "settingsfolders.h"

#include "app/tracks/owntracks.h"
#include "app/widgets/taskcover.h"
#include "app/widgets/trackpicture.h"
#include "core/files/randomid.h"
#include "core/settings/recenttracks.h"
#include "core/state/workspace.h"
#include "core/track/builtintrack.h"
#include "drive/classcheck.h"
#include "drive/classtable.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

/// Track 2 of the data folder under a name of its own, with a task and a hint.
TrackData schoolYard()
{
    TrackData track = std::get<TrackData>(builtintrack::read(2, dataDir));
    track.name = u"Skolgården"_s;
    track.task = u"Kör till det gröna fältet."_s;
    track.hints = {u"Den andra raden är en sväng."_s};
    return track;
}

} // namespace

TEST(OwnTrack, IsPlayedKeptAndBroughtBackInAFreshWindow)
{
    const TrackData track = schoolYard();
    Files f;
    const QString trackFile = f.path(u"skolgården.kvbana"_s);
    writeFile(trackFile, trackfile::write(track));
    const QString programFile = f.path(u"anna.kvl"_s);

    // Opened: the title, the task over the track until a key; the hint waits to be offered.
    ASSERT_TRUE(f.form.ownTracks().open(trackFile));
    EXPECT_EQ(f.form.windowTitle(), u"Kurvlek - Skolgården"_s);
    const TaskCover *cover = f.form.ownTracks().cover();
    EXPECT_TRUE(cover->isVisible());
    EXPECT_EQ(cover->heading(), u"Uppgift"_s);
    EXPECT_EQ(cover->text(), track.task);
    QTest::keyClick(f.form.ListBox1, Qt::Key_Space);
    EXPECT_FALSE(cover->isVisible());
    EXPECT_FALSE(f.form.ownTracks().hintItem()->isEnabled()) << "no rung of the ladder opened";
    const QList<QAction *> recent = f.form.ownTracks().recentMenu()->actions();
    ASSERT_EQ(recent.size(), 1);
    EXPECT_EQ(recent[0]->data().toString(), trackFile);

    // The sample reaches the goal at the first try: three stars, and the star gallery counts them.
    f.run(track.sample);
    EXPECT_EQ(f.outcome(), RunOutcome::Goal);
    EXPECT_EQ(f.form.state().STARS, 3);
    EXPECT_EQ(f.form.Button6->text(), u"Stäng"_s) << "a track file's track is no level";
    f.form.Button6Click();
    EXPECT_EQ(f.form.windowTitle(), u"Kurvlek - Skolgården"_s);
    EXPECT_EQ(lines::all(f.form.ListBox1), track.sample);
    f.form.MenuItem23Click();
    EXPECT_EQ(f.form.state().ALLSTARS, 3);
    f.form.starpanelClick();
    f.save(programFile);
    ASSERT_EQ(f.form.state().work.own.size(), 1);
    EXPECT_EQ(f.form.state().work.own[0].id, trackfile::idOf(track));
    EXPECT_EQ(f.form.state().work.own[0].version, trackfile::versionOf(track));

    // The class check of the folder finds the track file beside the program file: a column of
    // its own, headed by the track's name, in the goal with the three stars.
    {
        HeadlessStage::Options options;
        options.dataDir = dataDir;
        ClassCheck check(options);
        const auto paths = ClassCheck::filesIn(f.dir.path());
        ASSERT_TRUE(paths);
        const QByteArray table = classtable::csv(check.checkAll(*paths));
        const QList<QByteArray> rows = table.split('\n');
        ASSERT_GE(rows.size(), 2);
        EXPECT_TRUE(rows[0].contains("Skolg\xC3\xA5rden stj\xC3\xA4rnor")) << rows[0].toStdString();
        const QStringList header = QString::fromUtf8(rows[0]).trimmed().split(u';');
        const QStringList anna = QString::fromUtf8(rows[1]).trimmed().split(u';');
        const qsizetype column = header.indexOf(u"Skolgården utfall"_s);
        ASSERT_GE(column, 0);
        EXPECT_EQ(anna.value(column), u"mål"_s);
        EXPECT_EQ(anna.value(header.indexOf(u"Skolgården stjärnor"_s)), u"3"_s);
    }

    // A fresh window: the track file first, then the program file.
    {
        Files g;
        ASSERT_TRUE(g.form.ownTracks().open(trackFile));
        EXPECT_EQ(g.form.ListBox1->count(), 0);
        g.open(programFile);
        EXPECT_EQ(g.form.windowTitle(), u"Kurvlek - Skolgården"_s);
        EXPECT_EQ(lines::all(g.form.ListBox1), track.sample);
        EXPECT_EQ(g.form.state().STARS, 3);
        EXPECT_FALSE(g.form.document().modified());
    }
    // And the other way round: the program file names no track it can open by itself.
    {
        Files g;
        g.open(programFile);
        EXPECT_EQ(g.form.ListBox1->count(), 0);
        ASSERT_TRUE(g.form.ownTracks().open(trackFile));
        EXPECT_EQ(lines::all(g.form.ListBox1), track.sample);
        EXPECT_EQ(g.form.state().STARS, 3);
        EXPECT_FALSE(g.form.document().modified());
    }
}

// The pupil's work follows the track's id through the teacher's changes: a changed track brings
// the list and the stars back, with one sentence over the track, once.
TEST(OwnTrack, WorkFollowsTheTrackThroughItsVersionsAndThePupilIsToldOnce)
{
    TrackData track = schoolYard();
    track.id = randomid::make();
    Files f;
    const QString trackFile = f.path(u"skolgården.kvbana"_s);
    writeFile(trackFile, trackfile::write(track));
    const QString programFile = f.path(u"anna.kvl"_s);
    ASSERT_TRUE(f.form.ownTracks().open(trackFile));
    f.run(track.sample);
    f.form.Button6Click();
    f.save(programFile);

    // The teacher moves the start: another version of the same track.
    TrackData changed = track;
    changed.gold += 2;
    writeFile(trackFile, trackfile::write(changed));

    for (const bool trackFirst : {true, false}) {
        SCOPED_TRACE(trackFirst);
        Files g;
        if (trackFirst) {
            ASSERT_TRUE(g.form.ownTracks().open(trackFile));
        }
        g.open(programFile);
        if (!trackFirst) {
            ASSERT_TRUE(g.form.ownTracks().open(trackFile));
        }
        EXPECT_EQ(lines::all(g.form.ListBox1), track.sample);
        EXPECT_EQ(g.form.state().STARS, 3) << "the stars earned stay";
        EXPECT_EQ(g.form.storyLabel->text(), workspace::trackChangedText());
        ASSERT_EQ(g.form.state().work.own.size(), 1);
        EXPECT_EQ(g.form.state().work.own[0].version, trackfile::versionOf(changed));
        // Told once: the track chosen again says nothing more.
        g.form.storyLabel->clear();
        ASSERT_TRUE(g.form.ownTracks().open(trackFile));
        EXPECT_TRUE(g.form.storyLabel->text().isEmpty());
    }
}

// The window follows the track file's rules and refuses a damaged one without changing anything.
// A barrier across a road that runs up the picture: its picture turned about its middle, before
// a run and while its frames change during one.
TEST(OwnTrack, ATurnedBarrierIsDrawnAcrossItsMiddle)
{
    TrackData track = std::get<TrackData>(builtintrack::read(7, dataDir));
    ASSERT_FALSE(track.barriers.isEmpty());
    track.name = u"Bommen på tvären"_s;
    const QRect plain(track.barriers[0].corner, QSize(209, 33));
    Files f;
    for (const bool turned : {false, true}) {
        SCOPED_TRACE(turned);
        track.barriers[0].turned = turned;
        const QString file = f.path(turned ? u"tvärs.kvbana"_s : u"rak.kvbana"_s);
        writeFile(file, trackfile::write(track));
        ASSERT_TRUE(f.form.ownTracks().open(file));
        const auto drawn = [&] {
            return f.form.Bom1->geometry().translated(-f.form.bana->geometry().topLeft());
        };
        const QRect expected =
            turned ? QRect(plain.topLeft() + QPoint(88, -88), QSize(33, 209)) : plain;
        EXPECT_EQ(drawn(), expected);
        EXPECT_EQ(QRectF(drawn()).center(), QRectF(plain).center());
        f.run({u"Pausa(1000)"_s, u"Kör framåt(20)"_s}); // the frames change, the truck moves
        EXPECT_EQ(drawn(), expected);
        EXPECT_EQ(f.form.Bom1->picture().size(), expected.size());
    }
}

TEST(OwnTrack, DamagedFileChangesNothingAndATrackIsNeverLocked)
{
    Files f;
    ASSERT_TRUE(f.choose(1));
    f.edit();
    const QString damaged = f.path(u"trasig.kvbana"_s);
    writeFile(damaged, trackfile::write(schoolYard()).left(200));
    EXPECT_FALSE(f.form.ownTracks().open(damaged));
    ASSERT_EQ(f.prompter.asked.size(), 1);
    EXPECT_TRUE(f.prompter.asked[0].text.contains(u"Banfilen kunde inte läsas"_s));
    EXPECT_EQ(f.form.windowTitle(), u"Kurvlek - bana 1"_s);
    EXPECT_EQ(f.form.ListBox1->count(), 1);
    EXPECT_TRUE(f.form.ownTracks().recentMenu()->actions().isEmpty());

    // In game mode with nothing reached, a track file still opens and stays on view.
    ASSERT_TRUE(f.form.gameMode());
    TrackData yard = schoolYard();
    yard.task.clear();
    const QString file = f.path(u"gård.kvbana"_s);
    writeFile(file, trackfile::write(yard));
    ASSERT_TRUE(f.form.ownTracks().open(file));
    EXPECT_FALSE(f.form.ownTracks().cover()->isVisible()) << "no task, no card";
    EXPECT_FALSE(f.form.ownTracks().taskItem()->isEnabled());
    f.form.MenuItem18->trigger(); // game mode off and on again
    f.form.MenuItem18->trigger();
    EXPECT_FALSE(f.form.trackHidden());
    EXPECT_EQ(f.form.ListBox1->count(), 0) << "its own list, not track 1's";

    // "Kör igenom" drives the file's sample, then the pupil's own (empty) list is back.
    f.form.MenuItem16Click();
    EXPECT_EQ(f.outcome(), RunOutcome::Goal);
    EXPECT_EQ(f.form.session().recorder().last()->steps.size(), yard.sample.size());
    EXPECT_EQ(f.form.ListBox1->count(), 0);

    // Back on track 1: its line is still there.
    ASSERT_TRUE(f.choose(1));
    EXPECT_EQ(f.form.ListBox1->count(), 1);
}

// "Egna banor" holds the ten track files opened last, newest first, by their tracks' names, and
// keeps them for the next start.
TEST(OwnTrack, TheMenuOfOwnTracksHoldsTheTenNewestByName)
{
    SettingsFolders settings; // a list of its own, before the window reads it
    QStringList files;
    {
        Files f;
        TrackData track = std::get<TrackData>(builtintrack::read(1, dataDir));
        for (int n = 1; n <= 11; ++n) {
            track.name = u"Bana nr %1"_s.arg(n);
            files << f.path(u"fil%1.kvbana"_s.arg(n));
            writeFile(files.last(), trackfile::write(track));
            ASSERT_TRUE(f.form.ownTracks().open(files.last())) << n;
        }
        // The same file opened again comes first, once.
        ASSERT_TRUE(f.form.ownTracks().open(files[6]));
        const QList<QAction *> items = f.form.ownTracks().recentMenu()->actions();
        ASSERT_EQ(items.size(), 10);
        const int order[] = {7, 11, 10, 9, 8, 6, 5, 4, 3, 2};
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(items[i]->data().toString(), files[order[i] - 1]) << i;
            EXPECT_EQ(items[i]->text(), recenttracks::menuText(i, files[order[i] - 1],
                                                               u"Bana nr %1"_s.arg(order[i])));
        }
        EXPECT_EQ(items[0]->text(), u"&1 Bana nr 7 (fil7.kvbana)"_s);
        EXPECT_EQ(items[9]->text(), u"1&0 Bana nr 2 (fil2.kvbana)"_s);
    }
    // The next start shows the same, names and all.
    Files g;
    const QList<QAction *> items = g.form.ownTracks().recentMenu()->actions();
    ASSERT_EQ(items.size(), 10);
    EXPECT_EQ(items[0]->text(), u"&1 Bana nr 7 (fil7.kvbana)"_s);
    EXPECT_EQ(items[9]->data().toString(), files[1]);
    EXPECT_EQ(items[9]->text(), u"1&0 Bana nr 2 (fil2.kvbana)"_s);
}
