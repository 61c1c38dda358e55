// kurvlek-drive --class FOLDER --pdf: the class table, then a page for every stored list.

#include "classfixture.h"
#include "core/files/programfile.h"
#include "pdfreading.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

/// The stored lists of the class's readable program files, read with the file reader.
int storedLists(const QString &folder)
{
    int lists = 0;
    for (const QString &name : QDir(folder).entryList({u"*.kvl"_s, u"*.KVL"_s}, QDir::Files)) {
        QFile f(QDir(folder).filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const auto read = programfile::read(f.readAll());
        if (const auto *content = std::get_if<programfile::Content>(&read)) {
            for (int n = 1; n <= Workspace::trackCount; ++n)
                lists += content->work.lists[size_t(n)].isEmpty() ? 0 : 1;
        }
    }
    return lists;
}

} // namespace

TEST(ClassReport, TheTablePageThenAPageForEveryStoredList)
{
    const ClassFolder folder;
    QTemporaryDir out;
    const QString pdf = out.filePath(u"klass.pdf"_s);
    QProcess p;
    // No platform chosen: the drive takes the offscreen one itself.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"QT_QPA_PLATFORM"_s);
    env.remove(u"DISPLAY"_s);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KURVLEK_DRIVE),
            {u"--data"_s, QStringLiteral(KURVLEK_SOURCE_DIR "/data/"), u"--max-ms"_s, u"60000"_s,
             u"--class"_s, folder.path(), u"--pdf"_s, pdf});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());

    const int lists = storedLists(folder.path());
    ASSERT_GE(lists, 15); // Anna's ten, Bo's three, the runaway two, the older file's
    EXPECT_EQ(pdfreading::pages(pdf), 1 + lists);

    const QString table = pdfreading::text(pdf, 1, 1);
    for (const QString &wanted :
         {u"Klassöversikt"_s, u"Anna"_s, u"Elev"_s, u"Summa"_s, u"✗"_s,
          u"Filer som inte kan läsas"_s, u"SKADAD.KVL"_s, u"Bilen krockar"_s})
        EXPECT_TRUE(table.contains(wanted)) << wanted.toStdString() << " not in:\n"
                                            << table.toStdString();
    EXPECT_TRUE(pdfreading::text(pdf, 2, 2).contains(u"Anna"_s));
    EXPECT_TRUE(pdfreading::text(pdf, 2, 2).contains(u"Bana 1"_s));
}

TEST(ClassReport, AFileThatCannotBeWrittenIsToldAndNothingIsLeft)
{
    const ClassFolder folder;
    const QString pdf = folder.path() + u"/saknas/klass.pdf"_s;
    QProcess p;
    p.start(QStringLiteral(KURVLEK_DRIVE),
            {u"--data"_s, QStringLiteral(KURVLEK_SOURCE_DIR "/data/"), u"--class"_s, folder.path(),
             u"--pdf"_s, pdf});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(u"kan inte skriva"_s));
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST(ClassReport, AProgramFileIsNeverWrittenOverWithTheReport)
{
    const ClassFolder folder;
    const QString pupil = folder.path() + u"/anna.kvl"_s;
    QFile before(pupil);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray kept = before.readAll();
    before.close();
    for (const QString &target : {pupil, folder.path() + u"/NY.KVL"_s}) {
        QProcess p;
        p.start(QStringLiteral(KURVLEK_DRIVE),
                {u"--data"_s, QStringLiteral(KURVLEK_SOURCE_DIR "/data/"), u"--class"_s,
                 folder.path(), u"--pdf"_s, target});
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 2);
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(u"är en kurvleksfil"_s))
            << target.toStdString();
    }
    QFile after(pupil);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), kept);
    EXPECT_FALSE(QFile::exists(folder.path() + u"/NY.KVL"_s));
}

// Work on tracks of track files has a column each on the table page, named under the table; a
// list whose track file is missing is told among the lists that do not reach the goal.
TEST(ClassReport, TracksOfTrackFilesHaveColumnsOfTheirOwn)
{
    const OwnTrackClass folder;
    QTemporaryDir out;
    const QString pdf = out.filePath(u"klass.pdf"_s);
    QProcess p;
    p.start(QStringLiteral(KURVLEK_DRIVE),
            {u"--data"_s, QStringLiteral(KURVLEK_SOURCE_DIR "/data/"), u"--class"_s, folder.path(),
             u"--pdf"_s, pdf});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString table = pdfreading::text(pdf, 1, 1);
    for (const QString &wanted : {u"E1"_s, u"E2"_s, u"E1 = Borta"_s, u"E2 = Egen bana"_s,
                                  u"Alva, Borta: Banfilen finns inte i mappen"_s})
        EXPECT_TRUE(table.contains(wanted)) << wanted.toStdString() << " not in:\n"
                                            << table.toStdString();
}

/// How many pictures page `page` of the PDF draws, as pdfimages lists them (the track's, and
/// those the timeline's texts are drawn from).
int picturesOn(const QString &pdf, int page)
{
    const QStringList rows =
        pdfreading::run(u"pdfimages"_s, {u"-list"_s, u"-f"_s, QString::number(page), u"-l"_s,
                                         QString::number(page), pdf})
            .split(u'\n', Qt::SkipEmptyParts);
    return int(rows.size()) - 2; // a heading and a rule
}

// Every stored list on a track of a track file has its page too, after the pupil's built-in
// tracks and in the file's order: the track file's picture with the run where the track file is
// found as the check finds it (beside the files, or under --tracks), the list and "bana saknas"
// where it is not.
TEST(ClassReport, EveryListOnATrackFileHasItsPage)
{
    const OwnTrackClass here;
    const OwnTrackClass away(false);
    struct Case
    {
        const char *what;
        const OwnTrackClass &folder;
        QStringList tracks;
    };
    const Case cases[] = {
        {"beside", here, {}},
        {"under --tracks", away, {u"--tracks"_s, away.elsewhere.path()}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir out;
        const QString pdf = out.filePath(u"klass.pdf"_s);
        QProcess p;
        p.start(QStringLiteral(KURVLEK_DRIVE),
                QStringList{u"--data"_s, QStringLiteral(KURVLEK_SOURCE_DIR "/data/")} + c.tracks +
                    QStringList{u"--class"_s, c.folder.path(), u"--pdf"_s, pdf});
        ASSERT_TRUE(p.waitForFinished(120000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        // The table; Alva's track 1, "Egen bana", "Borta"; Bertil's track 1.
        ASSERT_EQ(pdfreading::pages(pdf), 5);
        const QString egen = pdfreading::text(pdf, 3, 3);
        for (const QString &wanted :
             {u"Alva"_s, u"Egen bana"_s, u"★★★"_s, u"Lastbilen kom i mål."_s,
              u"1. "_s + solutions::forTrack(2).first()})
            EXPECT_TRUE(egen.contains(wanted)) << wanted.toStdString() << " not in:\n"
                                               << egen.toStdString();
        EXPECT_GT(picturesOn(pdf, 3), 0);
        const QString borta = pdfreading::text(pdf, 4, 4);
        for (const QString &wanted :
             {u"Alva"_s, u"Borta"_s, u"bana saknas"_s, u"1. Kör framåt(10)"_s})
            EXPECT_TRUE(borta.contains(wanted)) << wanted.toStdString() << " not in:\n"
                                                << borta.toStdString();
        EXPECT_EQ(picturesOn(pdf, 4), 0);
        EXPECT_TRUE(pdfreading::text(pdf, 5, 5).contains(u"Bertil"_s));
    }
}

TEST(ClassReport, OnlyAListThatMissesTheGoalIsMarkedInTheTable)
{
    // One pupil: a list on track 1 that crashes, stars on track 4 without any list, nothing on
    // the other tracks.
    QTemporaryDir folder;
    Workspace work;
    work.lists[1] = QStringList{u"Kör framåt(5000)"_s};
    work.RESARR[1] = {1, 1, 0};
    work.RESARR[4] = {0, 0, 1};
    QFile file(QDir(folder.path()).filePath(u"dan.kvl"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pupilFile(u"Dan"_s, work));
    file.close();
    QTemporaryDir out;
    const QString pdf = out.filePath(u"klass.pdf"_s);
    QProcess p;
    p.start(QStringLiteral(KURVLEK_DRIVE),
            {u"--data"_s, QStringLiteral(KURVLEK_SOURCE_DIR "/data/"), u"--class"_s, folder.path(),
             u"--pdf"_s, pdf});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString table = pdfreading::text(pdf, 1, 1);
    // The crashing list's cell and the legend under the table; no track without a list.
    EXPECT_EQ(table.count(u"✗"_s), 2) << table.toStdString();
}

// The pupils' attempts get a table of their own under the class table, only when there are
// any: in each cell the attempts in all, those before the first goal and the minutes to it.
TEST(ClassReport, TheAttemptsAreCountedUnderTheTable)
{
    const auto table = [](const Workspace &work) {
        QTemporaryDir folder;
        QFile file(QDir(folder.path()).filePath(u"eva.kvl"_s));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pupilFile(u"Eva"_s, work));
        file.close();
        QTemporaryDir out;
        const QString pdf = out.filePath(u"klass.pdf"_s);
        QProcess p;
        p.start(QStringLiteral(KURVLEK_DRIVE),
                {u"--data"_s, QStringLiteral(KURVLEK_SOURCE_DIR "/data/"), u"--class"_s,
                 folder.path(), u"--pdf"_s, pdf});
        EXPECT_TRUE(p.waitForFinished(120000));
        return pdfreading::text(pdf, 1, 1);
    };
    Workspace work;
    work.lists[2] = QStringList{u"Kör framåt(5000)"_s};
    EXPECT_FALSE(table(work).contains(u"Försök"_s));

    const QDateTime at(QDate(2026, 3, 9), QTime(9, 0));
    work.attempts[2].attempts = {
        Attempt{at, {u"Lasta"_s}, 1, u"stopped"_s, 1, {}},
        Attempt{at.addSecs(60), {u"Lasta"_s}, 1, u"stopped"_s, 1, {}},
        Attempt{at.addSecs(17 * 60 + 5), {u"Kör framåt(520)"_s}, 1, u"goal"_s, 1, {}}};
    const QString text = table(work);
    ASSERT_TRUE(text.contains(u"Försök"_s)) << text.toStdString();
    const QString counts = text.mid(text.indexOf(u"Försök"_s)).simplified();
    EXPECT_TRUE(counts.contains(u"3 2 17"_s)) << counts.toStdString();
}
