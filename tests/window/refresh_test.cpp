// The refresh of enabled states (Checkbutts), as tables: the editor's buttons from the list,
// the selection and the editor; the menu commands from the title, game mode and the stars.

#include "windowfixture.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each test builds a fresh Window, puts widgets and form state into a chosen condition, calls
// Checkbutts() and reads back which controls are enabled. The first two tests are table driven,
// one row per window, so no row inherits state from the one before. The last two cover the track
// items with game mode on and then off, starting from enabled states that a wrong refresh would
// visibly leave alone or overwrite. The list helper supplies three entries, enough for a first, a
// middle and a last selection.
QStringList threeLines()
{
    return {u"Kör framåt(100)"_s, u"Sväng höger(90)"_s, u"Lasta"_s};
}

} // namespace

TEST(Refresh, EditorButtonsFollowListSelectionAndEditor)
{
    struct Case
    {
        const char *name;
        QStringList content;
        // Zero-based row in the list; -1 stands for no selection, which turns off update, delete,
        // up, down and insert.
        int selected;
        // Entry 0 leaves add, update and insert off whatever the values are. Entry 6 needs no
        // value at all.
        int command; // entry of ComboBox1
        // Counts for entries 1, 2 and 5 only, where 0 is too little and 1 is enough.
        int number;  // SpinEdit1
        // Counts for entries 3 and 4 only, where entry 0 means that no angle is chosen.
        int angle;   // entry of ComboBox2
        // Expected: run, add, update, delete, up, down, empty, insert; and the unit label.
        const char *buttons;
        const char *unit; // nullptr: hidden
    };
    // Take "forward at 1, none selected", "++----+-": a list with lines enables run and empty, and
    // the complete command enables add. Update and insert need a selection as well, so they stay
    // off.
    const Case cases[] = {
        {"empty list", {}, -1, 0, 0, 0, "--------", nullptr},
        {"empty list, Lasta", {}, -1, 6, 0, 0, "-+------", nullptr},
        {"first of three", threeLines(), 0, 0, 0, 0, "+--+-++-", nullptr},
        {"middle of three", threeLines(), 1, 0, 0, 0, "+--++++-", nullptr},
        {"last of three", threeLines(), 2, 0, 0, 0, "+--++-+-", nullptr},
        {"none of three", threeLines(), -1, 0, 0, 0, "+-----+-", nullptr},
        {"only line", {u"Lasta"_s}, 0, 0, 0, 0, "+--+--+-", nullptr},
        {"forward at 0", threeLines(), 1, 1, 0, 0, "+--++++-", "(bildpunkter)"},
        {"forward at 1", threeLines(), 1, 1, 1, 0, "++++++++", "(bildpunkter)"},
        {"forward at 1, none selected", threeLines(), -1, 1, 1, 0, "++----+-", "(bildpunkter)"},
        {"reverse at 230", threeLines(), 0, 2, 230, 0, "++++-+++", "(bildpunkter)"},
        {"turn right, no angle", threeLines(), 1, 3, 0, 0, "+--++++-", "(grader)"},
        {"turn right, 15", threeLines(), 1, 3, 0, 1, "++++++++", "(grader)"},
        {"turn left, 45, number ignored", threeLines(), 2, 4, 0, 3, "+++++-++", "(grader)"},
        {"turn left, no angle, number set", threeLines(), 2, 4, 500, 0, "+--++-+-", "(grader)"},
        {"pause at 0", threeLines(), 1, 5, 0, 0, "+--++++-", "(millisekunder)"},
        {"pause at 3000", threeLines(), 1, 5, 3000, 0, "++++++++", "(millisekunder)"},
        {"load", threeLines(), 1, 6, 0, 0, "++++++++", nullptr},
        {"load, angle and number set", {}, -1, 6, 7, 4, "-+------", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        TForm1 &f = w.form;
        lines::replace(f.ListBox1, c.content);
        f.selectLine(c.selected);
        f.ComboBox1->setCurrentIndex(c.command);
        f.ComboBox2->setCurrentIndex(c.angle);
        f.SpinEdit1->setValue(c.number);
        f.Checkbutts();

        QString got;
        // This order must match the positions in the expected strings, since each button adds one
        // character.
        for (QPushButton *b :
             {f.BitBtn1, f.Add1, f.Add2, f.Button1, f.Button2, f.Button3, f.Button4, f.Button8})
            got += b->isEnabled() ? u'+' : u'-';
        EXPECT_EQ(got.toStdString(), std::string(c.buttons));
        if (c.unit) {
            // isHidden() reads the label's own state; isVisible() would also be false whenever the
            // parent window is not shown.
            EXPECT_FALSE(f.Label2->isHidden());
            EXPECT_EQ(f.Label2->text(), QString::fromUtf8(c.unit));
        } else {
            EXPECT_TRUE(f.Label2->isHidden());
        }
    }
}

TEST(Refresh, MenuCommandsFollowTitleGameModeAndSaving)
{
    struct Case
    {
        const char *title;
        bool gameMode;
        bool changeSaved;
        bool driveThrough; // MenuItem19 "Kör igenom"
        bool save;         // MenuItem20 "Spara"
        bool stars;        // MenuItem23 "Visa mina stjärnor"
    };
    // The three results are independent: the title decides drive through, unsaved changes decide
    // save, and game mode decides stars.
    const Case cases[] = {
        {"Kurvlek", true, true, false, false, true},
        {"Kurvlek - bana 1", true, true, true, false, true},
        {"Kurvlek - bana 10", true, false, true, true, true},
        {"Kurvlek", true, false, false, true, true},
        {"Kurvlek", false, false, false, true, false}, // "Spara" without game mode as well
        {"Kurvlek - bana 4", false, true, true, false, false},
        {"Kurvlek ", true, true, true, false, true}, // not exactly "Kurvlek"
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.title) + (c.gameMode ? ", game mode" : "") +
                     (c.changeSaved ? ", saved" : ", unsaved"));
        Window w;
        TForm1 &f = w.form;
        f.setWindowTitle(QString::fromUtf8(c.title));
        f.MenuItem18->setChecked(c.gameMode);
        f.state().CHANGESAVED = c.changeSaved;
        f.Checkbutts();
        EXPECT_EQ(f.MenuItem19->isEnabled(), c.driveThrough);
        EXPECT_EQ(f.MenuItem20->isEnabled(), c.save);
        EXPECT_EQ(f.MenuItem23->isEnabled(), c.stars);
    }
}

TEST(Refresh, GameModeOpensEachTrackAfterOneWithAStar)
{
    Window w;
    TForm1 &f = w.form;
    // Starting from the reverse makes the refresh work both ways: it has to enable track 4 and
    // disable the others from 2 to 10.
    for (int n = 2; n <= 10; ++n)
        f.trackItem(n)->setEnabled(n != 4); // the reverse of what the stars say
    // A single star on track 3 is enough to open track 4.
    f.state().work.RESARR[3].STARS = 1;
    f.state().work.RESARR[10].STARS = 3; // no track comes after track 10
    f.Checkbutts();
    // Track 1 must be open without any star before it. Track 10 stays closed although it has three
    // stars itself, because track 9 has none.
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(f.trackItem(n)->isEnabled(), n == 1 || n == 4) << "Bana " << n;

    // "Bana1" is not the refresh's: disabled, it stays so.
    f.MenuItem6->setEnabled(false);
    f.Checkbutts();
    EXPECT_FALSE(f.MenuItem6->isEnabled());
}

TEST(Refresh, OutsideGameModeTrackItemsStayAsTheyWere)
{
    Window w;
    TForm1 &f = w.form;
    // Game mode goes off before the pattern is set, so nothing the switch may change can overwrite
    // the pattern.
    f.MenuItem18->setChecked(false);
    const bool pattern[] = {false, true, false, false, true, true, false, true, false, true};
    for (int n = 1; n <= 10; ++n)
        f.trackItem(n)->setEnabled(pattern[n - 1]);
    // With stars on every track, the game mode rule would open tracks 3, 4, 7 and 9, which the
    // pattern has disabled, so applying it here would fail the test.
    for (int i = 1; i <= 10; ++i)
        f.state().work.RESARR[size_t(i)].STARS = 2;
    f.Checkbutts();
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(f.trackItem(n)->isEnabled(), pattern[n - 1]) << "Bana " << n;
}
