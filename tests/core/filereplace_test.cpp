// Replacing a program file: atomic where a file can be made beside it, in place where only the
// file itself may be written, and never into another file than the one that was checked.
#include "core/files/filereplace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Checks that filereplace::replace writes only the file whose identity was taken beforehand. A
// test takes regularfile::identity, or nullopt for no file, passes it with the new bytes and then
// looks at the result, the contents and what is left in the folder. Swapping the file during the
// call is done through replace's optional callback. Writing in a folder closed to new files is
// tried in a child process without root's rights. Contents are read with this helper, which gives
// empty bytes for a file that cannot be opened.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An ASSERT needs a function returning void and leaves only this helper: after a failure here the
// calling test still goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The POSIX calls take constData() of this temporary within the same expression. Keeping that
// pointer longer would leave it dangling.
QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

/// Runs `what` in a child process as a user who may write `file` but not create anything in
/// its folder (root may create anywhere, so root's child becomes "nobody"). True when the
/// child reported success.
bool asPupilInSharedFolder(const QString &folder, const QString &file,
                           const std::function<bool()> &what)
{
    const uid_t pupil = ::geteuid() == 0 ? 65534 : ::geteuid();
    const gid_t group = ::geteuid() == 0 ? 65534 : ::getegid();
    // The file goes to the pupil with write permission for its owner, and the folder loses it for
    // everyone. An ordinary user already owns the file, so the chown changes nothing then.
    if (::chown(native(file).constData(), pupil, group) != 0 ||
        ::chmod(native(file).constData(), 0644) != 0 ||
        ::chmod(native(folder).constData(), 0555) != 0)
        return false;
    const pid_t child = ::fork();
    // The child works on a copy of the test's memory, so only its exit code gets back; an EXPECT
    // failing inside `what` would go unnoticed. It leaves with _exit and never returns into the
    // test, whose cleanup belongs to the parent.
    if (child == 0) {
        // The group must change first: once the user is no longer root, setgid is not permitted.
        if (::geteuid() == 0 && (::setgid(group) != 0 || ::setuid(pupil) != 0))
            ::_exit(2);
        ::_exit(what() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(native(folder).constData(), 0755);
    // True only for code 0. Code 1 means `what` returned false, code 2 that the child could not
    // become the pupil. The folder is writable again by now, so the test can go on changing it.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

TEST(FileReplace, ANewFileOrTheCheckedOneIsReplacedWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"anna.kvl"_s);

    EXPECT_EQ(filereplace::replace(path, std::nullopt, "ny"), filereplace::Result::Written);
    EXPECT_EQ(bytesOf(path), "ny");

    const auto checked = regularfile::identity(path);
    ASSERT_TRUE(checked);
    EXPECT_EQ(filereplace::replace(path, checked, "andra"), filereplace::Result::Written);
    EXPECT_EQ(bytesOf(path), "andra");
    EXPECT_NE(regularfile::identity(path), checked) << "a new file renamed into place";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"anna.kvl"_s});

    // A link to the checked file is written through, as it was read through.
    const QString link = dir.filePath(u"länk.kvl"_s);
    ASSERT_EQ(::symlink(native(path).constData(), native(link).constData()), 0);
    // The identity is that of the file behind the link, taken anew because the replacement above
    // changed it.
    EXPECT_EQ(filereplace::replace(link, regularfile::identity(path), "tredje"),
              filereplace::Result::Written);
    EXPECT_EQ(bytesOf(path), "tredje");
}

TEST(FileReplace, AnotherFileInPlaceOfTheCheckedOneIsLeftAlone)
{
    struct Case
    {
        const char *what;
        bool existedAtCheck;
        std::function<void(const QString &path, const QString &others)> swap;
    };
    const Case cases[] = {
        {"another file renamed over it", true,
         [](const QString &path, const QString &others) {
             // A copy is renamed, not the other file itself, so that bertil.kvl stays in place for
             // the checks afterwards.
             const QString copy = others + u".kopia"_s;
             ASSERT_TRUE(QFile::copy(others, copy));
             ASSERT_EQ(::rename(native(copy).constData(), native(path).constData()), 0);
         }},
        {"a link to another file put in its place", true,
         [](const QString &path, const QString &others) {
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_EQ(::symlink(native(others).constData(), native(path).constData()), 0);
         }},
        {"a file appears where there was none", false,
         [](const QString &path, const QString &others) {
             ASSERT_EQ(::symlink(native(others).constData(), native(path).constData()), 0);
         }},
        {"a link to nowhere appears where there was none", false,
         [](const QString &path, const QString &others) {
             // Creating a file through this link would make bertil.kvl.saknas, which the loop
             // below checks for.
             ASSERT_EQ(
                 ::symlink(native(others + u".saknas"_s).constData(), native(path).constData()), 0);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"anna.kvl"_s);
        const QString others = dir.filePath(u"bertil.kvl"_s);
        writeFile(others, "Bertils");
        std::optional<regularfile::Identity> checked;
        if (c.existedAtCheck) {
            writeFile(path, "Annas");
            checked = regularfile::identity(path);
        }
        // The swap runs inside the call, after `checked` was taken, so the change falls between
        // the check and the write.
        EXPECT_EQ(filereplace::replace(path, checked, "nytt", [&] { c.swap(path, others); }),
                  filereplace::Result::NotTheCheckedFile);
        EXPECT_EQ(bytesOf(others), "Bertils");
        EXPECT_FALSE(QFile::exists(others + u".saknas"_s));
        // Hidden shows temporary files with a leading dot, and System shows broken links, such as
        // the one the last case leaves at anna.kvl.
        const QStringList left =
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &name : left)
            EXPECT_TRUE(name == u"anna.kvl"_s || name == u"bertil.kvl"_s)
                << name.toStdString() << "no temporary file left behind";
    }
}

TEST(FileReplace, WhereNoFileCanBeMadeBesideItTheCheckedFileIsWrittenInPlace)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"klassen"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    // QTemporaryDir makes its folder for the owner alone; without this the child running as
    // another user could not reach the files inside.
    ASSERT_EQ(::chmod(native(dir.path()).constData(), 0755), 0);
    const QString path = folder + u"/anna.kvl"_s;
    // Longer than the four bytes written over it, so a write in place that did not cut the file
    // would leave a tail of old bytes.
    writeFile(path, QByteArray(100, 'a'));
    const auto checked = regularfile::identity(path);
    ASSERT_TRUE(checked);

    EXPECT_TRUE(asPupilInSharedFolder(folder, path, [&] {
        return filereplace::replace(path, checked, "kort") == filereplace::Result::Written;
    }));
    EXPECT_EQ(bytesOf(path), "kort") << "the old tail is cut off";
    EXPECT_EQ(regularfile::identity(path), checked) << "the same file, written in place";

    // In place too, only the checked file: another pupil's file linked in its place is refused
    // unwritten.
    const QString others = folder + u"/bertil.kvl"_s;
    writeFile(others, "Bertils");
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_EQ(::symlink(native(others).constData(), native(path).constData()), 0);
    // The helper gives the pupil the right to write bertil.kvl, so permissions alone would let the
    // write through. `checked` still names the removed anna.kvl, and that mismatch must refuse it.
    EXPECT_TRUE(asPupilInSharedFolder(folder, others, [&] {
        return filereplace::replace(path, checked, "nytt") ==
               filereplace::Result::NotTheCheckedFile;
    }));
    EXPECT_EQ(bytesOf(others), "Bertils");
}
