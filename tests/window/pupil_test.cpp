// What a pupil runs into: demonstrations that do not reach the goal, double clicks, the list's
// selection, the value field, the empty track area, game mode over a locked track, the store.

#include "gamefixture.h"

#include "app/bevelpanel.h"
#include "app/trackhint.h"
#include "app/trackpicture.h"
#include "app/valuefield.h"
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
#include <QToolTip>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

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
    const QPointF local(pos);
    const QPointF global(target->mapToGlobal(pos));
    QMouseEvent press(pressType, local, global, Qt::LeftButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        modifiers);
    QApplication::sendEvent(target, &release);
}

void key(QWidget *target, Qt::Key k, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

void type(QWidget *target, const QString &text)
{
    for (QChar c : text)
        key(target, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c));
}

} // namespace

TEST(Demonstration, EndingOutsideTheGoalGivesThePupilsLinesBackAtOnce)
{
    struct Case
    {
        const char *outcome;
        QStringList sample;
        bool pressStop;
    };
    const Case cases[] = {
        {"stopped", {u"Kör framåt(300)"_s, u"Pausa(20000)"_s}, true},
        {"crash", {u"Sväng höger(90)"_s, u"Kör framåt(500)"_s}, false},
        {"ended", {u"Kör framåt(100)"_s}, false},
    };
    const QStringList mine{u"Backa(5)"_s, u"Lasta"_s};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.outcome);
        Game g;
        TForm1 &f = g.form;
        ASSERT_TRUE(g.choose(1));
        f.samples[1] = c.sample;
        g.setLines(mine);
        if (c.pressStop)
            g.at(950, [&] { f.BitBtn2Click(); });
        f.MenuItem16Click();
        EXPECT_EQ(g.outcome(), QString::fromUtf8(c.outcome));
        EXPECT_EQ(g.listLines(), mine);
        EXPECT_FALSE(f.DRIVETHRU);
        EXPECT_FALSE(f.Panel3->isVisible());
        EXPECT_TRUE(f.MenuItem19->isEnabled());
        EXPECT_TRUE(f.Button4->isEnabled()) << "the buttons act on the pupil's lines";
        g.clock.advance(1000);
        EXPECT_EQ(QPoint(f.PX, f.PY), QPoint(f.XSTART, f.YSTART));

        // A second demonstration keeps the pupil's lines, not the sample, and so does the
        // store: what a save writes and the next track choice brings back.
        f.MenuItem16Click();
        EXPECT_EQ(g.listLines(), mine);
        f.skrivlista();
        ASSERT_TRUE(g.choose(2));
        ASSERT_TRUE(g.choose(1));
        EXPECT_EQ(g.listLines(), mine);
        EXPECT_FALSE(f.Panel3->isVisible());

        // The pupil's own run afterwards is an ordinary run: it counts a try.
        const int tries = f.TRIES;
        f.BitBtn2Click();
        EXPECT_EQ(f.TRIES, tries + 1);
    }
}

TEST(RunButton, ASecondClickWithinTheDoubleClickIntervalDoesNotStopTheRun)
{
    Game g;
    TForm1 &f = g.form;
    EXPECT_EQ(f.startClick.interval(), QApplication::doubleClickInterval());
    f.startClick.interval = [] { return 400; };
    qint64 wall = 0;
    f.startClick.now = [&] { return wall; };
    ASSERT_TRUE(g.choose(1));
    g.setLines(solutions::forTrack(1));
    const QPoint centre = f.BitBtn1->rect().center();

    // A double click: the first click starts the run, the second arrives 399 ms later.
    g.at(100, [&] {
        wall = 399;
        click(f.BitBtn1, centre, Qt::NoModifier, QEvent::MouseButtonDblClick);
    });
    click(f.BitBtn1, centre);
    EXPECT_EQ(g.outcome(), u"goal"_s);
    EXPECT_EQ(f.TRIES, 1);

    // At the end of the interval "Stoppa" stops.
    ASSERT_TRUE(g.choose(1));
    wall = 10000;
    g.at(100, [&] {
        wall += 400;
        click(f.BitBtn1, centre);
    });
    click(f.BitBtn1, centre);
    EXPECT_EQ(g.outcome(), u"stopped"_s);
}

TEST(Editor, ALastaLineShowsLastaSoThatUpdateKeepsIt)
{
    Window w;
    TForm1 &f = w.form;
    w.chooseCommand(TurnRight);
    w.chooseAngle(2);
    w.setLines({u"Kör framåt(10)"_s, u"Lasta"_s});
    w.clickLine(1);
    EXPECT_EQ(f.ComboBox1->currentIndex(), Load);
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
    const QPoint below(10, viewport->height() - 5);
    ASSERT_FALSE(f.ListBox1->indexAt(below).isValid());

    click(viewport, lineCentre(1));
    ASSERT_EQ(f.selectedLine(), 1);
    ASSERT_EQ(f.SpinEdit1->value(), 300);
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
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        click(viewport, c.pos, c.modifiers);
        EXPECT_EQ(f.selectedLine(), 1);
        EXPECT_TRUE(f.Button1->isEnabled());
    }
    EXPECT_EQ(f.SpinEdit1->value(), 300) << "the Ctrl+click on the line loaded it once more";

    w.typeNumber(40);
    click(viewport, below);
    EXPECT_EQ(f.SpinEdit1->value(), 40) << "a click beside the lines loads nothing";

    click(viewport, lineCentre(2), Qt::ControlModifier);
    EXPECT_EQ(f.selectedLine(), 2) << "Ctrl+click on another line chooses it";
}

TEST(ValueField, DigitsOnlyWithoutGroupingAndEnterAdds)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    {
        Window w;
        TForm1 &f = w.form;
        w.chooseCommand(Forward);
        f.SpinEdit1->setValue(20000);
        EXPECT_EQ(f.SpinEdit1->text(), u"20000"_s);

        struct Case
        {
            const char *typed;
            const char *shown; ///< what is not a digit is refused as it is typed
            bool told;         ///< with a notice at the field
        };
        const Case cases[] = {{"580", "580", false}, {"5,5", "55", true},
                              {"5.5", "55", true},   {"1 000", "1000", true},
                              {"-3", "3", true},     {"99999", "9999", true}};
        auto *field = static_cast<ValueField *>(f.SpinEdit1);
        int refusals = 0;
        QObject::connect(field, &ValueField::refused, [&] { ++refusals; });
        QStringList added;
        for (const Case &c : cases) {
            SCOPED_TRACE(c.typed);
            w.chooseCommand(Forward);
            f.SpinEdit1->selectAll();
            key(f.SpinEdit1, Qt::Key_Delete);
            refusals = 0;
            type(f.SpinEdit1, QString::fromUtf8(c.typed));
            EXPECT_EQ(f.SpinEdit1->text(), QString::fromUtf8(c.shown));
            EXPECT_EQ(refusals > 0, c.told);
            key(f.SpinEdit1, Qt::Key_Return);
            EXPECT_EQ(f.SpinEdit1->value(), 0) << "Enter added the line and reset the field";
            added << u"Kör framåt(%1)"_s.arg(QString::fromUtf8(c.shown));
        }
        EXPECT_EQ(w.listLines(), added);
        EXPECT_EQ(QToolTip::text(), u"Skriv bara siffror, ett heltal från 0 till 20000."_s);

        // A paste with anything but digits is refused as a whole, with the notice.
        f.SpinEdit1->setValue(7);
        auto *edit = f.SpinEdit1->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        QGuiApplication::clipboard()->setText(u"5,5"_s);
        refusals = 0;
        edit->selectAll();
        edit->paste();
        EXPECT_EQ(f.SpinEdit1->text(), u"7"_s);
        EXPECT_EQ(f.SpinEdit1->value(), 7);
        EXPECT_EQ(refusals, 1);

        // Enter while "  Lägg till" is disabled adds nothing.
        w.chooseCommand(Forward);
        f.SpinEdit1->setValue(0);
        key(f.SpinEdit1, Qt::Key_Enter);
        EXPECT_EQ(w.listLines(), added);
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
    const Case cases[] = {
        {"unlocked: REACHED + 1 = LEV", 3, 2, {u"Kör framåt(5)"_s}, false, false},
        {"locked, empty list", 5, 2, {}, false, true},
        {"locked, with lines, answered Ja", 5, 2, {u"Kör framåt(5)"_s}, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        TForm1 &f = g.form;
        f.MenuItem18->trigger(); // off: every track can be chosen
        ASSERT_TRUE(g.choose(c.track));
        g.setLines(c.lines);
        f.REACHED = c.reached;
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
        EXPECT_EQ(g.listLines(), c.lines);
        EXPECT_EQ(f.BitBtn1->isEnabled(), !c.hidden && !c.lines.isEmpty());
        EXPECT_EQ(f.MenuItem19->isEnabled(), !c.hidden);

        // The refresh after an edit holds them back as well.
        g.chooseCommand(Load);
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
        SCOPED_TRACE(c.gameMode * 1000 + c.stored * 100 + c.stars * 10 + c.tries);
        Window w;
        TForm1 &f = w.form;
        f.MenuItem18->setChecked(c.gameMode);
        f.setWindowTitle(catalogue::title(4));
        f.work.RESARR[4].STARS = c.stored;
        f.STARS = c.stars;
        f.TRIES = c.tries;
        f.CRASCHES = 2;
        w.setLines({u"Kör framåt(5)"_s});
        f.skrivlista();
        EXPECT_EQ(f.work.RESARR[4].STARS, c.storedAfter);
        EXPECT_EQ(f.work.RESARR[4].TRIES, c.triesAfter);
        EXPECT_EQ(f.work.RESARR[4].CRASCHES, 2);
        EXPECT_EQ(f.work.lists[4], QStringList{u"Kör framåt(5)"_s});
        EXPECT_EQ(f.TRIES, c.tries) << "the live counters stay";

        w.setLines({});
        f.laeslista();
        EXPECT_EQ(f.TRIES, c.triesAfter);
        EXPECT_EQ(w.listLines(), QStringList{u"Kör framåt(5)"_s});
    }
}

TEST(Run, ALogLoadedInOneRunIsGoneInTheNext)
{
    Game g;
    TForm1 &f = g.form;
    f.MenuItem18->setChecked(false);
    ASSERT_TRUE(g.choose(6));
    g.run(solutions::forTrack(6));
    ASSERT_EQ(g.outcome(), u"goal"_s);
    ASSERT_TRUE(f.LOGLOADED);
    f.Button9Click();

    QStringList withoutLoading = solutions::forTrack(6);
    withoutLoading.removeAll(u"Lasta"_s);
    g.run(withoutLoading);
    EXPECT_EQ(g.outcome(), u"no-log"_s);
    EXPECT_FALSE(f.LOGLOADED);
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
        EXPECT_EQ(f.ISVIS, gameMode);
    }
}

TEST(Messages, TheRunnersMessagesArePlainBoxes)
{
    Game g;
    ASSERT_TRUE(g.choose(1));
    g.run({u"Lasta"_s});
    ASSERT_EQ(g.prompter.asked.size(), 1);
    EXPECT_EQ(g.prompter.asked[0].text, u"Du ska inte lasta på denna nivå!"_s);
    EXPECT_EQ(g.prompter.asked[0].icon, Prompter::Icon::None);
}

TEST(Dialogs, AboutAndSpeedOpenInTheMiddleOfTheScreen)
{
    Window w;
    w.form.showNormal();
    w.form.move(300, 200); // the window's centre is not the screen's
    const QPoint screenCentre = w.form.screen()->availableGeometry().center();
    for (QDialog *d : std::initializer_list<QDialog *>{w.form3, w.form4}) {
        SCOPED_TRACE(d->windowTitle().toStdString());
        d->show();
        QApplication::processEvents();
        const QPoint centre = d->frameGeometry().center();
        EXPECT_LE((centre - screenCentre).manhattanLength(), 2);
        d->hide();
    }
}
