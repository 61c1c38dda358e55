// A pupil's kept attempts: "Visa" → "Mina försök" in the main window, and the teacher's view of
// them in the class overview with "Jämför".
#include "classfixture.h"
#include "filesfixture.h"

#include "app/attempts/attemptsdialog.h"
#include "app/attempts/attemptsmodel.h"
#include "app/attempts/comparedialog.h"
#include "app/attempts/markedlist.h"
#include "app/attempts/runpicture.h"
#include "app/classview/classmodel.h"
#include "app/classview/classsortmodel.h"
#include "app/classview/classview.h"
#include "app/classview/frozentable.h"
#include "core/program/solutions.h"

#include <QAction>
#include <QMenu>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using linediff::Mark;

namespace {

const QStringList straightIntoTheWall{u"Kör framåt(900)"_s};
const QStringList turnThenWall{u"Kör framåt(100)"_s, u"Sväng vänster(90)"_s,
                               u"Kör framåt(900)"_s};

/// Three runs on track 1, a minute apart: a crash, another crash, then the goal.
TrackAttempts threeOnTrackOne()
{
    const QDateTime first(QDate(2026, 12, 18), QTime(10, 15, 0));
    TrackAttempts t;
    t.attempts = {
        {first, straightIntoTheWall, 1, u"crash"_s, 1, u"wall"_s},
        {first.addSecs(60), turnThenWall, 1, u"crash"_s, 3, u"wall"_s},
        {first.addSecs(120), solutions::forTrack(1), 1, u"goal"_s, 0, {}},
    };
    return t;
}

/// The window with the class overview opened on `folder` through the menu.
struct Overview : Files
{
    ClassView *open(const QString &folder)
    {
        prompter.fileAnswers << folder;
        form.classOverviewItem->trigger();
        return form.classOverview();
    }
    static bool waitUntilChecked(ClassView *view)
    {
        return QTest::qWaitFor([view] { return !view->checking(); }, 60000);
    }
};

QString text(const AttemptsDialog &d, int row, int column)
{
    return d.model->index(row, column).data().toString();
}

QList<Mark> marksOf(const MarkedList &list)
{
    QList<Mark> out;
    for (int i = 0; i < list.count(); ++i)
        out << list.mark(i);
    return out;
}

} // namespace

TEST(Attempts, MyAttemptsNewestFirstWithTimeSignSentenceListAndRun)
{
    Files w;
    TForm1 &f = w.form;
    ASSERT_TRUE(w.choose(1));
    f.state().work.attempts[1] = threeOnTrackOne();
    const QStringList own{u"Kör framåt(100)"_s, u"Sväng höger(90)"_s};
    w.setLines(own);
    EXPECT_TRUE(f.viewMenu->actions().contains(f.attemptsItem));
    f.attemptsItem->trigger();
    AttemptsDialog *d = f.attemptsWindow();
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->isVisible());
    EXPECT_FALSE(d->isModal());

    // Newest first: the goal, then the two crashes, each with the overview's sign and the
    // sentence the window shows under the track.
    ASSERT_EQ(d->model->rowCount(), 3);
    struct Row
    {
        QString time, sign, sentence;
    };
    const Row rows[] = {
        {u"2026-12-18 10:17:00"_s, u"✓"_s, u"Lastbilen kom i mål."_s},
        {u"2026-12-18 10:16:00"_s, u"✗"_s, u"Rad 3: lastbilen körde in i en vägg."_s},
        {u"2026-12-18 10:15:00"_s, u"✗"_s, u"Rad 1: lastbilen körde in i en vägg."_s},
    };
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(text(*d, r, AttemptsModel::Time), rows[r].time) << r;
        EXPECT_EQ(text(*d, r, AttemptsModel::Outcome), rows[r].sign) << r;
        EXPECT_EQ(text(*d, r, AttemptsModel::Sentence), rows[r].sentence) << r;
    }

    // The newest is chosen; another shows its list beside the pupil's own, the lines that
    // differ marked, and its run on the track.
    EXPECT_EQ(d->chosen(), 0);
    d->choose(1);
    EXPECT_EQ(d->chosenList->lines(), turnThenWall);
    EXPECT_EQ(marksOf(*d->chosenList), (QList<Mark>{Mark::Same, Mark::Changed, Mark::Gone}));
    EXPECT_EQ(d->otherList->lines(), own);
    EXPECT_EQ(marksOf(*d->otherList), (QList<Mark>{Mark::Same, Mark::Changed}));
    ASSERT_EQ(d->picture->runs().size(), 1);
    EXPECT_EQ(d->picture->runs()[0].record.outcome, RunOutcome::Crash);
    EXPECT_EQ(d->picture->runs()[0].record.steps.size(), 3);

    // "Hämta listan" puts it in the editor as one step; Ctrl+Z gives the pupil's own back.
    d->takeButton->click();
    EXPECT_EQ(w.listLines(), turnThenWall);
    EXPECT_EQ(f.undoItem->text().remove(u'&'), u"Ångra Hämta listan"_s);
    EXPECT_EQ(marksOf(*d->otherList), (QList<Mark>{Mark::Same, Mark::Same, Mark::Same}));
    ASSERT_TRUE(w.activate());
    QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.listLines(), own);
    EXPECT_TRUE(QTest::qWaitFor([&] { return d->otherList->lines() == own; }, 2000));
    EXPECT_FALSE(f.undoItem->isEnabled());

    // Another track shows its own attempts: none yet.
    ASSERT_TRUE(w.choose(2));
    EXPECT_TRUE(d->empty->isVisibleTo(d));
    EXPECT_EQ(d->empty->text(), u"Inga försök på den här banan än."_s);
    EXPECT_FALSE(d->table->isVisibleTo(d));
    EXPECT_TRUE(d->picture->runs().isEmpty());
    EXPECT_FALSE(d->takeButton->isEnabled());
}

TEST(Attempts, TheTeacherSeesEachStepFromOneAttemptToTheNextAndComparesTwo)
{
    const ClassFolder folder;
    Files w;
    ClassView view(w.prompter, [] {
        HeadlessStage::Options o;
        o.dataDir = dataDir;
        return o;
    }());
    AttemptsDialog *d = view.openAttempts(u"Bo"_s, 1, threeOnTrackOne());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), u"Bo – försök på bana 1"_s);
    ASSERT_EQ(d->model->rowCount(), 3);
    EXPECT_FALSE(d->takeButton->isVisible());
    EXPECT_TRUE(d->table->isColumnHidden(AttemptsModel::Changes) == false);
    // The lines changed from the attempt before: all the first one's, then two put in, then
    // the goal's list against the second.
    EXPECT_EQ(text(*d, 2, AttemptsModel::Changes), u"1 rad"_s);
    EXPECT_EQ(text(*d, 1, AttemptsModel::Changes), u"2 rader"_s);
    d->choose(1);
    EXPECT_EQ(d->chosenList->lines(), turnThenWall);
    EXPECT_EQ(marksOf(*d->chosenList), (QList<Mark>{Mark::New, Mark::New, Mark::Same}));
    EXPECT_EQ(d->otherList->lines(), straightIntoTheWall);
    EXPECT_EQ(d->picture->runs().size(), 1);

    // "Jämför" with two attempts chosen: the older left, both runs over one picture.
    EXPECT_FALSE(d->compareButton->isEnabled());
    d->table->selectionModel()->select(
        d->model->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_TRUE(d->compareButton->isEnabled());
    CompareDialog *c = d->compare();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->left->lines(), straightIntoTheWall);
    EXPECT_EQ(c->right->lines(), turnThenWall);
    EXPECT_EQ(marksOf(*c->left), QList<Mark>{Mark::Same});
    EXPECT_EQ(marksOf(*c->right), (QList<Mark>{Mark::New, Mark::New, Mark::Same}));
    ASSERT_EQ(c->picture->runs().size(), 2);
    EXPECT_NE(c->picture->runs()[0].colour, c->picture->runs()[1].colour);
    EXPECT_EQ(c->picture->runs()[1].record.steps.size(), 3);
}

TEST(Attempts, JamforShowsTwoPupilsLastListsOnOneTrack)
{
    const ClassFolder folder;
    Overview w;
    ClassView *view = w.open(folder.path());
    ASSERT_TRUE(Overview::waitUntilChecked(view));
    const auto rowOf = [&](const QString &owner) {
        for (int r = 0; r < view->sorted->rowCount(); ++r) {
            if (view->sorted->index(r, ClassModel::Owner).data().toString() == owner)
                return r;
        }
        return -1;
    };
    QItemSelectionModel *selection = view->table->selectionModel();
    const auto pick = [&](int row, int column) {
        selection->select(view->sorted->index(row, column), QItemSelectionModel::Select);
    };
    EXPECT_FALSE(view->compareButton->isEnabled());
    // Two cells of different tracks are nothing to compare.
    pick(rowOf(u"Anna"_s), 1);
    pick(rowOf(u"Bo \"Bus\"; Berg"_s), 2);
    EXPECT_FALSE(view->compareButton->isEnabled());
    selection->clearSelection();
    pick(rowOf(u"Anna"_s), 1);
    pick(rowOf(u"Bo \"Bus\"; Berg"_s), 1);
    ASSERT_TRUE(view->compareButton->isEnabled());

    CompareDialog *c = view->compareSelected();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->windowTitle(), u"Jämför bana 1 – Anna och Bo \"Bus\"; Berg"_s);
    EXPECT_EQ(c->left->lines(), solutions::forTrack(1));
    EXPECT_EQ(c->right->lines(), turnThenWall);
    const linediff::Diff diff = linediff::compare(solutions::forTrack(1), turnThenWall);
    EXPECT_EQ(marksOf(*c->left), diff.older);
    EXPECT_EQ(marksOf(*c->right), diff.newer);
    EXPECT_GT(diff.changes(), 0);
    ASSERT_EQ(c->picture->runs().size(), 2);
    EXPECT_EQ(c->picture->runs()[0].record.outcome, RunOutcome::Goal);
    EXPECT_EQ(c->picture->runs()[1].record.outcome, RunOutcome::Crash);
}
