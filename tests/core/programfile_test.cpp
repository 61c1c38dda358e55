#include "../support/namedpipe.h"
#include "core/files/ownercheck.h"
#include "core/files/programfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>
#include <sodium.h>

using namespace Qt::StringLiterals;
using programfile::Content;
using programfile::FileProblem;
using programfile::ReadError;

namespace {

const auto caseIndex = [](const auto &info) { return std::to_string(info.index); };

// Hand-written base64 (not made by the writer): "Åsa", "hemligt", 12, -1, "Kurvlek - bana 4",
// "Kör framåt(580)", "Sväng höger(90)", 0 and "¤".
constexpr char ownerLine[] = "w4VzYQ==";
constexpr char olderPasswordLine[] = "aGVtbGlndA==";
constexpr char fakeCheckValue[] = "$argon2id$v=19$m=19456,t=2,p=1$c2FsdHNhbHQ$aGFzaA";

/// A file of the older form as it lies on disk: line 2 holds the scrambled password.
QByteArray handWrittenFile(const char *line2 = olderPasswordLine)
{
    QByteArray file = QByteArray(ownerLine) + "\r\n" + line2 + "\r\nDUMMY\r\n";
    file += "MTI=\r\nMTI=\r\nMA==\r\nLTE=\r\nMA==\r\nMA==\r\n"; // 12, 12, 0, -1, 0, 0
    file += "S3VydmxlayAtIGJhbmEgNA==\r\n";
    for (int track = 1; track <= 10; ++track) {
        file += "MA==\r\nMA==\r\nMA==\r\n";
        if (track == 4)
            file += "S8O2ciBmcmFtw6V0KDU4MCk=\r\nU3bDpG5nIGjDtmdlcig5MCk=\r\n";
        file += "wqQ=\r\n";
    }
    return file;
}

Content sample()
{
    Content c;
    c.owner = QStringLiteral("Åsa Öberg");
    c.password = QString::fromLatin1(fakeCheckValue);
    c.panelTop = 12;
    c.panelLeft = -3;
    c.reached = 4;
    c.tries = std::numeric_limits<qint32>::max();
    c.crashes = std::numeric_limits<qint32>::min();
    c.allStars = 7;
    c.title = QStringLiteral("Kurvlek - bana 4");
    c.work.RESARR[1] = {2, 1, 3};
    c.work.lists[1] = {QStringLiteral("Kör framåt(580)"), QStringLiteral("Lasta")};
    c.work.RESARR[4] = {-1, 0, 0};
    c.work.lists[4] = {QString(), QStringLiteral("Sväng höger(90)"), QString()};
    c.work.RESARR[10] = {5, 4, 1};
    c.work.lists[10] = {QStringLiteral("¤ "), QStringLiteral("Pausa(3000)")};
    return c;
}

Content readOk(QByteArrayView file)
{
    auto result = programfile::read(file);
    if (const auto *error = std::get_if<ReadError>(&result)) {
        ADD_FAILURE() << "line " << error->line << ": " << error->text.toStdString();
        return {};
    }
    return std::get<Content>(result);
}

ReadError readFails(QByteArrayView file)
{
    auto result = programfile::read(file);
    if (!std::holds_alternative<ReadError>(result)) {
        ADD_FAILURE() << "the file was read";
        return {};
    }
    return std::get<ReadError>(result);
}

/// Lines as written: every one ends with CR LF.
QList<QByteArray> linesOf(const QByteArray &file)
{
    EXPECT_TRUE(file.endsWith("\r\n"));
    QList<QByteArray> lines = file.split('\n');
    lines.removeLast();
    for (QByteArray &line : lines) {
        EXPECT_TRUE(line.endsWith('\r'));
        line.chop(1);
    }
    return lines;
}

QByteArray joinLines(const QList<QByteArray> &lines)
{
    QByteArray file;
    for (const QByteArray &line : lines)
        file += line + "\r\n";
    return file;
}

TEST(ProgramFileWrite, TenEmptyListsGiveFiftyLines)
{
    Content c;
    c.password = QString::fromLatin1(fakeCheckValue);
    const QList<QByteArray> lines = linesOf(programfile::write(c));
    ASSERT_EQ(lines.size(), 50);
    EXPECT_EQ(lines[1], fakeCheckValue);
    EXPECT_EQ(lines[2], "DUMMY");
    for (int track = 0; track < 10; ++track) {
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(lines[10 + 4 * track + i], "MA==");
        EXPECT_EQ(lines[13 + 4 * track], "wqQ=");
    }
}

TEST(ProgramFileWrite, MatchesAHandWrittenFileByteForByte)
{
    Content c = readOk(handWrittenFile());
    c.password = QString::fromLatin1(fakeCheckValue);
    EXPECT_EQ(programfile::write(c), handWrittenFile(fakeCheckValue));
}

TEST(ProgramFileRead, OlderFormFileReadsUnscrambled)
{
    const Content c = readOk(handWrittenFile());
    EXPECT_EQ(c.owner, QStringLiteral("Åsa"));
    EXPECT_EQ(c.password, QStringLiteral("hemligt"));
    EXPECT_EQ(c.panelTop, 12);
    EXPECT_EQ(c.reached, 0);
    EXPECT_EQ(c.tries, -1);
    EXPECT_EQ(c.title, QStringLiteral("Kurvlek - bana 4"));
    EXPECT_EQ(c.work.lists[4],
              QStringList({QStringLiteral("Kör framåt(580)"), QStringLiteral("Sväng höger(90)")}));
    for (int track : {1, 2, 3, 5, 10})
        EXPECT_TRUE(c.work.lists[size_t(track)].isEmpty()) << track;

    const programfile::Header header = programfile::readHeader(handWrittenFile());
    EXPECT_EQ(header.owner, QStringLiteral("Åsa"));
    EXPECT_EQ(header.password, QStringLiteral("hemligt"));
    // A check value is taken as it stands.
    EXPECT_EQ(programfile::readHeader(handWrittenFile(fakeCheckValue)).password,
              QString::fromLatin1(fakeCheckValue));
}

TEST(ProgramFileRead, RoundTripKeepsEveryValueAndByte)
{
    const Content c = sample();
    const QByteArray file = programfile::write(c);
    const Content back = readOk(file);
    EXPECT_EQ(back, c);
    EXPECT_EQ(programfile::write(back), file);
    EXPECT_EQ(back.work.lists[4][0], QString()); // empty instruction lines stay
    EXPECT_EQ(back.work.lists[1][0].toUtf8(), QByteArray("K\xC3\xB6r fram\xC3\xA5t(580)"));
}

// Work on track files follows the ten tracks and comes back whole; a file without it is written
// as files always were, and one with it cannot be taken for such a file: its line 4 is no number.
TEST(ProgramFileRead, WorkOnTrackFilesComesBackAndMarksTheFile)
{
    Content c = sample();
    const QByteArray withoutOwn = programfile::write(c);
    c.work.own = {
        {u"1f2e"_s, u"v1"_s, u"Skolgården"_s, {2, 1, 3}, {u"Kör framåt(10)"_s, u"¤"_s + u" "_s}},
        {u"9abc"_s, u"v1"_s, u"Tom bana"_s, {}, {}},
        {u"77"_s, u"v2"_s, u"Backen"_s, {0, 0, 0}, {QString(), u"Lasta"_s}}};
    Content opened = sample(); // a track file opened, nothing done on it
    opened.work.own = {{u"9abc"_s, u"v1"_s, u"Tom bana"_s, {}, {}}};
    EXPECT_EQ(programfile::write(opened), withoutOwn);
    const QByteArray file = programfile::write(c);
    const QList<QByteArray> lines = file.split('\n');
    EXPECT_EQ(programfile::cryptoff(lines[3].trimmed()), QByteArray("3:12"));

    const Content back = readOk(file);
    Content expected = c;
    expected.work.own.removeAt(1); // nothing to keep
    EXPECT_EQ(back, expected);
    EXPECT_EQ(programfile::write(back), file);

    // The track's id and version must be there; the counters are numbers as everywhere.
    for (const auto &[gone, line] : {std::pair{"1f2e", 58}, std::pair{"v1", 59}}) {
        QByteArray missing = programfile::write(expected);
        missing.replace(programfile::crypton(gone) + "\r\n", "\r\n");
        const auto refused = programfile::read(missing);
        ASSERT_TRUE(std::holds_alternative<ReadError>(refused)) << gone;
        EXPECT_EQ(std::get<ReadError>(refused).line, line) << gone;
    }
}

// Parts follow the ten blocks under the "4:" mark, and come back with the work they name, the
// track files' work too; a file with none is written as before.
TEST(ProgramFileRead, PartsComeBackAndMarkTheFile)
{
    Content c = sample();
    c.work.own = {{u"1f2e"_s, u"v1"_s, u"Skolgården"_s, {2, 1, 3}, {u"Lasta"_s}},
                  {u"9abc"_s, u"v1"_s, u"Tom bana"_s, {}, {}}};
    const QByteArray withoutParts = programfile::write(c);
    c.work.hintsOpened[7] = 2;
    c.work.own[1].hintsOpened = 1; // an opened hint is work of its own
    const QByteArray file = programfile::write(c);
    EXPECT_EQ(programfile::cryptoff(file.split('\n')[3].trimmed()), QByteArray("4:12"));
    EXPECT_EQ(readOk(file), c);
    EXPECT_EQ(programfile::write(readOk(file)), file);
    EXPECT_EQ(programfile::write(readOk(withoutParts)), withoutParts);
}

// A part the program does not know, a damaged value and a file cut inside a part are refused
// with the part's first line.
TEST(ProgramFileRead, DamagedPartsAreRefused)
{
    Content c = sample();
    c.work.hintsOpened[3] = 1;
    const QList<QByteArray> lines = programfile::write(c).split('\n');
    // Line 58, after the ten blocks of sample(), counts the parts; the part's name follows.
    const int partCount = 58;
    ASSERT_EQ(programfile::cryptoff(lines[partCount - 1].trimmed()), QByteArray("1"));
    ASSERT_EQ(programfile::cryptoff(lines[partCount].trimmed()), QByteArray("hints"));
    const auto withValue = [&](int at, const QByteArray &value) {
        QList<QByteArray> changed = lines;
        changed[at] = programfile::crypton(value) + '\r';
        return changed.join('\n');
    };
    const struct
    {
        QByteArray file;
        int line;
        QString startsWith;
    } cases[] = {
        {withValue(partCount, "coins"), partCount + 1, u"Rad 59: Filen har en del (\"coins\")"_s},
        {withValue(partCount + 2, "3 -1"), partCount + 1, u"Rad 59: Delen \"hints\" är skadad"_s},
        {withValue(partCount + 2, "11 1"), partCount + 1, u"Rad 59: Delen \"hints\" är skadad"_s},
        {withValue(partCount + 2, "abc 1"), partCount + 1, u"Rad 59: Delen \"hints\" är skadad"_s},
        {withValue(partCount + 1, "2"), partCount + 4, u"Filen tar slut på rad 62"_s},
        {withValue(partCount - 1, "0"), partCount, u"Rad 58 ska ange"_s},
    };
    for (const auto &k : cases) {
        const ReadError e = readFails(k.file);
        EXPECT_EQ(e.line, k.line) << e.text.toStdString();
        EXPECT_TRUE(e.text.startsWith(k.startsWith)) << e.text.toStdString();
    }
}

// A file written before tracks had an id names each track's work by its version alone ("2:"):
// the work is found under the id the track stands in with, its version's first 32 digits.
TEST(ProgramFileRead, WorkKeptByVersionAloneIsFoundById)
{
    const QString version = u"0123456789abcdef0123456789abcdef"_s + u"fedcba9876543210fedcba9876543210"_s;
    Content c = sample();
    c.work.own = {{version.left(32), version, u"Skolgården"_s, {2, 1, 3}, {u"Lasta"_s}}};
    QList<QByteArray> lines = programfile::write(c).split('\n');
    lines[3] = programfile::crypton("2:12") + '\r';
    lines.removeAt(57); // the id's line
    const Content back = readOk(lines.join('\n'));
    EXPECT_EQ(back.work.own, c.work.own);
}

// Two blocks of work for one track would be counted twice (its stars in the class's sum): the
// file is damaged, refused on the second block's first line, whatever the blocks hold.
TEST(ProgramFileRead, TwoBlocksOfWorkForOneTrackAreRefusedOnTheSecond)
{
    Content c = sample();
    const OwnTrackWork first{u"1f2e"_s, u"v1"_s, u"Skolgården"_s, {2, 1, 3}, {u"Kör framåt(10)"_s}};
    c.work.own = {first,
                  {u"77"_s, u"v1"_s, u"Backen"_s, {1, 0, 1}, {u"Lasta"_s}},
                  {u"1f2e"_s, u"v2"_s, u"Skolgården igen"_s, {1, 0, 3}, {}}};
    // Line 58 is the first block's id: its version, name, three counters, the list, the separator.
    const int second = 58 + 2 * int(3 + 3 + 1 + 1);
    const auto refused = programfile::read(programfile::write(c));
    ASSERT_TRUE(std::holds_alternative<ReadError>(refused));
    EXPECT_EQ(std::get<ReadError>(refused).line, second);
    EXPECT_EQ(std::get<ReadError>(refused).text,
              u"Rad %1 börjar arbetet på en bana som redan har ett arbete tidigare i filen."_s.arg(
                  second));

    c.work.own.removeLast();
    EXPECT_EQ(readOk(programfile::write(c)).work.own, c.work.own);
}

// Only the exact text "¤" ends a list; a byte-order mark before it makes another text.
TEST(ProgramFileRead, SeparatorAsValueEndsTheList)
{
    Content c = sample();
    const QString bomSeparator = QChar(0xFEFF) + QStringLiteral("¤");
    c.work.lists[10] = {QStringLiteral("Lasta"), bomSeparator, QStringLiteral("¤"),
                        QStringLiteral("Backa(5)")};
    EXPECT_EQ(readOk(programfile::write(c)).work.lists[10],
              QStringList({QStringLiteral("Lasta"), bomSeparator}));
}

// A line of bytes C2 A4 and the start of another character is no separator, and it stays no
// separator after a save: the cut-off character reads as a replacement character.
TEST(ProgramFileRead, SeparatorWithACutOffCharacterAfterItIsALine)
{
    QList<QByteArray> lines = linesOf(programfile::write(sample()));
    lines.insert(lines.size() - 1, programfile::crypton("\xC2\xA4\xDA"));
    const Content c = readOk(joinLines(lines));
    const QString line = QStringLiteral("¤") + QChar(QChar::ReplacementCharacter);
    EXPECT_EQ(c.work.lists[10].last(), line);
    EXPECT_EQ(readOk(programfile::write(c)), c);
}

// Forms of the same file that must read exactly like it.
TEST(ProgramFileRead, VariantsReadTheSame)
{
    const Content c = sample();
    const QByteArray file = programfile::write(c);
    QList<QByteArray> otherLine3 = linesOf(file);
    otherLine3[2] = "n\xC3\xA5got annat";
    QList<QByteArray> emptyLine3 = linesOf(file);
    emptyLine3[2].clear();
    QByteArray lfOnly = file;
    lfOnly.replace("\r\n", "\n");

    const QByteArray variants[] = {
        joinLines(otherLine3),
        joinLines(emptyLine3),
        file.chopped(2), // no final CR LF
        file.chopped(1), // a last CR without its LF
        lfOnly,
        file + "MTI=\r\ngarbage\r\n\xFF\xFE\r\n", // lines after track 10 are not read
    };
    for (const QByteArray &variant : variants)
        EXPECT_EQ(readOk(variant), c) << variant.toStdString();
}

TEST(ProgramFileRead, EndInsideTheLastTrackKeepsTheLinesReadSoFar)
{
    Content c = sample();
    QList<QByteArray> lines = linesOf(programfile::write(c));
    // Track 10 ends with its two instruction lines and the separator.
    const QByteArray afterNumbers = joinLines(lines.mid(0, lines.size() - 3));
    const QByteArray afterOneLine = joinLines(lines.mid(0, lines.size() - 2));

    c.work.lists[10].clear();
    EXPECT_EQ(readOk(afterNumbers), c);
    c.work.lists[10] = {QStringLiteral("¤ ")};
    EXPECT_EQ(readOk(afterOneLine), c);
    EXPECT_EQ(readOk(afterOneLine.chopped(2)), c);
}

struct EarlyEndCase
{
    int keptLines;
    int failingLine;
};

class EarlyEndTable : public testing::TestWithParam<EarlyEndCase>
{
};

// Ten empty lists: track t's numbers are lines 11 + 4 (t - 1) to 13 + 4 (t - 1). A file that
// ends inside track 1's list, before its separator, fails on the line after its end.
TEST_P(EarlyEndTable, FailsAtTheFirstMissingNumber)
{
    const EarlyEndCase p = GetParam();
    Content c;
    c.password = QString::fromLatin1(fakeCheckValue);
    const QByteArray file = joinLines(linesOf(programfile::write(c)).mid(0, p.keptLines));
    const ReadError error = readFails(file);
    EXPECT_EQ(error.line, p.failingLine);
    EXPECT_TRUE(
        error.text.contains(QStringLiteral("rad %1").arg(p.failingLine), Qt::CaseInsensitive))
        << error.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, EarlyEndTable,
                         testing::Values(EarlyEndCase{0, 4}, EarlyEndCase{3, 4}, EarlyEndCase{8, 9},
                                         EarlyEndCase{9, 11}, EarlyEndCase{10, 11},
                                         EarlyEndCase{12, 13}, EarlyEndCase{13, 14},
                                         EarlyEndCase{14, 15}, EarlyEndCase{48, 49}),
                         caseIndex);

struct NumberCase
{
    const char *text;
    bool valid;
    qint32 value;
};

class NumberLineTable : public testing::TestWithParam<NumberCase>
{
};

// Every number line, header and track blocks alike, converts by the same strict rule.
TEST_P(NumberLineTable, ConvertsOrNamesTheLine)
{
    const NumberCase p = GetParam();
    Content c;
    c.password = QString::fromLatin1(fakeCheckValue);
    c.work.lists[5] = {QStringLiteral("Lasta")};
    const QList<QByteArray> lines = linesOf(programfile::write(c));
    // Panel top, all stars, track 1 tries, track 5 stars (after four blocks of four lines),
    // track 6 tries (after track 5's instruction line), track 10 stars.
    const int at[] = {4, 9, 11, 29, 32, 50};
    for (int lineNumber : at) {
        QList<QByteArray> damaged = lines;
        damaged[lineNumber - 1] = programfile::crypton(QByteArray(p.text));
        auto result = programfile::read(joinLines(damaged));
        if (p.valid) {
            ASSERT_TRUE(std::holds_alternative<Content>(result)) << lineNumber;
            Content expected = c;
            qint32 *field[] = {&expected.panelTop,
                               &expected.allStars,
                               &expected.work.RESARR[1].TRIES,
                               &expected.work.RESARR[5].STARS,
                               &expected.work.RESARR[6].TRIES,
                               &expected.work.RESARR[10].STARS};
            for (int i = 0; i < 6; ++i)
                if (at[i] == lineNumber)
                    *field[i] = p.value;
            EXPECT_EQ(std::get<Content>(result), expected) << lineNumber;
        } else {
            ASSERT_TRUE(std::holds_alternative<ReadError>(result)) << lineNumber;
            const ReadError &error = std::get<ReadError>(result);
            EXPECT_EQ(error.line, lineNumber);
            EXPECT_TRUE(
                error.text.contains(QStringLiteral("rad %1").arg(lineNumber), Qt::CaseInsensitive))
                << error.text.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Values, NumberLineTable,
                         testing::Values(NumberCase{"0", true, 0}, NumberCase{"-1", true, -1},
                                         NumberCase{"2147483647", true, 2147483647},
                                         NumberCase{"-2147483648", true, -2147483647 - 1},
                                         NumberCase{"", false, 0}, NumberCase{"12a", false, 0},
                                         NumberCase{"+5", false, 0}, NumberCase{" 5", false, 0},
                                         NumberCase{"-", false, 0},
                                         NumberCase{"2147483648", false, 0},
                                         NumberCase{"-2147483649", false, 0},
                                         NumberCase{"99999999999999999999", false, 0}),
                         caseIndex);

TEST(ProgramFileRead, RefusesFilesOverTheSizeLimit)
{
    QByteArray file = programfile::write(sample());
    file += QByteArray(programfile::maxFileSize - file.size(), 'A'); // after track 10: not read
    EXPECT_EQ(readOk(file), sample());
    file += 'A';
    const ReadError error = readFails(file);
    EXPECT_LE(error.line, 1);
    EXPECT_TRUE(error.text.contains(QStringLiteral("4 MB"))) << error.text.toStdString();
}

struct BoundsCase
{
    const char *what;
    QByteArray (*bytes)();
    std::optional<FileProblem> problem;
};

class BoundsTable : public testing::TestWithParam<BoundsCase>
{
};

// The reader and the check a save makes before writing draw the same line.
TEST_P(BoundsTable, ReaderAndCheckAgree)
{
    const BoundsCase p = GetParam();
    const QByteArray bytes = p.bytes();
    EXPECT_EQ(programfile::boundsProblem(bytes), p.problem);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.kvl"_s);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    f.close();
    const auto read = programfile::readFile(path);
    if (p.problem) {
        ASSERT_TRUE(std::holds_alternative<FileProblem>(read));
        EXPECT_EQ(std::get<FileProblem>(read), *p.problem);
    } else {
        ASSERT_TRUE(std::holds_alternative<QByteArray>(read));
        EXPECT_EQ(std::get<QByteArray>(read), bytes);
    }
}

constexpr int maxLines = programfile::maxLines;

INSTANTIATE_TEST_SUITE_P(
    Files, BoundsTable,
    testing::Values(
        BoundsCase{"empty", [] { return QByteArray(); }, std::nullopt},
        BoundsCase{"all bytes allowed, one line",
                   [] { return QByteArray(programfile::maxFileSize, 'A'); }, std::nullopt},
        BoundsCase{"one byte more", [] { return QByteArray(programfile::maxFileSize + 1, 'A'); },
                   FileProblem::TooLarge},
        BoundsCase{"all lines allowed", [] { return QByteArray(maxLines, '\n'); }, std::nullopt},
        BoundsCase{"all lines allowed, CR LF", [] { return QByteArray("\r\n").repeated(maxLines); },
                   std::nullopt},
        BoundsCase{"all lines allowed, the last without its LF",
                   [] { return QByteArray(maxLines - 1, '\n') + "MA=="; }, std::nullopt},
        BoundsCase{"one line more", [] { return QByteArray(maxLines + 1, '\n'); },
                   FileProblem::TooManyLines},
        BoundsCase{"one line more, the last without its LF",
                   [] { return QByteArray(maxLines, '\n') + "\r"; }, FileProblem::TooManyLines},
        BoundsCase{"four million empty lines",
                   [] { return QByteArray(programfile::maxFileSize, '\n'); },
                   FileProblem::TooManyLines}),
    caseIndex);

TEST(ProgramFileRead, RefusesFilesOverTheLineLimitBeforeParsing)
{
    QByteArray file = programfile::write(sample()); // CR LF after every line
    const qsizetype written = file.count('\n');
    file += QByteArray("\r\n").repeated(maxLines - written); // after track 10: not read
    EXPECT_EQ(readOk(file), sample());
    file += "\r\n";
    const ReadError error = readFails(file);
    EXPECT_EQ(error.line, 0);
    EXPECT_TRUE(error.text.contains(u"200 000"_s)) << error.text.toStdString();

    // The bound holds for lines of a track's list, which are all read.
    Content huge = sample();
    huge.work.lists[1] = QStringList(maxLines, QString());
    EXPECT_EQ(readFails(programfile::write(huge)).line, 0);
}

TEST(ProgramFileRead, RefusesWhatIsNoRegularFileWithoutWaiting)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(u"x.kvl"_s);
    ASSERT_TRUE(makeNamedPipe(pipe));
    const std::pair<QString, FileProblem> cases[] = {
        {pipe, FileProblem::NotRegular},
        {dir.path(), FileProblem::NotRegular},
        {dir.filePath(u"saknas.kvl"_s), FileProblem::Unreadable},
        {QString(), FileProblem::Unreadable},
    };
    for (const auto &[path, problem] : cases) {
        const auto read = readWithoutWaiting(pipe, [&] { return programfile::readFile(path); });
        ASSERT_TRUE(std::holds_alternative<FileProblem>(read)) << path.toStdString();
        EXPECT_EQ(std::get<FileProblem>(read), problem) << path.toStdString();
    }
}

TEST(ProgramFileRead, EveryProblemHasItsOwnSentence)
{
    const std::pair<FileProblem, QString> cases[] = {
        {FileProblem::Unreadable, u"Filen gick inte att läsa."_s},
        {FileProblem::NotRegular, u"Det är ingen vanlig fil."_s},
        {FileProblem::TooLarge, u"Filen är större än 4 MB."_s},
        {FileProblem::TooManyLines, u"Filen har fler än 200 000 rader."_s},
    };
    for (const auto &[problem, text] : cases)
        EXPECT_EQ(programfile::problemText(problem), text);
}

struct DecodeCase
{
    const char *line;
    const char *value;
};

class LenientDecodeTable : public testing::TestWithParam<DecodeCase>
{
};

TEST_P(LenientDecodeTable, NeverFails)
{
    const DecodeCase p = GetParam();
    EXPECT_EQ(programfile::cryptoff(QByteArrayView(p.line, qstrlen(p.line))), QByteArray(p.value));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LenientDecodeTable,
    testing::Values(DecodeCase{"", ""}, DecodeCase{"SGVqIGQ=", "Hej d"},
                    DecodeCase{"SGVqIGQ", "Hej d"},            // short last group of three
                    DecodeCase{"SGVqIG", "Hej "},              // of two
                    DecodeCase{"SGVqI", "Hej"},                // of one: no whole byte
                    DecodeCase{" SG\tVq\x01IGQ\x7F", "Hej d"}, // outside the alphabet: skipped
                    DecodeCase{"SGVq\xC3\xA5IGQ=", "Hej d"},
                    DecodeCase{"SGVq=IGQ=", "Hej"}, // "=" ends the data
                    DecodeCase{"=SGVq", ""}, DecodeCase{"-_.$", ""},
                    DecodeCase{"wqQ=", "\xC2\xA4"}),
    caseIndex);

TEST(ProgramFileScramble, IsStandardBase64)
{
    // RFC 4648's own examples.
    const std::pair<const char *, const char *> cases[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (const auto &[value, line] : cases) {
        EXPECT_EQ(programfile::crypton(QByteArray(value)), QByteArray(line));
        EXPECT_EQ(programfile::cryptoff(QByteArray(line)), QByteArray(value));
    }
    const QByteArray allBytes = [] {
        QByteArray b;
        for (int i = 0; i < 256; ++i)
            b += char(i);
        return b;
    }();
    EXPECT_EQ(programfile::cryptoff(programfile::crypton(allBytes)), allBytes);
}

TEST(OwnerCheck, CheckValueIsSaltedAndMatchesOnlyThePassword)
{
    const QString a = ownercheck::checkValue(QStringLiteral("hemligt"));
    const QString b = ownercheck::checkValue(QStringLiteral("hemligt"));
    EXPECT_TRUE(a.startsWith(QStringLiteral("$argon2id$"))) << a.toStdString();
    EXPECT_NE(a, b);
    EXPECT_TRUE(ownercheck::matches(QStringLiteral("hemligt"), a));
    EXPECT_TRUE(ownercheck::matches(QStringLiteral("hemligt"), b));
    for (const QString &wrong : {QStringLiteral("Hemligt"), QStringLiteral("hemligt "), QString()})
        EXPECT_FALSE(ownercheck::matches(wrong, a)) << wrong.toStdString();

    const QString nonAscii = ownercheck::checkValue(QStringLiteral("lösenörd"));
    EXPECT_TRUE(ownercheck::matches(QStringLiteral("lösenörd"), nonAscii));
    EXPECT_FALSE(ownercheck::matches(QStringLiteral("losenord"), nonAscii));
}

TEST(OwnerCheck, OlderFormComparesBytes)
{
    EXPECT_TRUE(ownercheck::matches(QStringLiteral("hemligt"), QStringLiteral("hemligt")));
    EXPECT_TRUE(ownercheck::matches(QStringLiteral("åäö"), QStringLiteral("åäö")));
    EXPECT_FALSE(ownercheck::matches(QStringLiteral("hemligT"), QStringLiteral("hemligt")));
    EXPECT_FALSE(ownercheck::matches(QStringLiteral("hemlig"), QStringLiteral("hemligt")));
    EXPECT_FALSE(ownercheck::matches(QStringLiteral("hemligt"), QStringLiteral("hemlig")));
    EXPECT_FALSE(ownercheck::matches(QStringLiteral("a"), QString()));
}

// A damaged value, another kind or a cost past the bound never matches, and none of them is
// worked out: a value of four thousand million passes would take days.
TEST(OwnerCheck, DamagedForeignOrDearCheckValuesNeverMatch)
{
    const QString own = ownercheck::checkValue(QStringLiteral("hemligt"));
    const QString salt = u"$c2FsdHNhbHQ$aGFzaA"_s;
    for (const QString &refused :
         {own.chopped(1), own + QChar(0) + QStringLiteral("x"), QStringLiteral("$"),
          QStringLiteral("$argon2id$v=19$m=19456,t=2,p=1$"),
          QString(own).replace(1, 1, QLatin1Char('x')), own + u" x"_s,
          u"$argon2id$v=19$m=65536,t=4294967295,p=1"_s + salt,
          u"$argon2id$v=19$m=4294967295,t=1,p=1"_s + salt,
          u"$argon2id$v=19$m=18446744073709551624,t=1,p=1"_s + salt, // 8 after a wrap
          u"$argon2id$v=19$m=8,t=18446744073709551617,p=1"_s + salt, // 1 after a wrap
          u"$argon2id$v=19$t=1,m=8,p=1"_s + salt, u"$argon2id$v=19$m=,t=1,p=1"_s + salt,
          u"$argon2id$v=19$m=8,t=1"_s + salt, u"$argon2id$m=8,t=1,p=1"_s + salt})
        EXPECT_FALSE(ownercheck::matches(QStringLiteral("hemligt"), refused))
            << refused.toStdString();
}

using ownercheck::Kind;

struct CostCase
{
    int algorithm;
    quint64 passes;
    quint64 memKiB;
    ownercheck::Kind kind; ///< only a Checkable value opens
};

class ForeignCostTable : public testing::TestWithParam<CostCase>
{
};

// Values made by another program at another cost: up to the bound they open like our own.
TEST_P(ForeignCostTable, OpensWithinTheBound)
{
    const CostCase p = GetParam();
    ASSERT_GE(sodium_init(), 0);
    char value[crypto_pwhash_STRBYTES];
    ASSERT_EQ(crypto_pwhash_str_alg(value, "hemligt", 7, p.passes, p.memKiB * 1024, p.algorithm),
              0);
    const QString stored = QString::fromLatin1(value);
    EXPECT_EQ(ownercheck::kindOf(stored), p.kind) << value;
    EXPECT_EQ(ownercheck::matches(QStringLiteral("hemligt"), stored),
              p.kind == ownercheck::Kind::Checkable)
        << value;
    EXPECT_FALSE(ownercheck::matches(QStringLiteral("hemligT"), stored)) << value;
}

INSTANTIATE_TEST_SUITE_P(
    Costs, ForeignCostTable,
    testing::Values(CostCase{crypto_pwhash_ALG_ARGON2ID13, 1, 8, Kind::Checkable},
                    CostCase{crypto_pwhash_ALG_ARGON2ID13, 3, 8 * 1024, Kind::Checkable},
                    CostCase{crypto_pwhash_ALG_ARGON2ID13, 3, 32 * 1024, Kind::Checkable},
                    CostCase{crypto_pwhash_ALG_ARGON2ID13, ownercheck::maxOpsLimit,
                             ownercheck::maxMemLimitBytes / 1024, Kind::Checkable},
                    CostCase{crypto_pwhash_ALG_ARGON2ID13, ownercheck::maxOpsLimit + 1, 8,
                             Kind::TooCostly},
                    CostCase{crypto_pwhash_ALG_ARGON2ID13, 1,
                             ownercheck::maxMemLimitBytes / 1024 + 1, Kind::TooCostly},
                    CostCase{crypto_pwhash_ALG_ARGON2ID13, 1, 128 * 1024, Kind::TooCostly},
                    CostCase{crypto_pwhash_ALG_ARGON2I13, 3, 8 * 1024, Kind::Unknown}),
    caseIndex);

// An editor may leave spaces or tabs after line 2, and a second conversion of line ends a CR.
TEST(OwnerCheck, BlanksAfterACheckValueAreNoPartOfIt)
{
    const QString own = ownercheck::checkValue(QStringLiteral("hemligt"));
    for (const char *blanks : {" ", "\r", "\t \r"})
        EXPECT_TRUE(ownercheck::matches(QStringLiteral("hemligt"), own + QLatin1String(blanks)))
            << blanks;
    EXPECT_FALSE(ownercheck::matches(QStringLiteral("hemligT"), own + u" "_s));
    // The password of an older-form file is taken as it stands.
    EXPECT_FALSE(ownercheck::matches(QStringLiteral("hemligt"), QStringLiteral("hemligt ")));

    Content c = sample();
    c.password = own;
    QByteArray file = programfile::write(c);
    file.replace(own.toLatin1() + "\r\n", own.toLatin1() + " \r\r\n");
    EXPECT_TRUE(
        ownercheck::matches(QStringLiteral("hemligt"), programfile::readHeader(file).password));
    EXPECT_EQ(readOk(file).work, c.work);
}

// Saving over an older-form file writes a check value; the file opens with the same password.
TEST(OwnerCheck, OlderFormFileSavedAgainKeepsItsPassword)
{
    Content c = readOk(handWrittenFile());
    ASSERT_TRUE(ownercheck::matches(QStringLiteral("hemligt"), c.password));
    c.password = ownercheck::checkValue(QStringLiteral("hemligt"));
    const programfile::Header header = programfile::readHeader(programfile::write(c));
    EXPECT_TRUE(header.password.startsWith(QLatin1Char('$')));
    EXPECT_TRUE(ownercheck::matches(QStringLiteral("hemligt"), header.password));
    EXPECT_FALSE(ownercheck::matches(QStringLiteral("hemlig"), header.password));
}

} // namespace
