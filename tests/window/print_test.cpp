// "Arkiv" → "Skriv ut…" and "Spara som PDF…" in the window, and the class report of the class
// overview, read back from the PDFs they write.

#include "../paper/pdfreading.h"
#include "classfixture.h"
#include "filesfixture.h"

#include "app/classview/classview.h"
#include "app/document/pupildocument.h"
#include "app/printing/workprinter.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Matches the whole text, so the mnemonic "&" and the "…" character have to be given as the menu
// holds them. The first match is returned, nullptr when there is none; `savePdf` triggers the
// result unchecked.
QAction *item(const TForm1 &form, const QString &text)
{
    for (QAction *a : form.MenuItem1->actions()) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}

/// Track 7 with a run that crashes, and Åsa's name on the work.
struct Printing : Files
{
    Printing()
    {
        // Comes before `choose(7)`, since game mode would hold a track this far on back from a
        // work with nothing reached.
        form.MenuItem18->setChecked(false); // every track open
        // An empty path: the work has a name but no program file. A test that needs one calls
        // `setFile` again.
        form.document().setFile({}, u"Åsa Öberg"_s);
        choose(7);
        // The third line is far too long for the track and gives the crash; the three numbered
        // lines are what the page of track 7 must show.
        run({u"Kör framåt(100)"_s, u"Sväng höger(45)"_s, u"Kör framåt(2000)"_s});
    }
    // The answer is queued before the trigger because the file question comes up while `trigger()`
    // runs. The path is returned whether or not a file was written, so a caller can also check
    // that none was. With lists for several tracks, `choiceAnswers` has to be filled before the
    // call.
    QString savePdf(const QString &name)
    {
        const QString pdf = path(name);
        prompter.fileAnswers << pdf;
        item(form, u"Spara som &PDF…"_s)->trigger();
        return pdf;
    }
};

} // namespace

TEST(Printing, SaveAsPdfWritesThePageOfTheTrackOnViewWithTheWindowsRun)
{
    Printing w;
    ASSERT_EQ(w.outcome(), RunOutcome::Crash);
    QAction *print = item(w.form, u"Skriv &ut…"_s);
    ASSERT_TRUE(print);
    EXPECT_EQ(print->shortcut(), QKeySequence(u"Ctrl+P"_s));

    const QString pdf = w.savePdf(u"bana7.pdf"_s);
    // No other track has a list: nothing to choose between.
    EXPECT_EQ(w.asked(), QStringList{u"save: Spara som PDF"_s});
    EXPECT_EQ(pdfreading::pages(pdf), 1);
    const QString text = pdfreading::text(pdf);
    // Read from the window, so that the page is held to the same sentence the pupil sees. It must
    // not be empty: `contains` is true for an empty string and the check would prove nothing.
    const QString sentence = w.form.storyLabel->text();
    ASSERT_FALSE(sentence.isEmpty());
    for (const QString &wanted : {u"Åsa Öberg"_s, u"Bana 7"_s, u"1. Kör framåt(100)"_s,
                                  u"3. Kör framåt(2000)"_s, sentence, u"Bom 1"_s})
        EXPECT_TRUE(text.contains(wanted)) << wanted.toStdString() << " not in:\n"
                                           << text.toStdString();

    // The print dialog cancelled: nothing more.
    w.prompter.asked.clear();
    // No answer is queued here, which stands for the cancelled dialog. The single entry also shows
    // that no choice of tracks came first.
    print->trigger();
    EXPECT_EQ(w.asked(), QStringList{u"print: "_s});
}

TEST(Printing, AllTracksGiveAPageForEveryStoredListInTrackOrder)
{
    // The fixture brings track 7 with its run; lists for 3 and 1 are put in out of order, so that
    // pages 1, 2, 3 for tracks 1, 3, 7 can only come from sorting by track.
    Printing w;
    w.form.state().work.lists[3] = {u"Kör framåt(10)"_s};
    w.form.state().work.lists[1] = {u"Sväng vänster(90)"_s};
    w.form.state().work.RESARR[1].STARS = 3;

    // Answer 1 takes all tracks and answer 0, further down, the one on view: three pages against
    // one from the same work.
    w.prompter.choiceAnswers << 1;
    const QString all = w.savePdf(u"alla.pdf"_s);
    EXPECT_EQ(w.prompter.asked.first().kind, u"choice"_s);
    EXPECT_TRUE(w.prompter.asked.first().text.contains(WorkPrinter::allTracks()));
    ASSERT_EQ(pdfreading::pages(all), 3);
    for (const auto &[page, name, line] : {std::tuple{1, u"Bana 1"_s, u"1. Sväng vänster(90)"_s},
                                           std::tuple{2, u"Bana 3"_s, u"1. Kör framåt(10)"_s},
                                           std::tuple{3, u"Bana 7"_s, u"3. Kör framåt(2000)"_s}}) {
        // The same number as first and last page limits the text to that page, so a track printed
        // on the wrong page fails here.
        const QString text = pdfreading::text(all, page, page);
        EXPECT_TRUE(text.contains(name) && text.contains(line)) << page << text.toStdString();
    }
    EXPECT_TRUE(pdfreading::text(all, 1, 1).contains(u"★★★"_s));

    w.prompter.choiceAnswers << 0;
    EXPECT_EQ(pdfreading::pages(w.savePdf(u"en.pdf"_s)), 1);

    // "Avbryt" in the choice: no file dialog, no file.
    w.prompter.asked.clear();
    // `savePdf` queues a file name even so, but no choice answer is left. One question asked means
    // that the choice ended it and the file name was not called for.
    const QString none = w.savePdf(u"ingen.pdf"_s);
    EXPECT_EQ(w.prompter.asked.size(), 1);
    EXPECT_FALSE(QFile::exists(none));
}

// "Alla banor" finds a track file's track beside the program file by its identity: its page has
// the track's picture and a run of the stored list; a track file found nowhere leaves the list
// alone with its note.
TEST(Printing, AllTracksFindTheTrackFileBesideTheProgramFile)
{
    Printing w;
    const TrackData egen = namedTrack(2, u"Egen bana"_s);
    // Written under a file name that says nothing about the stored entry; what ties the two
    // together is the identity and version taken from `egen` below.
    OwnTrackClass::write(w.dir, u"egen.kvbana"_s, trackfile::write(egen));
    w.form.document().setFile(w.path(u"elev.kvl"_s), u"Åsa Öberg"_s);
    // The first entry carries the solution of track 2, on which `egen` is built, so its run
    // reaches the goal, and its result shows as three stars. The second has an identity made up of
    // the letter e alone, which fits no file in the folder.
    w.form.state().work.own = {
        {trackfile::idOf(egen), trackfile::versionOf(egen), u"Egen bana"_s, {1, 0, 3},
         solutions::forTrack(2)},
        {QString(32, u'e'), QString(64, u'e'), u"Borta"_s, {}, {u"Kör framåt(10)"_s}}};

    w.prompter.choiceAnswers << 1;
    const QString all = w.savePdf(u"alla.pdf"_s);
    // Track 7 comes first, then the own tracks in their stored order: "Egen bana" on page 2 and
    // "Borta" on page 3.
    ASSERT_EQ(pdfreading::pages(all), 3);
    const QString found = pdfreading::text(all, 2, 2);
    for (const QString &wanted : {u"Egen bana"_s, u"★★★"_s, u"Lastbilen kom i mål."_s})
        EXPECT_TRUE(found.contains(wanted)) << wanted.toStdString() << " not in:\n"
                                            << found.toStdString();
    // `pdfimages -list` prints two heading lines before its rows, hence the 2 taken off: a page
    // without images gives 0. No output at all gives -2, which fails both checks below.
    const auto pictures = [&](int page) {
        return pdfreading::run(u"pdfimages"_s, {u"-list"_s, u"-f"_s, QString::number(page), u"-l"_s,
                                                QString::number(page), all})
                   .split(u'\n', Qt::SkipEmptyParts)
                   .size() -
               2;
    };
    EXPECT_GT(pictures(2), 0);
    const QString missing = pdfreading::text(all, 3, 3);
    EXPECT_TRUE(missing.contains(u"Borta"_s) &&
                missing.contains(u"Öppna banfilen för att få med banan och körningen."_s))
        << missing.toStdString();
    EXPECT_EQ(pictures(3), 0);
}

TEST(Printing, TheClassOverviewSavesTheReportOrCancelsItLeavingNoFile)
{
    const ClassFolder folder;
    Files w;
    // The folder question takes its answer from the same queue as the file questions, so it must
    // be queued before the item is triggered.
    w.prompter.fileAnswers << folder.path();
    w.form.classOverviewItem->trigger();
    ClassView *view = w.form.classOverview();
    ASSERT_TRUE(view);
    // The check of the class goes on in the event loop after the trigger returns; `qWaitFor` keeps
    // that loop turning until it ends or a minute has gone.
    ASSERT_TRUE(QTest::qWaitFor([view] { return !view->checking(); }, 60000));

    const QString pdf = w.path(u"klass.pdf"_s);
    w.prompter.fileAnswers << pdf;
    view->pdfButton->click();
    // The click only starts the report. These three checks come before the event loop turns again,
    // while the report is still sure to be under way.
    EXPECT_TRUE(view->reporting());
    EXPECT_TRUE(view->progress->isVisible());
    EXPECT_FALSE(view->pdfButton->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([view] { return !view->reporting(); }, 60000));
    EXPECT_EQ(view->status->text(), u"Rapporten är klar."_s);
    EXPECT_FALSE(view->progress->isVisible());
    const int pages = pdfreading::pages(pdf);
    EXPECT_GT(pages, 10);
    EXPECT_TRUE(pdfreading::text(pdf, 1, 1).contains(u"SKADAD.KVL"_s));

    const QString cancelled = w.path(u"avbruten.pdf"_s);
    w.prompter.fileAnswers << cancelled;
    view->pdfButton->click();
    ASSERT_TRUE(view->reporting());
    view->cancelButton->click();
    EXPECT_FALSE(view->reporting());
    EXPECT_EQ(view->status->text(), u"Rapporten avbröts."_s);
    // Lets the event loop run on, so that a step of the report left behind after the cancel would
    // have time to write its file and be caught.
    QTest::qWait(100);
    EXPECT_FALSE(QFile::exists(cancelled));
    EXPECT_EQ(pdfreading::pages(pdf), pages) << "the first report stays as it was";
}

// "Spara som PDF…" in the window and in the class overview: a name of a program file is
// refused with the reason, and the file stays as it was.
TEST(Printing, NeitherPdfWritesOverAProgramFile)
{
    const ClassFolder folder;
    Printing w;
    // The ending in capitals, unlike the "elev.kvl" used above, makes the refusal hold whatever
    // the case of the letters.
    const QString pupil = w.path(u"elev.KVL"_s);
    const QByteArray kept = "kept as it was\n";
    {
        // The inner scope closes the file, so its bytes are on disk before the window is asked to
        // write there.
        QFile f(pupil);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kept);
    }
    const QString refusal = u"%1 är en kurvleksfil. Den skrivs inte över med en PDF: välj ett "
                            "namn som slutar på .pdf."_s.arg(QDir::toNativeSeparators(pupil));
    w.savePdf(u"elev.KVL"_s);
    EXPECT_EQ(w.prompter.messages(), QStringList{refusal});

    // Emptied so that the second comparison sees only the refusal from the class overview, not the
    // one from the window.
    w.prompter.asked.clear();
    w.prompter.fileAnswers << folder.path();
    w.form.classOverviewItem->trigger();
    ClassView *view = w.form.classOverview();
    ASSERT_TRUE(view);
    ASSERT_TRUE(QTest::qWaitFor([view] { return !view->checking(); }, 60000));
    w.prompter.fileAnswers << pupil;
    view->pdfButton->click();
    // The refusal comes within the click itself: no report is started, so there is nothing to wait
    // for.
    EXPECT_FALSE(view->reporting());
    EXPECT_EQ(w.prompter.messages(), QStringList{refusal});

    QFile f(pupil);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kept);
}
