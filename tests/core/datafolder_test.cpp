// Where the pictures are found: the working folder first, then the installed folder beside the
// executable.
#include "core/track/datafolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(DataFolder, TheWorkingFolderFirstThenTheInstalledOne)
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
        Installed,
        None
    };
    struct Case
    {
        Has working;
        Has installed;
        Use use;
    };
    const Case cases[] = {
        {Has::Track1, Has::Track1, Use::Working},
        {Has::Track7, Has::Track1, Use::Working},
        {Has::Nothing, Has::Track1, Use::Installed},
        {Has::EmptyFolder, Has::Track1, Use::Installed},
        {Has::OtherPictures, Has::Track7, Use::Installed},
        {Has::OtherPictures, Has::OtherPictures, Use::None},
        {Has::Nothing, Has::Nothing, Use::None},
    };
    for (const Case &c : cases) {
        const int row = int(&c - cases);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QString working = root.filePath(u"klassrum"_s);
        const QString bin = root.filePath(u"opt/kurvlek/bin"_s);
        QDir().mkpath(working);
        QDir().mkpath(bin);
        const QString workingData = working + u"/data/"_s;
        const QString installedData = root.filePath(u"opt/kurvlek/share/kurvlek/data/"_s);
        for (const auto &[has, folder] :
             {std::pair{c.working, workingData}, std::pair{c.installed, installedData}}) {
            if (has != Has::Nothing)
                QDir().mkpath(folder);
            if (has == Has::OtherPictures)
                touch(folder + u"Truck 0.png"_s);
            if (has == Has::Track1)
                touch(folder + u"Bana1.jpg"_s);
            if (has == Has::Track7)
                touch(folder + u"Bana7.jpg"_s);
        }

        const datafolder::Lookup l = datafolder::find(working, bin);
        EXPECT_EQ(l.lookedIn, (QStringList{workingData, installedData})) << row;
        const QString expected = c.use == Use::Working     ? workingData
                                 : c.use == Use::Installed ? installedData
                                                           : QString();
        EXPECT_EQ(l.folder, expected) << row;
    }
}

TEST(DataFolder, TheMessageNamesEveryPlaceLookedAt)
{
    const QString text =
        datafolder::notFound({u"/hem/elev/data/"_s, u"/usr/share/kurvlek/data/"_s});
    EXPECT_EQ(text, u"Kurvlek hittar inte sina bilder: det finns inga banbilder (Bana1.jpg … "
                    u"Bana10.jpg) i \"/hem/elev/data/\" eller i \"/usr/share/kurvlek/data/\"."_s);
}

} // namespace
