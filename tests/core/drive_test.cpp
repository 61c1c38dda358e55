// kurvlek-drive as a teacher would use it: a data folder, a program file, JSON out.
#include "../support/jpegscans.h"
#include "../support/namedpipe.h"
#include "../support/runoutcomeprint.h"
#include "core/engine/motion.h"
#include "core/files/randomid.h"
#include "core/program/instruction.h"
#include "core/program/solutions.h"
#include "core/track/builtintrack.h"
#include "core/track/catalogue.h"
#include "core/track/trackfile.h"
#include "core/track/trackfileopen.h"
#include "drive/headlessstage.h"
#include "drive/oneline.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// What one run of the drive left behind. Look at finished and exitCode first: json is an empty
// object when the output was not JSON, and its numbers then read as 0.
struct DriveRun
{
    bool finished = false; ///< within the time allowed; a drive still running is killed
    int exitCode = -1;
    QByteArray output;
    QJsonObject json;
    QString error;
};

// Runs the program once with input as its standard input and waits for it to end. Standard output
// and standard error are kept apart, so a test can demand that one of them is empty.
DriveRun drive(const QStringList &args, const QByteArray &input = {},
               const QString &program = QStringLiteral(KURVLEK_DRIVE),
               const QString &workingFolder = {}, int allowedMs = 60000)
{
    QProcess p;
    // An empty folder name leaves the drive in the test's own working folder.
    p.setWorkingDirectory(workingFolder);
    // The desktop's data folders hold no pictures, whatever is installed on this machine.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both variables are needed: one names the user's data folder, the other the list of shared
    // ones. That leaves the working folder, the installed folder and --data as sources of
    // pictures.
    env.insert(QStringLiteral("XDG_DATA_HOME"), QStringLiteral("/nonexistent/kurvlek-test"));
    env.insert(QStringLiteral("XDG_DATA_DIRS"), QStringLiteral("/nonexistent/kurvlek-test"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.write(input);
    // Ends standard input once the written bytes have gone out. Without it a drive told to read
    // its program from "-" would wait for more until the time ran out.
    p.closeWriteChannel();
    DriveRun r;
    r.finished = p.waitForFinished(allowedMs);
    if (!r.finished) {
        // The second wait lets the killed process end before its output is read and the QProcess
        // is destroyed. A program that could not be started also comes this way, with finished
        // false.
        p.kill();
        p.waitForFinished();
    }
    r.exitCode = p.exitCode();
    r.output = p.readAllStandardOutput();
    // Text that is not JSON gives an empty object here, not an error.
    r.json = QJsonDocument::fromJson(r.output).object();
    r.error = QString::fromUtf8(p.readAllStandardError());
    return r;
}

/// A data folder for track 1: 1000 × 1000 of plain road and trucks of the real sizes.
class PlainData : public testing::Test
{
protected:
    // Run once before the first test of the fixture. The tests share the folder, so one that needs
    // a changed picture must work on a copy of its own.
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        const QString d = dir->path() + QLatin1Char('/');
        QImage picture(1000, 1000, QImage::Format_RGB32);
        picture.fill(qRgb(90, 160, 70));
        ASSERT_TRUE(picture.save(d + QStringLiteral("Bana1.jpg")));
        // One colour in the table and index 0 in each pixel: the mask is the same all over, so
        // nothing on the track can stop the truck.
        QImage mask(1000, 1000, QImage::Format_Indexed8);
        mask.setColorTable({qRgb(200, 200, 200)});
        mask.fill(0);
        // The mask's name has a section sign between the number and the ending: Bana1§.bmp.
        ASSERT_TRUE(mask.save(d + QStringLiteral("Bana1") + QChar(0xA7) + QStringLiteral(".bmp")));
        // One picture for each heading 0, 15 … 345, in two sets: 48 files.
        for (int h = 0; h < 360; h += 15) {
            const double a = h * motion::radiansPerDegree;
            const double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
            // The box around a 128 × 84 truck turned by h degrees. Heading 0 gives 128 × 84,
            // heading 90 gives 84 × 128 and heading 45 gives 150 × 150, since (128 + 84) × 0.7071
            // is 149.9. The absolute values keep the sides positive in all four quarters.
            QImage truck(int(std::lround(128 * c + 84 * s)), int(std::lround(128 * s + 84 * c)),
                         QImage::Format_ARGB32);
            truck.fill(Qt::transparent);
            for (const char *set : {"Truck ", "Truckb "})
                ASSERT_TRUE(truck.save(d + QLatin1String(set) + QString::number(h) + u".png"_s));
        }
    }
    // Deleting the QTemporaryDir also removes the folder with its pictures from the disk.
    static void TearDownTestSuite() { delete dir; }

    static QString data() { return dir->path(); }
    static QTemporaryDir *dir;
};

QTemporaryDir *PlainData::dir = nullptr;

// Builds random programs, works out by motion's own steps where the truck should end, and compares
// that with what the drive prints. The drive must therefore add nothing of its own to the motion:
// one rounding made differently shows as a pixel in px or py.
TEST_F(PlainData, ReproducesTheMotionOfAnyProgramOfMovesAndTurns)
{
    // A fixed seed, so the same twelve programs are driven on each run and a failure can be
    // repeated.
    QRandomGenerator random(20261217);
    const QStringList names = instruction::commandNames();
    for (int round = 0; round < 12; ++round) {
        QStringList program;
        int heading = 90;
        // The upper left corner of the truck's picture, not its centre: at heading 90 the picture
        // is 84 × 128, so 410, 740 less half of it gives 368, 676.
        QPoint p(410 - 42, 740 - 64);
        // The total length driven in a program, forward and back together. Even if all of it went
        // straight down, the truck's centre would end near 740 + 250 = 990, still on the 1000
        // pixels of the picture.
        int budget = 250;
        while (budget > 0) {
            // 0 and 1 are the moves, 2 and 3 the turns. The number is also the index into
            // commandNames(), so this test depends on the order of that list.
            const int kind = random.bounded(4);
            if (kind < 2) {
                // bounded leaves out its upper end, hence the + 1. A move is at least 1 and at
                // most what is left, so the budget ends at exactly 0; with 80 as the longest move,
                // a program has four moves or more.
                const int v = random.bounded(1, std::min(budget, 80) + 1);
                budget -= v;
                program << instruction::build(names[kind], QString::number(v));
                // Made from the heading as it is now, so the turns before it must already be
                // counted in. The steps are numbered from 1 to drive() inclusive.
                motion::Move m(heading, v, kind == 0);
                for (qint64 z = 1; z <= m.drive(); ++z)
                    p += m.step(z);
            } else {
                // Turns cost no budget. The value goes from 0 to 199 and need not be a whole
                // number of steps; turnSteps decides how many it gives.
                const int v = random.bounded(0, 200);
                program << instruction::build(names[kind], QString::number(v));
                for (int i = 0; i < motion::turnSteps(v); ++i)
                    heading = motion::turnStep(heading, kind == 2);
            }
        }
        const DriveRun r =
            drive({QStringLiteral("--data"), data(), QStringLiteral("1"), QStringLiteral("-")},
                  program.join(QLatin1Char('\n')).toUtf8() + '\n');
        ASSERT_EQ(r.exitCode, 0) << r.error.toStdString();
        // Neither goal nor crash: the program simply ran out of lines.
        EXPECT_EQ(r.json.value(u"outcome"_s).toString(), QStringLiteral("ended"));
        EXPECT_EQ(r.json.value(u"px"_s).toInt(), p.x()) << program.join(u", "_s).toStdString();
        EXPECT_EQ(r.json.value(u"py"_s).toInt(), p.y()) << program.join(u", "_s).toStdString();
        EXPECT_EQ(r.json.value(u"heading"_s).toInt(), heading);
        EXPECT_EQ(r.json.value(u"tries"_s).toInt(), 1);
        // A missing key would be undefined, which isNull does not accept, so crash has to be there
        // with the value null.
        EXPECT_TRUE(r.json.value(u"crash"_s).isNull());
    }
}

TEST_F(PlainData, PrintsEveryKeyAndReadsFilesWithCarriageReturns)
{
    QTemporaryDir tmp;
    const QString program = tmp.path() + QStringLiteral("/p.txt");
    QFile f(program);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Carriage returns before the line feeds, as from an editor on Windows. One left on a line
    // would reach the parser as part of the command.
    f.write(QStringLiteral("Kör framåt(100)\r\nPausa(200)\r\nLasta\r\n").toUtf8());
    f.close();
    const DriveRun r = drive({QStringLiteral("--speed"), QStringLiteral("2"),
                              QStringLiteral("--data"), data(), QStringLiteral("1"), program});
    ASSERT_EQ(r.exitCode, 0) << r.error.toStdString();
    const QStringList keys{u"track"_s,   u"outcome"_s, u"crash"_s,      u"px"_s,
                           u"py"_s,      u"heading"_s, u"log"_s,        u"tries"_s,
                           u"crashes"_s, u"frames"_s,  u"virtual_ms"_s, u"messages"_s};
    for (const QString &k : keys)
        EXPECT_TRUE(r.json.contains(k)) << k.toStdString();
    EXPECT_EQ(r.json.value(u"py"_s).toInt(), 676 - 100);
    // One less than the 368 the picture starts at: the steps of the move bring this with them even
    // when driving straight up.
    EXPECT_EQ(r.json.value(u"px"_s).toInt(), 367);
    // Track 1 wants no log: the load is refused and the run stops there.
    EXPECT_EQ(r.json.value(u"outcome"_s).toString(), QStringLiteral("stopped"));
    EXPECT_EQ(r.json.value(u"messages"_s).toArray().first().toString(),
              QStringLiteral("Du ska inte lasta på denna nivå!"));
    EXPECT_EQ(r.json.value(u"frames"_s).toInt(), 1 + 60);
    // 60 × 10 = 600, the pause adds 200, and with the 500 it makes 1300; the factor 2 goes with
    // --speed 2 and gives 2600. This is counted time, not time on the clock, so it can be compared
    // exactly.
    EXPECT_EQ(r.json.value(u"virtual_ms"_s).toInt(), (60 * 10 + 200 + 500) * 2);
}

TEST_F(PlainData, BadArgumentsAndMissingFilesExitWithTwo)
{
    struct Case
    {
        QStringList args;
        // A piece of the message that tells which argument was refused; the rest of the wording is
        // left free.
        const char *says;
    };
    // A path that must not exist, so it is named but not created.
    const QString missing = QDir::tempPath() + QStringLiteral("/no-such-kurvlek-data");
    // The data folder holds track 1 alone. Track 2 is therefore a valid number whose picture is
    // missing, while 0, 11 and x are refused as numbers.
    const Case cases[] = {
        {{}, "användning"},
        {{u"0"_s, u"-"_s}, "banan"},
        {{u"11"_s, u"-"_s}, "banan"},
        {{u"x"_s, u"-"_s}, "banan"},
        {{u"--speed"_s, u"6"_s, u"1"_s, u"-"_s}, "farten"},
        {{u"--speed"_s}, "--speed"},
        {{u"--fly"_s, u"1"_s, u"-"_s}, "okänt"},
        {{u"1"_s, u"/no/such/program.txt"_s}, "programfilen"},
        {{u"--data"_s, missing, u"1"_s, u"-"_s}, "Bana1.jpg"},
        {{u"--data"_s, data(), u"2"_s, u"-"_s}, "Bana2.jpg"},
        {{u"--solution"_s}, "--solution"},
        {{u"--solution"_s, u"11"_s}, "banan"},
    };
    for (const Case &c : cases) {
        const DriveRun r = drive(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.says))) << r.error.toStdString();
        // Exactly one line break: the message is one whole line with nothing before or after it.
        EXPECT_EQ(r.error.count(QLatin1Char('\n')), 1) << r.error.toStdString();
    }
    const DriveRun notUtf8 =
        drive({QStringLiteral("--data"), data(), QStringLiteral("1"), QStringLiteral("-")},
              QByteArray("Pausa(1)\xff\n"));
    // The byte 0xff cannot occur in UTF-8. The program is refused rather than run with a
    // replacement character in it.
    EXPECT_EQ(notUtf8.exitCode, 2);
}

// Whatever is named as PROGRAM or --file, the drive answers at once with one line: no word of
// Qt's before it, a line break in a name written out, a named pipe refused unopened.
TEST_F(PlainData, EveryBadPathGivesOneLine)
{
    // The pipe has no writer, so a drive that opened it for reading would hang. The 20 seconds
    // allowed below turn that into a failed finished instead of a test that stands still.
    QTemporaryDir folder;
    const QString pipe = folder.filePath(u"rör.kvl"_s);
    ASSERT_TRUE(makeNamedPipe(pipe));
    struct Case
    {
        QString path;
        QString says;
    };
    // The first row is an empty argument, which must still be shown, as a pair of quotes. The
    // third has a real line feed and a real carriage return in the name; the message shows them as
    // \n and \r, or it would break into more lines.
    const Case cases[] = {
        {QString(), u"\"\": Filen finns inte."_s},
        {folder.filePath(u"saknas.kvl"_s), u"saknas.kvl\": Filen finns inte."_s},
        {folder.filePath(u"två\nrader\r.kvl"_s), u"/två\\nrader\\r.kvl\": Filen finns inte."_s},
        {pipe, u"rör.kvl\": Det är ingen vanlig fil."_s},
        {folder.path(), u"\": Det är ingen vanlig fil."_s},
    };
    for (const Case &c : cases) {
        // Each path is tried both as PROGRAM after a track number and as the value of --file; both
        // must give the same sentence.
        for (const QStringList &args : {QStringList{u"1"_s, c.path}, {u"--file"_s, c.path}}) {
            SCOPED_TRACE(args.join(u' ').toStdString());
            const DriveRun r = drive(QStringList{u"--data"_s, data()} + args, {},
                                     QStringLiteral(KURVLEK_DRIVE), {}, 20000);
            ASSERT_TRUE(r.finished);
            EXPECT_EQ(r.exitCode, 2);
            EXPECT_TRUE(r.output.isEmpty());
            EXPECT_TRUE(r.error.startsWith(u"kurvlek-drive: kan inte läsa "_s))
                << r.error.toStdString();
            // Only the end is compared, as the start of the path is a temporary folder's name. The
            // line break is part of it, so nothing can follow the sentence.
            EXPECT_TRUE(r.error.endsWith(c.says + u'\n')) << r.error.toStdString();
            EXPECT_EQ(r.error.count(u'\n'), 1) << r.error.toStdString();
        }
    }
}

// A program text has the bounds of a program file, from a file or from standard input; a writer
// that never stops (`yes 'Pausa(0)' | kurvlek-drive 1 -`) is cut off one byte past 4 MB.
TEST_F(PlainData, AProgramPastTheBoundsOfAProgramFileIsRefused)
{
    QTemporaryDir folder;
    const QString emptyLines = folder.filePath(u"tomma.txt"_s);
    QFile f(emptyLines);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Two million bytes is under 4 MB, so it is the number of lines that gets this file refused.
    f.write(QByteArray(2000000, '\n'));
    f.close();

    QByteArray endless;
    // Stops at the first whole line past 4 194 304 bytes: 466 034 lines of 9 bytes make 4 194 306.
    // That is also more than 200 000 lines, yet the size is what the message must name, so the
    // size comes before the lines.
    while (endless.size() <= 4 * 1024 * 1024)
        endless += "Pausa(0)\n";
    struct Case
    {
        const char *what;
        QString program;
        QByteArray input;
        QString says;
    };
    const Case cases[] = {
        {"two million empty lines in a file",
         emptyLines,
         {},
         u"programfilen \"%1\": Filen har fler än 200 000 rader."_s.arg(emptyLines)},
        {"more than 4 MB on standard input", u"-"_s, endless,
         u"programmet från standard in: Filen är större än 4 MB."_s},
        {"200 001 lines on standard input", u"-"_s, QByteArray(200001, '\n'),
         u"programmet från standard in: Filen har fler än 200 000 rader."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const DriveRun r = drive({u"--record"_s, u"--data"_s, data(), u"1"_s, c.program}, c.input);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.output.isEmpty());
        // The whole of standard error is compared, so the message must say whether the program
        // came from a file or from standard input.
        EXPECT_EQ(r.error, u"kurvlek-drive: kan inte läsa "_s + c.says + u'\n');
    }
    // Just within the bounds: run.
    const DriveRun within =
        drive({u"--data"_s, data(), u"1"_s, u"-"_s}, QByteArray(200000 - 1, '\n') + "Lasta\n");
    // 199 999 empty lines and "Lasta" make exactly 200 000, the most allowed. Track 1 refuses the
    // load, but a stopped run is still a run, so the exit code is 0.
    EXPECT_EQ(within.exitCode, 0) << within.error.toStdString();
}

// The pictures are read as program files are: a named pipe among them is refused at once, and
// so are a picture larger than the program holds and a mask that does not fit its picture. Qt's
// own words about a damaged picture never reach standard error.
TEST_F(PlainData, EveryBadPictureGivesOneLine)
{
    struct Case
    {
        const char *what;
        QString picture; ///< replaced in a copy of the data folder
        // Writes the replacement at the path, where the old picture has just been removed.
        std::function<void(const QString &path)> make;
        QString says; ///< after the path of the picture; empty: the run goes on without a word
    };
    const auto pipe = [](const QString &path) { ASSERT_TRUE(makeNamedPipe(path)); };
    // Gives back a function that writes a plain picture of this size. Size and format are captured
    // by value, as the inner function is called after this one has returned.
    const auto picture = [](QSize size, const char *format) {
        return [=](const QString &path) {
            QImage image(size, QImage::Format_RGB32);
            image.fill(qRgb(200, 200, 200));
            // The format is given outright instead of being taken from the file's ending: one row
            // puts a PNG in Bana1.jpg, and the size must still be read from it.
            ASSERT_TRUE(image.save(path, format));
        };
    };
    const QString mask = u"Bana1"_s + QChar(0xA7) + u".bmp"_s;
    const Case cases[] = {
        {"a named pipe as the mask", mask, pipe, u" kunde inte läsas: det är ingen vanlig fil."_s},
        {"a named pipe as the track picture", u"Bana1.jpg"_s, pipe,
         u" kunde inte läsas: det är ingen vanlig fil."_s},
        {"a named pipe as a truck", u"Truck 90.png"_s, pipe,
         u" kunde inte läsas: det är ingen vanlig fil."_s},
        {"a track picture of 5000 pixels", u"Bana1.jpg"_s, picture({5000, 1000}, "PNG"),
         u" är 5000 × 1000 bildpunkter; en bild får ha högst 4096 på varje led."_s},
        {"a mask of another size", mask, picture({1000, 999}, "BMP"),
         u" är 1000 × 999 bildpunkter men banans bild 1000 × 1000; de ska vara lika stora."_s},
        {"a mask that is a cut-off JPEG",
         mask,
         [](const QString &path) {
             QImage image(1000, 1000, QImage::Format_RGB32);
             image.fill(qRgb(200, 200, 200));
             QByteArray jpeg;
             QBuffer buffer(&jpeg);
             buffer.open(QIODevice::WriteOnly);
             ASSERT_TRUE(image.save(&buffer, "JPEG"));
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // Half a JPEG is still taken as a picture, so this row has no sentence and the drive
             // must stay silent. The QFile closes when the function ends, which puts the bytes on
             // disk before the drive starts.
             f.write(jpeg.left(jpeg.size() / 2));
         },
         {}},
        // libpng tells of a cut-off PNG on standard error itself; only the drive's line shows.
        {"a mask that is a cut-off PNG", mask,
         [](const QString &path) {
             QImage image(1000, 1000, QImage::Format_RGB32);
             // Colours that vary from pixel to pixel keep the PNG large. A plain picture would
             // shrink to very little, and half of it would say less about a picture cut off
             // midway.
             for (int y = 0; y < image.height(); ++y)
                 for (int x = 0; x < image.width(); ++x)
                     image.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
             QByteArray png;
             QBuffer buffer(&png);
             buffer.open(QIODevice::WriteOnly);
             ASSERT_TRUE(image.save(&buffer, "PNG"));
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(png.left(png.size() / 2));
         },
         u" kunde inte läsas."_s},
        {"a track picture of thousands of scans", u"Bana1.jpg"_s,
         [](const QString &path) {
             QImage image(1000, 1000, QImage::Format_RGB32);
             image.fill(qRgb(200, 200, 200));
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // 20 000 scans against the 50 allowed. The file is an ordinary 1000 × 1000 picture
             // otherwise, so the check on size lets it through.
             f.write(withScans(progressiveJpeg(image), 20000));
         },
         u" kunde inte läsas: den är delad i fler än 50 genomgångar, fler än någon kamera eller "
         u"något bildprogram gör."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each row, so one row's damaged picture does not reach the next or the
        // shared folder.
        QTemporaryDir copy;
        const QDir plain(data());
        for (const QString &name : plain.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(plain.filePath(name), copy.filePath(name)));
        // Another track's picture, so that the folder is taken for a data folder whatever
        // track 1's picture is.
        ASSERT_TRUE(QFile::copy(plain.filePath(u"Bana1.jpg"_s), copy.filePath(u"Bana2.jpg"_s)));
        const QString path = copy.filePath(c.picture);
        // A named pipe cannot be made where a file already stands.
        ASSERT_TRUE(QFile::remove(path));
        c.make(path);

        // Given with --data, and found in the working folder as the window finds it.
        for (const bool given : {true, false}) {
            QTemporaryDir work;
            QStringList args{u"1"_s, u"-"_s};
            QString dataFolder = copy.path() + u'/';
            if (!given) {
                // Moves the whole copy to data/ in the working folder, so that it is found without
                // --data.
                ASSERT_TRUE(QFile::rename(copy.path(), work.filePath(u"data"_s)));
                dataFolder = work.filePath(u"data/"_s);
            } else {
                args = QStringList{u"--data"_s, copy.path()} + args;
            }
            const DriveRun r =
                drive(args, "Kör framåt(100)\n", QStringLiteral(KURVLEK_DRIVE), work.path(), 20000);
            ASSERT_TRUE(r.finished);
            if (c.says.isEmpty()) {
                EXPECT_EQ(r.exitCode, 0);
                EXPECT_EQ(r.error.toStdString(), "");
            } else {
                EXPECT_EQ(r.exitCode, 2);
                EXPECT_TRUE(r.output.isEmpty());
                // The path is written in full also when the folder was found by itself, so the
                // reader can see which picture was meant.
                EXPECT_TRUE(r.error.endsWith(dataFolder + c.picture + c.says + u'\n'))
                    << r.error.toStdString();
                EXPECT_EQ(r.error.count(u'\n'), 1) << r.error.toStdString();
            }
            // Moved back to its own name, since the class check below reads it there and the
            // QTemporaryDir removes it by that name.
            if (!given) {
                ASSERT_TRUE(QFile::rename(work.filePath(u"data"_s), copy.path()));
            }
        }
        // The class check reads every track's pictures before the first file.
        if (!c.says.isEmpty() && c.picture != u"Truck 90.png"_s) {
            QTemporaryDir classFolder;
            const DriveRun r = drive({u"--data"_s, copy.path(), u"--class"_s, classFolder.path()},
                                     {}, QStringLiteral(KURVLEK_DRIVE), {}, 20000);
            ASSERT_TRUE(r.finished);
            EXPECT_EQ(r.exitCode, 2);
            EXPECT_TRUE(r.error.endsWith(copy.path() + u'/' + c.picture + c.says + u'\n'))
                << r.error.toStdString();
            EXPECT_EQ(r.error.count(u'\n'), 1) << r.error.toStdString();
        }
    }
}

TEST(OneLine, WritesOutControlCharactersOnly)
{
    // Line feed, carriage return and tab get their short forms, other characters below 0x100 two
    // hexadecimal digits and those above it four. 0x85, 0x2028 and 0x2029 are here because they
    // too can break a line. A backslash is left as it is, so the result is for reading and not for
    // turning back.
    const std::pair<QString, QString> cases[] = {
        {u"a\nb"_s, u"a\\nb"_s},
        {u"\r\t"_s, u"\\r\\t"_s},
        {QString(QChar(0)) + QChar(0x1B) + QChar(0x7F), u"\\x00\\x1b\\x7f"_s},
        {QString(QChar(0x85)) + QChar(0x2028) + QChar(0x2029), u"\\x85\\u2028\\u2029"_s},
        {u"C:\\mapp\\fil.kvl – åäö ¤"_s, u"C:\\mapp\\fil.kvl – åäö ¤"_s},
    };
    for (const auto &[text, shown] : cases)
        EXPECT_EQ(oneline::escaped(text), shown);
}

TEST_F(PlainData, AnInstalledDriveFindsItsPicturesFromAnyWorkingFolder)
{
    // An installation moved to a folder of its own: bin/ and share/kurvlek/data/ side by side.
    QTemporaryDir install;
    QTemporaryDir classroom;
    ASSERT_TRUE(install.isValid() && classroom.isValid());
    const QString exe = install.filePath(u"bin/kurvlek-drive"_s);
    const QString pictures = install.filePath(u"share/kurvlek/data"_s);
    ASSERT_TRUE(QDir().mkpath(install.filePath(u"bin"_s)) && QDir().mkpath(pictures));
    // QFile::copy takes the permissions along, so the copy can be started.
    ASSERT_TRUE(QFile::copy(QStringLiteral(KURVLEK_DRIVE), exe));
    const QDir plain(data());
    for (const QString &name : plain.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(plain.filePath(name), pictures + u'/' + name));

    const QStringList args{u"1"_s, u"-"_s};
    // No --data is given, the classroom is empty and drive() points the desktop's folders at
    // nothing, so the pictures can only come from share/ beside bin/.
    const DriveRun found = drive(args, "Kör framåt(100)\n", exe, classroom.path());
    ASSERT_EQ(found.exitCode, 0) << found.error.toStdString();
    EXPECT_EQ(found.json.value(u"py"_s).toInt(), 676 - 100);

    // A data folder in the working folder comes first once it holds a track picture.
    ASSERT_TRUE(QDir(classroom.path()).mkdir(u"data"_s));
    const DriveRun passedOver = drive(args, "Kör framåt(100)\n", exe, classroom.path());
    EXPECT_EQ(passedOver.exitCode, 0) << "a data folder without track pictures is passed over";
    ASSERT_TRUE(
        QFile::copy(plain.filePath(u"Bana1.jpg"_s), classroom.filePath(u"data/Bana1.jpg"_s)));
    const DriveRun chosen = drive(args, "Kör framåt(100)\n", exe, classroom.path());
    // Only the track picture was copied. The drive must stay with the folder it chose and report
    // the missing mask, not take the rest from the installation.
    EXPECT_EQ(chosen.exitCode, 2) << "the working folder's pictures are used; its mask is missing";
    EXPECT_TRUE(chosen.error.contains(classroom.filePath(u"data/Bana1"_s)))
        << chosen.error.toStdString();

    ASSERT_TRUE(QDir(pictures).removeRecursively());
    // With this picture gone too, neither place has a track picture. The one line must then name
    // both, the working folder's data/ and the installed one.
    ASSERT_TRUE(QFile::remove(classroom.filePath(u"data/Bana1.jpg"_s)));
    const DriveRun missing = drive(args, "Kör framåt(100)\n", exe, classroom.path());
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.error.count(u'\n'), 1);
    EXPECT_TRUE(missing.error.contains(QDir(classroom.path()).filePath(u"data/"_s)))
        << missing.error.toStdString();
    EXPECT_TRUE(missing.error.contains(install.filePath(u"share/kurvlek/data/"_s)))
        << missing.error.toStdString();
}

TEST(Solution, EverySamplePipedIntoADriveReachesTheGoal)
{
    for (int n = 1; n <= 10; ++n) {
        QProcess sample;
        QProcess run;
        // Joins the first drive's output to the second's input, as a pipe in a shell does. It has
        // to be set before either of them is started.
        sample.setStandardOutputProcess(&run);
        // The pictures come from data/ in the source folder, which is looked at before any other
        // place; these two are started without drive() and so keep the machine's own environment.
        run.setWorkingDirectory(QStringLiteral(KURVLEK_SOURCE_DIR));
        sample.start(QStringLiteral(KURVLEK_DRIVE), {u"--solution"_s, QString::number(n)});
        run.start(QStringLiteral(KURVLEK_DRIVE),
                  {u"--speed"_s, u"1"_s, QString::number(n), u"-"_s});
        // The sample is waited for first: the run gets the end of its input only when the sample
        // has closed its output.
        ASSERT_TRUE(sample.waitForFinished(60000) && run.waitForFinished(60000)) << n;
        EXPECT_EQ(sample.exitCode(), 0) << n;
        const QJsonObject json = QJsonDocument::fromJson(run.readAllStandardOutput()).object();
        EXPECT_EQ(json.value(u"outcome"_s).toString(), u"goal"_s)
            << n << " " << run.readAllStandardError().toStdString();
    }
    // One line per line, UTF-8, no carriage returns.
    QProcess sample;
    sample.start(QStringLiteral(KURVLEK_DRIVE), {u"--solution"_s, u"2"_s});
    ASSERT_TRUE(sample.waitForFinished(60000));
    // Compared as bytes, so a carriage return, another encoding or a missing last line break would
    // show.
    EXPECT_EQ(sample.readAllStandardOutput(),
              QByteArray("Kör framåt(505)\nSväng höger(90)\nKör framåt(330)\n"));
}

} // namespace

// Takes each built-in track through the track file format in memory and compares first the data,
// then a whole run of its sample. The second half does the same through kurvlek-drive and a file
// on disk.
TEST(Drive, TheBuiltInTracksGoIntoTrackFilesAndComeBackTheSame)
{
    const QString data = QStringLiteral(KURVLEK_SOURCE_DIR "/data/");
    for (int n = 1; n <= catalogue::trackCount; ++n) {
        SCOPED_TRACE(n);
        const auto built = builtintrack::read(n, data);
        ASSERT_TRUE(std::holds_alternative<TrackData>(built));
        const TrackData &track = std::get<TrackData>(built);
        EXPECT_EQ(track.sample, solutions::forTrack(n));
        const auto back = trackfile::read(trackfile::write(track));
        // The text after << is made only when the check fails. Otherwise std::get<QString> would
        // throw, as back then holds a track.
        ASSERT_TRUE(std::holds_alternative<TrackData>(back))
            << std::get<QString>(back).toStdString();
        const TrackData &again = std::get<TrackData>(back);
        // Both sides are brought to one format, so the pixels are compared and not how each
        // picture happens to be stored.
        EXPECT_EQ(again.picture.convertToFormat(QImage::Format_RGB32),
                  track.picture.convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(again.mask.convertToFormat(QImage::Format_RGB32),
                  track.mask.convertToFormat(QImage::Format_RGB32));
        // Ties the fields together for one comparison. The id and the draft mark are not among
        // them; the exported files below look at those.
        EXPECT_EQ(std::tie(again.name, again.start, again.startDir, again.gold, again.getLog,
                           again.barriers, again.sample),
                  std::tie(track.name, track.start, track.startDir, track.gold, track.getLog,
                           track.barriers, track.sample));

        // The sample drives the track on the file exactly as on the built-in track.
        const auto recordOf =
            [&](const std::function<std::optional<QString>(HeadlessStage &)> &open) {
                // A new stage for each run, so nothing is left from the one before. The track must
                // be in place before the program is set and run; only then is there a last record
                // to take.
                HeadlessStage::Options o;
                o.dataDir = data;
                HeadlessStage stage(o);
                EXPECT_EQ(open(stage), std::nullopt);
                stage.setProgram(again.sample);
                stage.run();
                return stage.recorder().last().value_or(RunRecord{});
            };
        // The two runs differ only in how the track is put on the stage: by its number, or from
        // the data that has been through the file.
        const RunRecord builtIn = recordOf([&](HeadlessStage &s) { return s.chooseTrack(n); });
        const RunRecord onFile = recordOf([&](HeadlessStage &s) { return s.setUpTrack(again, n); });
        // Goal and a record with steps are asked for first, as two empty records would also be
        // equal.
        EXPECT_EQ(builtIn.outcome, RunOutcome::Goal);
        EXPECT_FALSE(builtIn.steps.isEmpty());
        EXPECT_TRUE(onFile == builtIn);
    }

    // kurvlek-drive writes the same track as a new one, with an id of its own each time; a track
    // that is none is refused.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bana7.kvbana"));
    QStringList ids;
    // Both rounds write to the same path, so the second export also has to replace a file that is
    // already there.
    for (int i = 0; i < 2; ++i) {
        const DriveRun written = drive({QStringLiteral("--data"), data,
                                        QStringLiteral("--export-track"), QStringLiteral("7"), file});
        ASSERT_EQ(written.exitCode, 0) << written.error.toStdString();
        QFile exported(file);
        ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
        TrackData back = std::get<TrackData>(trackfile::read(exported.readAll()));
        EXPECT_TRUE(randomid::isValid(back.id));
        EXPECT_FALSE(back.draft);
        ids << back.id;
        // The id is the one thing meant to differ from the built-in track. With it cleared, the
        // two must be the same byte for byte.
        back.id.clear();
        EXPECT_EQ(trackfile::write(back),
                  trackfile::write(std::get<TrackData>(builtintrack::read(7, data))));
    }
    EXPECT_NE(ids[0], ids[1]);
    const TrackData seven = std::get<TrackData>(
        trackfile::read(trackfile::write(std::get<TrackData>(builtintrack::read(7, data)))));
    ASSERT_EQ(seven.barriers.size(), 1);
    EXPECT_EQ(seven.barriers[0].phase, 10) << "barrier 1 starts 10 ticks into its round";
    // 11 lies past the last track, and the second row lacks the name of the file to write.
    for (const QStringList &args :
         {QStringList{QStringLiteral("--export-track"), QStringLiteral("11"), file},
          QStringList{QStringLiteral("--export-track"), QStringLiteral("7")}}) {
        const DriveRun refused = drive(args);
        EXPECT_EQ(refused.exitCode, 2) << args.join(u' ').toStdString();
    }
}

TEST(Drive, ATrackFileOfMoreThanAMegabyteIsOpenedFromDisk)
{
    // Track 10 exported is the largest file a teacher starts from: about 1.3 MB.
    const QString data = QStringLiteral(KURVLEK_SOURCE_DIR "/data/");
    QTemporaryDir dir;
    const QString file = dir.filePath(u"bana10.kvbana"_s);
    const DriveRun written = drive({u"--data"_s, data, u"--export-track"_s, u"10"_s, file});
    ASSERT_EQ(written.exitCode, 0) << written.error.toStdString();
    // Makes sure the file really is past the size this test is about; a smaller one would pass
    // without showing anything.
    EXPECT_GT(QFileInfo(file).size(), 1024 * 1024);

    // Opened as the window and the class check open it, and driven from the file.
    const auto opened = trackfileopen::read(file);
    ASSERT_TRUE(std::holds_alternative<TrackData>(opened))
        << std::get<QString>(opened).toStdString();
    // The exported file has an id of its own and the built-in track has none, yet the versions are
    // equal: the version follows what is on the track, not its id.
    EXPECT_EQ(trackfile::versionOf(std::get<TrackData>(opened)),
              trackfile::versionOf(std::get<TrackData>(builtintrack::read(10, data))));
    const QByteArray input = solutions::forTrack(10).join(u'\n').toUtf8() + '\n';
    const DriveRun r = drive({u"--data"_s, data, u"--track"_s, file, u"-"_s}, input);
    ASSERT_EQ(r.exitCode, 0) << r.error.toStdString();
    EXPECT_EQ(r.json[u"outcome"_s].toString(), u"goal"_s);
    // The key is left out for a finished track, not written as false.
    EXPECT_FALSE(r.json.contains(u"draft"_s));

    // A draft is driven all the same, for the teacher to see how far it is, and says so.
    TrackData draft = std::get<TrackData>(opened);
    draft.draft = true;
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(trackfile::write(draft));
    // Closed before the drive starts, so that the whole draft is on disk when it is read.
    out.close();
    const DriveRun d = drive({u"--data"_s, data, u"--track"_s, file, u"-"_s}, input);
    ASSERT_EQ(d.exitCode, 0) << d.error.toStdString();
    EXPECT_TRUE(d.json[u"draft"_s].toBool());
    EXPECT_EQ(d.json[u"outcome"_s].toString(), u"goal"_s);
}

TEST(Drive, ATrackFileDrivesAsItsBuiltInTrackUnderItsName)
{
    const QString data = QStringLiteral(KURVLEK_SOURCE_DIR "/data/");
    QTemporaryDir dir;
    TrackData track = std::get<TrackData>(builtintrack::read(7, data));
    // Quotation marks in the name, to see that they are escaped in the JSON.
    track.name = u"Bommen \"7\""_s;
    const QString file = dir.filePath(u"sju.kvbana"_s);
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(trackfile::write(track));
    out.close();

    // The sample without its wait crashes into the barrier; with it, it reaches the goal: the
    // same run, record and all.
    QStringList hurried = solutions::forTrack(7);
    // Without its waits the truck reaches the barrier too early. That gives one program that
    // crashes and one that reaches the goal, and both must go alike on the built-in track and on
    // the file.
    hurried.removeIf([](const QString &line) { return line.startsWith(u"Pausa"_s); });
    for (const QStringList &program : {hurried, solutions::forTrack(7)}) {
        const QByteArray input = program.join(u'\n').toUtf8() + '\n';
        const DriveRun builtIn = drive({u"--data"_s, data, u"--record"_s, u"7"_s, u"-"_s}, input);
        const DriveRun own =
            drive({u"--data"_s, data, u"--record"_s, u"--track"_s, file, u"-"_s}, input);
        ASSERT_EQ(own.exitCode, 0) << own.error.toStdString();
        EXPECT_EQ(own.json.value(u"track"_s).toString(), track.name);
        EXPECT_EQ(own.json.value(u"record"_s)[u"track"_s].toString(), track.name);
        // The expected object is the built-in run's own, with the name put in at both places where
        // the track is given. Objects taken out of JSON are copies, so the changed record has to
        // be put back.
        QJsonObject expected = builtIn.json;
        expected[u"track"_s] = track.name;
        QJsonObject record = expected[u"record"_s].toObject();
        record[u"track"_s] = track.name;
        expected[u"record"_s] = record;
        EXPECT_EQ(own.json, expected) << own.output.toStdString();
        EXPECT_EQ(own.json[u"outcome"_s].toString(), program == hurried ? u"crash"_s : u"goal"_s);
        // Comparing QJsonObjects says nothing of the order of the keys, so the start of the raw
        // text is looked at as well.
        EXPECT_TRUE(own.output.startsWith(R"({"track":"Bommen \"7\"","outcome":)"))
            << "the keys in the same order";
    }

    // A track file that cannot be used: its sentence, exit code 2, no output.
    const QByteArray damaged = trackfile::write(track).left(200);
    QFile broken(dir.filePath(u"trasig.kvbana"_s));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(damaged);
    broken.close();
    struct Case
    {
        QStringList args;
        QString error;
    };
    // The first row takes its sentence from trackfile::read, so the drive must pass that on
    // unchanged. The last three are combinations that do not go together, or lack the program, and
    // get the usage line.
    const Case cases[] = {
        {{u"--track"_s, broken.fileName(), u"-"_s}, std::get<QString>(trackfile::read(damaged))},
        {{u"--track"_s, dir.filePath(u"saknas.kvbana"_s), u"-"_s},
         u"Banfilen kunde inte läsas: den finns inte."_s},
        {{u"--track"_s, dir.path(), u"-"_s},
         u"Banfilen kunde inte läsas: det är ingen vanlig fil."_s},
        {{u"--track"_s, file}, u"användning"_s},
        {{u"--track"_s, file, u"--class"_s, dir.path()}, u"användning"_s},
        {{u"--tracks"_s, dir.path(), u"7"_s, u"-"_s}, u"användning"_s},
    };
    for (const Case &c : cases) {
        const DriveRun r = drive(QStringList{u"--data"_s, data} + c.args, "Pausa(1)\n");
        EXPECT_EQ(r.exitCode, 2) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.error.contains(c.error)) << r.error.toStdString();
        EXPECT_TRUE(r.output.isEmpty());
    }
}
