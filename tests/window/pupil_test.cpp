// What a pupil runs into: demonstrations that do not reach the goal, double clicks, the list's
// selection, the value field, the empty track area, game mode over a locked track, the store.

#include "gamefixture.h"

#include "app/widgets/bevelpanel.h"
#include "app/widgets/trackhint.h"
#include "app/widgets/trackpicture.h"
#include "app/widgets/valuefield.h"
#include "core/program/solutions.h"
#include "core/progress/outcome.h"
#include "core/track/catalogue.h"
#include "drive/driveresult.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Rows of the command box `ComboBox1`, used both to choose a command and to compare with
// `currentIndex()`. The values follow the order of its entries, so an entry put in between means
// new numbers here.
enum Entry
{
    Forward = 1,
    TurnRight = 3,
    Load = 6
};

/// A press and a release of the left button; a double click's second press is `pressType`
/// QEvent::MouseButtonDblClick.
void click(QWidget *target, QPoint pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           QEvent::Type pressType = QEvent::MouseButtonPress)
{
    // `sendEvent` delivers at once and returns when the handlers are done. A run started by a
    // click is therefore over, and its outcome can be read, when `click` returns.
    const QPointF local(pos);
    const QPointF global(target->mapToGlobal(pos));
    QMouseEvent press(pressType, local, global, Qt::LeftButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target, &press);
    // The buttons held are those after the event, so a release of the left button reports
    // `NoButton`, while the press reports the left one.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        modifiers);
    QApplication::sendEvent(target, &release);
}

// Goes straight to `target`, whatever has the focus. The handlers have run when it returns, as
// with `click`.
void key(QWidget *target, Qt::Key k, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

void type(QWidget *target, const QString &text)
{
    // Qt's key codes for digits and letters equal their upper-case character codes, so 'a' is sent
    // as `Qt::Key_A` while the text stays "a". That covers the short inputs used here.
    for (QChar c : text)
        key(target, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c));
}

} // namespace

TEST(Demonstration, EndingOutsideTheGoalGivesThePupilsLinesBackAtOnce)
{
    struct Case
    {
        RunOutcome outcome;
        QStringList sample;
        bool pressStop;
    };
    // One sample for each way to miss the goal. The pause of 20000 keeps the first one going long
    // enough for the stop at 950 to find it running.
    const Case cases[] = {
        {RunOutcome::Stopped, {u"Kör framåt(300)"_s, u"Pausa(20000)"_s}, true},
        {RunOutcome::Crash, {u"Sväng höger(90)"_s, u"Kör framåt(500)"_s}, false},
        {RunOutcome::Ended, {u"Kör framåt(100)"_s}, false},
    };
    const QStringList mine{u"Backa(5)"_s, u"Lasta"_s};
    for (const Case &c : cases) {
        SCOPED_TRACE(runOutcomeName(c.outcome).toStdString());
        // A fresh game for each case, so that tries, stored lists and the planned stop do not
        // carry over to the next.
        Game g;
        TForm1 &f = g.form;
        ASSERT_TRUE(g.choose(1));
        // Replaces the demonstration of track 1, whose own sample would reach the goal and end in
        // another way.
        f.setSample(1, c.sample);
        g.setLines(mine);
        if (c.pressStop)
            g.at(950, [&] { f.BitBtn2Click(); });
        // The whole demonstration runs inside this call, which is why the stop has to be planned
        // before it and the outcome can be read right after.
        f.MenuItem16Click();
        EXPECT_EQ(g.outcome(), c.outcome);
        EXPECT_EQ(g.listLines(), mine);
        EXPECT_FALSE(f.state().DRIVETHRU);
        EXPECT_FALSE(f.Panel3->isVisible());
        EXPECT_TRUE(f.MenuItem19->isEnabled());
        EXPECT_TRUE(f.Button4->isEnabled()) << "the buttons act on the pupil's lines";
        // Moves the time on after the end: a step of the demonstration still waiting would drive
        // the truck away from its start position.
        g.clock.advance(1000);
        EXPECT_EQ(QPoint(f.state().PX, f.state().PY), QPoint(f.state().XSTART, f.state().YSTART));

        // A second demonstration keeps the pupil's lines, not the sample, and so does the
        // store: what a save writes and the next track choice brings back.
        f.MenuItem16Click();
        EXPECT_EQ(g.listLines(), mine);
        // `skrivlista` stores the lines on view. Going to track 2 and back then reads them from
        // the store, so a sample that had slipped into it would show up here.
        f.skrivlista();
        ASSERT_TRUE(g.choose(2));
        ASSERT_TRUE(g.choose(1));
        EXPECT_EQ(g.listLines(), mine);
        EXPECT_FALSE(f.Panel3->isVisible());

        // The pupil's own run afterwards is an ordinary run: it counts a try.
        const int tries = f.state().TRIES;
        // Measured against the count just before, so the check does not depend on what the two
        // demonstrations did to it.
        f.BitBtn2Click();
        EXPECT_EQ(f.state().TRIES, tries + 1);
    }
}

TEST(RunButton, ASecondClickWithinTheDoubleClickIntervalDoesNotStopTheRun)
{
    Game g;
    TForm1 &f = g.form;
    // The interval in use is checked before it is replaced. After that 400 ms and a hand-set clock
    // make the borders exact on every machine.
    EXPECT_EQ(f.startClick().interval(), QApplication::doubleClickInterval());
    f.startClick().interval = [] { return 400; };
    // Separate from the game's own clock: `g.at` decides when in the run the second click comes,
    // `wall` what time that click believes it is.
    qint64 wall = 0;
    f.startClick().now = [&] { return wall; };
    ASSERT_TRUE(g.choose(1));
    g.setLines(solutions::forTrack(1));
    const QPoint centre = f.BitBtn1->rect().center();

    // A double click: the first click starts the run, the second arrives 399 ms later.
    g.at(100, [&] {
        wall = 399;
        click(f.BitBtn1, centre, Qt::NoModifier, QEvent::MouseButtonDblClick);
    });
    // Starts the run at wall time 0 and returns when it is over. The click planned above falls
    // inside it at 399, one short of 400, and is ignored: the goal is reached with one try
    // counted.
    click(f.BitBtn1, centre);
    EXPECT_EQ(g.outcome(), RunOutcome::Goal);
    EXPECT_EQ(f.state().TRIES, 1);

    // At the end of the interval "Stoppa" stops.
    ASSERT_TRUE(g.choose(1));
    // Well clear of the earlier clicks at 0 and 399, so this one counts as a new start.
    wall = 10000;
    g.at(100, [&] {
        // 10000 + 400 is exactly one interval after the start. The click counts again from there
        // on, so 399 is the last value that is ignored.
        wall += 400;
        click(f.BitBtn1, centre);
    });
    click(f.BitBtn1, centre);
    EXPECT_EQ(g.outcome(), RunOutcome::Stopped);
}

TEST(Editor, ALastaLineShowsLastaSoThatUpdateKeepsIt)
{
    Window w;
    TForm1 &f = w.form;
    // Leaves a turn with an angle in the editor. If a click on "Lasta" did not load that line,
    // "Uppdatera" would write the turn over it and the last check would fail.
    w.chooseCommand(TurnRight);
    w.chooseAngle(2);
    w.setLines({u"Kör framåt(10)"_s, u"Lasta"_s});
    w.clickLine(1);
    EXPECT_EQ(f.ComboBox1->currentIndex(), Load);
    // "Lasta" takes no value, so neither the angle, the number nor its label may stay on view.
    EXPECT_TRUE(f.ComboBox2->isHidden());
    EXPECT_TRUE(f.SpinEdit1->isHidden());
    EXPECT_TRUE(f.Label2->isHidden());
    ASSERT_TRUE(f.Add2->isEnabled());
    f.Add2->click();
    EXPECT_EQ(w.listLines(), (QStringList{u"Kör framåt(10)"_s, u"Lasta"_s}));
}

TEST(LineList, AClickBesideTheLinesOrACtrlClickKeepsTheSelectedLine)
{
    Window w;
    TForm1 &f = w.form;
    w.setLines({u"Kör framåt(100)"_s, u"Pausa(300)"_s, u"Backa(40)"_s});
    QWidget *viewport = f.ListBox1->viewport();
    const auto lineCentre = [&](int row) {
        return f.ListBox1->visualItemRect(f.ListBox1->item(row)).center();
    };
    // Ten pixels in and five above the lower edge. The check after it makes sure that the three
    // lines do not reach that far down.
    const QPoint below(10, viewport->height() - 5);
    ASSERT_FALSE(f.ListBox1->indexAt(below).isValid());

    click(viewport, lineCentre(1));
    ASSERT_EQ(f.selectedLine(), 1);
    ASSERT_EQ(f.SpinEdit1->value(), 300);
    // 40 differs from the 300 that the line holds, so the value tells afterwards whether a click
    // loaded the line again.
    w.typeNumber(40); // the pupil starts changing the value

    struct Case
    {
        const char *what;
        QPoint pos;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {{"Ctrl on the selected line", lineCentre(1), Qt::ControlModifier},
                          {"below the lines", below, Qt::NoModifier},
                          {"below the lines with Ctrl", below, Qt::ControlModifier}};
    // The cases build on each other in the same window: the first loads 300 over the typed 40, and
    // the two clicks below the lines must leave it at that.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        click(viewport, c.pos, c.modifiers);
        EXPECT_EQ(f.selectedLine(), 1);
        EXPECT_TRUE(f.Button1->isEnabled());
    }
    EXPECT_EQ(f.SpinEdit1->value(), 300) << "the Ctrl+click on the line loaded it once more";

    // Typed anew without a Ctrl+click after it, which separates the two effects: 40 stays when
    // only the space below is clicked.
    w.typeNumber(40);
    click(viewport, below);
    EXPECT_EQ(f.SpinEdit1->value(), 40) << "a click beside the lines loads nothing";

    click(viewport, lineCentre(2), Qt::ControlModifier);
    EXPECT_EQ(f.selectedLine(), 2) << "Ctrl+click on another line chooses it";
}

/// The value field is framed in red all round.
bool framedInRed(QWidget *field)
{
    // Tests one pixel in the middle of each edge, the last column and row being `w - 1` and `h -
    // 1`. The size comes from the image, not the widget, so the points are right on a scaled
    // screen too. The limits leave room for shades of red.
    const QImage image = field->grab().toImage();
    const auto red = [&image](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return c.red() > 150 && c.green() < 80 && c.blue() < 80;
    };
    const int w = image.width();
    const int h = image.height();
    return red(0, h / 2) && red(w - 1, h / 2) && red(w / 2, 0) && red(w / 2, h - 1);
}

// Compared word for word with the tool tip, the accessible description and the message box, which
// all have to give the same reason.
const QString valueNotice = u"Skriv bara siffror, ett heltal från 0 till 20000."_s;

TEST(ValueField, ShowsWhatWasTypedOrPastedAndEnterAddsOnlyAWholeNumberInRange)
{
    const QLocale before;
    // Swedish puts a space between thousands and a comma before decimals, so "1 000" and "5,5" are
    // inputs that the locale itself would accept, and 20000 would get a separator if the field
    // followed it.
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    {
        struct Case
        {
            const char *input;
            int added; ///< -1: refused with the notice; 0: a value, but none to add
        };
        // Both ends of the range are here: 20000 is added and 20001 refused, while 0 is a valid
        // value that adds nothing. "0580" keeps its zero on view but is added as 580, and
        // "123456789012" is too large for a 32-bit number.
        const Case cases[] = {{"5,5", -1},   {"99999", -1}, {"123456789012", -1}, {"-3", -1},
                              {" 12", -1},   {"", -1},      {"20000", 20000},     {"0", 0},
                              {"580", 580},  {"5.5", -1},   {"1 000", -1},        {"0580", 580},
                              {"20001", -1}, {"7a", -1}};
        enum Route
        {
            TypedAtTheField,
            TypedIntoTheLineEdit,
            Pasted
        };
        // Each route has its own window but goes through all cases in it, so that a case also
        // starts from what the one before left behind.
        for (const Route route : {TypedAtTheField, TypedIntoTheLineEdit, Pasted}) {
            SCOPED_TRACE(route);
            Window w;
            TForm1 &f = w.form;
            ValueField *field = f.SpinEdit1;
            QLineEdit *edit = field->findChild<QLineEdit *>();
            ASSERT_NE(edit, nullptr);
            w.chooseCommand(Forward);
            EXPECT_EQ(field->text(), u"0"_s);
            EXPECT_FALSE(framedInRed(field));
            field->setValue(20000);
            EXPECT_EQ(field->text(), u"20000"_s) << "no group separator";

            // Grows over the cases of a route as the list does: at the end it holds 20000, 580 and
            // 580 again for "0580".
            QStringList added;
            for (const Case &c : cases) {
                const QString input = QString::fromUtf8(c.input);
                SCOPED_TRACE(c.input);
                w.chooseCommand(Forward);
                // A value that could be added stands in the field before: taking it back in
                // place of the text would add a line all the same.
                w.typeNumber(7);
                // With everything selected, the Delete key or the paste replaces the 7. For the
                // empty input Delete does all the work, as there is nothing to type.
                edit->selectAll();
                switch (route) {
                case TypedAtTheField:
                    key(field, Qt::Key_Delete);
                    type(field, input);
                    break;
                case TypedIntoTheLineEdit:
                    QTest::keyClick(edit, Qt::Key_Delete);
                    QTest::keyClicks(edit, input);
                    break;
                case Pasted:
                    QGuiApplication::clipboard()->setText(input);
                    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
                    break;
                }
                // Both 0 and the positive numbers count as valid text; only -1 stands for a
                // refusal.
                const bool valid = c.added >= 0;
                EXPECT_EQ(field->text(), input);
                EXPECT_EQ(field->hasValidText(), valid);
                EXPECT_EQ(field->toolTip(), valid ? QString() : valueNotice);
                EXPECT_EQ(field->accessibleDescription(), valid ? QString() : valueNotice);
                EXPECT_EQ(framedInRed(field), !valid);
                if (!valid) {
                    EXPECT_EQ(QToolTip::text(), valueNotice);
                }

                QTest::keyClick(field, Qt::Key_Return);
                if (c.added > 0)
                    added << u"Kör framåt(%1)"_s.arg(c.added);
                EXPECT_EQ(w.listLines(), added);
                EXPECT_EQ(w.prompter.messages(), valid ? QStringList() : QStringList{valueNotice});
                // A valid 0 meets neither branch: it adds no line and gives no message, and what
                // the field then shows is left open.
                if (c.added > 0) {
                    EXPECT_EQ(field->text(), u"0"_s) << "the editor starts afresh";
                } else if (!valid) {
                    EXPECT_EQ(field->text(), input) << "the refused text stays to be mended";
                }
                // Otherwise the notice of a refused case would be counted again in the next.
                w.prompter.asked.clear();
            }
        }
    }
    QLocale::setDefault(before);
}

TEST(ValueField, TheButtonsRefuseATextThatIsNoValueAndChangeNoLine)
{
    const QStringList lines{u"Backa(5)"_s, u"Pausa(0)"_s};
    struct Case
    {
        const char *button;
        // A pointer to the member rather than to a button, because each case builds its own form;
        // `f.*c.member` finds the button in it.
        QPushButton *TForm1::*member;
    };
    const Case cases[] = {
        {"Lägg till", &TForm1::Add1}, {"Uppdatera", &TForm1::Add2}, {"Infoga", &TForm1::Button8}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        Window w;
        TForm1 &f = w.form;
        QPushButton *button = f.*c.member;
        ASSERT_TRUE(w.activate());
        w.setLines(lines);
        w.clickLine(1); // "Pausa(0)": the field shows 0, which could not be added
        ValueField *field = f.SpinEdit1;
        field->setFocus();
        ASSERT_TRUE(field->hasFocus());
        field->selectAll();
        QGuiApplication::clipboard()->setText(u"5,5"_s);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        // The field still holds 0 as its value while it shows "5,5". A button that asked for the
        // value alone would miss the text and act on the 0.
        ASSERT_EQ(field->value(), 0);
        // Not as a value: open so that a click on it is answered with the notice.
        ASSERT_TRUE(button->isEnabled());

        // A real click: the button takes the focus from the field first.
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(w.prompter.messages(), QStringList{valueNotice});
        EXPECT_EQ(w.listLines(), lines);
        // A refused text must not count as a change to the list either.
        EXPECT_TRUE(f.state().CHANGESAVED);
        EXPECT_EQ(f.selectedLine(), 1);
        EXPECT_EQ(field->text(), u"5,5"_s);
        EXPECT_TRUE(framedInRed(field));
    }
}

TEST(ValueField, TheTypedTextStaysWhenTheFieldIsLeftOrHidden)
{
    // Where the comma is the group separator, which a spin box would take out of "3,5".
    const QLocale before;
    // In this locale "3,5" could be read as 35 once the comma is dropped. The value 3 expected
    // below rules that out.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case
    {
        const char *what;
        std::function<void(Window &)> leave;
        const char *shown; ///< afterwards
    };
    // The first two cases take the focus or the field itself away and must leave the text alone.
    // In the third the arrow gives back the last value, 3, and does not step on to 4.
    const Case cases[] = {
        {"focus to the list", [](Window &w) { w.form.ListBox1->setFocus(); }, "3,5"},
        {"another command and back",
         [](Window &w) {
             w.chooseCommand(TurnRight);
             w.chooseCommand(Forward);
         },
         "3,5"},
        // An arrow brings the last value back, on view.
        {"arrow up", [](Window &w) { QTest::keyClick(w.form.SpinEdit1, Qt::Key_Up); }, "3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Window w;
        TForm1 &f = w.form;
        w.chooseCommand(Forward);
        ValueField *field = f.SpinEdit1;
        ASSERT_TRUE(w.activate());
        field->setFocus();
        ASSERT_TRUE(field->hasFocus());
        field->selectAll();
        type(field, u"3,5"_s); // 3 was a value on the way
        c.leave(w);
        const QString shown = QString::fromUtf8(c.shown);
        // Follows from the text expected: only "3" is a number, so "3,5" must keep its frame and
        // its notice.
        const bool valid = shown == u"3"_s;
        EXPECT_EQ(field->text(), shown);
        // The same in all cases: "3" was taken as a value while typing, and neither "3," nor "3,5"
        // replaced it.
        EXPECT_EQ(field->value(), 3);
        EXPECT_EQ(framedInRed(field), !valid);
        EXPECT_EQ(field->toolTip(), valid ? QString() : valueNotice);

        // Tells the two ends apart in the list: one line with 3 after the arrow, the notice and no
        // line after the others.
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(w.listLines(), valid ? QStringList{u"Kör framåt(3)"_s} : QStringList());
        EXPECT_EQ(w.prompter.messages(), valid ? QStringList() : QStringList{valueNotice});
    }
    QLocale::setDefault(before);
}

TEST(TrackArea, TheHintShowsUntilATrackIsChosen)
{
    Game g;
    TForm1 &f = g.form;
    EXPECT_TRUE(f.trackHint->isVisible());
    EXPECT_EQ(f.trackHint->text(), u"Välj en bana i menyn Arkiv → Välj övning."_s);
    const QRect area(QPoint(0, 0), f.trackArea());
    EXPECT_TRUE(area.contains(f.trackHint->geometry()));
    // The centre of a rectangle is rounded to whole pixels, so an odd and an even height may
    // differ by one.
    EXPECT_LE(std::abs(f.trackHint->geometry().center().y() - area.center().y()), 1);
    ASSERT_TRUE(g.choose(1));
    EXPECT_FALSE(f.trackHint->isVisible());
}

TEST(GameMode, SwitchingOnOverATrackHidesItOnlyWhenItIsLockedAndThenHoldsTheRunBack)
{
    const QString question = u"Är det säkert att du vill växla till spelläge?\n"
                             u"(Din kurvlek kommer att raderas.)"_s;
    struct Case
    {
        const char *what;
        int track;
        int reached;
        QStringList lines;
        bool asked;
        bool hidden;
    };
    // All cases have 2 reached, so tracks up to 3 are open: 3 stays on view and 5 is hidden. Only
    // the case that is both locked and has lines brings the question.
    const Case cases[] = {
        {"unlocked: REACHED + 1 = LEV", 3, 2, {u"Kör framåt(5)"_s}, false, false},
        {"locked, empty list", 5, 2, {}, false, true},
        {"locked, with lines, answered Ja", 5, 2, {u"Kör framåt(5)"_s}, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        TForm1 &f = g.form;
        // Each `trigger()` toggles the mode. It has to be off before the choice, or track 5 could
        // not be chosen at all.
        f.MenuItem18->trigger(); // off: every track can be chosen
        ASSERT_TRUE(g.choose(c.track));
        g.setLines(c.lines);
        // Set after the choice and before the switch back on, so that the mode judges the track on
        // view by this value.
        f.state().REACHED = c.reached;
        // The answer is queued for every case, also where no question may come; `asked` tells
        // whether it was used.
        g.prompter.yesNoAnswers = {true};
        f.MenuItem18->trigger(); // on
        ASSERT_TRUE(f.gameMode());
        if (c.asked) {
            ASSERT_EQ(g.prompter.asked.size(), 1);
            EXPECT_EQ(g.prompter.asked[0].text, question);
        } else {
            EXPECT_TRUE(g.prompter.asked.isEmpty());
        }
        for (int n = 2; n <= 10; ++n)
            EXPECT_EQ(f.trackItem(n)->isEnabled(), n <= c.reached + 1) << n;
        EXPECT_EQ(f.bana->isVisible(), !c.hidden);
        EXPECT_EQ(f.Bil->isVisible(), !c.hidden);
        EXPECT_EQ(f.trackHint->isVisible(), c.hidden);
        // The lines stay in the list in all three cases, also after the Ja.
        EXPECT_EQ(g.listLines(), c.lines);
        // Two conditions meet here: the track must be on view and the list must have a line.
        // "Locked, empty list" fails on both.
        EXPECT_EQ(f.BitBtn1->isEnabled(), !c.hidden && !c.lines.isEmpty());
        EXPECT_EQ(f.MenuItem19->isEnabled(), !c.hidden);

        // The refresh after an edit holds them back as well.
        g.chooseCommand(Load);
        // Adds a "Lasta" line, so the list is no longer empty and only the hidden track can still
        // keep the run button closed.
        f.Add1->click();
        EXPECT_EQ(f.BitBtn1->isEnabled(), !c.hidden);
        EXPECT_EQ(f.MenuItem19->isEnabled(), !c.hidden);

        // Choosing an open track shows it again.
        ASSERT_TRUE(g.choose(1));
        EXPECT_TRUE(f.bana->isVisible());
        EXPECT_FALSE(f.trackHint->isVisible());
        EXPECT_TRUE(f.MenuItem19->isEnabled());
    }
}

TEST(Store, SkrivlistaKeepsTheBestStarsInGameModeAndTheTriesAsCounted)
{
    struct Case
    {
        bool gameMode;
        int stored;
        int stars;
        int tries;
        int storedAfter;
        int triesAfter;
    };
    const Case cases[] = {
        {true, 1, 3, 4, 3, 4},                         // better: raised
        {true, 3, 1, 4, 3, 4},                         // worse: kept
        {false, 1, 3, 4, 1, 4},                        // game mode off: never raised
        {false, 0, 0, 0, 0, 0}, {true, 2, 2, 0, 2, 0}, // no run yet: 0 tries
    };
    for (const Case &c : cases) {
        // Packs the case into one number for the trace: game mode on, 1 stored, 3 stars and 4
        // tries reads 1134.
        SCOPED_TRACE(c.gameMode * 1000 + c.stored * 100 + c.stars * 10 + c.tries);
        Window w;
        TForm1 &f = w.form;
        f.MenuItem18->setChecked(c.gameMode);
        // The title is what tells `skrivlista` and `laeslista` which track they work on: no track
        // is chosen here, yet everything lands at index 4.
        f.setWindowTitle(catalogue::title(4));
        f.state().work.RESARR[4].STARS = c.stored;
        f.state().STARS = c.stars;
        f.state().TRIES = c.tries;
        f.state().CRASCHES = 2;
        w.setLines({u"Kör framåt(5)"_s});
        f.skrivlista();
        // Stars rise only in game mode and only to a better result, so 1 becomes 3 but 3 does not
        // fall to 1. The tries are stored as they are, with the mode on or off.
        EXPECT_EQ(f.state().work.RESARR[4].STARS, c.storedAfter);
        EXPECT_EQ(f.state().work.RESARR[4].TRIES, c.triesAfter);
        EXPECT_EQ(f.state().work.RESARR[4].CRASCHES, 2);
        EXPECT_EQ(f.state().work.lists[4], QStringList{u"Kör framåt(5)"_s});
        EXPECT_EQ(f.state().TRIES, c.tries) << "the live counters stay";

        // The list is emptied first, so that the line seen after `laeslista` can only have come
        // from the store.
        w.setLines({});
        f.laeslista();
        EXPECT_EQ(f.state().TRIES, c.triesAfter);
        EXPECT_EQ(w.listLines(), QStringList{u"Kör framåt(5)"_s});
    }
}

TEST(Run, ALogLoadedInOneRunIsGoneInTheNext)
{
    Game g;
    TForm1 &f = g.form;
    // Opens track 6, which a new game has not reached yet.
    f.MenuItem18->setChecked(false);
    ASSERT_TRUE(g.choose(6));
    g.run(solutions::forTrack(6));
    ASSERT_EQ(g.outcome(), RunOutcome::Goal);
    ASSERT_TRUE(f.state().LOGLOADED);
    f.Button9Click();

    // The same drive without its loading. If the first run's `LOGLOADED` were still set, this one
    // would also count as a goal.
    QStringList withoutLoading = solutions::forTrack(6);
    withoutLoading.removeAll(u"Lasta"_s);
    g.run(withoutLoading);
    EXPECT_EQ(g.outcome(), RunOutcome::NoLog);
    EXPECT_FALSE(f.state().LOGLOADED);
    EXPECT_EQ(g.prompter.messages(), QStringList{outcome::missingLog()});
    EXPECT_FALSE(f.Panel5->isVisible());
}

TEST(Finish, TheStarsCommandComesBackAsTheRefreshWouldGiveIt)
{
    for (const bool gameMode : {true, false}) {
        SCOPED_TRACE(gameMode);
        Game g;
        TForm1 &f = g.form;
        f.MenuItem18->setChecked(gameMode);
        ASSERT_TRUE(g.choose(1));
        g.run(solutions::forTrack(1));
        ASSERT_TRUE(f.Panel5->isVisible());
        // `ISVIS` after a finished run has to follow the game mode, although the run and its end
        // panel are the same in both rounds.
        EXPECT_EQ(f.state().ISVIS, gameMode);
    }
}

TEST(Messages, TheRunnersMessagesArePlainBoxes)
{
    Game g;
    ASSERT_TRUE(g.choose(1));
    // Track 1 has nothing to load, so this single line is enough to make the runner speak, and
    // exactly one box may come of it.
    g.run({u"Lasta"_s});
    ASSERT_EQ(g.prompter.asked.size(), 1);
    EXPECT_EQ(g.prompter.asked[0].text, u"Du ska inte lasta på denna nivå!"_s);
    EXPECT_EQ(g.prompter.asked[0].icon, Prompter::Icon::None);
}

TEST(Dialogs, AboutAndSpeedOpenInTheMiddleOfTheScreen)
{
    Window w;
    // A maximised window would share its centre with the screen, and a dialog placed over the
    // window could then not be told from one placed on the screen.
    w.form.showNormal();
    w.form.move(300, 200); // the window's centre is not the screen's
    const QPoint screenCentre = w.form.screen()->availableGeometry().center();
    for (QDialog *d : std::initializer_list<QDialog *>{w.form3, w.form4}) {
        SCOPED_TRACE(d->windowTitle().toStdString());
        d->show();
        // Lets the window system's events for showing and placing the dialog arrive before its
        // frame is measured.
        QApplication::processEvents();
        const QPoint centre = d->frameGeometry().center();
        // The sum of the distances across and down: one pixel of rounding is allowed in each
        // direction.
        EXPECT_LE((centre - screenCentre).manhattanLength(), 2);
        d->hide();
    }
}
