// The teacher's class overview: "Arkiv" → "Klassöversikt…", the table filled in the background,
// cancelled, sorted, a stored list read, the CSV saved.
#include "classfixture.h"
#include "filesfixture.h"

#include "app/classview/classmodel.h"
#include "app/classview/classsortmodel.h"
#include "app/classview/classview.h"
#include "drive/classcheck.h"
#include "drive/classtable.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

/// The window with the class overview opened on `folder` through the menu.
struct Overview : Files
{
    ClassView *open(const QString &folder)
    {
        prompter.fileAnswers << folder;
        form.classOverviewItem->trigger();
        return form.classView;
    }
    static bool waitUntilChecked(ClassView *view)
    {
        return QTest::qWaitFor([view] { return !view->checking(); }, 60000);
    }
};

/// The shown row of a file, found by its owner.
int rowOf(const ClassView &view, const QString &owner)
{
    for (int r = 0; r < view.sorted->rowCount(); ++r) {
        if (view.sorted->index(r, ClassModel::Owner).data().toString() == owner)
            return r;
    }
    return -1;
}

QString cell(const ClassView &view, int row, int column, int role = Qt::DisplayRole)
{
    return view.sorted->index(row, column).data(role).toString();
}

TEST(ClassView, TheClassInOneTableWithStarsAndMarksOfListsThatFail)
{
    const ClassFolder folder;
    const auto before = folder.contents();
    Overview w;
    ClassView *view = w.open(folder.path());
    ASSERT_TRUE(view);
    EXPECT_EQ(w.asked(), QStringList{u"folder: Välj klassens mapp"_s});
    EXPECT_TRUE(view->isVisible());
    ASSERT_TRUE(Overview::waitUntilChecked(view));

    EXPECT_EQ(view->table->model()->rowCount(), 6);
    EXPECT_FALSE(view->progress->isVisible());
    EXPECT_EQ(view->status->text(), u"6 filer kontrollerade."_s);
    EXPECT_EQ(view->sorted->headerData(0, Qt::Horizontal).toString(), u"Ägare"_s);
    EXPECT_EQ(view->sorted->headerData(ClassModel::Stars, Qt::Horizontal).toString(),
              u"Stjärnor"_s);

    const int anna = rowOf(*view, u"Anna"_s);
    ASSERT_GE(anna, 0);
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(cell(*view, anna, n), u"★★★"_s) << n;
    EXPECT_EQ(cell(*view, anna, ClassModel::Stars), u"30"_s);

    const int bo = rowOf(*view, u"Bo \"Bus\"; Berg"_s);
    ASSERT_GE(bo, 0);
    EXPECT_EQ(cell(*view, bo, 1), u"★★★ ✗"_s);
    EXPECT_EQ(cell(*view, bo, 1, Qt::ToolTipRole), u"Bilen krockar med en vägg på rad 3."_s);
    EXPECT_EQ(cell(*view, bo, 2), u"★★ ✗"_s);
    EXPECT_EQ(cell(*view, bo, 2, Qt::ToolTipRole), u"Programmet tar slut innan bilen är i mål."_s);
    EXPECT_EQ(cell(*view, bo, 3), u"★★★"_s);
    EXPECT_EQ(cell(*view, bo, 4), QString());

    const int cilla = rowOf(*view, u"Cilla"_s);
    EXPECT_EQ(cell(*view, cilla, 4), u"★ ✗"_s);
    EXPECT_EQ(cell(*view, cilla, 4, Qt::ToolTipRole), u"Stjärnor är sparade men inget program."_s);
    const int evig = rowOf(*view, u"Elev 😀"_s);
    EXPECT_EQ(cell(*view, evig, 1), u"✗"_s);
    const int dana = rowOf(*view, u"Dana"_s);
    EXPECT_EQ(cell(*view, dana, ClassModel::Error), u"Rad 7 är inte ett heltal."_s);
    EXPECT_EQ(cell(*view, dana, 1), QString());

    // Sorted by owner at first, in Swedish order; then by any column.
    QStringList owners;
    for (int r = 0; r < view->sorted->rowCount(); ++r)
        owners << cell(*view, r, ClassModel::Owner);
    EXPECT_EQ(owners, (QStringList{u"Anna"_s, u"Bo \"Bus\"; Berg"_s, u"Cilla"_s, u"Dana"_s,
                                   u"Elev 😀"_s, u"Åsa"_s}));
    view->table->sortByColumn(ClassModel::Stars, Qt::DescendingOrder);
    EXPECT_EQ(cell(*view, 0, ClassModel::Owner), u"Anna"_s);
    EXPECT_EQ(cell(*view, 1, ClassModel::Owner), u"Bo \"Bus\"; Berg"_s);
    view->table->sortByColumn(ClassModel::File, Qt::AscendingOrder);
    EXPECT_EQ(cell(*view, 0, ClassModel::File), u"anna.kvl"_s);
    view->table->sortByColumn(1, Qt::AscendingOrder);
    EXPECT_EQ(cell(*view, 0, 1), QString()); // no stars on track 1 first

    // A double click shows that pupil's stored list, read-only.
    const QModelIndex crashed = view->sorted->index(rowOf(*view, u"Bo \"Bus\"; Berg"_s), 1);
    emit view->table->doubleClicked(crashed);
    auto *shown = view->findChild<QPlainTextEdit *>();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isReadOnly());
    EXPECT_EQ(shown->toPlainText(),
              u"  1  Kör framåt(100)\n  2  Sväng vänster(90)\n  3  Kör framåt(900)"_s);
    EXPECT_EQ(shown->window()->windowTitle(), u"Bo \"Bus\"; Berg – bana 1"_s);
    EXPECT_FALSE(view->showList(view->sorted->index(0, ClassModel::Stars)));

    // "Spara som CSV…" writes what kurvlek-drive --class --csv prints.
    const QString csv = w.path(u"klassen.csv"_s);
    w.prompter.fileAnswers << csv;
    view->saveButton->click();
    HeadlessStage::Options o;
    o.dataDir = dataDir;
    ClassCheck check(o);
    EXPECT_EQ(bytesOf(csv), classtable::csv(check.checkAll(*ClassCheck::filesIn(folder.path()))));
    // Not over a pupil's file.
    w.prompter.fileAnswers << folder.dir.filePath(u"anna.kvl"_s);
    view->saveButton->click();
    EXPECT_EQ(w.prompter.messages().value(0),
              u"En kurvleksfil kan inte skrivas över med tabellen."_s);

    EXPECT_EQ(folder.contents(), before) << "no pupil's file is written";
}

TEST(ClassView, CancelledHalfwayTheWindowStaysUsable)
{
    const ClassFolder folder;
    for (int i = 0; i < 40; ++i)
        folder.write(u"kopia%1.kvl"_s.arg(i, 2, 10, QChar(u'0')),
                     pupilFile(u"Kopia"_s, fullMarks()));
    Overview w;
    ClassView *view = w.open(folder.path());
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->checking());
    EXPECT_TRUE(view->progress->isVisible());
    EXPECT_EQ(view->progress->maximum(), 46);
    // The window goes on answering while the files are checked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->model->rowCount() >= 3; }, 60000));
    EXPECT_TRUE(view->checking());
    view->cancelButton->click();
    EXPECT_FALSE(view->checking());
    const int rows = view->model->rowCount();
    EXPECT_LT(rows, 46);
    QTest::qWait(300);
    EXPECT_EQ(view->model->rowCount(), rows) << "nothing arrives after the cancel";
    EXPECT_FALSE(view->progress->isVisible());
    EXPECT_EQ(view->status->text(), u"Avbrutet: %1 av 46 filer kontrollerade."_s.arg(rows));

    // The rows checked stay usable: sorted, saved, read.
    view->table->sortByColumn(ClassModel::Stars, Qt::DescendingOrder);
    const QString csv = w.path(u"halva.csv"_s);
    w.prompter.fileAnswers << csv;
    view->saveButton->click();
    EXPECT_EQ(QString::fromUtf8(bytesOf(csv)).count(u"\r\n"_s), rows + 1);
    EXPECT_TRUE(view->showList(view->sorted->index(0, 1)));

    // And the menu checks the class again in the same window, to the end.
    EXPECT_EQ(w.open(folder.path()), view);
    ASSERT_TRUE(Overview::waitUntilChecked(view));
    EXPECT_EQ(view->model->rowCount(), 46);

    // Closing the window in the middle of a check waits for nothing that outlives it.
    w.open(folder.path());
    ASSERT_TRUE(view->checking());
    view->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.form.classView.isNull(); }, 5000));
}

TEST(ClassView, NoFolderChosenNothingOpens)
{
    Overview w;
    EXPECT_FALSE(w.open(QString()));
}

} // namespace
