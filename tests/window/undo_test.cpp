// "Ångra" and "Gör om": the document's histories on their own, and the window's edits through them.

#include "app/document/pupildocument.h"
#include "app/widgets/announcer.h"
#include "app/widgets/valuefield.h"
#include "filesfixture.h"

#include <QApplication>
#include <QUndoGroup>
#include <QUndoStack>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

/// A document with track 3 shown, whose editor is `shown`, and what it has said.
struct Document
{
    UnitState state;
    PupilDocument document{state};
    ListState shown;
    QList<bool> modified;

    explicit Document(const QStringList &saved)
    {
        QObject::connect(&document, &PupilDocument::listWanted,
                         [this](const ListState &list) { shown = list; });
        QObject::connect(&document, &PupilDocument::modifiedChanged,
                         [this](bool m) { modified << m; });
        shown.lines = saved;
        document.showTrack(3, saved);
        document.opened(saved);
        modified.clear();
    }
    void edit(const QString &name, const ListState &after)
    {
        const ListState before = shown;
        shown = after;
        document.edited(name, before, after);
    }
};

const QStringList three{u"Kör framåt(10)"_s, u"Sväng höger(90)"_s, u"Lasta"_s};

} // namespace

TEST(Undo, EachKindOfEditIsOneStepBackAndForth)
{
    struct Case
    {
        const char *name; ///< the step's name, as the menu shows it
        ListState after;
    };
    const Case cases[] = {
        {"Lägg till", {three + QStringList{u"Pausa(100)"_s}, -1}},
        {"Uppdatera", {{u"Kör framåt(10)"_s, u"Backa(5)"_s, u"Lasta"_s}, -1}},
        {"Infoga", {{u"Kör framåt(10)"_s, u"Backa(5)"_s, u"Sväng höger(90)"_s, u"Lasta"_s}, -1}},
        {"Radera instruktion", {{u"Kör framåt(10)"_s, u"Lasta"_s}, -1}},
        {"Flytta uppåt", {{u"Sväng höger(90)"_s, u"Kör framåt(10)"_s, u"Lasta"_s}, 0}},
        {"Flytta nedåt", {{u"Kör framåt(10)"_s, u"Lasta"_s, u"Sväng höger(90)"_s}, 2}},
        {"Töm listan", {{}, -1}},
        {"Lägg till som instruktioner",
         {three + QStringList{u"Sväng vänster(45)"_s, u"Kör framåt(120)"_s}, -1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Document d(three);
        d.shown.selected = 1;
        const ListState before = d.shown;
        d.edit(QString::fromUtf8(c.name), c.after);
        EXPECT_TRUE(d.document.modified());
        const QUndoGroup &h = d.document.histories();
        EXPECT_EQ(h.undoText(), QString::fromUtf8(c.name));

        d.document.histories().undo();
        EXPECT_EQ(d.shown, before);
        d.document.update(d.shown.lines);
        EXPECT_FALSE(d.document.modified()) << "back to the saved lists";

        d.document.histories().redo();
        EXPECT_EQ(d.shown, c.after);
        d.document.update(d.shown.lines);
        EXPECT_TRUE(d.document.modified());
        EXPECT_EQ(d.modified, (QList<bool>{true, false, true}));
    }
}

TEST(Undo, HistoriesAreKeptPerTrackAndStartAfreshOnOpen)
{
    Document d(three);
    d.edit(u"Töm listan"_s, {});
    // Track 5 has a history of its own; track 3's waits for it.
    d.document.showTrack(5, {});
    EXPECT_FALSE(d.document.histories().canUndo());
    d.edit(u"Lägg till"_s, {{u"Lasta"_s}, -1});
    d.document.showTrack(3, {});
    EXPECT_EQ(d.document.histories().undoText(), u"Töm listan"_s);
    EXPECT_EQ(d.document.history(5).count(), 1);

    // The same lists reached by other edits are what was saved: not modified.
    d.document.showTrack(5, {u"Lasta"_s});
    d.edit(u"Radera instruktion"_s, {});
    d.document.showTrack(3, {});
    d.edit(u"Lägg till"_s, {three, -1});
    EXPECT_FALSE(d.document.modified());

    // A stored result that changed is unsaved work; an open starts every history afresh.
    d.state.work.RESARR[3].STARS = 2;
    d.document.update(three);
    EXPECT_TRUE(d.document.modified());
    d.document.opened(three);
    EXPECT_FALSE(d.document.modified());
    EXPECT_EQ(d.document.history(3).count(), 0);
    EXPECT_EQ(d.document.history(5).count(), 0);
}

TEST(Undo, TheWindowTakesBackASlipAndFollowsWhatWasSaved)
{
    Files w;
    TForm1 &f = w.form;
    ASSERT_TRUE(w.choose(1));
    EXPECT_FALSE(f.undoItem->isEnabled());
    EXPECT_EQ(f.undoItem->text().remove(u'&'), u"Ångra"_s);
    w.edit();
    w.edit();
    const QStringList two = w.listLines();
    w.save(w.path(u"arbete.kvl"_s));
    ASSERT_TRUE(f.state().CHANGESAVED);

    // "Töm listan", then Ctrl+Z gives every line back, and the saved state disables "Spara".
    f.Button4->click();
    EXPECT_TRUE(w.listLines().isEmpty());
    EXPECT_EQ(f.undoItem->text().remove(u'&'), u"Ångra Töm listan"_s);
    EXPECT_TRUE(f.MenuItem20->isEnabled());
    ASSERT_TRUE(w.activate());
    QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.listLines(), two);
    EXPECT_TRUE(f.state().CHANGESAVED);
    EXPECT_FALSE(f.MenuItem20->isEnabled());
    EXPECT_EQ(f.redoItem->text().remove(u'&'), u"Gör om Töm listan"_s);
    for (const QKeySequence &redo : f.redoItem->shortcuts())
        EXPECT_TRUE(redo == QKeySequence(u"Ctrl+Shift+Z"_s) || redo == QKeySequence(u"Ctrl+Y"_s));
    QTest::keyClick(&f, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(w.listLines().isEmpty());
    QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);

    // A track choice and back keeps the history; a demonstration is no edit.
    ASSERT_TRUE(w.choose(2));
    EXPECT_FALSE(f.undoItem->isEnabled());
    ASSERT_TRUE(w.choose(1));
    EXPECT_EQ(f.undoItem->text().remove(u'&'), u"Ångra Lägg till"_s);
    f.MenuItem16Click();
    EXPECT_EQ(w.listLines(), two);
    EXPECT_EQ(f.undoItem->text().remove(u'&'), u"Ångra Lägg till"_s);

    // No undo under a run: the run stands on the list.
    w.setLines({u"Pausa(5000)"_s});
    w.at(1000, [&] {
        EXPECT_FALSE(f.undoItem->isEnabled());
        f.undoItem->trigger();
        EXPECT_EQ(w.listLines(), QStringList{u"Pausa(5000)"_s});
        f.stopRun();
    });
    f.BitBtn2Click();

    // The open starts every history afresh; the document knows the file and its owner.
    EXPECT_EQ(f.document().fileName(), w.path(u"arbete.kvl"_s));
    w.open(w.path(u"arbete.kvl"_s));
    EXPECT_FALSE(f.undoItem->isEnabled());
    EXPECT_FALSE(f.redoItem->isEnabled());
    EXPECT_EQ(f.document().owner(), u"Anna"_s);
}

TEST(Undo, CtrlZInTheValueFieldTakesBackItsOwnTypingFirstThenTheLineAndSaysSo)
{
    Game g;
    TForm1 &f = g.form;
    ASSERT_TRUE(g.activate());
    ASSERT_TRUE(g.choose(1));
    QWindow *keys = f.windowHandle();

    // 999, Enter: the line is added, and the field has no typing left to take back.
    g.chooseCommand(1);
    f.SpinEdit1->setFocus();
    f.SpinEdit1->selectAll();
    QTest::keyClicks(f.SpinEdit1, u"999"_s);
    QTest::keyClick(keys, Qt::Key_Return);
    ASSERT_EQ(g.listLines(), QStringList{u"Kör framåt(999)"_s});
    QWidget *focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(g.listLines().isEmpty()) << focus->metaObject()->className();
    EXPECT_EQ(f.announcer->text(), u"Ångrade: Lägg till"_s);
    QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(g.listLines(), QStringList{u"Kör framåt(999)"_s});
    EXPECT_EQ(f.announcer->text(), u"Gjorde om: Lägg till"_s);

    // Typing in the field is taken back first, the list stays.
    g.chooseCommand(1);
    f.SpinEdit1->setFocus();
    f.SpinEdit1->selectAll();
    QTest::keyClicks(f.SpinEdit1, u"12"_s);
    ASSERT_EQ(f.SpinEdit1->text(), u"12"_s);
    QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(f.SpinEdit1->text(), u"12"_s);
    EXPECT_EQ(g.listLines(), QStringList{u"Kör framåt(999)"_s});
}
