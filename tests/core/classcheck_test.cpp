// The teacher's class check: every program file of a folder read and its stored lists driven,
// in the core and through kurvlek-drive --class.
#include "../support/classfixture.h"
#include "../support/runoutcomeprint.h"
#include "core/files/randomid.h"
#include "drive/classcheck.h"
#include "drive/classtable.h"
#include "drive/filedrive.h"
#include "drive/versionimpact.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// The path is glued together at compile time from the source directory, so it does not depend on
// the directory the tests are started in. The checks made in this process and the program started
// by drive() are given this same folder and therefore read the same track data.
const QString dataDir = QStringLiteral(KURVLEK_SOURCE_DIR "/data/");

// The limit matters for the lists that do not end: the two of evig.kvl are expected as "too-long".
// A test that compares such a list with the program's output has to give the program the same
// limit through --max-ms.
HeadlessStage::Options options()
{
    HeadlessStage::Options o;
    o.dataDir = dataDir;
    o.maxMs = 60000; // a minute of logical time is plenty for every list of the class
    return o;
}

/// A file in one line: name, owner, total, error; then each track that holds anything as
/// "N outcome[@line] stars/tries/crashes×lines".
QString summary(const FileCheck &f)
{
    QStringList parts{f.fileName, f.owner, QString::number(f.totalStars())};
    if (f.error)
        parts << u"error@%1 %2"_s.arg(f.errorLine).arg(*f.error);
    for (int n = 1; n <= Workspace::trackCount; ++n) {
        const FileCheck::Track &t = f.tracks.at(static_cast<size_t>(n - 1));
        // The condition has two halves. A track with a list is skipped when it has no outcome, and
        // a track without one is skipped unless it has stars stored. So evig.kvl's lists show
        // although they have no stars, and Cilla's track 4 shows although it has no list.
        if (t.hasList() ? !t.outcome : t.storedStars <= 0)
            continue;
        // A track without an outcome gets this far only by having stars and no list, so "empty"
        // marks stars that no stored list accounts for.
        QString outcome = t.outcome ? runOutcomeName(*t.outcome) : u"empty"_s;
        if (t.crash != probes::CrashKind::None)
            outcome += u'(' + crashKindName(t.crash) + u')';
        if (t.line)
            outcome += u'@' + QString::number(t.line);
        parts << u"%1 %2 %3/%4/%5x%6"_s.arg(n)
                     .arg(outcome)
                     .arg(t.storedStars)
                     .arg(t.storedTries)
                     .arg(t.storedCrashes)
                     .arg(t.lines);
    }
    return parts.join(u" | "_s);
}

// The rows the shared class folder must give, in the order the check returns its files. The sums
// can be followed by hand: Anna has 10 tracks with 3 stars, 30 in all, and Bo has 3 + 2 + 3 = 8.
// The line counts of the solved tracks come from the solutions themselves, so a changed solution
// needs no change here.
QStringList expectedRows()
{
    QStringList anna{u"anna.kvl | Anna | 30"_s};
    for (int n = 1; n <= 10; ++n)
        anna[0] += u" | %1 goal 3/1/0x%2"_s.arg(n).arg(solutions::forTrack(n).size());
    // SKADAD.KVL stands last, after gammal.kvl. By plain character codes its capital S would put
    // it first, so this order pins that case is ignored when the files are sorted, and also that
    // the ending may be in capitals.
    return {
        anna[0],
        u"bo.kvl | Bo \"Bus\"; Berg | 8 | 1 crash(wall)@3 3/4/2x3 | 2 ended 2/2/0x1 | "
        "3 goal 3/1/0x%1"_s.arg(solutions::forTrack(3).size()),
        u"cilla.kvl | Cilla | 1 | 4 empty 1/0/0x0"_s,
        u"evig.kvl | Elev 😀 | 0 | 1 too-long@1 0/0/0x1 | 2 too-long@2 0/0/0x2"_s,
        u"gammal.kvl | Åsa | 5 | 1 goal 3/0/0x1 | 2 goal 2/3/1x3"_s,
        u"SKADAD.KVL | Dana | 0 | error@7 Rad 7 är inte ett heltal."_s,
    };
}

QStringList summaries(const std::vector<FileCheck> &files)
{
    QStringList out;
    for (const FileCheck &f : files)
        out << summary(f);
    return out;
}

// Checks a whole folder and waits for the result, with a new ClassCheck for each call so that no
// test sees what an earlier one left. A folder that cannot be read gives an empty vector, which
// shows up as a wrong size or a missing index in the test that called.
std::vector<FileCheck> checkClass(const QString &folder)
{
    ClassCheck check(options());
    const auto paths = ClassCheck::filesIn(folder);
    return paths ? check.checkAll(*paths) : std::vector<FileCheck>{};
}

struct Drive
{
    // The output is kept as raw bytes because the tests compare the byte order mark, the CR LF
    // line ends and the JSON text exactly. The error text is decoded, since it is just searched or
    // compared as Swedish text.
    int exitCode = -1;
    QByteArray output;
    QString error;
};

// Runs the real program and waits for it, two minutes at most. The data folder goes before the
// test's own arguments, so those can end with an option that lacks its value, as a lone "--class"
// does. Qt gathers both output streams while it waits, so a long table does not block the program
// on a full pipe.
Drive drive(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(KURVLEK_DRIVE), QStringList{u"--data"_s, dataDir} + args);
    p.waitForFinished(120000);
    return {p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
}

/// The cells of a CSV text as a spreadsheet reads them: ";" between cells, quotes around a
/// cell that holds ";", a quote or a line break, a doubled quote for a quote, CR LF after rows.
QList<QStringList> readCsv(const QString &text)
{
    // It starts with one empty row so that rows.last() exists from the first character on. A cell
    // is added when its ";" or its row's CR LF is met, so the text has to end with CR LF for its
    // last cell to be included.
    QList<QStringList> rows{{}};
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // The doubled quote must be tried before the single one, or the first of the pair
            // would end the quoted part. Example: the cell "Bo ""Bus"" Berg" gives Bo "Bus" Berg,
            // where ++i steps over the second quote of each pair.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                cell += text[++i];
            else if (c == u'"')
                quoted = false;
            else
                cell += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u';') {
            // The exchange hands over the finished cell and leaves an empty one for the next. Two
            // semicolons in a row therefore give an empty cell, and the columns keep their places.
            rows.last() << std::exchange(cell, {});
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            // CR and LF end a row together and are taken in one step. A lone CR or LF outside
            // quotes falls through to the last branch and becomes part of the cell, so a stray one
            // would show up in a comparison.
            rows.last() << std::exchange(cell, {});
            rows << QStringList{};
            ++i;
        } else {
            cell += c;
        }
    }
    // The CR LF after the last row has already opened another row. "a;b" with CR LF gives one row
    // of two cells and an empty row, and the empty one is taken away here so that rows.size()
    // counts the real rows.
    if (rows.last().isEmpty() && cell.isEmpty())
        rows.removeLast();
    return rows;
}

TEST(ClassCheck, EveryFileOfTheFolderIsOneRowWithItsListsReallyDriven)
{
    const ClassFolder folder;
    // Taken before the check runs, so the comparison below catches a file that was changed, added
    // or removed by it.
    const auto before = folder.contents();
    const std::vector<FileCheck> files = checkClass(folder.path());
    EXPECT_EQ(summaries(files), expectedRows());
    EXPECT_EQ(folder.contents(), before) << "a check writes nothing";

    // What the window marks: stars stored for a list that crashes, stars without a list.
    const FileCheck &bo = files.at(1);
    EXPECT_TRUE(bo.tracks[0].failing());
    EXPECT_EQ(classtable::failureText(bo.tracks[0]), u"Bilen krockar med en vägg på rad 3."_s);
    // The array counts from 0, so tracks[2] is track 3, which reaches its goal and is not marked.
    // Below, files.at(2) is Cilla: her track 4 has a star without a list and is marked, while her
    // track 1 has neither and is not.
    EXPECT_FALSE(bo.tracks[2].failing());
    EXPECT_TRUE(files.at(2).tracks[3].failing());
    EXPECT_FALSE(files.at(2).tracks[0].failing());
}

TEST(ClassCheck, TheSameTableAsEachFileDrivenOnItsOwn)
{
    // Shared pictures and many threads change nothing: each track as filedrive drives it.
    const ClassFolder folder;
    const std::vector<FileCheck> files = checkClass(folder.path());
    const auto content = filedrive::read(folder.dir.filePath(u"bo.kvl"_s));
    ASSERT_TRUE(std::holds_alternative<programfile::Content>(content));
    // Bo's first three tracks are a good sample because they end in three different ways: a crash,
    // a list that runs out and a goal. A mix-up between tracks driven at the same time would
    // therefore show.
    for (int n = 1; n <= 3; ++n) {
        const auto r = filedrive::driveTrack(std::get<programfile::Content>(content), n, options());
        EXPECT_EQ(std::get<DriveResult>(r).outcome, files.at(1).tracks.at(size_t(n - 1)).outcome);
    }
}

TEST(ClassCheck, KurvlekDriveClassPrintsTheSameRowsAsJsonAndCsv)
{
    const ClassFolder folder;
    const std::vector<FileCheck> files = checkClass(folder.path());

    // The limit is the same 60000 ms as in options(). The JSON rows are compared byte for byte
    // with those of the check made here, and for a list that is cut off, the line it had reached
    // may depend on when that happened.
    const Drive json = drive({u"--max-ms"_s, u"60000"_s, u"--class"_s, folder.path()});
    ASSERT_EQ(json.exitCode, 0) << json.error.toStdString();
    QList<QByteArray> lines = json.output.split('\n');
    // Each row ends with a line feed, so the split leaves one empty piece at the end. Taking it
    // away here checks that final line feed and also leaves exactly one piece per file for the
    // count below.
    ASSERT_EQ(lines.takeLast(), QByteArray());
    ASSERT_EQ(lines.size(), qsizetype(files.size()));
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(lines[qsizetype(i)], classtable::jsonLine(files[i]));
    // Read back by a JSON reader, every text is the one in the file.
    const QJsonObject evig = QJsonDocument::fromJson(lines[3]).object();
    EXPECT_EQ(evig.value(u"owner"_s).toString(), u"Elev 😀"_s);
    // This compares raw bytes because a parsed object no longer tells the order of its keys. It
    // also pins that the emoji is written as its four UTF-8 bytes and not as an escape, and that
    // values which do not exist are null and not 0.
    EXPECT_TRUE(lines[3].startsWith(
        "{\"file\":\"evig.kvl\",\"owner\":\"Elev \xF0\x9F\x98\x80\",\"stars\":0,\"error\":null,"
        "\"error_line\":null,\"tracks\":[{\"track\":1,\"stored_stars\":0,\"stored_tries\":0,"
        "\"stored_crashes\":0,\"hints\":0,\"lines\":1,\"outcome\":\"too-long\",\"crash\":null,"
        "\"line\":1,\"attempts\":{\"total\":0,\"before_goal\":null,\"minutes_to_goal\":null}}"))
        << lines[3].toStdString();
    const QJsonObject bo = QJsonDocument::fromJson(lines[1]).object();
    const QJsonObject boTrack1 = bo.value(u"tracks"_s).toArray().at(0).toObject();
    EXPECT_EQ(boTrack1.value(u"crash"_s).toString(), u"wall"_s);
    EXPECT_EQ(boTrack1.value(u"line"_s).toInt(), 3);
    const QJsonObject damaged = QJsonDocument::fromJson(lines[5]).object();
    EXPECT_EQ(damaged.value(u"error_line"_s).toInt(), 7);
    // A file that cannot be read as a program file has no tracks to report, so its array is empty.
    // It does not hold ten tracks with zeros, which would look like a pupil who has not started.
    EXPECT_TRUE(damaged.value(u"tracks"_s).toArray().isEmpty());

    const Drive csv = drive({u"--max-ms"_s, u"60000"_s, u"--class"_s, folder.path(), u"--csv"_s});
    ASSERT_EQ(csv.exitCode, 0) << csv.error.toStdString();
    EXPECT_EQ(csv.output, classtable::csv(files));
    ASSERT_TRUE(csv.output.startsWith("\xEF\xBB\xBF"));
    // The three bytes of the UTF-8 byte order mark are cut off before decoding. Otherwise they
    // could end up in the first header cell, which would then not equal "Fil".
    const QList<QStringList> rows = readCsv(QString::fromUtf8(csv.output.mid(3)));
    // Seven rows are the header and the six files. The 105 columns below are 5 for the file and 10
    // for each of the ten built-in tracks: 5 + 10 × 10.
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0].size(), 105);
    EXPECT_EQ(rows[0].mid(0, 15),
              (QStringList{u"Fil"_s, u"Ägare"_s, u"Stjärnor"_s, u"Fel"_s, u"Felrad"_s,
                           u"Bana 1 stjärnor"_s, u"Bana 1 försök"_s, u"Bana 1 krockar"_s,
                           u"Bana 1 rader"_s, u"Bana 1 utfall"_s, u"Bana 1 rad"_s,
                           u"Bana 1 ledtrådar"_s, u"Bana 1 försök totalt"_s,
                           u"Bana 1 försök före mål"_s, u"Bana 1 minuter till mål"_s}));
    // The first 25 cells are the 5 of the file, the 10 of track 1 and the 10 of track 2. Counts
    // are written as 0, but a value that does not exist is an empty cell: track 2 ran to its end,
    // so it has no line, and without attempts there is none before a goal.
    EXPECT_EQ(rows[2].mid(0, 25),
              (QStringList{u"bo.kvl"_s, u"Bo \"Bus\"; Berg"_s, u"8"_s, u""_s, u""_s, u"3"_s, u"4"_s,
                           u"2"_s, u"3"_s, u"krock (vägg)"_s, u"3"_s, u"0"_s, u"0"_s, u""_s, u""_s,
                           u"2"_s, u"2"_s, u"0"_s, u"1"_s, u"tog slut"_s, u""_s, u"0"_s, u"0"_s,
                           u""_s, u""_s}));
    EXPECT_EQ(rows[6].mid(0, 6), (QStringList{u"SKADAD.KVL"_s, u"Dana"_s, u"0"_s,
                                              u"Rad 7 är inte ett heltal."_s, u"7"_s, u""_s}));
    // Row 0 is the header, so row r belongs to file r - 1. Reading every row back and comparing it
    // with csvRow shows that quoting loses nothing of the cells.
    for (int r = 1; r < rows.size(); ++r)
        EXPECT_EQ(rows[r], classtable::csvRow(files.at(size_t(r - 1))));
}

TEST(ClassCheck, EachTrackOfTrackFilesTheClassWorkedOnHasColumnsOfItsOwn)
{
    const OwnTrackClass folder;
    const std::vector<FileCheck> files = checkClass(folder.path());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].totalStars(), 7) << "the stars of the track files' tracks count";

    const Drive json = drive({u"--class"_s, folder.path()});
    ASSERT_EQ(json.exitCode, 0) << json.error.toStdString();
    QList<QByteArray> lines = json.output.split('\n');
    ASSERT_EQ(lines.takeLast(), QByteArray());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], classtable::jsonLine(files[0]));
    const QJsonObject alva = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_EQ(alva.value(u"stars"_s).toInt(), 7);
    const QJsonArray tracks = alva.value(u"tracks"_s).toArray();
    // Twelve are the ten built-in tracks, which are listed whether used or not, and the two from
    // track files. The second pupil below has worked on no such track and so gets just the ten.
    ASSERT_EQ(tracks.size(), 12);
    // The whole object is compared, so an added or missing key fails the test. A track from a
    // track file has its name where a built-in one has its number, and its identity besides,
    // because two such tracks may share a name.
    EXPECT_EQ(tracks[10].toObject(), (QJsonObject{{u"track"_s, u"Egen bana"_s},
                                                  {u"identity"_s, folder.identity},
                                                  {u"stored_stars"_s, 3},
                                                  {u"stored_tries"_s, 2},
                                                  {u"stored_crashes"_s, 1},
                                                  {u"hints"_s, 0},
                                                  {u"lines"_s, solutions::forTrack(2).size()},
                                                  {u"outcome"_s, u"goal"_s},
                                                  {u"crash"_s, QJsonValue::Null},
                                                  {u"line"_s, QJsonValue::Null},
                                                  {u"attempts"_s, QJsonObject{
                                                       {u"total"_s, 0},
                                                       {u"before_goal"_s, QJsonValue::Null},
                                                       {u"minutes_to_goal"_s, QJsonValue::Null}}}}));
    // The built-in track is a JSON number without quotes and has no identity, while the one from a
    // file is a string followed by its identity. A reader can tell the two kinds apart by this.
    EXPECT_TRUE(lines[0].contains(R"("tracks":[{"track":1,)"));
    EXPECT_TRUE(lines[0].contains(R"(,{"track":"Egen bana","identity":")"));
    EXPECT_EQ(tracks[11][u"outcome"_s].toString(), u"no-track"_s);
    EXPECT_EQ(QJsonDocument::fromJson(lines[1]).object().value(u"tracks"_s).toArray().size(), 10);

    // In the spreadsheet a group of columns a track, by name, after the ten tracks; empty cells
    // for a pupil who never worked on it.
    const Drive csv = drive({u"--class"_s, folder.path(), u"--csv"_s});
    ASSERT_EQ(csv.exitCode, 0) << csv.error.toStdString();
    EXPECT_EQ(csv.output, classtable::csv(files));
    const QList<QStringList> rows = readCsv(QString::fromUtf8(csv.output.mid(3)));
    ASSERT_EQ(rows.size(), 3);
    // The 22 extra columns are two tracks with 11 each: the ten that a built-in track has and a
    // last one, "ändrad", for work kept on another version of the track.
    ASSERT_EQ(rows[0].size(), 105 + 22);
    // "Borta" comes first here although it is the later of the two in Alva's JSON row. The columns
    // are shared by the whole class and sorted by name, while the JSON row lists the pupil's own
    // tracks.
    EXPECT_EQ(rows[0].mid(105),
              (QStringList{u"Borta stjärnor"_s, u"Borta försök"_s, u"Borta krockar"_s,
                           u"Borta rader"_s, u"Borta utfall"_s, u"Borta rad"_s,
                           u"Borta ledtrådar"_s, u"Borta försök totalt"_s,
                           u"Borta försök före mål"_s, u"Borta minuter till mål"_s,
                           u"Borta ändrad"_s, u"Egen bana stjärnor"_s, u"Egen bana försök"_s,
                           u"Egen bana krockar"_s, u"Egen bana rader"_s, u"Egen bana utfall"_s,
                           u"Egen bana rad"_s, u"Egen bana ledtrådar"_s,
                           u"Egen bana försök totalt"_s, u"Egen bana försök före mål"_s,
                           u"Egen bana minuter till mål"_s, u"Egen bana ändrad"_s}));
    EXPECT_EQ(rows[1][2], u"7"_s);
    // The track whose file is missing keeps what the pupil's file says about it, 1 star, 1 try and
    // 1 line, with "bana saknas" as its outcome. Its stars are part of the 7 in the total above: 3
    // from "Egen bana", 1 from here and the rest from the built-in tracks.
    EXPECT_EQ(
        rows[1].mid(105),
        (QStringList{u"1"_s, u"1"_s, u"0"_s, u"1"_s, u"bana saknas"_s, u""_s, u"0"_s, u"0"_s,
                     u""_s, u""_s, u""_s, u"3"_s, u"2"_s, u"1"_s,
                     QString::number(solutions::forTrack(2).size()), u"mål"_s, u""_s, u"0"_s,
                     u"0"_s, u""_s, u""_s, u""_s}));
    EXPECT_EQ(rows[2].mid(105), QStringList(22, QString()));
}

TEST(ClassTable, TheTracksOfTrackFilesGoInSwedishOrderAndRepeatedNamesAreToldApart)
{
    // Two pupils, with the tracks spread over them in no useful order, so the expected order must
    // come from the sorting and not from the files.
    std::vector<FileCheck> files(2);
    // The first entry spells out std::tuple and the others take their type from it. The identity
    // "b1" occurs with both pupils and must give one column, so seven entries become six labels.
    for (const auto &[file, name, identity] : {std::tuple{0, "Ödebanan", "c1"},
                                               {0, "ängen", "b1"},
                                               {1, "Åsen", "a1"},
                                               {1, "Bana 10", "d1"},
                                               {1, "bana 2", "e1"},
                                               {0, "Åsen", "f1234567890"},
                                               {1, "ängen", "b1"}})
        files[size_t(file)].own.push_back(
            {QString::fromUtf8(identity), QString::fromUtf8(name), {}});
    QStringList labels;
    for (const classtable::OwnColumn &c : classtable::ownColumns(files))
        labels << c.label;
    // Numbers in a name count by value and case is ignored, so "bana 2" goes before "Bana 10", and
    // å, ä and ö come in that order. The two "Åsen" have different identities and get them as a
    // suffix, at most eight characters: "f1234567890" becomes "f1234567", while "a1" is shown
    // whole.
    EXPECT_EQ(labels, (QStringList{u"bana 2"_s, u"Bana 10"_s, u"Åsen (a1)"_s, u"Åsen (f1234567)"_s,
                                   u"ängen"_s, u"Ödebanan"_s}));
}

TEST(ClassTable, TextsFromOutsideReachASpreadsheetAsTextNumbersAsNumbers)
{
    struct Case
    {
        QString text, cell;
    };
    // A text that starts with =, +, - or @ would be taken as a formula, so it gets an apostrophe
    // in front. The sign matters only in the first place, so "Anna = Bo" is left as it is, and a
    // text that already starts with an apostrophe gets no second one. Of an escape sequence just
    // the control character goes: the "[2J" after it stays.
    const Case cases[] = {
        {u"=HYPERLINK(\"http://x\")"_s, u"'=HYPERLINK(\"http://x\")"_s},
        {u"+46 70"_s, u"'+46 70"_s},
        {u"-Anna"_s, u"'-Anna"_s},
        {u"@SUM(A1)"_s, u"'@SUM(A1)"_s},
        // Control characters are dropped, before the formula's sign is looked for.
        {u"\tAnna"_s, u"Anna"_s},
        {u"\rAnna"_s, u"Anna"_s},
        {QString(QChar(0)) + u"=HYPERLINK(\"http://x\")"_s, u"'=HYPERLINK(\"http://x\")"_s},
        {u"Bana\x1b[2J 1\r\n"_s, u"Bana[2J 1"_s},
        {u"\u0085\u007f-1"_s, u"'-1"_s},
        {u"Anna = Bo"_s, u"Anna = Bo"_s},
        {u"'Anna"_s, u"'Anna"_s},
        {QString(), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(classtable::spreadsheetText(c.text), c.cell) << c.text.toStdString();

    // Through the whole class: the owner and the file's name are text in the CSV, exact in the
    // JSON; negative counts stored in a file stay numbers, and a negative star count adds
    // nothing to the sum.
    QTemporaryDir dir;
    Workspace work;
    // The numbers go tries first and stars last: -4 turns up in the tries cell and -5 in the stars
    // cell of the row below. Track 2 has 3 stars, and the expected total is 3, not 3 - 5 = -2.
    work.RESARR[1] = {-4, 0, -5};
    work.RESARR[2] = {1, 0, 3};
    // The owner has both quotes and a semicolon besides the leading equals sign. It therefore
    // needs the apostrophe and the CSV quoting at once, and reading the table back must give
    // exactly one apostrophe more than the stored name.
    const QString owner = u"=HYPERLINK(\"http://x.se\";\"Klicka\")"_s;
    QFile f(dir.filePath(u"-elev.kvl"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pupilFile(owner, work));
    // Closed before the check, because what is still in the file object's buffer would not be seen
    // by those who open the file by its path.
    f.close();
    const std::vector<FileCheck> files = checkClass(dir.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].totalStars(), 3);

    const Drive csv = drive({u"--class"_s, dir.path(), u"--csv"_s});
    ASSERT_EQ(csv.exitCode, 0) << csv.error.toStdString();
    const QList<QStringList> rows = readCsv(QString::fromUtf8(csv.output.mid(3)));
    ASSERT_EQ(rows.size(), 2);
    // The apostrophe is for texts. The file name "-elev.kvl" gets one, while the counts -5 and -4
    // start with the same sign and go out as they are, so that a spreadsheet can still calculate
    // with them.
    EXPECT_EQ(rows[1].mid(0, 9), (QStringList{u"'-elev.kvl"_s, u"'"_s + owner, u"3"_s, u""_s, u""_s,
                                              u"-5"_s, u"-4"_s, u"0"_s, u"0"_s}));
    const Drive json = drive({u"--class"_s, dir.path()});
    const QJsonObject row = QJsonDocument::fromJson(json.output).object();
    EXPECT_EQ(row.value(u"owner"_s).toString(), owner);
    EXPECT_EQ(row.value(u"file"_s).toString(), u"-elev.kvl"_s);
    EXPECT_EQ(row.value(u"stars"_s).toInt(), 3);
    EXPECT_EQ(row.value(u"tracks"_s).toArray().at(0).toObject().value(u"stored_stars"_s).toInt(),
              -5);
}

// A track's name with control characters (a track file's "name" may hold any): none of them
// reaches the spreadsheet, in the header or a row, and every row stays one line.
TEST(ClassTable, NoCellHoldsAControlCharacter)
{
    // The row is built by hand, without a file on disk, so that characters a file system might
    // refuse can be put in the file name too.
    FileCheck file;
    file.fileName = u"elev\r\n.kvl"_s;
    file.owner = u"Bo\x1b]0;titel\x07"_s;
    const QString name = u"Ban"_s + QChar(0) + u"a\x1b[31m\rRöd"_s;
    file.own.push_back({u"ab12"_s, name, {}});
    file.own.back().track.lines = 2;
    file.own.back().track.outcome = RunOutcome::Goal;
    const QString text = QString::fromUtf8(classtable::csv({file}));
    QString controls;
    // The controls are collected in order rather than counted, so the comparison shows both which
    // ones are left and where they belong: one CR LF after the header and one after the single
    // row.
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            controls += c;
    EXPECT_EQ(controls, u"\r\n\r\n"_s) << "only the ends of the two rows";
    const QList<QStringList> rows = readCsv(text.mid(1));
    ASSERT_EQ(rows.size(), 2);
    // The columns of the tracks from files start at 105, after the built-in ones. The name in the
    // header loses its NUL, its escape and its CR, and the printable characters between them close
    // up to "Bana[31mRöd".
    EXPECT_EQ(rows[0].mid(105, 2),
              (QStringList{u"Bana[31mRöd stjärnor"_s, u"Bana[31mRöd försök"_s}));
    EXPECT_EQ(rows[1].mid(0, 2), (QStringList{u"elev.kvl"_s, u"Bo]0;titel"_s}));
    // 109 is 105 + 4: the outcome comes after the stars, tries, crashes and lines of the track.
    EXPECT_EQ(rows[1][109], u"mål"_s);
}

TEST(ClassTable, ACellWithAQuoteIsQuotedWithTheQuoteDoubledWithOrWithoutASemicolon)
{
    FileCheck file;
    file.fileName = u"a\"b.kvl"_s;
    file.owner = u"Bo \"Bus\" Berg"_s;
    file.error = u"rad;1"_s;
    const QByteArray csv = classtable::csv({file});
    // The owner is quoted for its quotes alone, the error text for its semicolon alone. The stars
    // and the error line between them are plain numbers. The line is 0 and not empty here, since
    // an error is set but no line was given with it.
    EXPECT_TRUE(csv.contains("\r\n\"a\"\"b.kvl\";\"Bo \"\"Bus\"\" Berg\";0;\"rad;1\";0;"))
        << csv.toStdString();
    EXPECT_TRUE(csv.endsWith(";;;\r\n"));
}

// What the check keeps of a file is its row: the number of lines of each stored list, not the
// lines, so a class of large files takes the memory of the files under way, not of the class
// (bench_classcheck measures it).
template <typename T>
concept HoldsTheLines = requires(T t)
{
    // True for a type with a member of this name. The test has to be a template: there a missing
    // member makes the concept false, while in ordinary code it would be a compile error.
    t.list;
};
// Stops the build if a track's row is given a member called "list" again, so the memory a class
// takes cannot grow unnoticed through that.
static_assert(!HoldsTheLines<FileCheck::Track>);

TEST(ClassCheck, AFileWhoseNameIsNoUtf8IsCheckedAndDrivenByName)
{
    const ClassFolder folder;
    // The name holds the bytes C5 and E4, which are Å and ä in Latin-1 but no valid UTF-8. They
    // are written natively because a name that goes through a QString would be encoded anew and
    // get other bytes.
    ASSERT_TRUE(writeNative(folder.path(), latin1Name, pupilFile(u"Åsa Ek"_s, fullMarks())));
    const auto paths = ClassCheck::filesIn(folder.path());
    ASSERT_TRUE(paths);
    ASSERT_EQ(paths->size(), 7);

    const std::vector<FileCheck> files = checkClass(folder.path());
    // Looked up by the owner, since the test makes no claim about where a name with such bytes is
    // sorted.
    const auto asa = std::find_if(files.begin(), files.end(),
                                  [](const FileCheck &f) { return f.owner == u"Åsa Ek"_s; });
    ASSERT_NE(asa, files.end());
    EXPECT_EQ(asa->fileName, latin1Shown);
    EXPECT_FALSE(asa->error);
    EXPECT_EQ(asa->totalStars(), 30);
    for (const FileCheck::Track &t : asa->tracks)
        EXPECT_TRUE(t.reachesGoal());

    const Drive json = drive({u"--class"_s, folder.path()});
    ASSERT_EQ(json.exitCode, 0);
    // The shown name writes each such byte as a backslash, an x and two hex digits. JSON doubles
    // the backslash, so \xC5 in the shown name is \\xC5 in the output.
    EXPECT_TRUE(json.output.contains(R"({"file":"\\xC5sa-\\xE4.kvl","owner":"Åsa Ek","stars":30,)"))
        << json.output.toStdString();

    // --file on it, the name given as the bytes a shell gives.
    QProcess p;
    p.setWorkingDirectory(folder.path());
    // The shell is needed because QProcess takes its arguments as QStrings and could not pass
    // these bytes on. printf makes them from octal, \305 for C5 and \344 for E4, "$0" is the
    // program and "$1" the data folder. With exec the program takes the shell's place, so the exit
    // code and the output read below are its own.
    p.start(u"/bin/sh"_s,
            {u"-c"_s, uR"sh(exec "$0" --data "$1" --file "$(printf '\305sa-\344.kvl')" 3)sh"_s,
             QStringLiteral(KURVLEK_DRIVE), dataDir});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QJsonObject track3 = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    EXPECT_EQ(track3.value(u"outcome"_s).toString(), u"goal"_s);
    EXPECT_EQ(track3.value(u"owner"_s).toString(), u"Åsa Ek"_s);
    // A missing one is named as shown.
    p.start(u"/bin/sh"_s, {u"-c"_s, uR"sh(exec "$0" --file "$(printf '\305va.kvl')")sh"_s,
                           QStringLiteral(KURVLEK_DRIVE)});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()),
              u"kurvlek-drive: kan inte läsa \"\\xC5va.kvl\": Filen finns inte.\n"_s);
}

TEST(ClassCheck, KurvlekDriveClassRefusesWhatItCannotDo)
{
    const ClassFolder folder;
    struct Case
    {
        QStringList args;
        const char *says;
    };
    // The first two cases name what is wrong with the folder argument. The other three are
    // combinations that do not go together: --csv without --class, a track number with --class,
    // and --record with --class. They get the usage text.
    const Case cases[] = {
        {{u"--class"_s}, "--class"},
        {{u"--class"_s, folder.dir.filePath(u"saknas"_s)}, "kan inte läsa mappen"},
        {{u"--csv"_s, u"1"_s, u"-"_s}, "användning"},
        {{u"--class"_s, folder.path(), u"1"_s}, "användning"},
        {{u"--class"_s, folder.path(), u"--record"_s}, "användning"},
    };
    for (const Case &c : cases) {
        const Drive d = drive(c.args);
        EXPECT_EQ(d.exitCode, 2) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(d.error.contains(QString::fromUtf8(c.says))) << d.error.toStdString();
        // Nothing may reach the standard output on a refusal, so that a script which saves the
        // table does not store an error text as data.
        EXPECT_TRUE(d.output.isEmpty());
    }
    // An empty class is an empty table, not a failure.
    QTemporaryDir empty;
    // The one row left is the header, so a spreadsheet opened on an empty class still shows its
    // columns.
    const Drive none = drive({u"--class"_s, empty.path(), u"--csv"_s});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(readCsv(QString::fromUtf8(none.output.mid(3))).size(), 1);
}

// The shelf keeps what identifies a track file's track, not its pictures: a drive gets the mask
// decoded from the file, the paper the picture too, and only from the bytes the track was
// identified by: a track file written over since is no longer that track.
TEST(TrackShelf, KeepsWhatIdentifiesATrackAndDecodesItWhenAsked)
{
    const OwnTrackClass folder;
    const QString alva = folder.dir.filePath(u"alva.kvl"_s);
    TrackShelf shelf;
    // The shelf is asked with the pupil's file and the track's identity, and it finds the track
    // file in the folder of that pupil's file. The track file here ends in capitals, so the ending
    // is matched without regard to case.
    const auto entry = shelf.entry(alva, folder.identity);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, u"Egen bana"_s);
    EXPECT_EQ(entry->path, folder.dir.filePath(u"EGEN.KVBANA"_s));
    EXPECT_FALSE(shelf.entry(alva, folder.missing));

    const auto forDrive = shelf.find(alva, folder.identity);
    ASSERT_TRUE(forDrive);
    EXPECT_TRUE(forDrive->picture.isNull());
    // Both sides are converted to one pixel format first. QImage's comparison treats images of
    // different formats as unequal, and an image read back from a file may have another format
    // than the one it was written from.
    EXPECT_EQ(forDrive->mask.convertToFormat(QImage::Format_RGB32),
              folder.track.mask.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(forDrive->start, folder.track.start);
    const auto forPaper = shelf.find(alva, folder.identity, trackfile::Decode::All);
    ASSERT_TRUE(forPaper);
    EXPECT_EQ(forPaper->picture.convertToFormat(QImage::Format_RGB32),
              folder.track.picture.convertToFormat(QImage::Format_RGB32));

    // A start moved by one pixel is enough to make it another track by identity. It is written
    // over the same file, so the path the shelf found earlier still exists but holds other bytes.
    TrackData moved = folder.track;
    moved.start.rx() += 1;
    OwnTrackClass::write(folder.dir, u"EGEN.KVBANA"_s, trackfile::write(moved));
    EXPECT_FALSE(shelf.find(alva, folder.identity, trackfile::Decode::All));
    // A new shelf refuses the old identity too, and in the line below it finds the track by its
    // new one. So the refusal comes from what the file holds and not from something the first
    // shelf remembered.
    EXPECT_FALSE(TrackShelf().find(alva, folder.identity, trackfile::Decode::All));
    EXPECT_TRUE(TrackShelf().find(alva, trackfile::idOf(moved)));
}

TEST(ClassCheck, CancelledInTheBackgroundItReportsNoMoreFiles)
{
    const ClassFolder folder;
    for (int i = 0; i < 20; ++i)
        folder.write(u"kopia%1.kvl"_s.arg(i, 2, 10, QChar(u'0')),
                     pupilFile(u"Kopia"_s, fullMarks()));
    const auto paths = ClassCheck::filesIn(folder.path());
    ASSERT_TRUE(paths);
    // The twenty copies and the six files of the class folder. With so many, plenty are still
    // waiting or under way when the check is cancelled after two.
    ASSERT_EQ(paths->size(), 26);

    int argc = 0;
    // The signals of a check in the background arrive through the event loop, which needs an
    // application object. It holds a reference to argc, so that variable must live as long as it
    // does.
    QCoreApplication app(argc, nullptr);
    ClassCheck check(options());
    QList<int> reported;
    QList<bool> ends;
    // Cancels from inside the signal itself, at the second file. No further file may be reported
    // after that call, although other drives may finish at the same moment.
    QObject::connect(&check, &ClassCheck::fileChecked, [&](int index, const FileCheck &) {
        reported << index;
        if (reported.size() == 2)
            check.cancel();
    });
    QObject::connect(&check, &ClassCheck::finished, [&](bool cancelled) { ends << cancelled; });
    check.start(*paths);
    EXPECT_TRUE(check.running());
    // Each turn sleeps until there is an event, so the wait costs no processor time. The loop ends
    // when finished has been received, which here has to be by way of the cancel.
    while (ends.isEmpty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Drives under way end by themselves; whatever they post is dropped.
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(reported.size(), 2);
    EXPECT_EQ(ends, QList<bool>{true});
    EXPECT_FALSE(check.running());

    // Started again, it checks every file.
    reported.clear();
    ends.clear();
    // Removes the receiver that cancels at the second file, which would otherwise stop this run as
    // well. The one connected to finished is left in place and fills ends again.
    QObject::disconnect(&check, &ClassCheck::fileChecked, nullptr, nullptr);
    QObject::connect(&check, &ClassCheck::fileChecked,
                     [&](int index, const FileCheck &) { reported << index; });
    check.start(*paths);
    while (ends.isEmpty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(ends, QList<bool>{false});
    // Files are driven in parallel and reported as they get done, so the order may differ from run
    // to run. Sorted, the list must be 0 to 25 with no index missing or reported twice.
    std::sort(reported.begin(), reported.end());
    QList<int> all;
    for (int i = 0; i < 26; ++i)
        all << i;
    EXPECT_EQ(reported, all);

    // Cancelled by the receiver of the last file, the check ends once, cancelled.
    ends.clear();
    // Added beside the receiver that notes the index, so both are called for the file. With a
    // single path in the list, the cancel comes when no work is left and the check is about to end
    // by itself.
    QObject::connect(&check, &ClassCheck::fileChecked, &check, &ClassCheck::cancel);
    check.start(paths->mid(0, 1));
    while (ends.isEmpty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // One more round lets a second finished arrive, if there were one. The list compared below
    // must hold a single true.
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, QList<bool>{true});
}

} // namespace

namespace {

/// A teacher's track with its own id in a class folder, changed after the pupils saved: Alva
/// kept her work on an earlier version, Bertil on the version that is there now.
struct ChangedTrackClass
{
    // The folder lives as long as the object and is removed with it, so a test has to keep the
    // object for as long as it uses the paths.
    QTemporaryDir dir;
    TrackData track = namedTrack(2, u"Skolgården"_s);

    ChangedTrackClass()
    {
        // The id is set before the track is written, because the track file and the work of both
        // pupils must carry the same one. It is what ties them together when the versions differ.
        track.id = randomid::make();
        OwnTrackClass::write(dir, u"skolgarden.kvbana"_s, trackfile::write(track));
        const auto pupil = [&](const QString &name, const QString &version) {
            Workspace work;
            // Both pupils have the same list and the same results, and the list solves the track,
            // which is built on track 2. The version is then the one thing that differs between
            // them, so a difference in the check comes from that.
            work.own.append({track.id, version, u"Skolgården"_s, {1, 0, 3}, solutions::forTrack(2)});
            OwnTrackClass::write(dir, name + u".kvl"_s, pupilFile(name, work));
        };
        pupil(u"Alva"_s, QString(64, u'0'));
        pupil(u"Bertil"_s, trackfile::versionOf(track));
    }
};

} // namespace

// The work follows the track's id through its versions: found, driven on the version there now,
// and marked where it was kept on another, in every form the check gives.
TEST(ClassCheck, WorkKeptOnAnotherVersionIsDrivenAndMarkedChanged)
{
    const ChangedTrackClass c;
    const std::vector<FileCheck> files = checkClass(c.dir.path());
    ASSERT_EQ(files.size(), 2);
    ASSERT_EQ(files[0].own.size(), 1);
    EXPECT_TRUE(files[0].own[0].track.trackChanged);
    EXPECT_TRUE(files[0].own[0].track.reachesGoal()) << "driven on the version there now";
    EXPECT_FALSE(files[1].own[0].track.trackChanged);
    EXPECT_EQ(classtable::ownColumns(files).size(), 1) << "one column per track, not per version";

    const Drive file = drive({u"--file"_s, c.dir.filePath(u"Alva.kvl"_s)});
    ASSERT_EQ(file.exitCode, 0) << file.error.toStdString();
    const QList<QByteArray> fileLines = file.output.split('\n');
    // The file drive prints a line for each of the ten built-in tracks first, so the track from
    // the track file is at index 10.
    ASSERT_GE(fileLines.size(), 11);
    const QJsonObject alva = QJsonDocument::fromJson(fileLines[10]).object();
    EXPECT_EQ(alva.value(u"identity"_s).toString(), c.track.id);
    EXPECT_EQ(alva.value(u"outcome"_s).toString(), u"goal"_s);
    EXPECT_TRUE(alva.value(u"trackChanged"_s).toBool());
    EXPECT_TRUE(file.output.contains(R"("outcome":"goal","trackChanged":true)"));

    const QList<QByteArray> lines = drive({u"--class"_s, c.dir.path()}).output.split('\n');
    EXPECT_TRUE(lines[0].contains(R"("outcome":"goal","trackChanged":true)"));
    // The key is left out altogether when the version is the same, rather than written as false.
    // The object for unchanged work thus has the same keys as a track without an id of its own.
    EXPECT_FALSE(lines[1].contains("trackChanged"));

    const QList<QStringList> rows =
        readCsv(QString::fromUtf8(drive({u"--class"_s, c.dir.path(), u"--csv"_s}).output.mid(3)));
    ASSERT_EQ(rows.size(), 3);
    // "ändrad" is the last column of a track from a file, and this class has one such track, so
    // last() finds it in the header and in both rows. Unchanged work leaves the cell empty instead
    // of saying no.
    EXPECT_EQ(rows[0].last(), u"Skolgården ändrad"_s);
    EXPECT_EQ(rows[1].last(), u"ja"_s);
    EXPECT_EQ(rows[2].last(), QString());
}

// Two track files of one track in the folder: the one changed last counts, whatever the names,
// and the check says which it left out.
TEST(ClassCheck, OfTwoFilesOfOneTrackTheNewerCountsAndTheOtherIsNamed)
{
    // The older file is named so that it sorts before skolgarden.kvbana in one round and after it
    // in the other. A check that simply took the first or the last file by name would fail in one
    // of them.
    for (const bool newerFirstByName : {false, true}) {
        SCOPED_TRACE(newerFirstByName);
        const ChangedTrackClass c;
        TrackData older = c.track;
        older.barriers.clear();
        older.start.rx() += 3; // another version, so the drive tells which one counted
        const QString olderName = newerFirstByName ? u"z-gammal.kvbana"_s : u"a-gammal.kvbana"_s;
        OwnTrackClass::write(c.dir, olderName, trackfile::write(older));
        QFile olderFile(c.dir.filePath(olderName));
        // The time can be set just on an open file. ReadWrite leaves the contents as they are,
        // while opening it as WriteOnly would empty the track file. The time is moved back a whole
        // day so that the order does not depend on how fine the file system's clock is.
        ASSERT_TRUE(olderFile.open(QIODevice::ReadWrite));
        ASSERT_TRUE(olderFile.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                          QFileDevice::FileModificationTime));
        olderFile.close();

        const std::vector<FileCheck> files = checkClass(c.dir.path());
        ASSERT_EQ(files.size(), 2);
        EXPECT_FALSE(files[1].own[0].track.trackChanged) << "Bertil's version is the newer file's";
        EXPECT_EQ(filecheck::leftOutTexts(files),
                  QStringList{u"Banfilen %1 håller samma bana som skolgarden.kvbana, som är nyare "
                              u"och räknas; %1 lämnades utanför."_s.arg(olderName)});
        // The program names the left-out file on the error stream, so the rows on the standard
        // output stay plain data.
        const Drive check = drive({u"--class"_s, c.dir.path()});
        EXPECT_TRUE(check.error.contains(olderName + u" lämnades utanför."_s))
            << check.error.toStdString();
    }
}

// Saving a new version: the class's work on an earlier one is driven on it first, and the
// teacher is told in numbers who would be stopped and where.
TEST(VersionImpact, TheClassWorkOnAnEarlierVersionIsDrivenOnTheNewOne)
{
    const ChangedTrackClass c; // Alva on an earlier version (reaches the goal), Bertil on this
    Workspace cilla;
    // One short drive forward does not reach the goal, so Cilla is the one who fails. Her version
    // differs from Alva's as well, which shows that work on any other version counts, not just on
    // one particular earlier version.
    cilla.own.append({c.track.id, QString(64, u'1'), u"Skolgården"_s, {1, 1, 0},
                      {u"Kör framåt(10)"_s}});
    OwnTrackClass::write(c.dir, u"Cilla.kvl"_s, pupilFile(u"Cilla"_s, cilla));
    // A file that is no program file must neither stop the check nor count as a pupil.
    OwnTrackClass::write(c.dir, u"trasig.kvl"_s, "inte en kurvleksfil");

    int told = 0;
    // The callback is told how far the check has come, and its return value says whether to go on.
    // It returns true throughout here, so the impact must come back as not cancelled.
    const versionimpact::Impact impact =
        versionimpact::check(c.dir.path(), c.track, dataDir, [&](int done, int total) {
            EXPECT_LE(done, total);
            ++told;
            return true;
        });
    EXPECT_FALSE(impact.cancelled);
    // Alva and Cilla. Bertil's work is already on the version being saved, so he is not counted,
    // and the two split into one who passes and one who fails.
    EXPECT_EQ(impact.pupils, 2);
    EXPECT_EQ(impact.passing, 1);
    ASSERT_EQ(impact.failing.size(), 1);
    EXPECT_EQ(impact.failing[0].pupil, u"Cilla"_s);
    EXPECT_FALSE(impact.failing[0].sentence.isEmpty());
    EXPECT_EQ(versionimpact::question(impact),
              u"2 elever har arbete på den förra versionen. 1 av listorna klarar banan nu också, "
              u"1 gör det inte (Cilla: %1)."_s.arg(impact.failing[0].sentence));

    // Another track's id, or no work at all: nothing to ask.
    TrackData other = c.track;
    other.id = randomid::make();
    EXPECT_EQ(versionimpact::check(c.dir.path(), other, dataDir).pupils, 0);
    EXPECT_FALSE(versionimpact::question({}));
}

TEST(VersionImpact, TheQuestionSaysWhatTheSaveDoesInNumbers)
{
    using versionimpact::Failing;
    // Four failing pupils, one more than the question names. The cases below take as many from the
    // front as they need.
    const QList<Failing> four{{u"A"_s, u"Rad 1: x."_s},
                              {u"B"_s, u"Rad 2: y."_s},
                              {u"C"_s, u"Rad 3: z."_s},
                              {u"D"_s, u"Rad 4: w."_s}};
    // An impact is given as pupils, passing, the failing ones and whether it was cancelled, and
    // the numbers add up: 6 = 2 + 4. The cases cover one pupil and several, with all, none or some
    // of the lists passing. At most three pupils are named, and an ellipsis stands for the rest.
    const struct
    {
        versionimpact::Impact impact;
        QString question;
    } cases[] = {
        {{1, 1, {}, false}, u"1 elev har arbete på den förra versionen. Listan klarar banan nu också."_s},
        {{3, 3, {}, false},
         u"3 elever har arbete på den förra versionen. Alla listorna klarar banan nu också."_s},
        {{1, 0, four.mid(0, 1), false},
         u"1 elev har arbete på den förra versionen. Listan klarar inte banan nu (A: Rad 1: x.)."_s},
        {{2, 0, four.mid(0, 2), false},
         u"2 elever har arbete på den förra versionen. Ingen av listorna klarar banan nu (A: Rad "
         u"1: x. B: Rad 2: y.)."_s},
        {{6, 2, four, false},
         u"6 elever har arbete på den förra versionen. 2 av listorna klarar banan nu också, 4 gör "
         u"det inte (A: Rad 1: x. B: Rad 2: y. C: Rad 3: z. …)."_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(versionimpact::question(c.impact), c.question);
}

// A class of known attempts: the teacher's counts in the table, its CSV and JSON, and each
// attempt in kurvlek-drive --file.
TEST(ClassCheck, CountsEachPupilsAttempts)
{
    QTemporaryDir dir;
    // Times are given as minutes, and seconds where needed, after nine o'clock on one fixed day,
    // so the expected minutes can be read straight from the attempts.
    const auto at = [](int minute, int second = 0) {
        return QDateTime(QDate(2026, 3, 9), QTime(9, 0).addSecs(minute * 60 + second));
    };
    const QStringList goal = solutions::forTrack(1);
    Workspace ada;
    ada.lists[1] = goal;
    // Four attempts on track 1, the third being the first to reach the goal. That gives 4 in
    // total, 2 before the goal and 10 minutes, since the 10 minutes 30 seconds from the first
    // attempt are cut to whole minutes. The goal at minute 12 adds to the total but changes
    // neither of the others. The 2 in the third entry does not add to the total.
    ada.attempts[1].attempts = {
        Attempt{at(0), {u"Kör framåt(50)"_s}, 1, u"crash"_s, 1, u"wall"_s},
        Attempt{at(4), {u"Kör framåt(40)"_s}, 1, u"ended"_s, 1, {}},
        Attempt{at(10, 30), goal, 2, u"goal"_s, int(goal.size()), {}},
        Attempt{at(12), goal, 1, u"goal"_s, int(goal.size()), {}}};
    ada.attempts[2].attempts = {Attempt{at(20), {u"Lasta"_s}, 1, u"stopped"_s, 1, {}}};
    Workspace ben;
    ben.lists[1] = goal;
    // One attempt is listed and the number 7 is kept beside it, so the total is 1 + 7 = 8. The
    // attempts before the goal and the minutes are expected to be empty, although the listed
    // attempt did reach it.
    ben.attempts[1] = {{Attempt{at(1), goal, 1, u"goal"_s, int(goal.size()), {}}}, 7};
    for (const auto &[name, work] : {std::pair{"ada.kvl", ada}, {"ben.kvl", ben}}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pupilFile(QString::fromLatin1(name).chopped(4), work));
    }

    const std::vector<FileCheck> files = checkClass(dir.path());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].tracks[0].attempts, (AttemptCounts{4, 2, 10}));
    // The one attempt on track 2 was stopped, so there is a total but no goal to count up to. The
    // two values are then empty and not 0, which would say that the goal was reached at once.
    EXPECT_EQ(files[0].tracks[1].attempts, (AttemptCounts{1, {}, {}}));
    EXPECT_EQ(files[0].tracks[2].attempts, AttemptCounts{});
    EXPECT_EQ(files[1].tracks[0].attempts, (AttemptCounts{8, {}, {}}));

    const QStringList ada1 = classtable::csvRow(files[0]).mid(5, 10);
    // Track 1 has columns 5 to 14, and its three attempt counts are the last three of them, 12 to
    // 14. Ben's row below is cut at 12 directly.
    EXPECT_EQ(ada1.mid(7), (QStringList{u"4"_s, u"2"_s, u"10"_s}));
    EXPECT_EQ(classtable::csvRow(files[1]).mid(12, 3), (QStringList{u"8"_s, u""_s, u""_s}));
    const QJsonObject adaJson = QJsonDocument::fromJson(classtable::jsonLine(files[0])).object();
    EXPECT_EQ(adaJson[u"tracks"_s][0][u"attempts"_s].toObject(),
              (QJsonObject{{u"total"_s, 4}, {u"before_goal"_s, 2}, {u"minutes_to_goal"_s, 10}}));

    const Drive one = drive({u"--file"_s, dir.filePath(u"ada.kvl"_s), u"2"_s});
    ASSERT_EQ(one.exitCode, 0) << one.error.toStdString();
    const QJsonArray attempts = QJsonDocument::fromJson(one.output).object()[u"attempts"_s].toArray();
    // An attempt gives its time, outcome, line and lines. It has no key for a crash here, since
    // there was none, and the time is written without a zone, just as it was made.
    EXPECT_EQ(attempts, (QJsonArray{QJsonObject{{u"at"_s, u"2026-03-09T09:20:00"_s},
                                                {u"outcome"_s, u"stopped"_s},
                                                {u"line"_s, 1},
                                                {u"lines"_s, QJsonArray{u"Lasta"_s}}}}));
    const Drive three = drive({u"--file"_s, dir.filePath(u"ada.kvl"_s), u"3"_s});
    EXPECT_FALSE(three.output.contains("attempts")) << "a track without attempts as before";
}
