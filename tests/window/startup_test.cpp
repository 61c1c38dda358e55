// Start-up of the main window: folders, start state, menus, and the two ways the program ends.

#include "windowfixture.h"

#include "app/course/courseplayer.h"
#include "app/courseeditor/courseeditors.h"
#include "app/printing/workprinter.h"
#include "app/trackeditor/trackeditors.h"
#include "app/tracks/owntracks.h"
#include "app/widgets/bevelpanel.h"
#include "app/widgets/trackpicture.h"
#include "core/engine/probes.h"
#include "core/program/solutions.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

/// Runs a test body in another working folder and with another home folder.
class Folders
{
public:
    // The members take the old folders before the body runs, so both are saved before either is
    // changed. The working folder and the environment belong to the whole process, not to this
    // object.
    Folders(const QString &work, const QString &home)
        : oldWork_(QDir::currentPath()), oldHome_(qgetenv("HOME"))
    {
        QDir::setCurrent(work);
        qputenv("HOME", home.toLocal8Bit());
    }
    // Puts both folders back however the scope is left, also when a failed ASSERT returns early,
    // so a later test in the same process does not start in a temporary folder that is gone.
    ~Folders()
    {
        QDir::setCurrent(oldWork_);
        qputenv("HOME", oldHome_);
    }

private:
    QString oldWork_;
    // Kept as the raw bytes of the environment, so the old value goes back without a trip through
    // a text encoding.
    QByteArray oldHome_;
};

} // namespace

TEST(StartUp, FoldersComeFromTheWorkingFolderAndHome)
{
    QTemporaryDir work;
    QTemporaryDir home;
    ASSERT_TRUE(work.isValid() && home.isValid());
    // The temporary path may lead through a symbolic link, while the working folder is reported
    // with links resolved. Without the canonical form the two could differ as text and the
    // comparison below would fail.
    const QString workPath = QDir(work.path()).canonicalPath();

    struct Case
    {
        QString working;
        QString adir;
    };
    // The root is the one working folder that already ends in "/": no second one is added.
    const Case cases[] = {{workPath, workPath + u"/"_s}, {u"/"_s, u"/"_s}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.working.toStdString());
        // Must stand before the window, which has to be made while these folders are in force.
        // Being declared first it also goes last: the window is destroyed before the old folders
        // come back, and each case gets a window of its own.
        Folders folders(c.working, home.path());
        Window w;
        EXPECT_EQ(w.form.state().ADIR, c.adir);
        // For a working folder "/tmp/x", ADIR is "/tmp/x/" and BDIR "/tmp/x/data/"; for the root
        // they are "/" and "/data/".
        EXPECT_EQ(w.form.state().BDIR, c.adir + u"data/"_s);
        // The home folder is compared as it was put in HOME: no links resolved and, unlike ADIR,
        // no "/" added at the end.
        EXPECT_EQ(w.form.state().SKRIVDIR, home.path());
        EXPECT_EQ(w.form.OpenDialog1.initialDir, home.path());
        EXPECT_EQ(w.form.SaveDialog1.initialDir, home.path());
    }
}

TEST(StartUp, SharedStateAndControlsStartAsDesigned)
{
    Window w;
    TForm1 &f = w.form;
    EXPECT_EQ(f.windowTitle(), u"Kurvlek"_s);
    // Tests the one flag, since a window state is a set of flags and others may be set beside it.
    EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(f.minimumSize(), QSize(800, 600));
    EXPECT_TRUE(f.state().CHANGESAVED);
    EXPECT_FALSE(f.state().LOADSTART);
    EXPECT_EQ(f.state().REACHED, 0);
    EXPECT_EQ(f.state().ALLSTARS, 0);
    EXPECT_EQ(f.state().FTRI, 0);
    EXPECT_EQ(f.state().FCR, 0);
    // The results are indexed by track number, so the loop runs from 1 to 10 and leaves slot 0
    // alone.
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(f.state().work.RESARR[size_t(i)].TRIES, 0);
        EXPECT_EQ(f.state().work.RESARR[size_t(i)].CRASCHES, 0);
        EXPECT_EQ(f.state().work.RESARR[size_t(i)].STARS, 0);
    }
    EXPECT_EQ(f.speedFactor(), 1);

    // The editor: placeholders chosen, the angle box on view, the numeric field hidden at 0.
    EXPECT_EQ(f.ListBox1->count(), 0);
    EXPECT_EQ(f.ComboBox1->currentText(), u"Välj vad som ska göras"_s);
    EXPECT_EQ(f.ComboBox1->count(), 7);
    EXPECT_EQ(f.ComboBox2->currentText(), u"Välj värde"_s);
    // Pins one angle by its index, so that an entry put in or taken out before it is noticed here.
    EXPECT_EQ(f.ComboBox2->itemText(12), u"180"_s);
    // isHidden() tells whether the widget itself is hidden, whatever its parents are. isVisible()
    // would also be false just because a window around it is not shown.
    EXPECT_FALSE(f.ComboBox2->isHidden());
    EXPECT_TRUE(f.SpinEdit1->isHidden());
    EXPECT_EQ(f.SpinEdit1->value(), 0);
    EXPECT_EQ(f.SpinEdit1->maximum(), 20000);
    EXPECT_TRUE(f.Label2->isHidden());
    for (QPushButton *b :
         {f.Add1, f.Add2, f.BitBtn1, f.Button1, f.Button2, f.Button3, f.Button4, f.Button8})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();

    // Nothing of a track is on view, and every panel over the track area is hidden.
    EXPECT_TRUE(f.bana->picture().isNull());
    for (const TrackPicture *p : {f.Bil, f.Krock, f.Bom1, f.bom2})
        EXPECT_FALSE(p->isVisible());
    // The pictures have their sizes already while they are out of view, so the geometry can be
    // checked without choosing a track.
    EXPECT_EQ(f.Bil->geometry().size(), QSize(84, 128));
    EXPECT_EQ(f.Bom1->geometry().size(), QSize(209, 33));
    // The casts give the three panels one common pointer type, which the braced list needs for its
    // type to be deduced.
    for (QWidget *panel : {static_cast<QWidget *>(f.Panel3), static_cast<QWidget *>(f.Panel5),
                           static_cast<QWidget *>(f.starpanel)})
        EXPECT_TRUE(panel->isHidden());

    // The probe table, the samples and the empty store.
    EXPECT_EQ(f.Memo1->toPlainText().split(u'\n'), probes::memoLines());
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(f.sample(n), solutions::forTrack(n)) << n;
        EXPECT_TRUE(f.state().work.lists[size_t(n)].isEmpty()) << n;
    }
    // The loop above only compares the window with the solutions it should hold, so a line lost
    // from both would pass. This fixed length catches that for track 10.
    EXPECT_EQ(f.sample(10).size(), 52);

    // The timers of the window exist and are off.
    for (Clock::TimerId id : {f.Bom1timer, f.Bom2timer, f.Showtimer})
        EXPECT_FALSE(w.clock.isActive(id));
    // An interval can be read from a timer that is off, so a wrong one shows here without waiting
    // for a tick.
    EXPECT_EQ(w.clock.interval(f.Bom1timer), 250);
    EXPECT_EQ(w.clock.interval(f.Bom2timer), 250);
    EXPECT_EQ(w.clock.interval(f.Showtimer), 1000);
}

TEST(StartUp, MenuHasEveryItemInItsPlaceAndState)
{
    Window w;
    TForm1 &f = w.form;

    // The menu bar: five menus and "Kör igenom" as a command of its own.
    const QList<QAction *> bar = f.MainMenu1->actions();
    // Stops the test at a wrong count, since the indexes 0 to 5 below would otherwise reach
    // outside the list.
    ASSERT_EQ(bar.size(), 6);
    // A menu stands in the bar as its menuAction(), so that is what is compared. The last entry is
    // a plain action with no menu behind it.
    EXPECT_EQ(bar[0], f.MenuItem1->menuAction());
    EXPECT_EQ(bar[1], f.editMenu->menuAction());
    EXPECT_EQ(bar[2], f.MenuItem2->menuAction());
    EXPECT_EQ(bar[3], f.viewMenu->menuAction());
    EXPECT_EQ(bar[4], f.MenuItem3->menuAction());
    EXPECT_EQ(bar[5], f.MenuItem19);
    EXPECT_EQ(f.editMenu->actions(), (QList<QAction *>{f.undoItem, f.redoItem}));
    EXPECT_EQ(f.viewMenu->actions(),
              (QList<QAction *>{f.trailItem, f.timelineItem, f.whereItem, f.attemptsItem}));
    const OwnTracks &own = f.ownTracks();
    const auto *printer = f.findChild<WorkPrinter *>();
    ASSERT_TRUE(printer);
    const TrackEditors &editors = *f.findChild<TrackEditors *>();
    const CourseEditors &courses = *f.findChild<CourseEditors *>();
    // Whole lists are compared, so the order counts as well. A separator is an action too, and one
    // put into this menu would make the lists differ.
    EXPECT_EQ(f.MenuItem1->actions(),
              (QList<QAction *>{f.MenuItem23, f.MenuItem4->menuAction(), f.MenuItem20, f.MenuItem21,
                                own.openItem(), editors.newItem(), editors.editItem(),
                                courses.newItem(), courses.editItem(),
                                f.coursePlayer().openItem(), f.classOverviewItem,
                                printer->printItem(), printer->pdfItem(), f.MenuItem5}));
    EXPECT_EQ(f.MenuItem2->actions(), (QList<QAction *>{f.MenuItem18, f.MenuItem24}));
    EXPECT_EQ(f.MenuItem3->actions(),
              (QList<QAction *>{f.MenuItem17, f.MenuItem22, own.taskItem(), own.hintItem()}));
    // The submenu of own tracks comes after the numbered ones, which are checked by position
    // further down.
    EXPECT_EQ(f.MenuItem4->actions().last(), own.recentMenu()->menuAction());

    struct Item
    {
        QAction *action;
        const char *caption;
        bool enabled;
    };
    // The table holds pointers to the actions of this window, so it can only be built once the
    // window exists. The game mode item is checked at the start, and of the ten numbered tracks
    // only the first is enabled.
    const Item items[] = {
        {f.MenuItem1->menuAction(), "Arkiv", true},
        {f.MenuItem23, "Visa mina stjärnor", true},
        {f.MenuItem4->menuAction(), "Välj övning", true},
        {f.MenuItem6, "Bana1", true},
        {f.MenuItem7, "Bana 2", false},
        {f.MenuItem8, "Bana 3", false},
        {f.MenuItem9, "Bana 4", false},
        {f.MenuItem10, "Bana 5", false},
        {f.MenuItem11, "Bana 6", false},
        {f.MenuItem12, "Bana 7", false},
        {f.MenuItem13, "Bana 8", false},
        {f.MenuItem14, "Bana 9", false},
        {f.MenuItem15, "Bana 10", false},
        {f.MenuItem20, "Spara", false},
        {f.MenuItem21, "Öppna", true},
        {own.openItem(), "Öppna bana…", true},
        {own.recentMenu()->menuAction(), "Egna banor", false},
        {courses.newItem(), "Ny kurs…", true},
        {courses.editItem(), "Redigera kurs…", true},
        {f.coursePlayer().openItem(), "Öppna kurs…", true},
        {f.classOverviewItem, "Klassöversikt…", true},
        {f.MenuItem5, "Avsluta", true},
        {f.MenuItem2->menuAction(), "Inställningar", true},
        {f.MenuItem18, "Spelläge (lås upp banor med stjärnor)", true},
        {f.MenuItem24, "Ställ in bilens fart...", true},
        {f.viewMenu->menuAction(), "Visa", true},
        {f.trailItem, "Spår", true},
        {f.timelineItem, "Tidslinje", true},
        {f.whereItem, "Var är lastbilen?", true},
        {f.attemptsItem, "Mina försök", true},
        {f.MenuItem3->menuAction(), "Hjälp", true},
        {f.MenuItem17, "Om Kurvlek", true},
        {f.MenuItem22, "Hjälp", true},
        {own.taskItem(), "Uppgift", false},
        {own.hintItem(), "Ledtråd", false},
        {f.MenuItem19, "Kör igenom", false},
    };
    for (const Item &i : items) {
        SCOPED_TRACE(i.caption);
        // The texts as they are seen: the '&' marks only the mnemonic.
        EXPECT_EQ(QString(i.action->text()).remove(u'&'), QString::fromUtf8(i.caption));
        EXPECT_EQ(i.action->isEnabled(), i.enabled);
    }
    // Track n stands at index n - 1: track 1 is actions()[0] and track 10 is actions()[9]. This
    // ties trackItem() to the order seen in the menu.
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(f.MenuItem4->actions()[n - 1], f.trackItem(n));

    for (QAction *checked : {f.MenuItem18, f.trailItem, f.timelineItem}) {
        EXPECT_TRUE(checked->isCheckable());
        EXPECT_TRUE(checked->isChecked());
    }
    EXPECT_EQ(f.MenuItem22->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(f.whereItem->shortcut(), QKeySequence(Qt::Key_F2));
}

TEST(StartUp, AvslutaEndsAtOnceWithoutAskingEvenAfterAnEdit)
{
    Window w;
    w.chooseCommand(6);
    w.form.Add1->click();
    // Without an unsaved change the test would prove nothing, as there would be no reason to ask.
    // So it stops here if the click did not make one.
    ASSERT_FALSE(w.form.state().CHANGESAVED);

    // Triggered through the action, as a choice in the menu is, so the connection to its handler
    // is tested too.
    w.form.MenuItem5->trigger();

    EXPECT_TRUE(w.prompter.asked.isEmpty());
    EXPECT_TRUE(w.clock.abandoned()); // a run waiting in DELAY returns at once
}

TEST(StartUp, ClosingTheWindowEndsTheProgram)
{
    Window w;
    // close() returns true only if the window accepted the close event, so a question that held
    // the window open would show here.
    EXPECT_TRUE(w.form.close());
    EXPECT_FALSE(w.form.isVisible());
    // The same sign as after "Avsluta": closing the window must also release a run that waits on
    // the clock.
    EXPECT_TRUE(w.clock.abandoned());
    EXPECT_TRUE(w.prompter.asked.isEmpty()); // nothing to save right after start-up
}
