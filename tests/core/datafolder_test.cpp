// Where the pictures are found: the working folder first, then the desktop's data folders, then
// the installed folder beside the executable.
#include "core/track/datafolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Makes an empty file, parent folders included; the lookup goes by which files are there, so no
// real picture is needed. The ASSERT leaves only this helper: a failure is recorded, but the
// calling test goes on.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(DataFolder, TheWorkingFolderFirstThenTheDesktopsDataFoldersThenTheInstalledOne)
{
    enum class Has
    {
        Nothing,
        EmptyFolder,
        OtherPictures, // a data folder without any track picture
        Track1,
        Track7
    };
    enum class Use
    {
        Working,
        Desktop,
        Installed,
        None
    };
    struct Case
    {
        // What lies in kurvlek's data folder at each of the three places before the lookup runs.
        Has working;
        Has desktop; // kurvlek/data in the second of the desktop's data folders
        Has installed;
        Use use;
    };
    const Case cases[] = {
        {Has::Track1, Has::Track1, Has::Track1, Use::Working},
        {Has::Track7, Has::Nothing, Has::Track1, Use::Working},
        {Has::Nothing, Has::Track7, Has::Track1, Use::Desktop},
        {Has::EmptyFolder, Has::OtherPictures, Has::Track1, Use::Installed},
        {Has::OtherPictures, Has::Nothing, Has::Track7, Use::Installed},
        {Has::Nothing, Has::Track1, Has::Nothing, Use::Desktop},
        {Has::OtherPictures, Has::OtherPictures, Has::OtherPictures, Use::None},
        {Has::Nothing, Has::Nothing, Has::Nothing, Use::None},
    };
    for (const Case &c : cases) {
        // The row's index, from the distance between its address and the start of the array; it
        // tells a failing row apart in the messages.
        const int row = int(&c - cases);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QString working = root.filePath(u"klassrum"_s);
        const QString bin = root.filePath(u"opt/kurvlek/bin"_s);
        // Nothing is put in the first desktop folder, so a Desktop row also shows that the lookup
        // goes on to the second.
        const QStringList desktopFolders{root.filePath(u"home/.local/share"_s),
                                         root.filePath(u"usr/local/share"_s)};
        QDir().mkpath(working);
        QDir().mkpath(bin);
        const QString workingData = working + u"/data/"_s;
        const QString firstDesktopData = desktopFolders[0] + u"/kurvlek/data/"_s;
        const QString desktopData = desktopFolders[1] + u"/kurvlek/data/"_s;
        // Reached from bin by going up one step and into share/kurvlek/data/; the expected path
        // has no ".." left in it.
        const QString installedData = root.filePath(u"opt/kurvlek/share/kurvlek/data/"_s);
        for (const auto &[has, folder] :
             {std::pair{c.working, workingData}, std::pair{c.desktop, desktopData},
              std::pair{c.installed, installedData}}) {
            // EmptyFolder stops here with a bare folder, while Nothing leaves even the folder
            // missing.
            if (has != Has::Nothing)
                QDir().mkpath(folder);
            if (has == Has::OtherPictures)
                touch(folder + u"Truck 0.png"_s);
            if (has == Has::Track1)
                touch(folder + u"Bana1.jpg"_s);
            if (has == Has::Track7)
                touch(folder + u"Bana7.jpg"_s);
        }

        const datafolder::Lookup l = datafolder::find(working, bin, desktopFolders);
        // All four places are listed in order, also when the first one already has the pictures.
        EXPECT_EQ(l.lookedIn,
                  (QStringList{workingData, firstDesktopData, desktopData, installedData}))
            << row;
        // A row with None expects an empty folder name; QString counts null and empty as equal.
        const QString expected = c.use == Use::Working     ? workingData
                                 : c.use == Use::Desktop   ? desktopData
                                 : c.use == Use::Installed ? installedData
                                                           : QString();
        EXPECT_EQ(l.folder, expected) << row;
    }
}

// From /usr/bin the installed place is /usr/share/kurvlek/data/, which the second desktop folder
// already gives, so three places come back instead of four. The slash at the end of "/usr/share/"
// must not be doubled either, or the two would not match.
TEST(DataFolder, AnInstallationUnderADesktopDataFolderIsLookedAtOnce)
{
    const QStringList lookedIn = datafolder::candidates(u"/hem/elev"_s, u"/usr/bin"_s,
                                                        {u"/usr/local/share"_s, u"/usr/share/"_s});
    EXPECT_EQ(lookedIn, (QStringList{u"/hem/elev/data/"_s, u"/usr/local/share/kurvlek/data/"_s,
                                     u"/usr/share/kurvlek/data/"_s}));
}

TEST(DataFolder, TheDesktopsDataFoldersFollowTheEnvironment)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // Puts a variable back when the test ends, also when an ASSERT leaves early. The members are
    // set in the order declared, so name must stay first: the other two read the environment
    // through it.
    struct Restore
    {
        const char *name;
        // Tells a variable that was unset from one that was set but empty, which qgetenv alone
        // does not.
        bool was = qEnvironmentVariableIsSet(name);
        QByteArray value = qgetenv(name);
        ~Restore() { was ? qputenv(name, value) : qunsetenv(name); }
    } dirs{"XDG_DATA_DIRS"}, dataHome{"XDG_DATA_HOME"};
    const QString home = root.filePath(u"home"_s);
    const QString local = root.filePath(u"usr/local/share"_s);
    const QString system = root.filePath(u"usr/share"_s);
    qputenv("XDG_DATA_HOME", home.toUtf8());
    qputenv("XDG_DATA_DIRS", (local + u':' + system).toUtf8());
    // The home folder comes first, then the list in its own order. None of the three has been
    // created, so they are named without a check that they exist.
    EXPECT_EQ(datafolder::standardDataFolders(), (QStringList{home, local, system}));
}

// The places are joined by "eller i", each in quotes, in the order they were given.
TEST(DataFolder, TheMessageNamesEveryPlaceLookedAt)
{
    const QString text =
        datafolder::notFound({u"/hem/elev/data/"_s, u"/usr/share/kurvlek/data/"_s});
    EXPECT_EQ(text, u"Kurvlek hittar inte sina bilder: det finns inga banbilder (Bana1.jpg … "
                    u"Bana10.jpg) i \"/hem/elev/data/\" eller i \"/usr/share/kurvlek/data/\"."_s);
}

} // namespace
