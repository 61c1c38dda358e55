// kurvlek-drive --file: a teacher drives the stored lists of a pupil's program file.
#include "../support/classfixture.h"
#include "../support/olderformfile.h"
#include "core/files/programfile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs the kurvlek-drive program as a child process on program files written to temporary folders
// and checks its exit code, its JSON lines and its error text. A test builds the bytes with the
// programfile functions or a support fixture, stores them with writeFile and hands the path to
// drive, which returns a Drive. Values are read through Drive::json; the raw lines are compared
// where key order or escaping matters. The tests share no state but this data folder, which drive
// passes ahead of the test's own arguments.
const QString dataDir = QStringLiteral(KURVLEK_SOURCE_DIR "/data");

struct Drive
{
    // Stays -1 until drive has the child's own code. The tests expect 0 for an answered request,
    // whatever its outcome, and 2 for an unreadable file or bad arguments.
    int exitCode = -1;
    QList<QByteArray> lines; ///< standard output, one JSON object a line
    QString error;

    // An index past the end gives an empty line and so an empty object, so a missing line shows up
    // as failed comparisons and not as a crash.
    QJsonObject json(int i) const { return QJsonDocument::fromJson(lines.value(i)).object(); }
};

Drive drive(const QStringList &args, const QByteArray &input = {})
{
    QProcess p;
    p.start(QStringLiteral(KURVLEK_DRIVE), QStringList{u"--data"_s, dataDir} + args);
    p.write(input);
    // Closing the channel gives the child an end of input. With "-" the program text comes from
    // standard input, and a child reading to the end would otherwise wait until the time limit
    // below.
    p.closeWriteChannel();
    p.waitForFinished(120000);
    Drive d;
    d.exitCode = p.exitCode();
    d.lines = p.readAllStandardOutput().split('\n');
    // Output ending in a newline splits into one empty piece too many. Empty output also splits
    // into a single empty piece, so this step is what makes `lines` empty when nothing was
    // printed.
    if (d.lines.last().isEmpty())
        d.lines.removeLast();
    d.error = QString::fromUtf8(p.readAllStandardError());
    return d;
}

// Opening for writing only cuts an existing file, so a test may reuse a name in a loop. The bytes
// are flushed when `f` goes out of scope, before the caller can start a drive on the path.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

/// A file whose track 1 holds `lines`, written as the program writes it.
QByteArray fileWithTrackOne(const QStringList &lines, const QString &owner = u"Bo"_s)
{
    programfile::Content c;
    c.owner = owner;
    c.password = u"$argon2id$v=19$m=19456,t=2,p=1$c2FsdA$aGFzaA"_s;
    c.title = u"Kurvlek - bana 1"_s;
    // The index is the track number itself, not a position counted from 0: the drives of these
    // files ask for track "1".
    c.work.lists[1] = lines;
    return programfile::write(c);
}

TEST(FileDrive, DrivesTheListsOfAnOlderFormFileWithoutItsPassword)
{
    QTemporaryDir dir;
    const QString file = writeFile(dir, u"gammal.kvl"_s, olderFormFile());

    const Drive all = drive({u"--file"_s, file});
    ASSERT_EQ(all.exitCode, 0) << all.error.toStdString();
    // One line for each built-in track, also for those without a list, so the line of track t is
    // at index t - 1.
    ASSERT_EQ(all.lines.size(), 10);
    // The file's keys first, then the keys of a single drive in their order.
    EXPECT_TRUE(all.lines[0].startsWith(
        QStringLiteral("{\"track\":1,\"owner\":\"Åsa\",\"stored_stars\":3,\"outcome\":\"goal\","
                       "\"crash\":null,\"px\":")
            .toUtf8()))
        << all.lines[0].toStdString();
    for (int t = 1; t <= 10; ++t) {
        SCOPED_TRACE(t);
        // A parsed QJsonObject keeps its keys sorted, so it can only vouch for values. The order
        // of the keys is checked on the raw text, above for track 1 and below for the empty
        // tracks.
        const QJsonObject j = all.json(t - 1);
        EXPECT_EQ(j.value(u"track"_s).toInt(), t);
        EXPECT_EQ(j.value(u"owner"_s).toString(), u"Åsa"_s);
        EXPECT_EQ(j.value(u"stored_stars"_s).toInt(), t == 1 ? 3 : t == 2 ? 2 : 0);
        if (t <= 2) {
            EXPECT_EQ(j.value(u"outcome"_s).toString(), u"goal"_s);
            EXPECT_EQ(j.value(u"tries"_s).toInt(), 1);
        } else {
            // No list: nothing is driven, as the class check tells it.
            EXPECT_EQ(all.lines[t - 1],
                      uR"({"track":%1,"owner":"Åsa","stored_stars":0,"outcome":"empty"})"_s.arg(t)
                          .toUtf8());
        }
    }

    // A number after the file picks one track; the answer then has a single line, at index 0
    // whatever the track's number.
    const Drive one = drive({u"--file"_s, file, u"2"_s});
    ASSERT_EQ(one.exitCode, 0);
    ASSERT_EQ(one.lines.size(), 1);
    EXPECT_EQ(one.json(0).value(u"track"_s).toInt(), 2);
    EXPECT_EQ(one.json(0).value(u"outcome"_s).toString(), u"goal"_s);
}

TEST(FileDrive, TheWorkOnTrackFilesIsDrivenOnTheTrackFileFoundByItsIdentity)
{
    // The track file beside the program file, or in the folder of --tracks.
    const OwnTrackClass here;
    // Here the track file lies outside the program file's folder, under `elsewhere`, so it takes
    // --tracks to find it. Both fixtures must outlive `cases`, which holds references to them.
    const OwnTrackClass away(false);
    struct Case
    {
        const char *what;
        const OwnTrackClass &folder;
        QStringList tracks;
        // The outcome expected for the work on "Egen bana", the only value that differs between
        // the cases.
        const char *egen;
    };
    const Case cases[] = {
        {"beside", here, {}, "goal"},
        {"under --tracks", away, {u"--tracks"_s, away.elsewhere.path()}, "goal"},
        {"not beside", away, {}, "no-track"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Drive d =
            drive(c.tracks + QStringList{u"--file"_s, c.folder.dir.filePath(u"alva.kvl"_s)});
        ASSERT_EQ(d.exitCode, 0) << d.error.toStdString();
        // Ten built-in tracks at indexes 0 to 9, then the file's two works on track files: "Egen
        // bana" at 10 and "Borta" at 11.
        ASSERT_EQ(d.lines.size(), 12);
        // The built-in track is driven to the goal in each case: a track file that is not found
        // spoils only its own line, not the run or the exit code.
        EXPECT_EQ(d.json(0).value(u"outcome"_s).toString(), u"goal"_s);
        const QJsonObject egen = d.json(10);
        EXPECT_EQ(egen.value(u"track"_s).toString(), u"Egen bana"_s);
        EXPECT_EQ(egen.value(u"identity"_s).toString(), c.folder.identity);
        EXPECT_EQ(egen.value(u"owner"_s).toString(), u"Alva"_s);
        // The stored stars come from the program file, so they are 3 even in the case where
        // nothing is driven.
        EXPECT_EQ(egen.value(u"stored_stars"_s).toInt(), 3);
        EXPECT_EQ(egen.value(u"outcome"_s).toString(), QString::fromUtf8(c.egen));
        // The keys of a drive, px among them, are there only when something was driven. The
        // string_view makes this a comparison of characters; two plain char pointers would be
        // compared by address.
        EXPECT_EQ(egen.contains(u"px"_s), c.egen == std::string_view("goal"));
        // A track file nowhere: the work's stored name and what the file keeps, nothing driven.
        EXPECT_EQ(d.lines[11],
                  uR"({"track":"Borta","identity":"%1","owner":"Alva","stored_stars":1,)"
                  R"("outcome":"no-track"})"_s.arg(c.folder.missing)
                      .toUtf8());
    }
    // Only the track asked for.
    const Drive one = drive({u"--file"_s, here.dir.filePath(u"alva.kvl"_s), u"2"_s});
    EXPECT_EQ(one.lines.size(), 1);
}

// Work on a track file without a list (tries stored, the list cleared) is not driven either: it
// is "empty" under the track file's name for it, as the class check says.
TEST(FileDrive, WorkOnATrackFileWithoutAListIsEmpty)
{
    const OwnTrackClass folder;
    Workspace work;
    // The name stored with the work differs from the track file's on purpose: the line expected
    // below says "Egen bana", so the track file's name wins when the file is found.
    work.own.append({folder.identity, folder.version, u"Gammalt namn"_s, {2, 1, 0}, {}});
    // Written into the fixture's own folder, beside the track file. Elsewhere the track would not
    // be found and the outcome would be "no-track" instead of "empty".
    const QString file = writeFile(folder.dir, u"cilla.kvl"_s, pupilFile(u"Cilla"_s, work));
    const Drive d = drive({u"--file"_s, file});
    ASSERT_EQ(d.exitCode, 0) << d.error.toStdString();
    ASSERT_EQ(d.lines.size(), 11);
    EXPECT_EQ(d.lines[10],
              uR"({"track":"Egen bana","identity":"%1","owner":"Cilla","stored_stars":0,)"
              R"("outcome":"empty"})"_s.arg(folder.identity)
                  .toUtf8());
}

TEST(FileDrive, EveryRunStopsAtTheBoundOfItsLogicalTime)
{
    QTemporaryDir dir;
    struct Case
    {
        QStringList lines;
        QStringList options;
        const char *outcome;
        // 64 bits, as the bound of 5000000000 ms does not fit in 32; for the same reason the
        // answer is read with toInteger and not toInt.
        qint64 virtualMs;
    };
    // The bound itself is still allowed: 1000 ms under a bound of 1000 ends, 1001 is too long and
    // reports the bound, not the time asked for. --speed multiplies a pause: 300 at speed 2 is
    // 600, over 500; 2147483647 at speed 2 is 4294967294, under 5000000000, but at speed 5 it is
    // 10737418235, over it. Pauses of zero or less take no time, so they end even at bound 0.
    const Case cases[] = {
        // A turn of about 143 million steps and a pause of almost 25 days, at the default bound.
        {{u"Sväng vänster(2147483647)"_s}, {}, "too-long", 3600000},
        {{u"Pausa(2147483647)"_s}, {}, "too-long", 3600000},
        {{u"Pausa(1000)"_s}, {u"--max-ms"_s, u"1000"_s}, "ended", 1000},
        {{u"Pausa(1001)"_s}, {u"--max-ms"_s, u"1000"_s}, "too-long", 1000},
        // Waits beyond a timer's range last their whole length, up to the bound.
        {{u"Pausa(2147483647)"_s},
         {u"--speed"_s, u"5"_s, u"--max-ms"_s, u"5000000000"_s},
         "too-long",
         5000000000},
        {{u"Pausa(2147483647)"_s},
         {u"--speed"_s, u"2"_s, u"--max-ms"_s, u"5000000000"_s},
         "ended",
         4294967294},
        {{u"Pausa(300)"_s}, {u"--max-ms"_s, u"500"_s, u"--speed"_s, u"2"_s}, "too-long", 500},
        {{u"Pausa(0)"_s, u"Pausa(-5)"_s}, {u"--max-ms"_s, u"0"_s}, "ended", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.lines.join(u", "_s) + u' ' + c.options.join(u' ')).toStdString());
        const QString file = writeFile(dir, u"lång.kvl"_s, fileWithTrackOne(c.lines));
        const Drive d = drive(c.options + QStringList{u"--file"_s, file, u"1"_s});
        // Reaching the bound is an outcome like the others, not an error of the program, so the
        // exit code is still 0.
        ASSERT_EQ(d.exitCode, 0) << d.error.toStdString();
        EXPECT_EQ(d.json(0).value(u"outcome"_s).toString(), QString::fromUtf8(c.outcome));
        EXPECT_EQ(d.json(0).value(u"virtual_ms"_s).toInteger(), c.virtualMs);
    }
    // The bound holds for a program given directly as well.
    const Drive direct = drive({u"--max-ms"_s, u"50"_s, u"1"_s, u"-"_s}, "Pausa(51)\n");
    EXPECT_EQ(direct.json(0).value(u"outcome"_s).toString(), u"too-long"_s);
}

TEST(FileDrive, TextsComeBackExactlyWhateverCharactersTheyHold)
{
    // Outside the Basic Multilingual Plane, the line and paragraph separators, a quote, a
    // backslash and a control character, in the owner and in a line the run quotes.
    QTemporaryDir dir;
    // A hex escape takes in every hex digit that follows it, so text added straight after \x01
    // could change the character.
    const QString owner = u"Elev 😀 \"\\ \u2028\u2029\x01"_s;
    const QString line = u"Kör framåt(𝄞\u2028)"_s;
    const QString file = writeFile(dir, u"elev.kvl"_s, fileWithTrackOne({line}, owner));

    const Drive d = drive({u"--record"_s, u"--file"_s, file, u"1"_s});
    ASSERT_EQ(d.exitCode, 0) << d.error.toStdString();
    ASSERT_EQ(d.lines.size(), 1);
    EXPECT_FALSE(d.lines[0].contains("\xE2\x80\xA8")) << "U+2028 is written as an escape";
    // A character lost in a conversion commonly turns into a question mark. Neither text holds
    // one, so any found here would be such a loss.
    EXPECT_FALSE(d.lines[0].contains("?"));
    const QJsonObject j = d.json(0);
    EXPECT_EQ(j.value(u"owner"_s).toString(), owner);
    EXPECT_EQ(j.value(u"outcome"_s).toString(), u"stopped"_s);
    EXPECT_EQ(j.value(u"messages"_s).toArray().at(0).toString(),
              u"Raden \"%1\" kan inte utföras."_s.arg(line));
    // The line that stopped the run is itself recorded as the first step. A missing key or index
    // gives an undefined value and an empty string, which fails the comparison.
    EXPECT_EQ(j.value(u"record"_s)[u"steps"_s][0][u"text"_s].toString(), line);
}

// U+2028 and U+2029 end a line for some readers (JavaScript before ES2019, editors): every JSON
// the drive prints writes them as escapes, wherever a text holds them.
TEST(FileDrive, LineAndParagraphSeparatorsAreEscapedInEveryJson)
{
    QTemporaryDir dir;
    const QString both = u"\u2028\u2029"_s;
    const QString owner = u"Elev"_s + both;
    const QString line = u"Pausa("_s + both + u')';
    const QString file = writeFile(dir, u"elev.kvl"_s, fileWithTrackOne({line}, owner));
    QTemporaryDir classFolder;
    // The separators are in the file name as well, since the class check prints that name. This
    // folder holds no other file, so one line is expected.
    writeFile(classFolder, u"elev"_s + both + u".kvl"_s, fileWithTrackOne({line}, owner));

    struct Case
    {
        const char *what;
        QStringList args;
        QByteArray input;
        // The key whose decoded value must equal `text`. For "messages" that is the first entry of
        // an array, for the others a plain string.
        QString key;
        QString text;
    };
    const QString refused = u"Raden \"%1\" kan inte utföras."_s.arg(line);
    const Case cases[] = {
        {"a program's line and the message quoting it",
         {u"--record"_s, u"1"_s, u"-"_s},
         line.toUtf8() + '\n',
         u"messages"_s,
         refused},
        {"a file's owner and its line",
         {u"--record"_s, u"--file"_s, file, u"1"_s},
         {},
         u"owner"_s,
         owner},
        {"a class's file name and owner",
         {u"--class"_s, classFolder.path()},
         {},
         u"file"_s,
         u"elev"_s + both + u".kvl"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Drive d = drive(c.args, c.input);
        ASSERT_EQ(d.exitCode, 0) << d.error.toStdString();
        ASSERT_EQ(d.lines.size(), 1);
        const QByteArray &json = d.lines[0];
        EXPECT_FALSE(json.contains("\xE2\x80\xA8")) << json.toStdString();
        EXPECT_FALSE(json.contains("\xE2\x80\xA9")) << json.toStdString();
        // The two escapes stand side by side because `both` puts the characters next to each
        // other. Decoding below must give the characters back, so the escape changes only the
        // printed form.
        EXPECT_TRUE(json.contains("\\u2028\\u2029")) << json.toStdString();
        const QJsonValue value = d.json(0).value(c.key);
        EXPECT_EQ(value.isArray() ? value.toArray().at(0).toString() : value.toString(), c.text);
    }
}

TEST(FileDrive, UnreadableFilesAndBadArgumentsExitWithTwo)
{
    QTemporaryDir dir;
    QList<QByteArray> lines = fileWithTrackOne({}).split('\n');
    // Index 6 is the seventh line, hence "Rad 7" in the message. The new line brings its own '\r',
    // as the join puts back only the '\n'.
    lines[6] = programfile::crypton("sju") + '\r';
    const QString damaged = writeFile(dir, u"skadad.kvl"_s, lines.join('\n'));
    // One byte over the limit, the smallest file that must be refused for its size.
    const QString large =
        writeFile(dir, u"stor.kvl"_s, QByteArray(programfile::maxFileSize + 1, 'A'));
    // A readable file, so that the cases using it can fail only on their arguments.
    const QString good = writeFile(dir, u"bra.kvl"_s, fileWithTrackOne({}));
    struct Case
    {
        QStringList args;
        const char *says;
    };
    // Tracks are numbered to 10, so 11 is refused, and so is a second track number. A bound must
    // be a number and not negative; 0 is accepted, as the test of the bound shows.
    const Case cases[] = {
        {{u"--file"_s, damaged}, "Rad 7"},
        {{u"--file"_s, large}, "4 MB"},
        {{u"--file"_s, dir.filePath(u"saknas.kvl"_s)}, "kan inte läsa"},
        {{u"--file"_s, good, u"11"_s}, "banan"},
        {{u"--file"_s, good, u"1"_s, u"2"_s}, "användning"},
        {{u"--file"_s}, "--file"},
        {{u"--tracks"_s, dir.filePath(u"saknas"_s), u"--file"_s, good}, "kan inte läsa mappen"},
        {{u"--max-ms"_s, u"-1"_s, u"--file"_s, good}, "--max-ms"},
        {{u"--max-ms"_s, u"en timme"_s, u"--file"_s, good}, "--max-ms"},
    };
    for (const Case &c : cases) {
        const Drive d = drive(c.args);
        EXPECT_EQ(d.exitCode, 2) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(d.error.contains(QString::fromUtf8(c.says))) << d.error.toStdString();
        // The complaint goes to standard error alone, so a reader of the JSON lines gets nothing
        // to mistake for a result.
        EXPECT_TRUE(d.lines.isEmpty());
    }
}

} // namespace
