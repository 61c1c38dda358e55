// The main window's instruction panel and the track editor's sample are one list editor: the
// same user actions give the same lines, selection and messages in both.

#include "windowfixture.h"

#include "app/trackeditor/sampleeditor.h"

#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

/// One of the two panels as a user reaches it.
struct Panel
{
    const char *name;
    QComboBox *command;
    QComboBox *angle;
    ValueField *value;
    LineListBox *list;
    QPushButton *add;
    std::function<void(const QStringList &, int)> setLines;
    // A reference into the BothPanels that made this Panel, so a Panel must not outlive it.
    ScriptedPrompter &prompter;

    // Setting the index in code does not emit activated, which Qt keeps for a choice made by the
    // user. It is emitted by hand, so both editors react as they would to a real choice.
    void choose(QComboBox *box, int entry) const
    {
        box->setCurrentIndex(entry);
        emit box->activated(entry);
    }
};

/// Both panels, each in its own window with its own prompter.
struct BothPanels
{
    Window w;
    // Declared before the sample, which is constructed with a reference to it.
    ScriptedPrompter samplePrompter;
    SampleEditor sample{samplePrompter};

    BothPanels() { sample.show(); }

    // Builds the two panels on the spot from live widgets. Their setLines functions capture this
    // object, so they may be called only while it lives.
    std::array<Panel, 2> panels()
    {
        TForm1 &f = w.form;
        return {Panel{"main window", f.ComboBox1, f.ComboBox2, f.SpinEdit1, f.ListBox1, f.Add1,
                      [this](const QStringList &l, int s) { w.setLines(l, s); }, w.prompter},
                Panel{"sample", sample.controls.command, sample.controls.angle,
                      sample.controls.value, sample.list, sample.addButton,
                      [this](const QStringList &l, int s) {
                          sample.setLines(l);
                          sample.select(s);
                      },
                      samplePrompter}};
    }
};

// The list each case starts from. An action that adds a line must put it after these two.
const QStringList two{u"Kör framåt(100)"_s, u"Lasta"_s};

} // namespace

// Runs each case against both panels and holds them to one expected list, selected row and set of
// messages. A difference in behaviour shows up as a failure under one panel's name only.
TEST(OneListEditor, BothPanelsAnswerTheSameActionsAlike)
{
    const QString angleMissing = u"Välj hur många grader lastbilen ska svänga."_s;
    const QString valueNotice = u"Skriv bara siffror, ett heltal från 0 till 20000."_s;
    struct Case
    {
        const char *what;
        std::function<void(const Panel &)> act;
        QStringList lines;
        int selected;
        QStringList messages;
    };
    const Case cases[] = {
        {"Enter on an empty angle says what is missing",
         [](const Panel &p) {
             p.choose(p.command, int(Command::TurnRight));
             QTest::keyClick(p.angle, Qt::Key_Return);
         },
         two,
         0,
         {angleMissing}},
        {"Enter on a chosen angle adds the turn",
         [](const Panel &p) {
             p.choose(p.command, int(Command::TurnLeft));
             // The entry at index 6 is the one that gives 90 degrees.
             p.choose(p.angle, 6);
             QTest::keyClick(p.angle, Qt::Key_Return);
         },
         two + QStringList{u"Sväng vänster(90)"_s},
         0,
         {}},
        {"Enter on a text that is no value tells, adds nothing",
         [](const Panel &p) {
             p.choose(p.command, int(Command::Forward));
             QLineEdit *edit = p.value->findChild<QLineEdit *>();
             // The typed text replaces what the field holds. Typing key by key takes the way of a
             // user, which setValue would bypass.
             edit->selectAll();
             QTest::keyClicks(edit, u"7a"_s);
             QTest::keyClick(p.value, Qt::Key_Return);
         },
         two,
         0,
         {valueNotice}},
        {"a value of 0 adds nothing, Enter neither",
         [](const Panel &p) {
             p.choose(p.command, int(Command::Pause));
             p.value->setValue(0);
             // With 0 the button is closed and Enter stays silent, while a text that is no value
             // leaves the button open and gives a message.
             EXPECT_FALSE(p.add->isEnabled()) << p.name;
             QTest::keyClick(p.value, Qt::Key_Return);
         },
         two,
         0,
         {}},
        {"a click on a text that is no value tells, adds nothing",
         [](const Panel &p) {
             p.choose(p.command, int(Command::Backward));
             QLineEdit *edit = p.value->findChild<QLineEdit *>();
             edit->selectAll();
             QTest::keyClicks(edit, u"5,5"_s);
             EXPECT_TRUE(p.add->isEnabled()) << p.name << ": open, to say what is wrong";
             p.add->click();
         },
         two,
         0,
         {valueNotice}},
        {"Lägg till keeps the selection",
         [](const Panel &p) {
             // A load takes neither angle nor value, so the button works straight after the
             // command is chosen.
             p.choose(p.command, int(Command::Load));
             p.add->click();
             EXPECT_EQ(p.command->currentIndex(), 0) << p.name << ": the editor starts afresh";
         },
         two + QStringList{u"Lasta"_s},
         0,
         {}},
    };
    for (const Case &c : cases) {
        // New windows and prompters for each case, so no message, line or half-made choice carries
        // over.
        BothPanels both;
        for (const Panel &p : both.panels()) {
            SCOPED_TRACE(std::string(c.what) + " in the " + p.name);
            p.setLines(two, 0);
            c.act(p);
            EXPECT_EQ(lines::all(p.list), c.lines);
            EXPECT_EQ(lines::selected(p.list), c.selected);
            EXPECT_EQ(p.prompter.messages(), c.messages);
        }
    }
}

// The sample's buttons make one step each, named as the main window's history names them, and
// told with the lines after it.
TEST(OneListEditor, TheSampleTellsEachChangeWithTheMainWindowsStepName)
{
    ScriptedPrompter prompter;
    SampleEditor s(prompter);
    QList<std::pair<QString, QStringList>> told;
    QObject::connect(&s, &SampleEditor::edited, &s, [&](const QString &step, const QStringList &l) {
        told.append({step, l});
    });
    s.setLines(two);
    s.select(1);
    s.upClick();
    s.downClick();
    s.addLines({u"Backa(5)"_s});
    s.deleteClick();
    s.clearClick();
    s.clearClick(); // an empty list: nothing to tell
    // Five entries for the six clicks and additions above. The setLines and select calls before
    // them are not edits and must not be told either.
    const QList<std::pair<QString, QStringList>> expected{
        {u"Flytta uppåt"_s, {two[1], two[0]}},
        {u"Flytta nedåt"_s, two},
        {u"Lägg till som instruktioner"_s, two + QStringList{u"Backa(5)"_s}},
        {u"Radera instruktion"_s, {two[0], u"Backa(5)"_s}},
        {u"Töm listan"_s, {}},
    };
    EXPECT_EQ(told, expected);
    EXPECT_TRUE(prompter.messages().isEmpty());
}
