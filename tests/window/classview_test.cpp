// The teacher's class overview: "Arkiv" → "Klassöversikt…", the table filled in the background,
// cancelled, sorted, a stored list read, a pupil's tracks, the CSV saved, the layout on a small
// screen.
#include "classfixture.h"
#include "filesfixture.h"

#include "app/classview/classmodel.h"
#include "app/classview/classsortmodel.h"
#include "app/classview/classview.h"
#include "app/classview/frozentable.h"
#include "drive/classcheck.h"
#include "drive/classtable.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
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
        return form.classOverview();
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

QColor background(const ClassView &view, int row, int column)
{
    return view.sorted->index(row, column).data(Qt::BackgroundRole).value<QBrush>().color();
}

TEST(ClassView, TheClassInOneTableWithASignAndColourForWhatBecameOfEachList)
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
        EXPECT_EQ(cell(*view, anna, n), u"★★★ ✓"_s) << n;
    EXPECT_EQ(cell(*view, anna, ClassModel::Stars), u"30"_s);

    // A crash, lines that ran out, lines never run and a track never started: each its own
    // sign, colour, tooltip and text for a screen reader, which says whose cell it is first.
    const int bo = rowOf(*view, u"Bo \"Bus\"; Berg"_s);
    const int evig = rowOf(*view, u"Elev 😀"_s);
    ASSERT_GE(bo, 0);
    ASSERT_GE(evig, 0);
    struct Case
    {
        int row, track;
        QString shown, tooltip, spoken;
    };
    const Case cases[] = {
        {bo, 1, u"★★★ ✗"_s, u"Bilen krockar med en vägg på rad 3."_s,
         u"Bo \"Bus\"; Berg, Bana 1: 3 stjärnor, krock. Bilen krockar med en vägg på rad 3."_s},
        {bo, 2, u"★★ …"_s, u"Programmet tar slut innan bilen är i mål."_s,
         u"Bo \"Bus\"; Berg, Bana 2: 2 stjärnor, tog slut före målet. Programmet tar slut "
         "innan bilen är i mål."_s},
        // Lines written and saved but never run: no crash of the pupil's, whatever the drive
        // finds; the tooltip still says what it found.
        {evig, 1, u"✎"_s,
         u"Aldrig kört av eleven. Programmet tar för lång tid och stoppades på rad 1."_s,
         u"Elev 😀, Bana 1: 0 stjärnor, aldrig kört av eleven. Programmet tar för lång tid och "
         "stoppades på rad 1."_s},
        {bo, 4, u"–"_s, u"Inget program."_s, u"Bo \"Bus\"; Berg, Bana 4: 0 stjärnor, inget program"_s},
        {bo, 3, u"★★★ ✓"_s, u"Programmet når målet."_s,
         u"Bo \"Bus\"; Berg, Bana 3: 3 stjärnor, når målet"_s},
    };
    QSet<QRgb> colours;
    for (const Case &c : cases) {
        EXPECT_EQ(cell(*view, c.row, c.track), c.shown);
        EXPECT_EQ(cell(*view, c.row, c.track, Qt::ToolTipRole), c.tooltip) << c.shown.toStdString();
        EXPECT_EQ(cell(*view, c.row, c.track, Qt::AccessibleTextRole), c.spoken)
            << c.shown.toStdString();
        colours << background(*view, c.row, c.track).rgb();
    }
    EXPECT_EQ(colours.size(), 5) << "five outcomes, five colours";

    // Every sign differs from every other, and so does every colour; the legend names them.
    QSet<QString> signs;
    QSet<QRgb> legendColours;
    for (const classtable::Verdict v : classtable::verdicts()) {
        signs << classtable::sign(v);
        legendColours << ClassModel::colour(v).rgb();
        EXPECT_TRUE(view->legend->text().contains(classtable::meaning(v)));
    }
    EXPECT_EQ(signs.size(), 8);
    EXPECT_EQ(legendColours.size(), 8);
    EXPECT_TRUE(view->legend->isVisible());
    EXPECT_EQ(view->legend->accessibleDescription(),
              u"✓ når målet, ✗ krock, … tog slut före målet, ∞ stoppad av tidsgränsen, "
              "○ i mål utan timmer, ■ stannade på en rad, ✎ aldrig kört av eleven, "
              "– inget program, Δ banan ändrad sedan eleven sparade"_s);

    const int cilla = rowOf(*view, u"Cilla"_s);
    EXPECT_EQ(cell(*view, cilla, 4), u"★ –"_s);
    EXPECT_EQ(cell(*view, cilla, 4, Qt::ToolTipRole), u"Stjärnor är sparade men inget program."_s);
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
    EXPECT_EQ(cell(*view, 0, ClassModel::Owner), u"Dana"_s) << "a file that cannot be read first";
    EXPECT_EQ(cell(*view, 1, 1), u"✎"_s) << "then no stars on track 1";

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

TEST(ClassView, ActivatingAnyCellOpensTheListWithItsEndMarkedOrThePupilsTracks)
{
    const ClassFolder folder;
    Overview w;
    ClassView *view = w.open(folder.path());
    ASSERT_TRUE(Overview::waitUntilChecked(view));
    const int bo = rowOf(*view, u"Bo \"Bus\"; Berg"_s);
    const auto doubleClick = [&](QAbstractItemView *on, int row, int column) -> QDialog * {
        const auto before = view->findChildren<QDialog *>();
        // A double click activates the cell, as Enter does.
        emit on->activated(view->sorted->index(row, column));
        for (QDialog *d : view->findChildren<QDialog *>()) {
            if (!before.contains(d) && d->isVisible())
                return d;
        }
        return nullptr;
    };

    // A track: the stored list read-only, the line where the run ended marked as the main
    // window marks it, and said in words.
    struct Case
    {
        QString owner;
        int track;
        int ended; ///< the marked row, -1 for none
        int lines;
    };
    const Case cases[] = {
        {u"Bo \"Bus\"; Berg"_s, 1, 2, 3},  // the crash on line 3
        {u"Bo \"Bus\"; Berg"_s, 2, -1, 1}, // ran out: no line ended it
        {u"Elev 😀"_s, 2, 1, 2},            // the bound of time on line 2
    };
    for (const Case &c : cases) {
        QDialog *shown = doubleClick(view->table, rowOf(*view, c.owner), c.track);
        ASSERT_TRUE(shown) << c.track;
        EXPECT_EQ(shown->windowTitle(), u"%1 – bana %2"_s.arg(c.owner).arg(c.track));
        auto *list = shown->findChild<LineListBox *>();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->count(), c.lines);
        EXPECT_EQ(list->failedLine(), c.ended);
        for (int i = 0; i < list->count(); ++i)
            EXPECT_EQ(list->item(i)->text().endsWith(u"◀ här slutade körningen"_s), i == c.ended);
        shown->close();
    }
    QDialog *crash = doubleClick(view->table, bo, 1);
    auto *lines = crash->findChild<LineListBox *>();
    EXPECT_EQ(lines->item(0)->text(), u"  1  Kör framåt(100)"_s);
    EXPECT_EQ(
        lines->item(2)->data(Qt::AccessibleTextRole).toString(),
        u"Rad 3, här slutade körningen: Kör framåt(900). Bilen krockar med en vägg på rad 3."_s);
    EXPECT_EQ(crash->findChild<QLabel *>()->text(), u"Bilen krockar med en vägg på rad 3."_s);

    // The owner's cell, on the column that stays put: that pupil's ten tracks.
    QDialog *pupil = doubleClick(view->table->frozen(), bo, ClassModel::Owner);
    ASSERT_TRUE(pupil);
    EXPECT_EQ(pupil->windowTitle(), u"Bo \"Bus\"; Berg – alla banor"_s);
    auto *tracks = pupil->findChild<QTableWidget *>();
    ASSERT_TRUE(tracks);
    ASSERT_EQ(tracks->rowCount(), 10);
    const auto row = [&](int r) {
        QStringList cells;
        for (int c = 0; c < tracks->columnCount(); ++c)
            cells << tracks->item(r, c)->text();
        return cells;
    };
    EXPECT_EQ(row(0), (QStringList{u"1"_s, u"★★★"_s, u"✗ krock (vägg)"_s, u"3"_s}));
    EXPECT_EQ(row(1), (QStringList{u"2"_s, u"★★"_s, u"… tog slut"_s, u""_s}));
    EXPECT_EQ(row(2), (QStringList{u"3"_s, u"★★★"_s, u"✓ mål"_s, u""_s}));
    EXPECT_EQ(row(3), (QStringList{u"4"_s, u""_s, u"– inget program"_s, u""_s}));
    // And from there a track's list.
    const auto before = view->findChildren<QDialog *>();
    emit tracks->cellDoubleClicked(0, 2);
    QDialog *fromPupil = nullptr;
    for (QDialog *d : view->findChildren<QDialog *>())
        if (!before.contains(d))
            fromPupil = d;
    ASSERT_TRUE(fromPupil);
    EXPECT_EQ(fromPupil->findChild<LineListBox *>()->failedLine(), 2);

    // The total and the file's name open the pupil too; so does any cell of a damaged file.
    EXPECT_EQ(doubleClick(view->table, bo, ClassModel::Stars)->windowTitle(),
              u"Bo \"Bus\"; Berg – alla banor"_s);
    EXPECT_TRUE(doubleClick(view->table, bo, ClassModel::File));
    QDialog *damaged = doubleClick(view->table, rowOf(*view, u"Dana"_s), 3);
    ASSERT_TRUE(damaged);
    EXPECT_EQ(damaged->findChild<QLabel *>()->text(),
              u"Filen SKADAD.KVL kan inte läsas: Rad 7 är inte ett heltal."_s);

    // The list is read again from the file: one gone since the check is said, not shown.
    QFile::remove(folder.dir.filePath(u"bo.kvl"_s));
    EXPECT_FALSE(doubleClick(view->table, bo, 1));
    EXPECT_TRUE(w.prompter.messages().value(0).startsWith(u"Programmet kan inte visas."_s));
}

TEST(ClassView, EachTrackOfTrackFilesTheClassWorkedOnIsAColumnAfterTheTenTracks)
{
    const OwnTrackClass folder;
    Overview w;
    ClassView *view = w.open(folder.path());
    ASSERT_TRUE(Overview::waitUntilChecked(view));
    ASSERT_EQ(view->sorted->columnCount(), ClassModel::ColumnCount + 2);
    const QHeaderView *header = view->table->horizontalHeader();
    QStringList shown;
    for (int visual = 10; visual <= 13; ++visual)
        shown << view->sorted->headerData(header->logicalIndex(visual), Qt::Horizontal).toString();
    EXPECT_EQ(shown, (QStringList{u"Bana 10"_s, u"Borta"_s, u"Egen bana"_s, u"Stjärnor"_s}));

    const int alva = rowOf(*view, u"Alva"_s);
    const int bertil = rowOf(*view, u"Bertil"_s);
    const int borta = ClassModel::FirstOwn;
    const int egen = ClassModel::FirstOwn + 1;
    EXPECT_EQ(cell(*view, alva, egen), u"★★★ ✓"_s);
    EXPECT_EQ(cell(*view, alva, egen, Qt::AccessibleTextRole),
              u"Alva, Egen bana: 3 stjärnor, når målet"_s);
    EXPECT_EQ(cell(*view, alva, borta), u"★ bana saknas"_s);
    EXPECT_EQ(cell(*view, alva, borta, Qt::ToolTipRole),
              u"Banfilen finns inte i mappen, så programmet kunde inte köras."_s);
    EXPECT_EQ(cell(*view, bertil, egen), u"–"_s);
    EXPECT_EQ(cell(*view, alva, ClassModel::Stars), u"7"_s);
    EXPECT_GE(view->table->columnWidth(borta),
              QFontMetrics(ClassModel::trackFont().resolve(view->table->font()))
                  .horizontalAdvance(u"★ bana saknas"_s));

    // A double click reads the list again from the file; the pupil's tracks list them too.
    QDialog *list = view->open(view->sorted->index(alva, egen));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), u"Alva – Egen bana"_s);
    EXPECT_EQ(list->findChild<LineListBox *>()->count(), solutions::forTrack(2).size());
    auto *tracks = view->showPupil(view->sorted->mapToSource(view->sorted->index(alva, 0)).row())
                       ->findChild<QTableWidget *>();
    ASSERT_EQ(tracks->rowCount(), 12);
    EXPECT_EQ(tracks->item(10, 0)->text(), u"Egen bana"_s);
    EXPECT_EQ(tracks->item(11, 2)->text(), u"bana saknas"_s);

    // The table saved as the drive writes it.
    const QString csv = folder.elsewhere.filePath(u"klass.csv"_s);
    w.prompter.fileAnswers << csv;
    view->saveCsv();
    QFile saved(csv);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    HeadlessStage::Options options;
    options.dataDir = QStringLiteral(KURVLEK_SOURCE_DIR "/data/");
    ClassCheck check(options);
    EXPECT_EQ(saved.readAll(),
              classtable::csv(check.checkAll(*ClassCheck::filesIn(folder.path()))));
}

TEST(ClassView, OnAScreenOf1024By768TheOwnerTheTracksAndTheTotalFitAndTheOwnerStaysPut)
{
    const ClassFolder folder;
    folder.write(u"lång.kvl"_s, pupilFile(u"Maja-Stina Andersson Lindqvist"_s, fullMarks()));
    Overview w;
    ClassView *view = w.open(folder.path());
    ASSERT_TRUE(Overview::waitUntilChecked(view));
    view->fitTo(QRect(0, 0, 1024, 768));
    QCoreApplication::processEvents();
    EXPECT_LE(view->frameGeometry().width(), 1024);
    EXPECT_LE(view->frameGeometry().height(), 768);
    FrozenTable *table = view->table;
    EXPECT_EQ(table->horizontalScrollBar()->value(), 0);
    const int stars = table->columnViewportPosition(ClassModel::Stars);
    EXPECT_LE(stars + table->columnWidth(ClassModel::Stars), table->viewport()->width())
        << "the total is in sight";
    // Every column as wide as its content, no wider than it needs.
    const QFontMetrics metrics(ClassModel::trackFont().resolve(table->font()));
    for (int n = 1; n <= 10; ++n) {
        EXPECT_GE(table->columnWidth(n), metrics.horizontalAdvance(u"★★★ ✗"_s)) << n;
        EXPECT_GE(table->columnWidth(n), table->horizontalHeader()->sectionSizeHint(n)) << n;
        EXPECT_LT(table->columnWidth(n), 100) << n;
    }
    EXPECT_GE(table->columnWidth(ClassModel::Owner),
              QFontMetrics(table->font()).horizontalAdvance(u"Maja-Stina Andersson Lindqvist"_s));

    // Narrower, the table scrolls sideways; the owner's column stays where it was, on top.
    view->resize(480, 500);
    QCoreApplication::processEvents();
    QTableView *owners = table->frozen();
    const int bo = rowOf(*view, u"Bo \"Bus\"; Berg"_s);
    const QModelIndex boOwner = view->sorted->index(bo, ClassModel::Owner);
    const QPoint ownerAt = owners->viewport()->mapTo(view, owners->visualRect(boOwner).topLeft());
    const int trackAt = table->columnViewportPosition(5);
    ASSERT_GT(table->horizontalScrollBar()->maximum(), 0);
    table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_LT(table->columnViewportPosition(5), trackAt) << "the tracks scrolled";
    EXPECT_TRUE(owners->isVisible());
    EXPECT_EQ(owners->viewport()->mapTo(view, owners->visualRect(boOwner).topLeft()), ownerAt);
    EXPECT_EQ(owners->width(), table->columnWidth(ClassModel::Owner));
    EXPECT_EQ(owners->indexAt(owners->visualRect(boOwner).center()).data().toString(),
              u"Bo \"Bus\"; Berg"_s);
    // Up and down it goes with the table.
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    EXPECT_EQ(owners->verticalScrollBar()->value(), table->verticalScrollBar()->value());

    // Its header sorts the table as the table's own does.
    QTest::mouseClick(owners->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(owners->columnWidth(0) / 2, owners->horizontalHeader()->height() / 2));
    EXPECT_EQ(table->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(cell(*view, 0, ClassModel::Owner), u"Åsa"_s);
}

TEST(ClassView, AFileWhoseNameIsNoUtf8HasItsRowAndItsList)
{
    const ClassFolder folder;
    ASSERT_TRUE(writeNative(folder.path(), latin1Name, pupilFile(u"Åsa Ek"_s, fullMarks())));
    Overview w;
    ClassView *view = w.open(folder.path());
    ASSERT_TRUE(Overview::waitUntilChecked(view));
    EXPECT_EQ(view->model->rowCount(), 7);
    const int asa = rowOf(*view, u"Åsa Ek"_s);
    ASSERT_GE(asa, 0);
    EXPECT_EQ(cell(*view, asa, ClassModel::File), latin1Shown);
    EXPECT_EQ(cell(*view, asa, ClassModel::Stars), u"30"_s);
    EXPECT_EQ(cell(*view, asa, ClassModel::Error), QString());
    QDialog *list = view->open(view->sorted->index(asa, 1));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->findChild<LineListBox *>()->count(), solutions::forTrack(1).size());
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
    EXPECT_TRUE(view->open(view->sorted->index(0, 1)));

    // And the menu checks the class again in the same window, to the end.
    EXPECT_EQ(w.open(folder.path()), view);
    ASSERT_TRUE(Overview::waitUntilChecked(view));
    EXPECT_EQ(view->model->rowCount(), 46);

    // Closing the window in the middle of a check waits for nothing that outlives it.
    w.open(folder.path());
    ASSERT_TRUE(view->checking());
    view->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.form.classOverview(); }, 5000));
}

TEST(ClassView, ListsNeverRunHaveTheirOwnSignWhateverTheDriveFinds)
{
    QTemporaryDir dir;
    const auto write = [&](const QString &owner, const Workspace &work) {
        QFile file(dir.filePath(owner + u".kvl"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pupilFile(owner, work));
    };
    // Frida saved lines she never ran: Bo's crash on track 1, and a list that reaches the goal.
    Workspace frida;
    frida.lists[1] = QStringList{u"Kör framåt(100)"_s, u"Sväng vänster(90)"_s,
                                 u"Kör framåt(900)"_s};
    frida.lists[2] = solutions::forTrack(2);
    write(u"Frida"_s, frida);
    // Gustav ran his: the bound of time and the lines that ran out are his.
    Workspace gustav;
    gustav.lists[1] = QStringList{u"Sväng vänster(2147483647)"_s};
    gustav.RESARR[1] = {2, 0, 0};
    gustav.lists[2] = QStringList{u"Kör framåt(100)"_s};
    gustav.RESARR[2] = {1, 0, 0};
    write(u"Gustav"_s, gustav);

    Overview w;
    ClassView *view = w.open(dir.path());
    ASSERT_TRUE(Overview::waitUntilChecked(view));
    const int f = rowOf(*view, u"Frida"_s);
    const int g = rowOf(*view, u"Gustav"_s);
    const struct
    {
        int row, track;
        QString shown, tooltip;
    } cases[] = {
        {f, 1, u"✎"_s, u"Aldrig kört av eleven. Bilen krockar med en vägg på rad 3."_s},
        {f, 2, u"✓"_s, u"Programmet når målet."_s},
        {g, 1, u"∞"_s, u"Programmet tar för lång tid och stoppades på rad 1."_s},
        {g, 2, u"…"_s, u"Programmet tar slut innan bilen är i mål."_s},
    };
    QSet<QRgb> colours;
    for (const auto &c : cases) {
        EXPECT_EQ(cell(*view, c.row, c.track), c.shown) << c.track;
        EXPECT_EQ(cell(*view, c.row, c.track, Qt::ToolTipRole), c.tooltip) << c.track;
        colours << background(*view, c.row, c.track).rgb();
    }
    EXPECT_EQ(colours.size(), 4);
    EXPECT_EQ(cell(*view, f, 1, Qt::AccessibleTextRole),
              u"Frida, Bana 1: 0 stjärnor, aldrig kört av eleven. Bilen krockar med en vägg på "
              "rad 3."_s);
    EXPECT_TRUE(view->legend->text().contains(u"✎"_s));
    EXPECT_TRUE(view->legend->text().contains(u"aldrig kört av eleven"_s));
}

TEST(ClassView, TheKeyboardReachesEveryButtonAndAScreenReaderHearsTheWindow)
{
    const ClassFolder folder;
    Overview w;
    ClassView *view = w.open(folder.path());
    ASSERT_TRUE(Overview::waitUntilChecked(view));
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));

    // A window named by its title, the count of files said, each cell named by its pupil first.
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Window);
    EXPECT_EQ(a->text(QAccessible::Name), view->windowTitle());
    EXPECT_TRUE(view->windowTitle().startsWith(u"Klassöversikt"_s));
    EXPECT_EQ(view->lastSaid(), u"6 filer kontrollerade."_s);
    const int anna = rowOf(*view, u"Anna"_s);
    for (int column = 0; column < view->sorted->columnCount(); ++column)
        EXPECT_TRUE(cell(*view, anna, column, Qt::AccessibleTextRole).startsWith(u"Anna"_s))
            << column;
    EXPECT_EQ(cell(*view, anna, ClassModel::Stars, Qt::AccessibleTextRole),
              u"Anna, Stjärnor: 30"_s);

    // Every button has a mnemonic of its own.
    QSet<QChar> mnemonics;
    for (QPushButton *b : {view->cancelButton, view->compareButton, view->saveButton,
                           view->printButton, view->pdfButton, view->closeButton}) {
        const qsizetype at = b->text().indexOf(u'&');
        ASSERT_GE(at, 0) << b->text().toStdString();
        mnemonics << b->text().at(at + 1).toLower();
    }
    EXPECT_EQ(mnemonics.size(), 6);

    // Enter on a cell opens it as a double click does.
    const int bo = rowOf(*view, u"Bo \"Bus\"; Berg"_s);
    view->table->setFocus();
    view->table->setCurrentIndex(view->sorted->index(bo, 1));
    const auto before = view->findChildren<QDialog *>();
    QTest::keyClick(view->windowHandle(), Qt::Key_Return);
    QDialog *opened = nullptr;
    for (QDialog *d : view->findChildren<QDialog *>()) {
        if (!before.contains(d) && d->isVisible())
            opened = d;
    }
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->windowTitle(), u"Bo \"Bus\"; Berg – bana 1"_s);
    opened->close();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));

    // Tab leaves the table and reaches "Spara som PDF…"; Enter saves the report, and the save
    // is said.
    view->table->setFocus();
    QStringList passed;
    for (int i = 0; i < 8 && QApplication::focusWidget() != view->pdfButton; ++i) {
        QTest::keyClick(view->windowHandle(), Qt::Key_Tab);
        passed << (QApplication::focusWidget() ? QApplication::focusWidget()->accessibleName() +
                                                     QApplication::focusWidget()->objectName()
                                               : u"-"_s);
    }
    ASSERT_EQ(QApplication::focusWidget(), view->pdfButton) << passed.join(u", "_s).toStdString();
    const QString pdf = folder.dir.filePath(u"klass.pdf"_s);
    w.prompter.fileAnswers << pdf;
    QTest::keyClick(view->windowHandle(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([view] { return !view->reporting(); }, 120000));
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    EXPECT_EQ(view->lastSaid(), u"PDF sparad: klass.pdf"_s);

    // Escape closes the window, and so does Ctrl+W.
    for (const QKeyCombination keys : {QKeyCombination(Qt::Key_Escape),
                                       QKeyCombination(Qt::ControlModifier, Qt::Key_W)}) {
        view = w.open(folder.path());
        ASSERT_TRUE(Overview::waitUntilChecked(view));
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view));
        view->table->setFocus();
        const QPointer<ClassView> open = view;
        QTest::keyClick(view->windowHandle(), keys.key(), keys.keyboardModifiers());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !open || !open->isVisible(); }, 5000));
    }
}

TEST(ClassView, NoFolderChosenNothingOpens)
{
    Overview w;
    EXPECT_FALSE(w.open(QString()));
}

} // namespace
