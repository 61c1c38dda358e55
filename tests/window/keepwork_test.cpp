// Nothing a pupil does loses work: the closing question, the question before an open, the
// track choice and the counters through every store and load.
#include "app/document/fileflow.h"
#include "filesfixture.h"

#include "app/widgets/bevelpanel.h"
#include "core/files/programfile.h"
#include "core/program/instruction.h"
#include "core/track/catalogue.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The text before the colon is the kind of prompt, in the form asked() lists it, so one comparison
// checks both the buttons offered and the wording.
const QString closingQuestion =
    u"yesnocancel: Du har inte sparat.\nVill du göra det innan du programmet stängs?"_s;
const QString openingQuestion =
    u"yesnocancel: Du har inte sparat.\nVill du göra det innan du öppnar en annan fil?"_s;

/// Runs `what` inside QApplication::exec(), as a pupil's click would; a guard ends the loop
/// with another code if nothing else does.
int inEventLoop(TForm1 &form, std::function<void()> what)
{
    // Queued before exec() starts, the zero timer fires from inside the loop, so a quit caused by
    // `what` ends that loop. With the form as context, the call is dropped if the form is gone.
    QTimer::singleShot(0, &form, std::move(what));
    QTimer guard;
    guard.setSingleShot(true);
    // Twenty seconds of real time, not logical time. Callers expect 0, so a window that fails to
    // end the loop gives a failed test with code 1 instead of a hang.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(20000);
    return QApplication::exec();
}

/// What a pupil's work on the current track is.
struct Work
{
    QStringList lines;
    qint32 tries = 0;
    qint32 crashes = 0;
    qint32 stars = 0;

    // Reads the lines from the window's list and the counters from the current state, not from the
    // stored results in RESARR, so a load that fills only the store shows up as a difference.
    static Work of(const Files &w)
    {
        return {w.listLines(), w.form.state().TRIES, w.form.state().CRASCHES, w.form.state().STARS};
    }
    friend bool operator==(const Work &, const Work &) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Work;
// without it a failed comparison would not show the lines and counters by name.
void PrintTo(const Work &work, std::ostream *os)
{
    *os << "lines " << work.lines.join(u", "_s).toStdString() << ", tries " << work.tries
        << ", crashes " << work.crashes << ", stars " << work.stars;
}

} // namespace

// The window is closed from inside the running demonstration, and the file it saves is then read
// in a second window. That file must hold the pupil's own Backa(10) and no try.
TEST(KeepingWork, ClosingDuringADemonstrationSavesThePupilsLines)
{
    Files w;
    ASSERT_TRUE(w.choose(1));
    w.chooseCommand(int(Command::Backward));
    w.typeNumber(10);
    w.form.Add1->click();
    ASSERT_EQ(w.listLines(), QStringList{u"Backa(10)"_s});
    const QString file = w.path(u"stängd.kvl"_s);
    // The dialogs come up inside close(), where the test cannot step in, so their answers are
    // queued beforehand: first Yes, then the file name, then the owner's name and password.
    w.prompter.yesNoCancelAnswers << Prompter::Answer::Yes;
    w.prompter.fileAnswers << file;
    w.prompter.dialogAnswers << owner(u"Anna"_s, u"hemligt"_s);

    // The sample of track 1 drives for about a second; the window is closed a third of the way.
    bool demonstrating = false;
    EXPECT_EQ(inEventLoop(w.form,
                          [&] {
                              // The close is scheduled before the demonstration starts, because
                              // its logical time passes in the waits inside MenuItem16Click(). The
                              // flag is taken just before close(), while the state still tells
                              // whether the sample is driving.
                              w.at(300, [&] {
                                  demonstrating =
                                      w.form.state().DRIVETHRU && w.form.Panel3->isVisible();
                                  w.form.close();
                              });
                              w.form.MenuItem16Click();
                          }),
              0);
    // Guards the test itself: had the close come before or after the demonstration, the checks on
    // the file would prove nothing about closing during one.
    EXPECT_TRUE(demonstrating);
    EXPECT_EQ(w.asked(),
              (QStringList{closingQuestion, u"save: Spara kurvleksfil"_s,
                           u"dialog: Namn och lösenord"_s, u"message: Filen är sparad"_s}));

    Files r;
    r.open(file);
    EXPECT_EQ(r.form.windowTitle(), catalogue::title(1));
    EXPECT_EQ(r.listLines(), QStringList{u"Backa(10)"_s});
    // The visible list and the stored list of track 1 are separate, and both must have come back
    // from the file.
    EXPECT_EQ(r.form.state().work.lists[1], QStringList{u"Backa(10)"_s});
    EXPECT_EQ(r.form.state().TRIES, 0) << "a demonstration counts no try";
}

// The first window saves the program without running it, so the stars can come only from the run
// in the second. The lines stay as they are in the file; the result alone must make the work
// unsaved.
TEST(KeepingWork, StarsEarnedAfterASaveAreUnsavedWork)
{
    Files a;
    ASSERT_TRUE(a.choose(1));
    a.setLines({u"Kör framåt(520)"_s});
    const QString file = a.path(u"mål.kvl"_s);
    a.save(file);

    Files w;
    w.open(file);
    ASSERT_TRUE(w.form.state().CHANGESAVED);
    w.form.BitBtn2Click();
    ASSERT_TRUE(w.form.Panel5->isVisible()) << "in the goal";
    EXPECT_EQ(w.form.state().work.RESARR[1].STARS, 3);
    EXPECT_FALSE(w.form.state().CHANGESAVED);
    EXPECT_TRUE(w.form.MenuItem20->isEnabled());

    // Leaves only what close() asks in the list compared below.
    w.prompter.asked.clear();
    EXPECT_FALSE(w.form.close()) << "no answer given: \"Avbryt\"";
    EXPECT_EQ(w.asked(), QStringList{closingQuestion});
}

// Each row plays its program, checks the counters once, and then makes three trips with the same
// expectation. A counter added to on a store or load would drift, for example from 2 tries to 3
// after the first trip.
TEST(KeepingWork, EveryRoundTripGivesTheCountersBackUnchanged)
{
    enum class Trip
    {
        SaveAndOpen,
        LeaveAndReturn
    };
    struct Case
    {
        const char *what;
        int track;
        bool gameMode;
        QStringList program;
        int runs;
        Trip trip;
        // In the order of Work: lines, tries, crashes, stars. Two runs into the wall give 2, 2, 0;
        // two runs into the goal give 2, 0, 3, since the stars are not summed over runs.
        Work expected; // after the runs, and after every trip
    };
    const QStringList crash{u"Kör framåt(600)"_s};
    const QStringList goal{u"Kör framåt(520)"_s};
    const Case cases[] = {
        {"save and open after crashes", 3, false, crash, 2, Trip::SaveAndOpen, {crash, 2, 2, 0}},
        {"leave and return after crashes",
         3,
         false,
         crash,
         2,
         Trip::LeaveAndReturn,
         {crash, 2, 2, 0}},
        {"goal, then save and open", 1, true, goal, 2, Trip::SaveAndOpen, {goal, 2, 0, 3}},
        {"goal, then leave and return", 1, true, goal, 2, Trip::LeaveAndReturn, {goal, 2, 0, 3}},
        {"save with no run", 1, true, goal, 0, Trip::SaveAndOpen, {goal, 0, 0, 0}},
        {"leave and return with no run",
         3,
         false,
         crash,
         0,
         Trip::LeaveAndReturn,
         {crash, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Files w;
        // The rows outside game mode play track 3 and need every track open. The game-mode rows
        // play track 1, and the one that leaves for track 2 has reached the goal first.
        if (!c.gameMode)
            w.form.MenuItem18->trigger();
        ASSERT_TRUE(w.choose(c.track));
        w.setLines(c.program);
        for (int i = 0; i < c.runs; ++i)
            w.form.BitBtn2Click();
        w.form.Panel5->hide();
        // Checked before the first trip, so that a wrong count from the runs is not blamed on the
        // saving or the track change.
        ASSERT_EQ(Work::of(w), c.expected);

        const QString file = w.path(u"tur.kvl"_s);
        for (int trip = 1; trip <= 3; ++trip) {
            SCOPED_TRACE(trip);
            if (c.trip == Trip::SaveAndOpen) {
                w.save(file);
                w.open(file);
            } else {
                // Track 2 is played by no row, so choosing it is a real change of track whether
                // the row is on 1 or 3.
                ASSERT_TRUE(w.choose(2));
                ASSERT_TRUE(w.choose(c.track));
            }
            EXPECT_EQ(Work::of(w), c.expected);
            // The stored result of the track must agree with the current counter, or the next
            // store or load would bring back another number.
            EXPECT_EQ(w.form.state().work.RESARR[size_t(c.track)].TRIES, c.expected.tries);
        }
    }
}

// Two edits leave two lines, so a list cut short or doubled on the way is noticed. Track 2 must
// come up empty in between, which shows that the lines were not just left standing in the window.
TEST(KeepingWork, ChoosingAnotherTrackKeepsTheEditsOfTheOneLeft)
{
    Files w;
    w.form.MenuItem18->trigger(); // every track open
    ASSERT_TRUE(w.choose(3));
    w.edit();
    w.edit();
    ASSERT_TRUE(w.choose(2));
    EXPECT_TRUE(w.listLines().isEmpty());
    ASSERT_TRUE(w.choose(3));
    EXPECT_EQ(w.listLines(), (QStringList{u"Lasta"_s, u"Lasta"_s}));
}

// The other file opens only after No or after a save that went through. Cancelling the save dialog
// counts as cancelling the open, since going on would lose the edit.
TEST(KeepingWork, AnOpenAsksAboutUnsavedWorkFirst)
{
    struct Case
    {
        const char *what;
        Prompter::Answer answer;
        bool saveChosen; // a file name in the save dialog of "Ja", else cancelled
        bool saved;
        bool opened;
    };
    const Case cases[] = {
        {"Avbryt", Prompter::Answer::Cancel, false, false, false},
        {"Nej", Prompter::Answer::No, false, false, true},
        {"Ja", Prompter::Answer::Yes, true, true, true},
        {"Ja, then the save is cancelled", Prompter::Answer::Yes, false, false, false},
    };
    Files source;
    ASSERT_TRUE(source.choose(1));
    source.setLines({u"Backa(5)"_s});
    const QString other = source.path(u"annan.kvl"_s);
    source.save(other);

    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Files w;
        ASSERT_TRUE(w.choose(1));
        w.edit();
        const QString mine = w.path(u"min.kvl"_s);
        w.prompter.yesNoCancelAnswers << c.answer;
        // File answers are used in the order queued, so the save dialog's must come before the
        // name of the file to open. An empty name cancels the save.
        if (c.answer == Prompter::Answer::Yes)
            w.prompter.fileAnswers << (c.saveChosen ? mine : QString());
        if (c.saveChosen)
            w.prompter.dialogAnswers << owner(u"Anna"_s, u"hemligt"_s);
        // Queued in all rows; where the open is called off these two are simply left over.
        w.prompter.fileAnswers << other;
        w.prompter.dialogAnswers << owner(u"Anna"_s, u"hemligt"_s);
        w.form.MenuItem21Click();

        // Only the first prompt is compared: the question must come before any file dialog.
        EXPECT_EQ(w.prompter.asked.first().kind + u": "_s + w.prompter.asked.first().text,
                  openingQuestion);
        EXPECT_EQ(QFileInfo::exists(mine), c.saved);
        // Backa(5) comes from the other file and Lasta from the edit here, so the list tells which
        // work the window holds.
        EXPECT_EQ(w.listLines(), c.opened ? QStringList{u"Backa(5)"_s} : QStringList{u"Lasta"_s});
        EXPECT_EQ(w.form.state().CHANGESAVED, c.opened);
    }
}

// The window may close after No or after a completed save. Otherwise it must stay visible with the
// edited line still in its list, including when the save was chosen but failed.
TEST(KeepingWork, TheWindowStaysOpenUnlessTheWorkIsSavedOrLeftOnPurpose)
{
    struct Case
    {
        const char *what;
        Prompter::Answer answer;
        // The failing row names a file in folders the test does not create.
        QString file; // the save dialog's answer: empty cancels, "/" cannot be written
        bool closes;
    };
    const Case cases[] = {
        {"Avbryt", Prompter::Answer::Cancel, {}, false},
        {"Nej", Prompter::Answer::No, {}, true},
        {"Ja, saved", Prompter::Answer::Yes, u"slut.kvl"_s, true},
        {"Ja, the save dialog cancelled", Prompter::Answer::Yes, {}, false},
        {"Ja, the save fails", Prompter::Answer::Yes, u"finns/inte/slut.kvl"_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Files w;
        ASSERT_TRUE(w.choose(1));
        w.edit();
        w.prompter.yesNoCancelAnswers << c.answer;
        // With no answer queued the save dialog counts as cancelled.
        if (!c.file.isEmpty())
            w.prompter.fileAnswers << w.path(c.file);
        w.prompter.dialogAnswers << owner(u"Anna"_s, u"hemligt"_s);
        EXPECT_EQ(w.form.close(), c.closes);
        EXPECT_EQ(w.form.isVisible(), !c.closes);
        EXPECT_EQ(w.prompter.asked.first().kind + u": "_s + w.prompter.asked.first().text,
                  closingQuestion);
        if (!c.closes) {
            EXPECT_EQ(w.listLines(), QStringList{u"Lasta"_s});
        }
    }
}

// The owner is checked first and the file replaced later, so the path may by then lead to another
// file. The test makes that swap at the signal between the two steps and expects the save to
// refuse, with Bertil's file unchanged byte for byte and the work still marked unsaved.
TEST(KeepingWork, TheSaveReplacesOnlyTheFileWhoseOwnerWasChecked)
{
    // Another pupil's file is put in place of Anna's between the check and the write: renamed
    // over it, or as a symbolic link. A link to a file that does not exist is not followed.
    enum class Swap
    {
        RenamedIn,
        LinkedIn,
        DanglingLinkAtStart
    };
    for (Swap swap : {Swap::RenamedIn, Swap::LinkedIn, Swap::DanglingLinkAtStart}) {
        SCOPED_TRACE(int(swap));
        Files others;
        ASSERT_TRUE(others.choose(1));
        others.setLines({u"Backa(1)"_s});
        const QString bertils = others.path(u"bertil.kvl"_s);
        others.save(bertils, u"Bertil"_s, u"hans"_s);
        const QByteArray bertilsBytes = bytesOf(bertils);

        Files w;
        ASSERT_TRUE(w.choose(1));
        w.edit();
        const QString annas = w.path(u"anna.kvl"_s);
        const QString nowhere = others.path(u"ingenstans.kvl"_s);
        // Here the link stands before the first save, so Anna has no file of her own, and the save
        // below meets a name whose target does not exist.
        if (swap == Swap::DanglingLinkAtStart) {
            ASSERT_EQ(::symlink(QFile::encodeName(nowhere).constData(),
                                QFile::encodeName(annas).constData()),
                      0);
        } else {
            w.save(annas);
            ASSERT_TRUE(QFile::exists(annas));
        }
        w.prompter.asked.clear();
        // Connected after Anna's first save, so only the second one sets it off. The slot runs
        // directly inside the emit, which means the swap is finished before the save goes on. A
        // failed ASSERT in it leaves only the lambda, not the test.
        QObject::connect(&w.form.files(), &FileFlow::replacingFile, &w.form,
                         [&](const QString &path) {
                             EXPECT_EQ(path, annas);
                             if (swap == Swap::RenamedIn) {
                                 // A copy is renamed, because renaming Bertil's own file would
                                 // take it away from the path compared at the end.
                                 const QString copy = others.path(u"kopia.kvl"_s);
                                 ASSERT_TRUE(QFile::copy(bertils, copy));
                                 ASSERT_EQ(::rename(QFile::encodeName(copy).constData(),
                                                    QFile::encodeName(annas).constData()),
                                           0);
                             } else if (swap == Swap::LinkedIn) {
                                 ASSERT_TRUE(QFile::remove(annas));
                                 ASSERT_EQ(::symlink(QFile::encodeName(bertils).constData(),
                                                     QFile::encodeName(annas).constData()),
                                           0);
                             }
                         });
        // Sets the work as unsaved again after the first save; the last check then shows that a
        // refused save does not mark it saved.
        w.form.state().CHANGESAVED = false;
        w.save(annas);

        EXPECT_EQ(w.prompter.messages(),
                  QStringList{u"Filen "_s + annas +
                              u" tillhör inte dig.\nAlternativt har du angett fel namn eller "
                              "lösenord.\n\nFilen kan inte skrivas över."_s});
        EXPECT_EQ(bytesOf(bertils), bertilsBytes);
        // Writing through the dangling link would have created this file.
        EXPECT_FALSE(QFileInfo::exists(nowhere));
        EXPECT_FALSE(w.form.state().CHANGESAVED);
    }
}

// Both directions are tried on the same pipe: the open must report that it is not a regular file,
// and the save must refuse to replace it and leave the work unsaved.
TEST(KeepingWork, ANamedPipeIsRefusedAtOnce)
{
    Files w;
    ASSERT_TRUE(w.choose(1));
    w.edit();
    const QString pipe = w.path(u"x.kvl"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    w.open(pipe); // no process writes to it: opening it for reading would wait for ever
    EXPECT_EQ(w.prompter.messages(),
              QStringList{u"Kunde inte öppna filen\n"_s + pipe + u'\n' +
                          programfile::problemText(programfile::FileProblem::NotRegular)});

    w.prompter.asked.clear();
    w.form.state().CHANGESAVED = false;
    w.save(pipe);
    EXPECT_EQ(w.prompter.messages(),
              QStringList{u"Filen %1 är ingen vanlig fil och kan inte skrivas över."_s.arg(pipe)});
    EXPECT_FALSE(w.form.state().CHANGESAVED);
}

// The lines go straight into the store of track 2 while track 1 is on show, so the size has to be
// checked over all that is written, not just the visible list. Five times 1,048,576 characters is
// 5,242,880, over the bound. No file may be left behind.
TEST(KeepingWork, TheSaveRefusesAFileTheOpenWouldRefuse)
{
    Files w;
    ASSERT_TRUE(w.choose(1));
    // Five lines of a megabyte each on track 2, as a file near the size bound could bring them.
    const QString huge(1024 * 1024, u'x');
    w.form.state().work.lists[2] = {huge, huge, huge, huge, huge};
    w.form.state().CHANGESAVED = false;
    const QString file = w.path(u"stor.kvl"_s);
    w.save(file);
    EXPECT_EQ(w.prompter.messages(),
              QStringList{u"Kunde inte spara filen\n"_s +
                          programfile::problemText(programfile::FileProblem::TooLarge)});
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(w.form.state().CHANGESAVED);
}

// The file is saved as elev.kvl and opened as elev; it must be found without a message.
TEST(KeepingWork, TheOpenCompletesANameWithoutSuffix)
{
    Files a;
    ASSERT_TRUE(a.choose(1));
    a.setLines({u"Backa(2)"_s});
    a.save(a.path(u"elev.kvl"_s));

    Files w;
    w.open(a.path(u"elev"_s));
    EXPECT_TRUE(w.prompter.messages().isEmpty()) << w.prompter.messages().join(u'|').toStdString();
    EXPECT_EQ(w.listLines(), QStringList{u"Backa(2)"_s});
}
