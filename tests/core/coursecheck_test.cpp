// The class seen through a course: kurvlek-drive --class --course and the course's table, its
// tracks in its order, "klara" and "längst".
#include "../support/coursefixture.h"
#include "core/course/coursefileopen.h"
#include "drive/classcheck.h"
#include "drive/coursetable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The path ends in a slash and goes both to the child process and to the check made in the test,
// so that the two read the same tracks and their results can be compared.
const QString dataDir = QStringLiteral(KURVLEK_SOURCE_DIR "/data/");

// What one run of the tool left behind. Standard output stays raw bytes because the tests compare
// it byte for byte, while the error text is decoded for searching Swedish words in it.
struct Drive
{
    int exitCode = -1;
    QByteArray output;
    QString error;
};

// Runs the built tool as a process of its own, with the data folder put before the caller's
// arguments, and waits at most 120 seconds for it to end.
Drive drive(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(KURVLEK_DRIVE), QStringList{u"--data"_s, dataDir} + args);
    p.waitForFinished(120000);
    return {p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
}

// Does in the test's own process what the tool does with --class and --course, giving the results
// that the tool's output is held against. The files come in the order of the folder listing, and
// the tests index them by it: 0 Ada, 1 Bea, 2 Cid.
std::vector<FileCheck> checkThrough(const CourseClass &c)
{
    HeadlessStage::Options o;
    o.dataDir = dataDir;
    o.course = std::make_shared<const Course>(c.course);
    ClassCheck check(o);
    return check.checkAll(*ClassCheck::filesIn(c.path()));
}

/// The cells of a CSV without quoted cells.
QList<QStringList> cells(const QByteArray &csv)
{
    QList<QStringList> rows;
    // The first three bytes are dropped before decoding, or the first cell would not equal "Fil".
    // Empty rows are skipped because the last line break would otherwise count as one, but empty
    // cells are kept, so column numbers hold in each row.
    for (const QString &row : QString::fromUtf8(csv.mid(3)).split(u"\r\n"_s, Qt::SkipEmptyParts))
        rows << row.split(u';');
    return rows;
}

TEST(CourseCheck, TheCourseTracksInItsOrderWithReachedAndFurthestInJsonAndCsv)
{
    const CourseClass c;
    // A fourth file that is no program. It is listed after cid.kvl and so becomes files[3] and the
    // last line of the output.
    c.write(u"skadad.kvl"_s, "ingen programfil");
    const std::vector<FileCheck> files = checkThrough(c);
    const QDate today = QDate::currentDate();

    const Drive json = drive({u"--class"_s, c.path(), u"--course"_s, c.coursePath()});
    // One unreadable file does not make the whole run fail.
    ASSERT_EQ(json.exitCode, 0) << json.error.toStdString();
    QList<QByteArray> lines = json.output.split('\n');
    // The output ends in a line break, which leaves an empty last part. Taking it off here leaves
    // one line for each of the four files.
    ASSERT_EQ(lines.takeLast(), QByteArray());
    ASSERT_EQ(lines.size(), 4);
    struct Pupil
    {
        const char *owner;
        int stars; // of the course's tracks only
        int reached;
        const char *furthest;
        const char *outcomes; // of track 2, Skolgården, track 5
    };
    // The furthest track is the first one not yet reached: Ada has reached none and stands at Bana
    // 2, while Cid has reached two and stands at Bana 5, though his program there only ended.
    const Pupil pupils[] = {
        {"Ada", 0, 0, "Bana 2", "empty empty empty"},
        {"Bea", 3, 1, "Skolgården", "goal ended empty"},
        {"Cid", 4, 2, "Bana 5", "goal goal ended"},
    };
    for (qsizetype i = 0; i < 3; ++i) {
        const Pupil &p = pupils[i];
        // The whole line must match the formatter's. The checks after it read single values, so an
        // error in the formatter itself does not pass unseen.
        EXPECT_EQ(lines[i], coursetable::jsonLine(files[size_t(i)], c.course, today));
        const QJsonObject o = QJsonDocument::fromJson(lines[i]).object();
        EXPECT_EQ(o.value(u"owner"_s).toString(), QString::fromUtf8(p.owner));
        EXPECT_EQ(o.value(u"stars"_s).toInt(), p.stars) << p.owner;
        EXPECT_EQ(o.value(u"course"_s).toObject(),
                  (QJsonObject{{u"id"_s, c.course.id}, {u"name"_s, u"Vårterminen"_s}}));
        EXPECT_EQ(o.value(u"reached"_s).toInt(), p.reached) << p.owner;
        EXPECT_EQ(o.value(u"furthest"_s).toString(), QString::fromUtf8(p.furthest)) << p.owner;
        const QJsonArray tracks = o.value(u"tracks"_s).toArray();
        ASSERT_EQ(tracks.size(), 3);
        // A built-in track is told by its number, an own track by its name and identity.
        EXPECT_EQ(tracks[0].toObject().value(u"track"_s).toInt(), 2);
        EXPECT_EQ(tracks[1].toObject().value(u"track"_s).toString(), u"Skolgården"_s);
        EXPECT_EQ(tracks[1].toObject().value(u"identity"_s).toString(), c.identity);
        EXPECT_EQ(tracks[2].toObject().value(u"track"_s).toInt(), 5);
        QStringList outcomes;
        for (const QJsonValue &t : tracks)
            outcomes << t.toObject().value(u"outcome"_s).toString();
        // Skolgården is driven on the course's own copy: no track file of it is in the folder.
        EXPECT_EQ(outcomes.join(u' '), QString::fromUtf8(p.outcomes)) << p.owner;
    }
    // A file that cannot be read stands nowhere in the course.
    EXPECT_EQ(lines[3], coursetable::jsonLine(files[3], c.course, today));
    const QJsonObject damaged = QJsonDocument::fromJson(lines[3]).object();
    EXPECT_TRUE(damaged.value(u"error"_s).isString());
    // A missing key would give an undefined value, for which isNull() is false, so the key must be
    // present and null. That keeps a damaged file apart from Ada's, whose count is 0.
    EXPECT_TRUE(damaged.value(u"reached"_s).isNull());
    EXPECT_TRUE(damaged.value(u"furthest"_s).isNull());
    EXPECT_TRUE(damaged.value(u"tracks"_s).toArray().isEmpty());

    const Drive csv = drive({u"--class"_s, c.path(), u"--course"_s, c.coursePath(), u"--csv"_s});
    ASSERT_EQ(csv.exitCode, 0) << csv.error.toStdString();
    EXPECT_EQ(csv.output, coursetable::csv(files, c.course, today));
    const QList<QStringList> rows = cells(csv.output);
    // The heading and one row for each of the four files.
    ASSERT_EQ(rows.size(), 5);
    // Ten cells a built-in track, eleven for the own track ("ändrad").
    ASSERT_EQ(rows[0].size(), 7 + 10 + 11 + 10);
    EXPECT_EQ(rows[0].mid(0, 8),
              (QStringList{u"Fil"_s, u"Ägare"_s, u"Stjärnor"_s, u"Fel"_s, u"Felrad"_s, u"klara"_s,
                           u"längst"_s, u"Bana 2 stjärnor"_s}));
    // Seven columns come before the tracks, so Bana 2 fills 7 to 16, Skolgården 17 to 27 and Bana
    // 5 28 to 37.
    EXPECT_EQ(rows[0][17], u"Skolgården stjärnor"_s);
    EXPECT_EQ(rows[0][27], u"Skolgården ändrad"_s);
    EXPECT_EQ(rows[0][28], u"Bana 5 stjärnor"_s);
    EXPECT_EQ(rows[3].mid(0, 7),
              (QStringList{u"cid.kvl"_s, u"Cid"_s, u"4"_s, u""_s, u""_s, u"2"_s, u"Bana 5"_s}));
    EXPECT_EQ(rows[4].mid(5, 2), (QStringList{u""_s, u""_s}));
    EXPECT_EQ(rows[4].size(), rows[0].size());
    EXPECT_EQ(rows[3].mid(28, 5), (QStringList{u"0"_s, u"1"_s, u"0"_s, u"1"_s, u"tog slut"_s}));
}

// A track that opens later is not yet the furthest one, even when the tracks before it are
// reached. A track that opens today counts as open, and the number reached stays 2 in each case.
TEST(CourseCheck, TheFurthestTrackWaitsForItsDay)
{
    const QDate today = QDate::currentDate();
    struct Case
    {
        std::optional<QDate> opens;
        const char *furthest; // for Cid, who has reached the two tracks before it
    };
    const Case cases[] = {
        {std::nullopt, "Bana 5"}, {today, "Bana 5"}, {today.addDays(1), "Skolgården"}};
    for (const Case &k : cases) {
        const CourseClass c(k.opens);
        const std::vector<FileCheck> files = checkThrough(c);
        const CourseStanding s = coursetable::standing(c.course, files.at(2), today);
        EXPECT_EQ(coursetable::furthest(c.course, s), QString::fromUtf8(k.furthest));
        EXPECT_EQ(s.reached, 2);
    }
}

TEST(CourseCheck, KurvlekDriveRefusesACourseFileItCannotReadOrUse)
{
    const CourseClass c;
    c.write(u"trasig.kvkurs"_s, "ingen zip");
    // The reason is fetched from the reader itself, so the tool must pass on the same words after
    // its own name.
    const auto refused = coursefileopen::read(c.dir.filePath(u"trasig.kvkurs"_s));
    ASSERT_TRUE(std::holds_alternative<QString>(refused));
    struct Case
    {
        QStringList args;
        QString says;
    };
    // The first two course files cannot be read. The last two commands use --course without
    // --class, which gets the usage text.
    const Case cases[] = {
        {{u"--class"_s, c.path(), u"--course"_s, c.dir.filePath(u"trasig.kvkurs"_s)},
         u"kurvlek-drive: "_s + std::get<QString>(refused)},
        {{u"--class"_s, c.path(), u"--course"_s, c.dir.filePath(u"saknas.kvkurs"_s)},
         u"kurvlek-drive: Kursfilen kunde inte läsas: den finns inte."_s},
        {{u"--course"_s, c.coursePath(), u"1"_s, u"-"_s}, u"användning"_s},
        {{u"--file"_s, c.dir.filePath(u"ada.kvl"_s), u"--course"_s, c.coursePath()},
         u"användning"_s},
    };
    for (const Case &k : cases) {
        const Drive d = drive(k.args);
        EXPECT_EQ(d.exitCode, 2) << k.args.join(u' ').toStdString();
        // An expected text that begins with the tool's name must open the message. For the usage
        // text only the name must come first, and the next check finds the word itself.
        EXPECT_TRUE(d.error.startsWith(k.says.startsWith(u"kurvlek"_s) ? k.says : u"kurvlek"_s))
            << d.error.toStdString();
        EXPECT_TRUE(d.error.contains(k.says)) << d.error.toStdString();
        EXPECT_TRUE(d.output.isEmpty());
    }
}

} // namespace
