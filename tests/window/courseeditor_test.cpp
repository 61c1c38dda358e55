// The course editor, opened from the main window's "Arkiv" and driven through its buttons: a
// course of built-in and own tracks made, saved and read back, the history over its edits, what
// it refuses, and the question before it closes.

#include "app/courseeditor/courseeditors.h"
#include "app/courseeditor/courseeditorwindow.h"
#include "classfixture.h"
#include "core/course/coursefileopen.h"
#include "core/files/randomid.h"
#include "windowfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Kind = CourseUnlock::Kind;

struct Editor
{
    Window w;
    QTemporaryDir dir;
    CourseEditors *editors = w.form.findChild<CourseEditors *>();
    QString garden = dir.filePath(u"skolgarden.kvbana"_s);
    QByteArray gardenFile = trackfile::write(namedTrack(3, u"Skolgården"_s));

    Editor()
    {
        w.form.state().SKRIVDIR = dir.path();
        put(garden, gardenFile);
    }
    static void put(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    CourseEditorWindow *newCourse()
    {
        editors->newItem()->trigger();
        return editors->windows().last();
    }
    void addBuiltin(CourseEditorWindow *ed, int number)
    {
        w.prompter.choiceAnswers = {number - 1};
        ed->addBuiltinButton->click();
    }
    void addFile(CourseEditorWindow *ed, const QString &path)
    {
        w.prompter.fileAnswers = {path};
        ed->addFileButton->click();
    }
    /// The list as the teacher sees it, a row a line: track, rule, day.
    static QStringList rows(CourseEditorWindow *ed)
    {
        QStringList out;
        for (int r = 0; r < ed->trackTable->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 3; ++c)
                cells << ed->trackTable->item(r, c)->text();
            out << cells.join(u" | "_s);
        }
        return out;
    }
};

/// Built-in track 2 open from the start, "Skolgården" from a track file once the track before it
/// is reached, built-in track 5 at 2 stars and not before 12 January 2027; saved.
struct MadeCourse : Editor
{
    CourseEditorWindow *ed = newCourse();
    QString path = dir.filePath(u"vår.kvkurs"_s);

    MadeCourse()
    {
        QTest::keyClicks(ed->nameField, u"Vårterminen"_s);
        QTest::keyClicks(ed->authorField, u"Åsa Öberg"_s);
        addBuiltin(ed, 2);
        ed->openButton->click();
        addFile(ed, garden);
        addBuiltin(ed, 5);
        ed->starsButton->click();
        ed->starsField->setValue(2);
        ed->opensBox->click();
        ed->opensField->setDate(QDate(2027, 1, 12));
        w.prompter.fileAnswers = {path};
        ed->saveAction->trigger();
    }
};

TEST(CourseEditor, MakesACourseThatIsReadBackWhole)
{
    MadeCourse m;
    CourseEditorWindow *ed = m.ed;
    ASSERT_TRUE(ed);
    EXPECT_EQ(m.w.prompter.messages(), QStringList());
    EXPECT_EQ(Editor::rows(ed),
              (QStringList{u"Bana 2 | Öppen från början | "_s,
                           u"Skolgården | När banan före är klar | "_s,
                           u"Bana 5 | Vid minst 2 stjärnor | 12 januari 2027"_s}));
    // The save dialog offered the course under its name in the teacher's folder.
    EXPECT_EQ(m.w.prompter.asked.last().kind, u"save"_s);
    EXPECT_EQ(m.w.prompter.folders.last(), m.dir.filePath(u"Vårterminen.kvkurs"_s));
    EXPECT_EQ(ed->windowTitle(), u"Kursredigeraren - Vårterminen[*]"_s);
    EXPECT_FALSE(ed->isWindowModified());

    auto read = coursefileopen::read(m.path);
    ASSERT_TRUE(std::holds_alternative<Course>(read)) << std::get<QString>(read).toStdString();
    const Course &back = std::get<Course>(read);
    EXPECT_EQ(back, ed->document().course());
    EXPECT_TRUE(randomid::isValid(back.id));
    EXPECT_EQ(back.name, u"Vårterminen"_s);
    EXPECT_EQ(back.author, u"Åsa Öberg"_s);
    ASSERT_EQ(back.tracks.size(), 3);
    EXPECT_EQ(back.tracks[0], course::builtinTrack(2, {Kind::Open, 0}));
    // The track file is carried as it was on disk.
    EXPECT_EQ(back.tracks[1].file, m.gardenFile);
    EXPECT_EQ(back.tracks[1].member, u"Skolgården.kvbana"_s);
    EXPECT_EQ(back.tracks[1].unlock, (CourseUnlock{Kind::Previous, 0}));
    CourseTrack five = course::builtinTrack(5, {Kind::Stars, 2});
    five.opens = QDate(2027, 1, 12);
    EXPECT_EQ(back.tracks[2], five);

    // Typing a name was one step of the history; each other edit one more.
    EXPECT_EQ(ed->document().history().count(), 9);
    EXPECT_EQ(ed->document().history().text(0), u"Ändra kursens namn"_s);

    // Opened again, the course is the same and a new course is another.
    m.w.prompter.fileAnswers = {m.path};
    m.editors->editItem()->trigger();
    CourseEditorWindow *again = m.editors->windows().value(1);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->document().course(), back);
    EXPECT_EQ(Editor::rows(again), Editor::rows(ed));
    EXPECT_FALSE(again->isWindowModified());
    EXPECT_NE(m.newCourse()->document().course().id, back.id);
}

TEST(CourseEditor, UndoesAMoveWithWhatItChanged)
{
    MadeCourse m;
    CourseEditorWindow *ed = m.ed;
    const Course saved = ed->document().course();
    // Moved to the top, the star rule has no track before it to count on: it opens.
    ed->choose(2);
    ed->upButton->click();
    ed->upButton->click();
    EXPECT_FALSE(ed->upButton->isEnabled());
    EXPECT_EQ(Editor::rows(ed).value(0), u"Bana 5 | Öppen från början | 12 januari 2027"_s);
    EXPECT_TRUE(ed->isWindowModified());
    EXPECT_EQ(ed->undoAction->text(), u"Ångra Flytta upp"_s);

    ed->undoAction->trigger();
    EXPECT_EQ(Editor::rows(ed).value(1), u"Bana 5 | Vid minst 2 stjärnor | 12 januari 2027"_s);
    EXPECT_EQ(ed->chosen(), 1);
    ed->undoAction->trigger();
    EXPECT_EQ(ed->document().course(), saved);
    EXPECT_EQ(ed->chosen(), 2);
    EXPECT_TRUE(ed->starsButton->isChecked());
    EXPECT_EQ(ed->starsField->value(), 2);
    EXPECT_FALSE(ed->isWindowModified());

    ed->redoAction->trigger();
    EXPECT_EQ(ed->chosen(), 1);
    EXPECT_EQ(ed->document().course().tracks[1].builtin, 5);
    EXPECT_TRUE(ed->redoAction->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    EXPECT_EQ(ed->undoAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));

    // Removing the last leaves nothing chosen to move or remove.
    Course course = ed->document().course();
    for (int n = 3; n > 0; --n) {
        ed->choose(0);
        ed->removeButton->click();
    }
    EXPECT_TRUE(ed->document().course().tracks.isEmpty());
    EXPECT_FALSE(ed->removeButton->isEnabled());
    EXPECT_FALSE(ed->openButton->isEnabled());
    for (int n = 3; n > 0; --n)
        ed->undoAction->trigger();
    EXPECT_EQ(ed->document().course(), course);
}

TEST(CourseEditor, RefusesWhatACourseCannotHold)
{
    Editor e;
    CourseEditorWindow *ed = e.newCourse();
    TrackData draft = namedTrack(4, u"Halvfärdig"_s);
    draft.draft = true;
    const QString draftPath = e.dir.filePath(u"utkast.kvbana"_s);
    Editor::put(draftPath, trackfile::write(draft));
    const QString broken = e.dir.filePath(u"trasig.kvbana"_s);
    Editor::put(broken, "ingen zip");

    // A save asks for a name before it asks for a file, and then for a track.
    e.w.prompter.fileAnswers = {e.dir.filePath(u"x.kvkurs"_s)};
    ed->saveAction->trigger();
    e.addBuiltin(ed, 2);
    ed->saveAction->trigger();
    QTest::keyClicks(ed->nameField, u"Kurs"_s);
    ed->choose(0);
    ed->removeButton->click();
    ed->saveAction->trigger();

    e.addBuiltin(ed, 2);
    e.addBuiltin(ed, 2);
    e.addFile(ed, e.garden);
    e.addFile(ed, e.garden);
    e.addFile(ed, draftPath);
    e.addFile(ed, broken);
    EXPECT_EQ(e.w.prompter.messages(),
              (QStringList{
                  u"Ge kursen ett namn innan du sparar den."_s,
                  u"Ge kursen ett namn innan du sparar den."_s,
                  u"Lägg till minst en bana innan du sparar kursen."_s,
                  u"Bana 2 finns redan i kursen."_s,
                  u"Banan \"Skolgården\" finns redan i kursen."_s,
                  u"Banan \"Halvfärdig\" i utkast.kvbana är ett utkast och inte provkörd än; bara "
                  u"färdiga banor kan ingå i en kurs. Spara den provkörd i banredigeraren först."_s,
                  u"Banfilen kunde inte läsas: den är ingen zip-fil, eller så är den avkortad."_s,
              }));
    for (const ScriptedPrompter::Asked &a : e.w.prompter.asked)
        EXPECT_NE(a.kind, u"save"_s);
    EXPECT_EQ(Editor::rows(ed), (QStringList{u"Bana 2 | Öppen från början | "_s,
                                             u"Skolgården | När banan före är klar | "_s}));

    // A course file that cannot be read opens no editor.
    const QString damaged = e.dir.filePath(u"trasig.kvkurs"_s);
    Editor::put(damaged, "ingen zip");
    e.w.prompter.fileAnswers = {damaged};
    e.editors->editItem()->trigger();
    EXPECT_EQ(e.editors->windows().size(), 1);
    EXPECT_EQ(e.w.prompter.messages().last(),
              u"Kursfilen kunde inte läsas: den är ingen zip-fil, eller så är den avkortad."_s);
}

TEST(CourseEditor, AsksBeforeClosingWithUnsavedChanges)
{
    MadeCourse m;
    QPointer<CourseEditorWindow> ed = m.ed;
    QTest::keyClicks(ed->nameField, u" ht"_s);
    EXPECT_TRUE(ed->isWindowModified());
    const QString question = u"Du har inte sparat kursen.\nVill du göra det innan du stänger?"_s;

    // The main window's closing asks the editor first; "Avbryt" keeps both open.
    m.w.prompter.yesNoCancelAnswers = {Prompter::Answer::Cancel};
    EXPECT_FALSE(m.w.form.FormClose());
    EXPECT_TRUE(ed->isVisible());
    EXPECT_EQ(m.w.prompter.asked.last().text, question);

    // "Ja" saves under the course's file, then closes.
    m.w.prompter.yesNoCancelAnswers = {Prompter::Answer::Yes};
    ed->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ed.isNull());
    auto read = coursefileopen::read(m.path);
    ASSERT_TRUE(std::holds_alternative<Course>(read));
    EXPECT_EQ(std::get<Course>(read).name, u"Vårterminen ht"_s);

    // "Nej" closes and leaves the file as it was; an editor with nothing changed does not ask.
    m.w.prompter.fileAnswers = {m.path};
    m.editors->editItem()->trigger();
    QPointer<CourseEditorWindow> again = m.editors->windows().value(0);
    ASSERT_EQ(m.editors->windows().size(), 1);
    ASSERT_TRUE(again);
    again->choose(1);
    again->downButton->click();
    const qsizetype asked = m.w.prompter.asked.size();
    m.w.prompter.yesNoCancelAnswers = {Prompter::Answer::No};
    again->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(again.isNull());
    EXPECT_EQ(m.w.prompter.asked.size(), asked + 1);
    EXPECT_EQ(std::get<Course>(coursefileopen::read(m.path)).name, u"Vårterminen ht"_s);
    m.newCourse();
    EXPECT_TRUE(m.w.form.FormClose());
    EXPECT_EQ(m.w.prompter.asked.size(), asked + 1);
}

} // namespace
