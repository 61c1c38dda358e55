#include "core/files/filereplace.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace filereplace {

namespace {

bool stillTheChecked(const QString &path, const std::optional<regularfile::Identity> &checked)
{
    if (checked)
        return regularfile::identity(path) == checked;
    return !regularfile::anythingAt(path);
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

/// Writes into the checked file itself. The handle is opened without truncating and confirmed
/// to be that file before a byte changes.
Result writeInPlace(const QString &path, const regularfile::Identity &checked,
                    const QByteArray &bytes, const std::function<void()> &beforeReplace)
{
    if (beforeReplace)
        beforeReplace();
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return regularfile::identity(path) == checked ? Result::Failed : Result::NotTheCheckedFile;
    struct stat st
    {
    };
    Result result = Result::Failed;
    if (::fstat(fd, &st) != 0) {
        result = Result::Failed;
    } else if (!S_ISREG(st.st_mode) ||
               regularfile::Identity{quint64(st.st_dev), quint64(st.st_ino)} != checked) {
        result = Result::NotTheCheckedFile;
    } else if (::ftruncate(fd, 0) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0) {
        result = Result::Written;
    }
    if (::close(fd) != 0 && result == Result::Written)
        result = Result::Failed;
    return result;
}

} // namespace

Result replace(const QString &path, const std::optional<regularfile::Identity> &checked,
               const QByteArray &bytes, const std::function<void()> &beforeReplace)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        // No file can be made beside it. A new file could not be made either.
        if (!checked)
            return Result::Failed;
        return writeInPlace(path, *checked, bytes, beforeReplace);
    }
    // The explicit flush matters: commit() does not notice a failure of its own last flush (a
    // full disk), and would put a cut-off file in place of the old one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return Result::Failed;
    }
    if (beforeReplace)
        beforeReplace();
    if (!stillTheChecked(path, checked)) {
        file.cancelWriting();
        return Result::NotTheCheckedFile;
    }
    return file.commit() ? Result::Written : Result::Failed;
}

} // namespace filereplace
