/*
 * Runs regularfile against real entries on disk: plain files, links, named pipes, a folder, a
 * device, a /proc file and a pipe descriptor. Most tests build their entries in a QTemporaryDir,
 * which removes them when the test ends, and compare the outcome through problemOf, so success and
 * failure can sit in one table. QtMessages captures Qt's log output while the refusals run.
 */
#include "../support/namedpipe.h"
#include "core/files/regularfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using regularfile::Problem;

namespace {

// The bytes reach the disk when f is destroyed on return, so callers can read the path at once. A
// failed open is recorded as a failure but does not stop the test.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

/// Every Qt message while it lives, to show that nothing was printed.
class QtMessages
{
public:
    QtMessages() { previous = qInstallMessageHandler(&record); }
    ~QtMessages() { qInstallMessageHandler(previous); }
    // A Qt message handler is a plain function without an object, so the texts go into a static
    // list. Nothing clears it: a second QtMessages would still see the messages of the first.
    static QStringList &seen()
    {
        static QStringList messages;
        return messages;
    }

private:
    static void record(QtMsgType, const QMessageLogContext &, const QString &text)
    {
        seen() << text;
    }
    QtMessageHandler previous = nullptr;
};

// An empty result means the read succeeded, so callers check it before they take Contents out of
// the variant with std::get.
std::optional<Problem> problemOf(const std::variant<regularfile::Contents, Problem> &read)
{
    if (const auto *problem = std::get_if<Problem>(&read))
        return *problem;
    return std::nullopt;
}

TEST(RegularFile, ReadsAFileAndThroughALinkToIt)
{
    QTemporaryDir dir;
    const QString file = writeFile(dir, u"a.txt"_s, "Kör framåt(100)\n");
    const QString other = writeFile(dir, u"b.txt"_s, "Lasta\n");
    const QString link = dir.filePath(u"länk"_s);
    ASSERT_TRUE(QFile::link(file, link));

    const auto id = regularfile::identity(file);
    ASSERT_TRUE(id);
    // Identity follows the link to its target, so two paths to one file compare equal.
    EXPECT_EQ(regularfile::identity(link), id);
    EXPECT_NE(regularfile::identity(other), id);
    for (const QString &path : {file, link}) {
        const auto read = regularfile::read(path, 1000);
        ASSERT_FALSE(problemOf(read)) << path.toStdString();
        const auto &contents = std::get<regularfile::Contents>(read);
        EXPECT_EQ(contents.bytes, QByteArray("Kör framåt(100)\n"));
        EXPECT_EQ(contents.id, *id);
        EXPECT_TRUE(regularfile::anythingAt(path));
    }
    // Zero bytes do not exceed a bound of 0, so an empty file is a success and not TooLarge.
    const auto empty = regularfile::read(writeFile(dir, u"tom"_s, {}), 0);
    ASSERT_FALSE(problemOf(empty));
    EXPECT_TRUE(std::get<regularfile::Contents>(empty).bytes.isEmpty());
}

TEST(RegularFile, RefusesWhatIsNoReadableRegularFileWithoutAWord)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(u"rör"_s);
    ASSERT_TRUE(makeNamedPipe(pipe));
    const QString dangling = dir.filePath(u"länk"_s);
    ASSERT_TRUE(QFile::link(dir.filePath(u"borta"_s), dangling));
    const QString pipeLink = dir.filePath(u"rörlänk"_s);
    ASSERT_TRUE(QFile::link(pipe, pipeLink));
    // A path that runs through a file as if it were a folder (the system says "not a folder").
    const QString throughFile = writeFile(dir, u"fil.txt"_s, "x") + u"/x.kvl"_s;
    struct Case
    {
        QString path;
        Problem problem;
        bool somethingThere;
    };
    // The dangling link is the one Missing entry with something there: its target is gone, but the
    // link itself exists. The _s literal keeps its full length, so "a\0b" is three characters with
    // a null in the middle, which no system path can hold.
    const Case cases[] = {
        {QString(), Problem::Missing, false},
        {dir.filePath(u"saknas"_s), Problem::Missing, false},
        {dir.filePath(u"saknas/under"_s), Problem::Missing, false},
        {throughFile, Problem::Missing, false},
        {u"a\0b"_s, Problem::Missing, false},
        {dangling, Problem::Missing, true},
        {dir.path(), Problem::NotRegular, true},
        {pipe, Problem::NotRegular, true},
        {pipeLink, Problem::NotRegular, true},
        {u"/dev/null"_s, Problem::NotRegular, true},
    };
    const QtMessages messages;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Opening a named pipe for reading normally blocks until a writer comes, and two of the
        // cases lead to this pipe.
        const auto read = readWithoutWaiting(pipe, [&] { return regularfile::read(c.path, 100); });
        EXPECT_EQ(problemOf(read), c.problem);
        EXPECT_FALSE(regularfile::identity(c.path));
        EXPECT_EQ(regularfile::anythingAt(c.path), c.somethingThere);
    }
    EXPECT_TRUE(QtMessages::seen().isEmpty()) << QtMessages::seen().join(u'\n').toStdString();

    // A file its reader may not open (the superuser may open anything).
    const QString locked = writeFile(dir, u"låst"_s, "x");
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
    if (::geteuid() != 0) {
        EXPECT_EQ(problemOf(regularfile::read(locked, 100)), Problem::Unreadable);
    }
    // Identity needs no permission to read the file itself, so it still works where the read is
    // refused.
    EXPECT_TRUE(regularfile::identity(locked));
}

TEST(RegularFile, AcceptsAtMostTheBound)
{
    QTemporaryDir dir;
    const QString file = writeFile(dir, u"a"_s, QByteArray(5000, 'x'));
    // The file holds 5000 bytes: a bound of 5000 just fits and 4999 is one too few. A negative
    // bound must refuse as well, not count as unlimited.
    const std::pair<qint64, std::optional<Problem>> cases[] = {{5000, std::nullopt},
                                                               {4999, Problem::TooLarge},
                                                               {0, Problem::TooLarge},
                                                               {-1, Problem::TooLarge},
                                                               {1 << 20, std::nullopt}};
    for (const auto &[bound, problem] : cases) {
        const auto read = regularfile::read(file, bound);
        EXPECT_EQ(problemOf(read), problem) << bound;
        if (!problem) {
            EXPECT_EQ(std::get<regularfile::Contents>(read).bytes.size(), 5000);
        }
    }
}

// Files of /proc tell a size of 0 and hold more: the bound holds for what is read, not for
// what the size said.
TEST(RegularFile, BoundHoldsForAFileLargerThanItsSize)
{
    const QString status = u"/proc/self/status"_s;
    if (!QFile::exists(status))
        GTEST_SKIP() << "no /proc here";
    EXPECT_EQ(problemOf(regularfile::read(status, 16)), Problem::TooLarge);
    const auto whole = regularfile::read(status, 1 << 20);
    ASSERT_FALSE(problemOf(whole));
    EXPECT_TRUE(std::get<regularfile::Contents>(whole).bytes.startsWith("Name:"));
}

TEST(RegularFile, AStreamIsReadOnlyToOneBytePastTheBound)
{
    // A writer that never ends (`yes | kurvlek-drive 1 -`): the read stops one byte past the
    // bound without waiting for an end that never comes, and leaves the rest unread.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const QByteArray written(100, 'x');
    // A pipe's buffer holds these 100 bytes, so the write returns without a reader on the other
    // end.
    ASSERT_EQ(::write(ends[1], written.constData(), size_t(written.size())), 100);
    EXPECT_EQ(std::get<Problem>(regularfile::readStream(ends[0], 10)), Problem::TooLarge);
    char rest[200];
    // With a bound of 10, eleven bytes were taken and 89 remain. The buffer has room for them all,
    // so this read also empties the pipe for the next part.
    EXPECT_EQ(::read(ends[0], rest, sizeof rest), 100 - 11);

    // Within the bound, the whole stream up to its end.
    ASSERT_EQ(::write(ends[1], "Lasta\n", 6), 6);
    ::close(ends[1]);
    // The writing end has to be closed by now: six bytes meet the bound exactly, and only the end
    // of the stream shows that no seventh follows.
    EXPECT_EQ(std::get<QByteArray>(regularfile::readStream(ends[0], 6)), QByteArray("Lasta\n"));
    ::close(ends[0]);
}

} // namespace
