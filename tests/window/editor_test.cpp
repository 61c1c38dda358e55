// The instruction list editor, driven through its controls as the user drives it.

#include "app/document/pupildocument.h"
#include "windowfixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Chooses commands, types values and clicks lines and buttons, then checks the lines, the
// selection, the enabled buttons and the saved flag. The chosen command brings up the angle box,
// the number field or neither, and Add1, Add2 and Button8 add, replace or insert the line built
// from them. The other way round, a clicked line is read back into the same controls. The entries
// are the indexes of the command box, so their order has to follow the box.
enum Entry
{
    Placeholder = 0,
    Forward,
    Backward,
    TurnRight,
    TurnLeft,
    Pause,
    Load
};

} // namespace

TEST(Editor, CommandChoiceShowsItsValueFieldAndUnit)
{
    struct Case
    {
        int command;
        bool angleBox;
        bool numberField;
        const char *unit; // nullptr: hidden
    };
    // Turns take the angle box, moves and pauses the number field, and "Lasta" takes no value and
    // so shows no unit.
    const Case cases[] = {
        {Forward, false, true, "(bildpunkter)"}, {Backward, false, true, "(bildpunkter)"},
        {TurnRight, true, false, "(grader)"},    {TurnLeft, true, false, "(grader)"},
        {Pause, false, true, "(millisekunder)"}, {Load, false, false, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        Window w;
        TForm1 &f = w.form;
        w.chooseCommand(c.command);
        // isHidden() tells whether the widget itself was hidden, so the check does not depend on
        // its window being on screen.
        EXPECT_EQ(!f.ComboBox2->isHidden(), c.angleBox);
        EXPECT_EQ(!f.SpinEdit1->isHidden(), c.numberField);
        EXPECT_EQ(f.Label2->isHidden(), c.unit == nullptr);
        if (c.unit) {
            EXPECT_EQ(f.Label2->text(), QString::fromUtf8(c.unit));
        }
        // Going back to the placeholder leaves the field of the last command on view.
        w.chooseCommand(Placeholder);
        EXPECT_EQ(!f.ComboBox2->isHidden(), c.angleBox);
        EXPECT_EQ(!f.SpinEdit1->isHidden(), c.numberField);
        EXPECT_TRUE(f.Label2->isHidden());
    }
}

TEST(Editor, AddBuildsTheLineAndResetsTheEditor)
{
    Window w;
    TForm1 &f = w.form;
    w.chooseCommand(Forward);
    EXPECT_FALSE(f.Add1->isEnabled()); // the numeric field still holds 0
    w.typeNumber(580);
    EXPECT_TRUE(f.Add1->isEnabled());
    f.Add1->click();

    EXPECT_EQ(w.listLines(), QStringList{u"Kör framåt(580)"_s});
    // The number goes back to 0 with the command, which is why Add1 is disabled again although the
    // field stays on view.
    EXPECT_EQ(f.ComboBox1->currentIndex(), 0);
    EXPECT_FALSE(f.SpinEdit1->isHidden());
    EXPECT_EQ(f.SpinEdit1->value(), 0);
    EXPECT_FALSE(f.Add1->isEnabled());
    EXPECT_TRUE(f.BitBtn1->isEnabled());
    // Every edit marks the list unsaved before it refreshes, so "Spara" is offered at once.
    EXPECT_FALSE(f.state().CHANGESAVED);
    EXPECT_TRUE(f.MenuItem20->isEnabled());
}

TEST(Editor, EveryCommandBuildsItsLine)
{
    struct Case
    {
        int command;
        int number;
        // An index in the angle box, not degrees; 0 leaves the box alone, as a number of 0 leaves
        // the field.
        int angle;
        const char *line;
    };
    // For the entries used here the angle is 15 times the index: 3 gives 45, 6 gives 90 and 12
    // gives 180.
    const Case cases[] = {
        {Forward, 20000, 0, "Kör framåt(20000)"},
        {Backward, 1, 0, "Backa(1)"},
        {TurnRight, 0, 6, "Sväng höger(90)"},
        {TurnLeft, 0, 3, "Sväng vänster(45)"},
        {TurnLeft, 0, 12, "Sväng vänster(180)"},
        {Pause, 3000, 0, "Pausa(3000)"},
        {Load, 0, 0, "Lasta"},
    };
    // One window for all cases, so each add also has to work from the state the add before it
    // left.
    Window w;
    QStringList expected;
    for (const Case &c : cases) {
        w.chooseCommand(c.command);
        if (c.angle)
            w.chooseAngle(c.angle);
        if (c.number)
            w.typeNumber(c.number);
        w.form.Add1->click();
        expected << QString::fromUtf8(c.line);
    }
    EXPECT_EQ(w.listLines(), expected);
}

TEST(Editor, UpdateReplacesTheSelectedLine)
{
    Window w;
    TForm1 &f = w.form;
    w.setLines({u"Kör framåt(100)"_s, u"Backa(5)"_s, u"Pausa(10)"_s});
    // The click loads "Backa(5)" into the editor, so the new command has to be chosen after it.
    w.clickLine(1);
    w.chooseCommand(Load);
    f.Add2->click();

    EXPECT_EQ(w.listLines(), (QStringList{u"Kör framåt(100)"_s, u"Lasta"_s, u"Pausa(10)"_s}));
    // Nothing stays selected after the update, so "Uppdatera" has no line to replace and is
    // disabled.
    EXPECT_EQ(f.selectedLine(), -1);
    EXPECT_EQ(f.ComboBox1->currentIndex(), 0);
    EXPECT_FALSE(f.Add2->isEnabled());
    EXPECT_FALSE(f.state().CHANGESAVED);
}

TEST(Editor, InsertPutsTheLineBeforeTheSelectedOne)
{
    Window w;
    TForm1 &f = w.form;
    w.setLines({u"A(0)"_s, u"B(1)"_s, u"C(2)"_s}, 1);
    w.chooseCommand(TurnRight);
    w.chooseAngle(2);
    f.Button8->click();

    EXPECT_EQ(w.listLines(), (QStringList{u"A(0)"_s, u"Sväng höger(30)"_s, u"B(1)"_s, u"C(2)"_s}));
    EXPECT_EQ(f.selectedLine(), -1);
    EXPECT_EQ(f.ComboBox2->currentIndex(), 0);
    EXPECT_FALSE(f.ComboBox2->isHidden()); // the field of the last command stays on view
}

TEST(Editor, DeleteMoveAndEmpty)
{
    struct Case
    {
        const char *name;
        int selected;
        // A pointer to member lets the table name the button before any window exists; each case
        // applies it to its own form.
        QPushButton *TForm1::*button;
        QStringList after;
        // -1 means no selection, as after a delete or an empty. A moved line stays selected, so
        // the index follows it by one step.
        int selectedAfter;
    };
    const Case cases[] = {
        {"delete first", 0, &TForm1::Button1, {u"B(1)"_s, u"C(2)"_s}, -1},
        {"delete last", 2, &TForm1::Button1, {u"A(0)"_s, u"B(1)"_s}, -1},
        {"move middle up", 1, &TForm1::Button2, {u"B(1)"_s, u"A(0)"_s, u"C(2)"_s}, 0},
        {"move last up", 2, &TForm1::Button2, {u"A(0)"_s, u"C(2)"_s, u"B(1)"_s}, 1},
        {"move first down", 0, &TForm1::Button3, {u"B(1)"_s, u"A(0)"_s, u"C(2)"_s}, 1},
        {"move middle down", 1, &TForm1::Button3, {u"A(0)"_s, u"C(2)"_s, u"B(1)"_s}, 2},
        {"empty", 1, &TForm1::Button4, {}, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        TForm1 &f = w.form;
        w.setLines({u"A(0)"_s, u"B(1)"_s, u"C(2)"_s}, c.selected);
        f.document().opened(w.listLines()); // as an opened file brings them
        (f.*c.button)->click();
        EXPECT_EQ(w.listLines(), c.after);
        EXPECT_EQ(f.selectedLine(), c.selectedAfter);
        // Deleting, moving and emptying all mark the list unsaved.
        EXPECT_FALSE(f.state().CHANGESAVED);
    }
}

TEST(Editor, EmptyListDisablesRunAndEmpty)
{
    Window w;
    TForm1 &f = w.form;
    w.setLines({u"A(0)"_s, u"B(1)"_s});
    f.Button4->click();
    EXPECT_EQ(f.ListBox1->count(), 0);
    EXPECT_FALSE(f.BitBtn1->isEnabled());
    EXPECT_FALSE(f.Button4->isEnabled());
}

TEST(Editor, MovesRefuseWithoutANeighbour)
{
    Window w;
    TForm1 &f = w.form;
    w.setLines({u"A(0)"_s, u"B(1)"_s}, 0);
    f.Button2Click(); // the button is disabled; the handler must not move anything either
    EXPECT_EQ(w.listLines(), (QStringList{u"A(0)"_s, u"B(1)"_s}));
    f.selectLine(1);
    f.Button3Click();
    EXPECT_EQ(w.listLines(), (QStringList{u"A(0)"_s, u"B(1)"_s}));
    // A refused move must not mark the list unsaved either.
    EXPECT_TRUE(f.state().CHANGESAVED);
}

TEST(Editor, LineClickLoadsTheInstructionIntoTheEditor)
{
    struct Case
    {
        const char *line;
        int command;
        int number;        // expected in the numeric field, when it is on view
        const char *angle; // expected text of the angle box, when it is on view
        const char *unit;
    };
    // The value is what stands between "(" and the last character, whatever that character is, so
    // "Kör framåt(580" gives 58. The field pulls values to the ends of its range: 25000 becomes
    // 20000 and -5 becomes 0.
    const Case cases[] = {
        {"Sväng vänster(45)", TurnLeft, 0, "45", "(grader)"},
        {"Sväng höger(180)", TurnRight, 0, "180", "(grader)"},
        {"Pausa(3000)", Pause, 3000, nullptr, "(millisekunder)"},
        {"Backa(230)", Backward, 230, nullptr, "(bildpunkter)"},
        {"Kör framåt(580", Forward, 58, nullptr, "(bildpunkter)"},       // last character dropped
        {"Kör framåt(25000)", Forward, 20000, nullptr, "(bildpunkter)"}, // shown clamped
        {"Backa(-5)", Backward, 0, nullptr, "(bildpunkter)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        Window w;
        TForm1 &f = w.form;
        // The first line gives the clicked one a neighbour above, without which Button2 could not
        // be enabled.
        w.setLines({u"Lasta"_s, QString::fromUtf8(c.line)});
        w.clickLine(1);
        EXPECT_EQ(f.ComboBox1->currentIndex(), c.command);
        EXPECT_EQ(!f.ComboBox2->isHidden(), c.angle != nullptr);
        EXPECT_EQ(!f.SpinEdit1->isHidden(), c.angle == nullptr);
        if (c.angle) {
            EXPECT_EQ(f.ComboBox2->currentText(), QString::fromUtf8(c.angle));
        } else {
            EXPECT_EQ(f.SpinEdit1->value(), c.number);
        }
        EXPECT_EQ(f.Label2->text(), QString::fromUtf8(c.unit));
        EXPECT_TRUE(f.Add2->isEnabled());
        EXPECT_TRUE(f.Button2->isEnabled());
        EXPECT_EQ(f.selectedLine(), 1);
        // A value outside the range is adjusted without a message.
        EXPECT_TRUE(w.prompter.asked.isEmpty());
    }
}

TEST(Editor, TurnWithAnUnlistedAngleKeepsTheAngleChoice)
{
    Window w;
    TForm1 &f = w.form;
    w.chooseCommand(TurnRight);
    w.chooseAngle(4); // "60"
    // 39 is not an entry of the angle box, so the command is loaded while the box stays on the 60
    // chosen before.
    w.setLines({u"Sväng vänster(39)"_s});
    w.clickLine(0);
    EXPECT_EQ(f.ComboBox1->currentIndex(), TurnLeft);
    EXPECT_EQ(f.ComboBox2->currentText(), u"60"_s);
}

TEST(Editor, LinesTheEditorDoesNotLoadLeaveItAsItWasButEnableUpdate)
{
    // "Hoppa" is an unknown command, and the space before "(" makes the second name differ from
    // "Kör framåt". Both lines have a readable number, so no message is shown.
    for (const char *line : {"Hoppa(5)", "Kör framåt (5)"}) {
        SCOPED_TRACE(line);
        Window w;
        TForm1 &f = w.form;
        // A state unlike that of a fresh editor, so a reset would be noticed as well as a load.
        w.chooseCommand(TurnRight);
        w.chooseAngle(2);
        w.setLines({QString::fromUtf8(line)});
        w.clickLine(0);
        EXPECT_EQ(f.ComboBox1->currentIndex(), TurnRight);
        EXPECT_EQ(f.ComboBox2->currentIndex(), 2);
        EXPECT_FALSE(f.ComboBox2->isHidden());
        EXPECT_TRUE(f.SpinEdit1->isHidden());
        EXPECT_TRUE(f.Add2->isEnabled());
        EXPECT_TRUE(w.prompter.asked.isEmpty());
    }
}

TEST(Editor, UnreadableLineStaysSelectedAndOnlyTheUserIsTold)
{
    // Four ways to have no readable number: letters, more than a 32-bit integer holds, nothing
    // between the parentheses, and no parentheses at all.
    for (const char *line : {"Pausa(abc)", "Kör framåt(99999999999)", "Backa()", "Hoppa"}) {
        SCOPED_TRACE(line);
        Window w;
        TForm1 &f = w.form;
        w.chooseCommand(Pause);
        w.typeNumber(40);
        w.setLines({u"Backa(5)"_s, QString::fromUtf8(line)});
        // Before the click nothing is selected: delete, update and the moves are disabled.
        w.clickLine(1);

        EXPECT_EQ(w.prompter.messages(),
                  QStringList{
                      QStringLiteral("Raden \"%1\" kan inte läsas.").arg(QString::fromUtf8(line))});
        // The line is selected although reading it failed, so the user sees which one the message
        // is about.
        EXPECT_EQ(f.selectedLine(), 1);
        EXPECT_EQ(f.ComboBox1->currentIndex(), Pause);
        EXPECT_EQ(f.SpinEdit1->value(), 40);
        // The refresh did not run: the buttons still show the state before the click.
        EXPECT_FALSE(f.Button1->isEnabled());
        EXPECT_FALSE(f.Button2->isEnabled());
        EXPECT_FALSE(f.Add2->isEnabled());
    }
}

TEST(Editor, UpdateFromAPlaceholderChangesNothing)
{
    struct Case
    {
        const char *name;
        QList<int> commands; // chosen in this order
        int number;
    };
    // After an add the command box shows its placeholder, with the last value field on view or
    // none; a turn without an angle shows the angle box's placeholder. A click on a line with an
    // unknown command enables "Uppdatera" all the same.
    const Case cases[] = {{"command placeholder, number on view", {Forward, Placeholder}, 5},
                          {"command placeholder, no value field", {Load, Placeholder}, 0},
                          {"angle placeholder", {TurnRight}, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        TForm1 &f = w.form;
        for (int command : c.commands)
            w.chooseCommand(command);
        w.typeNumber(c.number);
        // Clicking "Hoppa(5)" enables the update but loads nothing, so the placeholder is still
        // there when the button is pressed.
        w.setLines({u"Kör framåt(10)"_s, u"Hoppa(5)"_s});
        w.clickLine(1);
        // A click on a disabled button does nothing, so without this check the test could pass
        // without the handler ever running.
        ASSERT_TRUE(f.Add2->isEnabled());
        f.Add2->click();
        EXPECT_EQ(w.listLines(), (QStringList{u"Kör framåt(10)"_s, u"Hoppa(5)"_s}));
        EXPECT_TRUE(f.state().CHANGESAVED);
    }
}

TEST(Editor, OnlyTheUsersSelectionLoadsALine)
{
    Window w;
    TForm1 &f = w.form;
    // The two lines differ in command and number, so the editor's content tells which one was
    // loaded.
    w.setLines({u"Pausa(300)"_s, u"Backa(40)"_s});

    f.selectLine(1); // as the runner does: no click
    // A selection made by the program leaves the placeholder; otherwise each step of a run would
    // overwrite what the user has in the editor.
    EXPECT_EQ(f.ComboBox1->currentIndex(), 0);

    f.ListBox1->setFocus();
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(f.ListBox1, &up);
    EXPECT_EQ(f.selectedLine(), 0);
    EXPECT_EQ(f.ComboBox1->currentIndex(), Pause);
    EXPECT_EQ(f.SpinEdit1->value(), 300);
}
