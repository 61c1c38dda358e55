// Keeping the work: saving and opening program files, the owner dialog, the closing question.
#include "filesfixture.h"

#include "app/widgets/bevelpanel.h"
#include "app/widgets/trackpicture.h"
#include "core/files/ownercheck.h"
#include "core/files/programfile.h"
#include "core/program/solutions.h"
#include "core/track/catalogue.h"
#include "olderformfile.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <limits>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

// Drives the main window and the owner dialog through whole save, open and close commands and
// checks three things: what the user was asked and told, what the window's state became and which
// bytes lie on disk. Answers are queued on the prompter before a command is called, because the
// command uses them up while it runs and returns only when it is done. The prompter's log then
// shows the questions in order, and it is cleared between steps so that a check sees one command
// alone. Files to be opened come from an earlier save or from a Content changed in a few fields
// and written with programfile::write.
constexpr qint32 int32Min = std::numeric_limits<qint32>::min();
constexpr qint32 int32Max = std::numeric_limits<qint32>::max();

/// A file as the program writes it: owner Anna, password "hemligt", on track 1.
programfile::Content annasContent()
{
    // Computed once and shared by all calls: the Argon2 hash is slow by design, and a new call
    // would bring a new salt and so other bytes in the file.
    static const QString checkValue = ownercheck::checkValue(u"hemligt"_s);
    programfile::Content c;
    c.owner = u"Anna"_s;
    c.password = checkValue;
    c.title = catalogue::title(1);
    c.work.RESARR[1] = {0, 0, 1};
    c.work.lists[1] = {u"Kör framåt(5)"_s};
    c.work.RESARR[2] = {2, 1, 3};
    // The number of list lines counts. A track's block is three numbers, its list lines and one
    // line more, so track 1 takes 5 lines and track 2 takes 6. Adding a line here moves everything
    // after it, and the damaged-file test, which names lines by number, must follow.
    c.work.lists[2] = {u"Backa(7)"_s, u"Lasta"_s};
    return c;
}

// A round trip between two windows: what the second one shows can only have come from the file,
// since the two share no state.
TEST(FileIo, SaveOnTrackFourAndOpenInAFreshWindow)
{
    Files a;
    TForm1 &f = a.form;
    ASSERT_TRUE(a.choose(4));
    a.setLines({u"Kör framåt(10)"_s, u"Sväng höger(90)"_s});
    f.BitBtn2Click();
    f.BitBtn2Click();
    // Comes after the two runs and puts "Lasta" last in the list, the third line expected in the
    // second window. It also leaves unsaved work, without which MenuItem20 is disabled.
    a.edit();
    ASSERT_EQ(f.state().TRIES, 2);
    ASSERT_TRUE(f.MenuItem20->isEnabled());
    a.prompter.asked.clear();

    // Another extension is replaced by ".kvl".
    a.save(a.path(u"arbete.txt"_s));
    EXPECT_EQ(a.asked(), (QStringList{u"save: Spara kurvleksfil"_s, u"dialog: Namn och lösenord"_s,
                                      u"message: Filen är sparad"_s}));
    EXPECT_TRUE(f.state().CHANGESAVED);
    EXPECT_FALSE(QFile::exists(a.path(u"arbete.txt"_s)));
    const QString file = a.path(u"arbete.kvl"_s);
    const QByteArray bytes = bytesOf(file);
    // The first line is the scrambled owner name. The check value on the second line is not
    // scrambled, so its "$argon2id$" prefix can be looked for as it stands.
    EXPECT_TRUE(bytes.startsWith(programfile::crypton("Anna") + "\r\n$argon2id$"));
    // The runs are kept as attempts, in the part after the ten tracks' blocks.
    EXPECT_TRUE(bytes.contains("\r\nwqQ=\r\n" + programfile::crypton("1") + "\r\n" +
                               programfile::crypton("attempts") + "\r\n"));
    // CHANGESAVED is already true here, yet the menu item is still enabled: saving sets the flag
    // and leaves the menu alone. Opening does refresh it, as the check on the second window shows.
    EXPECT_TRUE(f.MenuItem20->isEnabled()) << "the save does not refresh";

    // The first window must still be in scope here: the file lies in its QTemporaryDir, which
    // deletes the folder when it is destroyed.
    Files b;
    TForm1 &g = b.form;
    const QRect panel = g.Panel2->geometry();
    b.open(file);
    EXPECT_EQ(b.asked(),
              (QStringList{u"open: Öppna kurvleksfiler"_s, u"dialog: Namn och lösenord"_s}));
    EXPECT_EQ(g.windowTitle(), catalogue::title(4));
    EXPECT_EQ(b.listLines(), (QStringList{u"Kör framåt(10)"_s, u"Sväng höger(90)"_s, u"Lasta"_s}));
    EXPECT_EQ(g.state().TRIES, 2) << "stored as counted";
    // The instruction panel stays where it was; only the strip under the track may grow.
    EXPECT_EQ(g.Panel2->geometry().topLeft(), panel.topLeft());
    EXPECT_EQ(g.Panel2->width(), panel.width());
    EXPECT_TRUE(g.state().CHANGESAVED);
    EXPECT_FALSE(g.state().LOADSTART);
    EXPECT_FALSE(g.MenuItem20->isEnabled());
    EXPECT_TRUE(g.Bil->isVisible());
    // The dialog keeps what was typed: the next save shows the name and password of the open.
    EXPECT_EQ(b.form2->Edit1->text(), u"Anna"_s);
    EXPECT_EQ(b.form2->Edit2->text(), u"hemligt"_s);
}

TEST(FileIo, AFolderWhoseNameHasADotKeepsItsName)
{
    // Only the file's own name gets ".kvl": a dot in a folder's name is no extension.
    struct Case
    {
        QString chosen;
        QString written;
    };
    // Cutting at the last dot of the whole path would turn "klass.7b/arbete" into "klass.kvl", and
    // "klass.7b/.d/arbete" into "klass.7b/.kvl". The suffix must be looked for after the last
    // slash only.
    const Case cases[] = {{u"klass.7b/arbete"_s, u"klass.7b/arbete.kvl"_s},
                          {u"klass.7b/arbete.txt"_s, u"klass.7b/arbete.kvl"_s},
                          {u"klass.7b/.d/arbete"_s, u"klass.7b/.d/arbete.kvl"_s}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        Files w;
        ASSERT_TRUE(QDir().mkpath(w.path(u"klass.7b/.d"_s)));
        ASSERT_TRUE(w.choose(1));
        w.edit();
        w.save(w.path(c.chosen));
        EXPECT_TRUE(w.form.state().CHANGESAVED);
        EXPECT_TRUE(QFile::exists(w.path(c.written)));
        // Lists the plain files of the outer folder, hidden ones too. The folder klass.7b is not
        // counted, so a single entry here, such as "klass.kvl", means that the path was cut at the
        // folder's dot.
        EXPECT_TRUE(QDir(w.dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty())
            << "nothing written beside the folder";

        // Opened again by the name typed without its suffix.
        Files again;
        // Dropping four characters takes away ".kvl", so "klass.7b/arbete.kvl" is asked for as
        // "klass.7b/arbete" and the open has to add the suffix itself. The file still lies in the
        // folder of w, which is why that window is kept.
        again.open(w.path(c.written.chopped(4)));
        EXPECT_EQ(again.listLines(), w.listLines());
    }
}

// Saving over an existing file takes the name and password that the file already holds. Each
// refusal is checked for its message, for unchanged bytes and for work that still counts as
// unsaved.
TEST(FileIo, OnlyTheOwnerWritesOverAFileAndARefusalLeavesItAsItWas)
{
    Files w;
    ASSERT_TRUE(w.choose(1));
    w.edit();
    const QString file = w.path(u"mitt.kvl"_s);
    w.save(file);
    const QByteArray annas = bytesOf(file);
    ASSERT_FALSE(annas.isEmpty());
    writeFile(w.path(u"tom.kvl"_s), {});
    writeFile(w.path(u"annat.kvl"_s), "Anna\r\nhemligt\r\n");

    struct Case
    {
        QString file;
        QString name;
        QString password;
    };
    const Case refused[] = {
        {u"mitt.kvl"_s, u"Anna"_s, u"Hemligt"_s},  // the password differs in case
        {u"mitt.kvl"_s, u"anna"_s, u"hemligt"_s},  // the name differs in case
        {u"mitt.kvl"_s, u"Anna "_s, u"hemligt"_s}, // no trimming
        {u"tom.kvl"_s, u"Anna"_s, u"hemligt"_s},   // an empty file has no owner
        {u"annat.kvl"_s, u"Anna"_s, u"hemligt"_s}, // lines that are not scrambled
    };
    for (const Case &c : refused) {
        SCOPED_TRACE((c.file + u' ' + c.name + u'/' + c.password).toStdString());
        const QString target = w.path(c.file);
        const QByteArray before = bytesOf(target);
        w.prompter.asked.clear();
        // Set by hand so that the check after the save means something: if the flag were true from
        // the first save, a refusal that wrongly marked the work as saved would go unnoticed.
        w.form.state().CHANGESAVED = false;
        w.save(target, c.name, c.password);
        // All five cases give the same text, so the user is not told whether the name, the
        // password or the file itself was the reason.
        EXPECT_EQ(w.prompter.messages(),
                  QStringList{u"Filen "_s + target +
                              u" tillhör inte dig.\nAlternativt har du angett fel namn eller "
                              "lösenord.\n\nFilen kan inte skrivas över."_s});
        EXPECT_EQ(bytesOf(target), before);
        EXPECT_FALSE(w.form.state().CHANGESAVED);
    }

    // After the refusals the owner writes over the file, with a fresh salt.
    w.prompter.asked.clear();
    w.save(file);
    EXPECT_EQ(w.prompter.messages(), QStringList{u"Filen är sparad"_s});
    EXPECT_NE(bytesOf(file), annas);
    // The new salt changes the characters of the check value but not their number. With the same
    // name and the same work, the file gets other bytes and keeps its length.
    EXPECT_EQ(bytesOf(file).size(), annas.size());
}

// Three ways for a save to fail: in the middle of writing, on a target that is a folder, and in a
// folder that does not exist. The first starts from a good file, so that there is something to
// lose.
TEST(FileIo, AFailingSaveKeepsTheOldFile)
{
    Files w;
    ASSERT_TRUE(w.choose(1));
    w.edit();
    const QString file = w.path(u"mitt.kvl"_s);
    w.save(file);
    const QByteArray before = bytesOf(file);
    w.form.state().CHANGESAVED = false;
    w.prompter.asked.clear();

    // The disk fills up while the new file is written: a limit on the size of written files
    // holds for every user, unlike a folder without write permission.
    std::signal(SIGXFSZ, SIG_IGN);
    // Kept to be put back afterwards. The limit on file size belongs to the whole process, not to
    // this test. SIGXFSZ has to be ignored first, because by default it ends the process; when it
    // is ignored, the write just fails with an error.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit tiny = old;
    // Only the soft limit is lowered, to fewer bytes than the file needs. The hard limit stays,
    // since an ordinary user could not raise it again.
    tiny.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    w.save(file);
    // Lifted before the checks, because any file the process writes falls under the limit,
    // including test output sent to a file.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_EQ(w.prompter.messages(), QStringList{u"Kunde inte spara filen"_s});
    EXPECT_EQ(bytesOf(file), before);
    EXPECT_FALSE(w.form.state().CHANGESAVED);
    EXPECT_EQ(QDir(w.dir.path()).entryList(QDir::Files), QStringList{u"mitt.kvl"_s})
        << "no half-written file is left behind";

    // A folder of the target's name is no file anybody owns: it is said to be what it is.
    ASSERT_TRUE(QDir(w.dir.path()).mkdir(u"mapp.kvl"_s));
    w.prompter.asked.clear();
    w.save(w.path(u"mapp.kvl"_s));
    EXPECT_EQ(w.prompter.messages(),
              QStringList{u"Filen %1 är ingen vanlig fil och kan inte skrivas över."_s.arg(
                  w.path(u"mapp.kvl"_s))});

    // A folder that does not exist.
    w.prompter.asked.clear();
    // The folder "finns" is never made, so the new file has nowhere to go. The message is the same
    // as for the full disk.
    w.save(w.path(u"finns/inte.kvl"_s));
    EXPECT_EQ(w.prompter.messages(), QStringList{u"Kunde inte spara filen"_s});
    EXPECT_FALSE(w.form.state().CHANGESAVED);
}

// A check value that cannot be tested is no proof of another owner: the message says why the
// file is kept, and it is kept as it was.
TEST(FileIo, AnOwnersCheckValueThatCannotBeTestedIsNamedAsTheReason)
{
    Files w;
    ASSERT_TRUE(w.choose(1));
    w.edit();
    // The same tail ends all three check values, so the cases differ only in the kind and the cost
    // settings before it.
    const QString salt = u"$c2FsdHNhbHQ$aGFzaA"_s;
    struct Case
    {
        const char *what;
        QString checkValue;
        QString why;
    };
    // In this notation m counts KiB and t counts passes. The first case has a modest m, 19456 or
    // 19 MiB, and goes too far in t; the second asks for 4194304 KiB, which is 4 GiB. The argon2i
    // case costs next to nothing, so only its kind can be the reason.
    const Case cases[] = {
        {"more passes than the bound", u"$argon2id$v=19$m=19456,t=5,p=1"_s + salt,
         u"Filens lösenordskontroll är gjord med för kostsamma inställningar och kan inte "
         "prövas."_s},
        {"more memory than the bound", u"$argon2id$v=19$m=4194304,t=2,p=1"_s + salt,
         u"Filens lösenordskontroll är gjord med för kostsamma inställningar och kan inte "
         "prövas."_s},
        {"another kind", u"$argon2i$v=19$m=8,t=1,p=1"_s + salt,
         u"Filens lösenordskontroll är av ett slag som programmet inte kan pröva."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Everything but the check value stays Anna's. The name must match the one the save gives,
        // since the special reason is only told to somebody who gives the owner's name.
        programfile::Content content = annasContent();
        content.password = c.checkValue;
        const QString file = w.path(u"dyr.kvl"_s);
        writeFile(file, programfile::write(content));
        const QByteArray before = bytesOf(file);
        w.prompter.asked.clear();
        w.form.state().CHANGESAVED = false;
        w.save(file);
        EXPECT_EQ(w.prompter.messages(),
                  QStringList{u"Filen %1 kan inte skrivas över.\n"_s.arg(file) + c.why});
        EXPECT_EQ(bytesOf(file), before);
        EXPECT_FALSE(w.form.state().CHANGESAVED);

        // Under another owner's name the file is simply not the user's.
        w.prompter.asked.clear();
        // A different name settles the matter whatever the check value is, so the ordinary refusal
        // is expected and not the reason above.
        w.save(file, u"Bo"_s);
        ASSERT_EQ(w.prompter.messages().size(), 1);
        EXPECT_TRUE(w.prompter.messages()[0].contains(u"tillhör inte dig"_s));
    }
}

// The file is read to its end before the window takes over anything from it. A fault far down,
// such as in track 3's numbers, must therefore leave the title, the lists and the counters of the
// work that was open.
TEST(FileIo, ADamagedFileChangesNothingAndNamesTheLine)
{
    // Line numbers of a file of annasContent(): 10 header lines, track 1 on lines 11-15,
    // track 2 on lines 16-21, track 3's numbers on lines 22-24.
    const QList<QByteArray> good = programfile::write(annasContent()).split('\n');
    struct Case
    {
        const char *what;
        int line;
        QByteArray replacement; // the whole line; empty with cut: the file ends before it
        bool cut;
    };
    const Case cases[] = {
        {"an empty number line", 5, "\r", false},
        {"a number line that is not decimal", 7, programfile::crypton("12a") + '\r', false},
        {"a number outside 32 bits", 23, programfile::crypton("2147483648") + '\r', false},
        {"a file that ends before track 3's numbers", 22, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Files w;
        TForm1 &f = w.form;
        // Track 2 is open while the file is on track 1, so a title or list taken over from the
        // file would show.
        ASSERT_TRUE(w.choose(2));
        w.setLines({u"Backa(3)"_s});
        // Stores the shown list as the work for track 2. The edit after it reaches only the shown
        // list, so the checks expect "Backa(3)" alone in the store and "Backa(3)" with "Lasta" in
        // the window.
        f.skrivlista();
        w.edit();
        const auto stored = f.state().work.RESARR;
        const int reached = f.state().REACHED;

        QList<QByteArray> lines = good.mid(0, c.cut ? c.line - 1 : good.size());
        if (!c.cut)
            lines[c.line - 1] = c.replacement;
        const QString file = w.path(u"skadad.kvl"_s);
        writeFile(file, lines.join('\n'));
        w.open(file);

        const QStringList messages = w.prompter.messages();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(u"Kunde inte öppna filen\n"_s))
            << messages[0].toStdString();
        // The first letter of "rad" is left out so that the check holds whether the message writes
        // it with a capital or not.
        EXPECT_TRUE(messages[0].contains(u"ad %1"_s.arg(c.line))) << messages[0].toStdString();
        EXPECT_EQ(w.prompter.asked[0].kind, u"yesnocancel"_s) << "the edit is left unsaved";
        EXPECT_EQ(w.prompter.asked[1].kind, u"open"_s);
        EXPECT_EQ(w.prompter.asked[2].kind, u"dialog"_s) << "the owner is asked first";
        EXPECT_EQ(f.windowTitle(), catalogue::title(2));
        EXPECT_EQ(w.listLines(), (QStringList{u"Backa(3)"_s, u"Lasta"_s}));
        EXPECT_EQ(f.state().work.lists[2], QStringList{u"Backa(3)"_s});
        EXPECT_TRUE(f.state().work.lists[1].isEmpty());
        EXPECT_EQ(f.state().REACHED, reached);
        EXPECT_EQ(f.state().work.RESARR[2].TRIES, stored[2].TRIES);
        EXPECT_FALSE(f.state().CHANGESAVED);
    }
}

// One window goes through three opens that each stop at a later or earlier step, and its unsaved
// edit must survive all of them.
TEST(FileIo, AnOpenStopsAtAFileTooLargeAWrongOwnerOrACancel)
{
    Files w;
    TForm1 &f = w.form;
    ASSERT_TRUE(w.choose(1));
    w.edit();
    const QString good = w.path(u"anna.kvl"_s);
    writeFile(good, programfile::write(annasContent()));
    QByteArray large = programfile::write(annasContent());
    // The file begins as a valid one with the right owner and is then made longer than the limit
    // by the length of that valid part. Nothing but the size can be the reason for the refusal.
    large.append(programfile::maxFileSize, 'A');
    writeFile(w.path(u"stor.kvl"_s), large);

    // Too large: refused before anybody is asked for a password. The edit is left unsaved.
    const QString question =
        u"yesnocancel: Du har inte sparat.\nVill du göra det innan du öppnar en annan fil?"_s;
    w.open(w.path(u"stor.kvl"_s));
    EXPECT_EQ(w.asked(),
              (QStringList{question, u"open: Öppna kurvleksfiler"_s,
                           u"message: Kunde inte öppna filen\n"_s + w.path(u"stor.kvl"_s) +
                               u"\nFilen är större än 4 MB."_s}));

    // A wrong name is told in the dialog, which stays open; the user then cancels.
    w.prompter.asked.clear();
    // The refused open never came to the owner dialog, so the answer queued for it is still
    // waiting. Left there, it would give the right name to the next dialog and the file would
    // open.
    w.prompter.dialogAnswers.clear();
    w.prompter.fileAnswers << good;
    // Plays a user who presses "Ok" with the wrong name and then gives up: the false at the end
    // stands for the cancel. The password is right, so the case of the name alone causes the
    // refusal.
    w.prompter.dialogAnswers << [](QDialog &dialog) {
        auto &d = static_cast<TForm2 &>(dialog);
        d.Edit1->setText(u"anna"_s);
        d.Edit2->setText(u"hemligt"_s);
        d.Button1Click();
        return false;
    };
    // Queued by hand because the command is called directly. The fixture's open() would also queue
    // the right owner, which this step must not have.
    w.prompter.yesNoCancelAnswers << Prompter::Answer::No;
    f.MenuItem21Click();
    // The open has filled in the dialog's comparison values from the file. COMPPASS is the check
    // value and not the password itself.
    EXPECT_EQ(w.form2->COMPNAME, u"Anna"_s);
    EXPECT_TRUE(w.form2->COMPPASS.startsWith(u"$argon2id$"_s));
    // The first message comes from the dialog at the wrong name, the second from the open when the
    // dialog ends without acceptance.
    EXPECT_EQ(w.prompter.messages(),
              (QStringList{u"Namn eller lösenord stämmer inte"_s, u"Kunde inte öppna filen"_s}));
    EXPECT_EQ(w.listLines(), QStringList{u"Lasta"_s});
    EXPECT_FALSE(f.state().CHANGESAVED);

    // Nothing chosen in the file dialog: nothing asked after it.
    w.prompter.asked.clear();
    // No file name is queued this time, which the prompter treats as a cancelled file dialog.
    w.prompter.yesNoCancelAnswers << Prompter::Answer::No;
    f.MenuItem21Click();
    EXPECT_EQ(w.asked(), (QStringList{question, u"open: Öppna kurvleksfiler"_s}));
}

TEST(FileIo, AnOlderFormFileOpensWithItsPasswordAndIsSavedWithACheckValue)
{
    Files w;
    TForm1 &f = w.form;
    const QString file = w.path(u"gammal.kvl"_s);
    writeFile(file, olderFormFile());

    // The user first types the password in the wrong case, then corrects it.
    w.prompter.fileAnswers << file;
    w.prompter.dialogAnswers << [](QDialog &dialog) {
        auto &d = static_cast<TForm2 &>(dialog);
        d.Edit1->setText(u"Åsa"_s);
        d.Edit2->setText(u"hemligt 1"_s);
        d.Button1Click();
        // If the wrong case were accepted, the dialog would end here without a refusal, and the
        // check for exactly one message would fail.
        if (d.result() == QDialog::Accepted)
            return true;
        d.Edit2->setText(u"Hemligt 1"_s);
        d.Button1Click();
        return d.result() == QDialog::Accepted;
    };
    f.MenuItem21Click();
    EXPECT_EQ(w.prompter.messages(), QStringList{u"Namn eller lösenord stämmer inte"_s});
    EXPECT_EQ(f.windowTitle(), catalogue::title(2));
    EXPECT_EQ(w.listLines(), solutions::forTrack(2));
    EXPECT_EQ(f.state().work.lists[1], solutions::forTrack(1));
    EXPECT_EQ(f.state().TRIES, 3);
    EXPECT_EQ(f.state().CRASCHES, 1);
    EXPECT_EQ(f.state().STARS, 2);
    EXPECT_EQ(f.state().REACHED, 2);
    EXPECT_EQ(f.state().ALLSTARS, 5);
    EXPECT_EQ(f.state().work.RESARR[10].TRIES, -1);
    EXPECT_TRUE(f.MenuItem7->isEnabled());
    EXPECT_TRUE(f.MenuItem8->isEnabled()) << "track 2 holds stars";
    EXPECT_FALSE(f.MenuItem9->isEnabled());

    // Saving over it writes a check value; the file then opens with the same password.
    w.prompter.asked.clear();
    // The save has to recognise the owner from the older form of the file before it may replace
    // it, so the password is needed in its exact case here too.
    w.save(file, u"Åsa"_s, u"Hemligt 1"_s);
    EXPECT_EQ(w.prompter.messages(), QStringList{u"Filen är sparad"_s});
    EXPECT_TRUE(bytesOf(file).contains("\r\n$argon2id$"));
    Files again;
    again.open(file, u"Åsa"_s, u"Hemligt 1"_s);
    EXPECT_TRUE(again.prompter.messages().isEmpty());
    EXPECT_EQ(again.listLines(), solutions::forTrack(2));
}

// Each case changes a valid Content, writes it, opens it in a new window and looks at the result.
// The values are odd but well formed, so the open must succeed and the window must cope with them.
TEST(FileIo, ValuesFromFilesTheWindowSurvives)
{
    struct Case
    {
        const char *what;
        std::function<void(programfile::Content &)> change;
        std::function<void(Files &)> check;
    };
    const Case cases[] = {
        {"counters at both ends of 32 bits",
         [](programfile::Content &c) {
             c.reached = int32Max;
             c.tries = int32Min;
             c.crashes = int32Max;
             c.allStars = int32Min;
             c.work.RESARR[1] = {int32Max, int32Max, int32Max};
             c.work.lists[1] = {u"Kör framåt(5)"_s};
         },
         [](Files &w) {
             TForm1 &f = w.form;
             // The number shown is track 1's own from RESARR[1]. The tries in the file's header
             // were set to int32Min, so mixing up the two would show here.
             EXPECT_EQ(f.state().TRIES, int32Max);
             f.BitBtn2Click();
             EXPECT_EQ(f.state().TRIES, int32Min) << "wraps like the 32-bit counter";
             // Game mode off and on again with the highest track reached far above 10.
             f.MenuItem18->trigger();
             f.MenuItem18->trigger();
             for (int n = 2; n <= 10; ++n)
                 EXPECT_TRUE(f.trackItem(n)->isEnabled()) << n;
         }},
        {"stars and the reached track outside their ranges",
         [](programfile::Content &c) {
             c.reached = -5;
             c.work.RESARR[1].STARS = 7;
             c.work.RESARR[2].STARS = -1;
             c.work.lists[1].clear();
         },
         [](Files &w) {
             TForm1 &f = w.form;
             // Just after the open the items follow the stars: 7 on track 1 opens MenuItem7, while
             // -1 on track 2 does not open MenuItem8. Switching game mode off and on works them
             // out again from the reached track, and -5 opens none.
             EXPECT_TRUE(f.MenuItem7->isEnabled());
             EXPECT_FALSE(f.MenuItem8->isEnabled());
             f.MenuItem18->trigger();
             f.MenuItem18->trigger();
             EXPECT_FALSE(f.MenuItem7->isEnabled()) << "nothing reached";
             EXPECT_TRUE(w.prompter.messages().isEmpty());
         }},
        {"a title that names no track",
         [](programfile::Content &c) {
             // There are ten tracks, so 11 matches none. Track 3 was chosen before the open, and a
             // list is put in its place in the file to show that the work is taken over although
             // the title is not.
             c.title = u"Kurvlek - bana 11"_s;
             c.work.lists[3] = {u"Backa(1)"_s};
         },
         [](Files &w) {
             // The track open before stays, under its title, with its list from the file.
             EXPECT_EQ(w.form.windowTitle(), catalogue::title(3));
             EXPECT_EQ(w.listLines(), QStringList{u"Backa(1)"_s});
             EXPECT_TRUE(w.form.Bil->isVisible());
         }},
        {"lines that do not split and pauses of zero and less",
         [](programfile::Content &c) {
             c.work.lists[1] = {u"Pausa(0)"_s, u"Pausa(-5)"_s, u"Kör framåt(x)"_s, u"Hej"_s};
         },
         [](Files &w) {
             // The run is over when BitBtn2Click returns, so an unmoved clock means that neither
             // Pausa(0) nor Pausa(-5) took any time.
             const qint64 start = w.clock.now();
             w.form.BitBtn2Click();
             EXPECT_EQ(w.clock.now(), start) << "no pause waits";
             EXPECT_EQ(w.prompter.messages(), QStringList{u"Raden \"Kör framåt(x)\" kan inte "
                                                          "utföras."_s});
             w.clickLine(3);
             EXPECT_EQ(w.prompter.messages().size(), 2) << "the editor says it cannot read it";
         }},
        {"100 000 lines in one track",
         [](programfile::Content &c) {
             // The file made from these lines must stay below programfile::maxFileSize. With
             // longer lines the open would be refused for its size and the list never filled.
             c.work.lists[1] = QList<QString>(100000, u"Kör framåt(1)"_s);
         },
         [](Files &w) {
             EXPECT_EQ(w.form.ListBox1->count(), 100000);
             EXPECT_TRUE(w.form.BitBtn1->isEnabled());
         }},
        {"a panel position far outside the window",
         [](programfile::Content &c) {
             c.panelTop = int32Min;
             c.panelLeft = int32Max;
         },
         [](Files &w) {
             const QWidget &client = *w.form.clientArea;
             // QRect::right() is x + width - 1, so a panel that touches the right edge of a client
             // area 800 wide gives 799. The position from the file is pulled back to the nearest
             // place inside the window: the right edge and the top.
             EXPECT_EQ(w.form.Panel2->geometry().right(), client.width() - 1);
             EXPECT_EQ(w.form.Panel2->y(), 0);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Files w;
        ASSERT_TRUE(w.choose(3));
        programfile::Content content = annasContent();
        c.change(content);
        const QString file = w.path(u"fil.kvl"_s);
        writeFile(file, programfile::write(content));
        w.open(file);
        c.check(w);
    }
}

// The checks are made from a timer on the window's own clock, because BitBtn2Click does not return
// until the run is over.
TEST(FileIo, SaveAndOpenAreHeldBackDuringARunButTheClosingSaveIsNot)
{
    Files w;
    TForm1 &f = w.form;
    ASSERT_TRUE(w.choose(1));
    w.edit();
    w.setLines({u"Kör framåt(300)"_s, u"Pausa(20000)"_s});
    const QString file = w.path(u"under.kvl"_s);
    bool checked = false;
    // Declared before the timer is made, so that the callback can capture it by reference and stop
    // its own timer.
    Clock::TimerId probe = -1;
    probe = f.clock().addTimer(950, [&] {
        checked = true;
        // Stops the timer at once, so that the checks and the close happen a single time.
        f.clock().stop(probe);
        EXPECT_FALSE(f.MenuItem20->isEnabled());
        EXPECT_FALSE(f.MenuItem21->isEnabled());
        // Calls the handler directly, past the disabled menu item: the handler itself must also
        // refuse during a run.
        f.MenuItem21Click();
        EXPECT_TRUE(w.prompter.asked.isEmpty()) << "no open in the middle of a run";
        // Closing asks, and "Ja" saves the list as it stands; the run stops.
        w.prompter.yesNoCancelAnswers << Prompter::Answer::Yes;
        w.prompter.fileAnswers << file;
        w.prompter.dialogAnswers << owner(u"Anna"_s, u"hemligt"_s);
        EXPECT_TRUE(f.close());
    });
    f.clock().start(probe);
    f.BitBtn2Click();
    // Without this the test would pass with none of the checks above made, if the timer had never
    // fired.
    EXPECT_TRUE(checked);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(w.prompter.messages(), QStringList{u"Filen är sparad"_s});
    EXPECT_EQ(f.state().work.RESARR[1].TRIES, 1) << "the run that was stopped counts";
    EXPECT_LT(f.clock().now(), 20000) << "the pause is not waited out";
    EXPECT_TRUE(QFile::exists(file));
}

// The window closes when there is nothing to save, when the answer is no and when the save went
// through. A save that is cancelled after a yes keeps it open, so the work is not lost.
TEST(FileIo, ClosingAsksAboutUnsavedWork)
{
    struct Case
    {
        const char *what;
        bool edited;
        bool gameMode;
        bool yes;
        bool saveChosen; // a file name in the save dialog, else cancelled
        QStringList asked;
        bool written;
        bool closes;
    };
    const QString question =
        u"yesnocancel: Du har inte sparat.\nVill du göra det innan du programmet "
        "stängs?"_s;
    const QString saveDialog = u"save: Spara kurvleksfil"_s;
    const Case cases[] = {
        {"nothing to save", false, true, true, true, {}, false, true},
        {"nothing to save outside game mode", false, false, true, true, {}, false, true},
        {"no", true, true, false, true, {question}, false, true},
        {"yes outside game mode",
         true,
         false,
         true,
         true,
         {question, saveDialog, u"dialog: Namn och lösenord"_s, u"message: Filen är sparad"_s},
         true,
         true},
        {"yes, then the save is cancelled",
         true,
         true,
         true,
         false,
         {question, saveDialog},
         false,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Files w;
        TForm1 &f = w.form;
        ASSERT_TRUE(w.choose(1));
        // A new window starts in game mode, so the menu item is triggered only to turn it off.
        if (!c.gameMode)
            f.MenuItem18->trigger();
        if (c.edited)
            w.edit();
        // "Spara" follows the unsaved work, with or without game mode.
        ASSERT_EQ(f.MenuItem20->isEnabled(), c.edited);
        w.prompter.asked.clear();
        // Queued in every case, also where no question is expected. Whether an answer was used is
        // seen from the log, not from the queue.
        w.prompter.yesNoCancelAnswers << (c.yes ? Prompter::Answer::Yes : Prompter::Answer::No);
        if (c.saveChosen)
            w.prompter.fileAnswers << w.path(u"slut.kvl"_s);
        w.prompter.dialogAnswers << owner(u"Anna"_s, u"hemligt"_s);

        EXPECT_EQ(f.close(), c.closes);
        EXPECT_EQ(f.isVisible(), !c.closes);
        EXPECT_EQ(w.asked(), c.asked);
        EXPECT_EQ(QFile::exists(w.path(u"slut.kvl"_s)), c.written);
    }
}

TEST(FileIo, InTheEventLoopAvslutaEndsWithoutAQuestionAndClosingAsksOnce)
{
    struct Case
    {
        const char *what;
        bool avsluta; // else the window is closed
        int questions;
    };
    const Case cases[] = {{"Avsluta", true, 0}, {"closing the window", false, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Files w;
        ASSERT_TRUE(w.choose(1));
        w.edit();
        ASSERT_FALSE(w.form.state().CHANGESAVED);
        // Only closing the window uses this answer. "Avsluta" must end the program without asking,
        // even though the work is unsaved.
        w.prompter.yesNoCancelAnswers << Prompter::Answer::No;
        // As the user would do it, from inside the running event loop; a guard ends the loop
        // with another code if the command did not.
        QTimer::singleShot(0, &w.form, [&w, &c] {
            if (c.avsluta)
                w.form.MenuItem5->trigger();
            else
                w.form.close();
        });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(10000);
        // Returns 0 when the command ended the loop and 1 when the guard had to do it after ten
        // seconds, so a command that does nothing fails the test instead of hanging it.
        EXPECT_EQ(QApplication::exec(), 0);
        EXPECT_EQ(w.prompter.asked.size(), c.questions);
    }
}

TEST(OwnerDialog, CheckModeWantsTheExactOwnerAndShowsStars)
{
    Window w;
    TForm2 &d = *w.form2;
    // The dialog is set up by hand as an open would do it: check mode, with the name and check
    // value to compare against.
    d.VALIDATE = true;
    d.COMPNAME = u"Åsa"_s;
    d.COMPPASS = ownercheck::checkValue(u"lösen ord"_s);
    struct Case
    {
        QString name;
        QString password;
        bool accepted;
    };
    const Case cases[] = {
        {u"åsa"_s, u"lösen ord"_s, false},  {u"Åsa "_s, u"lösen ord"_s, false},
        {u"Åsa"_s, u"lösen ord "_s, false}, {u"Åsa"_s, u""_s, false},
        {u"Åsa"_s, u"lösen ord"_s, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.name + u'/' + c.password).toStdString());
        w.prompter.asked.clear();
        // Clears the result of the case before, so that each case is judged by its own click.
        d.setResult(0);
        d.show();
        d.Edit1->setText(c.name);
        d.Edit2->setText(c.password);
        d.Button1->click();
        EXPECT_EQ(d.result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(d.isVisible(), !c.accepted);
        EXPECT_EQ(w.prompter.messages(),
                  c.accepted ? QStringList{} : QStringList{u"Namn eller lösenord stämmer inte"_s});
        // The fields stay as typed, the password shown as stars.
        EXPECT_EQ(d.Edit1->text(), c.name);
        // "lösen ord" has nine characters with its space and must show nine stars; the empty
        // password must show none.
        EXPECT_EQ(d.Edit2->displayText(), QString(c.password.size(), u'*'));
    }

    // Closing by the window frame is "Avbryt".
    d.setResult(0);
    // The last case was accepted and hid the dialog, so it has to be shown again before it can be
    // closed. The name typed in that case is still in the field and is the one checked below.
    d.show();
    d.close();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(d.Edit1->text(), u"Åsa"_s) << "kept for the next showing";
}

} // namespace
