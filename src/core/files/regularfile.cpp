#include "core/files/regularfile.h"

#include "core/files/nativename.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace regularfile {

namespace {

/// The path as the system takes it (bytes of a name that is no UTF-8 kept as they were read,
/// nativename); nothing for a path the system cannot name (empty, or with a NUL that would cut
/// it short).
std::optional<QByteArray> systemPath(const QString &path)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return std::nullopt;
    return nativename::encode(path);
}

Identity identityOf(const struct stat &info)
{
    return {quint64(info.st_dev), quint64(info.st_ino)};
}

Problem statProblem(int error)
{
    return error == ENOENT || error == ENOTDIR ? Problem::Missing : Problem::Unreadable;
}

/// Closes the descriptor on every way out.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }

private:
    int m_fd;
};

/// Reads `fd` to its end, at most `maxBytes` (one byte more is enough to know it is too large),
/// starting with a buffer of `firstChunk` bytes.
std::variant<QByteArray, Problem> readToEnd(int fd, qint64 maxBytes, qsizetype firstChunk)
{
    QByteArray bytes(firstChunk, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        if (total == bytes.size()) {
            if (total > maxBytes)
                return Problem::TooLarge;
            bytes.resize(qsizetype(std::min(maxBytes + 1, std::max<qint64>(total * 2, 65536))));
        }
        const ssize_t n = ::read(fd, bytes.data() + total, size_t(bytes.size() - total));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // A descriptor left non-blocking by whoever started us: wait for the writer.
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                pollfd wait{fd, POLLIN, 0};
                if (::poll(&wait, 1, -1) >= 0 || errno == EINTR)
                    continue;
            }
            return Problem::Unreadable;
        }
        if (n == 0)
            break;
        total += n;
    }
    if (total > maxBytes)
        return Problem::TooLarge;
    bytes.truncate(qsizetype(total));
    return bytes;
}

} // namespace

std::variant<Contents, Problem> read(const QString &path, qint64 maxBytes)
{
    const std::optional<QByteArray> name = systemPath(path);
    if (!name)
        return Problem::Missing;
    maxBytes = std::max<qint64>(maxBytes, 0);

    // Opening a pipe or a device may wait or do something of its own: look before opening.
    struct stat info;
    if (::stat(name->constData(), &info) != 0)
        return statProblem(errno);
    if (!S_ISREG(info.st_mode))
        return Problem::NotRegular;

    int fd = -1;
    do {
        fd = ::open(name->constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return statProblem(errno);
    const Descriptor file(fd);

    // The path may have been replaced between the look and the opening: what counts is what
    // was opened.
    if (::fstat(file.get(), &info) != 0)
        return Problem::Unreadable;
    if (!S_ISREG(info.st_mode))
        return Problem::NotRegular;
    if (info.st_size > maxBytes)
        return Problem::TooLarge;

    // Read to the end, whatever the size said: a file may grow, and some report no size at all.
    // One byte more than allowed is enough to know it is too large.
    auto bytes = readToEnd(file.get(), maxBytes, qsizetype(info.st_size) + 1);
    if (const Problem *problem = std::get_if<Problem>(&bytes))
        return *problem;
    return Contents{std::get<QByteArray>(std::move(bytes)), identityOf(info)};
}

std::variant<QByteArray, Problem> readStream(int fd, qint64 maxBytes)
{
    return readToEnd(fd, std::max<qint64>(maxBytes, 0), 0);
}

std::optional<Identity> identity(const QString &path)
{
    const std::optional<QByteArray> name = systemPath(path);
    struct stat info;
    if (!name || ::stat(name->constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return identityOf(info);
}

bool anythingAt(const QString &path)
{
    const std::optional<QByteArray> name = systemPath(path);
    struct stat info;
    return name && ::lstat(name->constData(), &info) == 0;
}

} // namespace regularfile
