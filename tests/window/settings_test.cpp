// A school's administrator sets what the program starts with for every pupil; a pupil's own
// settings count where the administrator has locked nothing.
#include "app/tracks/owntracks.h"
#include "core/settings/recenttracks.h"
#include "gamefixture.h"
#include "settingsfolders.h"

#include <QAction>
#include <QMenu>
#include <QDir>
#include <QSlider>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

/// What the window shows of the start settings.
struct Start
{
    int speed = 1;
    bool speedChangeable = true;
    bool gameMode = true;
    bool gameModeSwitchable = true;
    QString folder; ///< where the file dialogs open

    friend bool operator==(const Start &, const Start &) = default;
    friend void PrintTo(const Start &s, std::ostream *os)
    {
        *os << "speed " << s.speed << (s.speedChangeable ? "" : " (locked)") << ", game mode "
            << s.gameMode << (s.gameModeSwitchable ? "" : " (locked)") << ", folder "
            << s.folder.toStdString();
    }
};

Start startOf(const Game &w)
{
    const TForm1 &f = w.form;
    return {f.speedFactor(), w.form4->TrackBar1->isEnabled(), f.MenuItem18->isChecked(),
            f.MenuItem18->isEnabled(), f.OpenDialog1.initialDir};
}

TEST(Settings, TheAdministratorSetsTheStartAndThePupilWhatIsNotLocked)
{
    QTemporaryDir classFolder;
    const QByteArray klass = classFolder.path().toUtf8();
    const QString home = QDir::homePath();
    struct Case
    {
        const char *what;
        QByteArray system;
        QByteArray user;
        Start start;
    };
    const Case cases[] = {
        {"no settings at all", {}, {}, {1, true, true, true, home}},
        {"the administrator's defaults",
         "[Standard]\nhastighet=3\nspelläge=false\nklassmapp=" + klass + "\n",
         {},
         {3, true, false, true, classFolder.path()}},
        {"the pupil's own where nothing is locked",
         "[Standard]\nhastighet=3\nspelläge=false\n",
         "[Standard]\nhastighet=5\nspelläge=true\nklassmapp=" + klass + "\n",
         {5, true, true, true, classFolder.path()}},
        {"locked game mode and speed",
         "[Standard]\nhastighet=2\nspelläge=false\n\n[Lås]\nspelläge=true\nhastighet=ja\n",
         "[Standard]\nhastighet=5\nspelläge=true\n",
         {2, false, false, false, home}},
        // Each lock holds only its own setting: the pupil's other one still counts.
        {"the speed locked alone",
         "[Standard]\nhastighet=2\nspelläge=true\n\n[Lås]\nhastighet=ja\n",
         "[Standard]\nhastighet=5\nspelläge=false\n",
         {2, false, false, true, home}},
        {"game mode locked alone",
         "[Standard]\nhastighet=2\nspelläge=true\n\n[Lås]\nspelläge=true\n",
         "[Standard]\nhastighet=5\nspelläge=false\n",
         {5, true, true, false, home}},
        {"a lock without a value keeps the program's own",
         "[Lås]\nspelläge=true\n",
         "[Standard]\nspelläge=false\n",
         {1, true, true, false, home}},
        {"malformed values are ignored",
         "[Standard]\nhastighet=7\nspelläge=kanske\nklassmapp=relativ/mapp\n\n[Lås]\nspelläge=?\n",
         "[Standard]\nhastighet=snabb\nklassmapp=/finns/inte/kurvlek\n",
         {1, true, true, true, home}},
        {"a pupil's malformed value leaves the administrator's",
         "[Standard]\nhastighet=4\nspelläge=false\n",
         "[Standard]\nhastighet=0\nspelläge=\n",
         {4, true, false, true, home}},
        {"a file that is no settings file",
         "\xff\xfe[[[\n=\n",
         "hastighet=2\n",
         {1, true, true, true, home}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SettingsFolders folders;
        if (!c.system.isEmpty())
            folders.system(c.system);
        if (!c.user.isEmpty())
            folders.user(c.user);
        Game w;
        EXPECT_EQ(startOf(w), c.start);
        // Game mode's track rule from the start: track 2 opens only outside it.
        EXPECT_EQ(w.form.trackItem(2)->isEnabled(), !c.start.gameMode);
        EXPECT_EQ(w.form.MenuItem23->isEnabled(), c.start.gameMode) << "the star gallery";
        // A refresh, a track choice and a run keep the lock.
        ASSERT_TRUE(w.choose(1));
        w.run({u"Kör framåt(5)"_s});
        w.form.Checkbutts();
        EXPECT_EQ(w.form.MenuItem18->isEnabled(), c.start.gameModeSwitchable);
    }
}

TEST(Settings, TheFileDialogsAndTheClassOverviewOpenInTheClassFolder)
{
    QTemporaryDir classFolder;
    SettingsFolders folders;
    folders.system("[Standard]\nklassmapp=" + classFolder.path().toUtf8() + "/\n");
    Game w;
    w.form.MenuItem21Click();
    w.form.MenuItem20Click();
    w.form.classOverviewClick();
    EXPECT_EQ(w.prompter.folders, QStringList(3, QDir::cleanPath(classFolder.path())))
        << w.prompter.folders.join(u", "_s).toStdString();
}

} // namespace

// Two tests in this order: run in one process (window_tests on its own, not through ctest),
// the second starts with settings of its own, without the track file the first kept.
TEST(FreshSettings, ATestKeepsATrackFileAmongTheRecent)
{
    recenttracks::save({u"/tmp/kurvlek-test/kept.kvbana"_s});
    EXPECT_EQ(recenttracks::load().size(), 1);
}

TEST(FreshSettings, TheNextTestStartsWithoutIt)
{
    EXPECT_TRUE(recenttracks::load().isEmpty());
    Game w;
    EXPECT_TRUE(w.form.ownTracks().recentMenu()->actions().isEmpty());
}
