// The class overview seen through a course: a folder with one course file uses it, "Kurs:"
// chooses among several or none.
#include "coursefixture.h"
#include "filesfixture.h"

#include "app/classview/classmodel.h"
#include "app/classview/classsortmodel.h"
#include "app/classview/classview.h"
#include "app/classview/frozentable.h"
#include "drive/coursetable.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Opens the class overview on a folder through the window's own menu action and reads back which
// course the table is shown through. The folder is queued as the prompter's answer before the
// action is triggered, and the files are checked while the event loop runs, so the tests wait for
// the view before they read cells. Headings and cells are collected by visible column from left to
// right, as the teacher sees them. The cases are a folder with one course file, one with several
// of which one is unreadable, and one with none.
struct CourseOverview : Files
{
    // The answer is queued before the trigger, so it is there when the action asks for the folder.
    ClassView *open(const QString &folder)
    {
        prompter.fileAnswers << folder;
        form.classOverviewItem->trigger();
        ClassView *view = form.classOverview();
        waitUntilChecked(view);
        return view;
    }
    static bool waitUntilChecked(ClassView *view)
    {
        // Keeps the event loop running until the view has stopped checking, for at most 60000 ms;
        // false means that the time ran out.
        return QTest::qWaitFor([view] { return !view->checking(); }, 60000);
    }
};

/// The headings the table shows, left to right.
QStringList shownHeadings(const ClassView &view)
{
    const QHeaderView *header = view.table->horizontalHeader();
    QStringList out;
    // Goes by position on screen and maps each to its column in the model, so the result stays
    // right when columns have been moved.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column))
            out << view.sorted->headerData(column, Qt::Horizontal).toString();
    }
    return out;
}

/// The cells of the row of `owner`, as the headings.
QStringList shownRow(const ClassView &view, const QString &owner)
{
    const QHeaderView *header = view.table->horizontalHeader();
    // An owner that is not found gives an empty list, whose mid() is empty too, so a missing pupil
    // shows as a failed comparison.
    for (int r = 0; r < view.sorted->rowCount(); ++r) {
        if (view.sorted->index(r, ClassModel::Owner).data().toString() != owner)
            continue;
        QStringList out;
        for (int visual = 0; visual < header->count(); ++visual) {
            const int column = header->logicalIndex(visual);
            if (!header->isSectionHidden(column))
                out << view.sorted->index(r, column).data().toString();
        }
        return out;
    }
    return {};
}

// Index 0 is the owner and 1 to 3 are the course's tracks, so mid(4, 3) of a row takes "klara",
// "längst" and "Stjärnor".
const QStringList courseHeadings{u"Ägare"_s,    u"Bana 2"_s, u"Skolgården"_s,
                                 u"Bana 5"_s,   u"klara"_s,  u"längst"_s,
                                 u"Stjärnor"_s, u"Fil"_s,    u"Fel"_s};

TEST(CourseView, AFolderWithOneCourseFileIsSeenThroughItAsTheDriveSeesIt)
{
    const CourseClass c;
    CourseOverview w;
    ClassView *view = w.open(c.path());
    ASSERT_TRUE(view);
    // isVisibleTo() asks whether the box would show if the view did, so the answer does not depend
    // on the window being on screen.
    EXPECT_TRUE(view->courseBox->isVisibleTo(view));
    EXPECT_EQ(view->courseBox->currentText(), u"vt.kvkurs"_s);
    EXPECT_EQ(shownHeadings(*view), courseHeadings);
    // In these rows "längst" is the track after the completed ones in course order: 0 done gives
    // Bana 2, 1 gives Skolgården, 2 gives Bana 5.
    EXPECT_EQ(shownRow(*view, u"Ada"_s).mid(4, 3), (QStringList{u"0"_s, u"Bana 2"_s, u"0"_s}));
    EXPECT_EQ(shownRow(*view, u"Bea"_s).mid(4, 3), (QStringList{u"1"_s, u"Skolgården"_s, u"3"_s}));
    EXPECT_EQ(shownRow(*view, u"Cid"_s).mid(4, 3), (QStringList{u"2"_s, u"Bana 5"_s, u"4"_s}));
    // Skolgården's list is driven on the course's track: Cid's reaches the goal.
    EXPECT_TRUE(
        shownRow(*view, u"Cid"_s).at(2).contains(classtable::sign(classtable::Verdict::Goal)));
    // "Spara som CSV…" writes the course's table, as kurvlek-drive --class --course does.
    QTemporaryDir out;
    w.prompter.fileAnswers << out.filePath(u"kurs.csv"_s);
    view->saveCsv();
    QFile saved(out.filePath(u"kurs.csv"_s));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The expected bytes carry today's date, so both sides have to be made on the same day.
    EXPECT_EQ(saved.readAll(),
              coursetable::csv(view->model->filesInOrder(), c.course, QDate::currentDate()));
    EXPECT_TRUE(w.prompter.messages().isEmpty());
}

TEST(CourseView, KursChoosesAmongSeveralCourseFilesOrNone)
{
    const CourseClass c;
    c.write(u"annan.kvkurs"_s, coursefile::write(c.course));
    // Plain text under the course suffix: the name is offered in the box, but the content cannot
    // be read.
    c.write(u"trasig.kvkurs"_s, "ingen zip");
    CourseOverview w;
    ClassView *view = w.open(c.path());
    ASSERT_TRUE(view);
    // Several: none is taken for the teacher; the ten tracks as without a course.
    const QComboBox *box = view->courseBox;
    // "Ingen kurs" and the three course files; the unreadable one is listed too.
    ASSERT_EQ(box->count(), 4);
    EXPECT_EQ(box->itemText(0), u"Ingen kurs"_s);
    EXPECT_EQ(box->itemText(1), u"annan.kvkurs"_s);
    EXPECT_EQ(box->currentIndex(), 0);
    // Seen through the course, "Bana 2" would follow the owner; "Bana 1" there shows that no
    // course is applied.
    EXPECT_EQ(shownHeadings(*view).mid(0, 3), (QStringList{u"Ägare"_s, u"Bana 1"_s, u"Bana 2"_s}));

    // Found by its text, so the test does not depend on where the box puts the file.
    view->chooseCourse(box->findText(u"vt.kvkurs"_s));
    ASSERT_TRUE(CourseOverview::waitUntilChecked(view));
    EXPECT_EQ(shownHeadings(*view), courseHeadings);
    EXPECT_EQ(shownRow(*view, u"Cid"_s).mid(4, 2), (QStringList{u"2"_s, u"Bana 5"_s}));

    // A course file that cannot be read is told, and the class is shown without a course.
    view->chooseCourse(box->findText(u"trasig.kvkurs"_s));
    ASSERT_TRUE(CourseOverview::waitUntilChecked(view));
    ASSERT_EQ(w.prompter.messages().size(), 1);
    EXPECT_TRUE(w.prompter.messages().at(0).startsWith(u"Kursfilen kunde inte läsas: "_s))
        << w.prompter.messages().at(0).toStdString();
    // The box goes back to "Ingen kurs", so it agrees with the table.
    EXPECT_EQ(box->currentIndex(), 0);
    // The owner and the ten tracks take columns 0 to 10, so mid(11) starts after them. Skolgården
    // now stands behind the tracks, not between two of them.
    EXPECT_EQ(shownHeadings(*view).mid(11),
              (QStringList{u"Skolgården"_s, u"Stjärnor"_s, u"Fil"_s, u"Fel"_s}));

    // Index 0 is already current here; choosing it again must still leave the three rows without a
    // course.
    view->chooseCourse(0);
    ASSERT_TRUE(CourseOverview::waitUntilChecked(view));
    EXPECT_FALSE(view->model->course());
    EXPECT_EQ(view->model->rowCount(), 3);
}

TEST(CourseView, WithoutCourseFilesThereIsNoChoice)
{
    const ClassFolder folder;
    CourseOverview w;
    ClassView *view = w.open(folder.path());
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->courseBox->isVisibleTo(view));
    EXPECT_FALSE(view->model->course());
}

} // namespace
