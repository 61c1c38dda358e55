#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <variant>

/// Reading a file that must be an ordinary file on disk, in one opening and without ever waiting
/// for a writer: a named pipe, a device, a socket or a folder is refused before it is read.
namespace regularfile {

/// Which file a path named: the device and inode numbers, as stat gives them.
struct Identity
{
    quint64 device = 0;
    quint64 inode = 0;

    friend bool operator==(const Identity &, const Identity &) = default;
};

struct Contents
{
    QByteArray bytes;
    Identity id; ///< of the file that was read
};

enum class Problem
{
    Missing,    ///< nothing there (also an empty path or a symbolic link to nothing)
    Unreadable, ///< there, but it could not be opened or read
    NotRegular, ///< a named pipe, device, socket or folder
    TooLarge    ///< more than maxBytes, also a file that grew past it while read
};

/// Opens the file once (following a symbolic link to an existing file), never blocking: the path is
/// checked with stat before opening, opened with O_RDONLY|O_NONBLOCK|O_CLOEXEC, and fstat on the
/// opened descriptor must show a regular file (a named pipe, device, socket or folder is
/// NotRegular). At most maxBytes are accepted (TooLarge otherwise, also for a file that grows while
/// read). An empty path is Missing, without any Qt warning on stderr.
std::variant<Contents, Problem> read(const QString &path, qint64 maxBytes);

/// Reads a stream that is already open (standard input: a pipe, a terminal, a file) to its end,
/// waiting for its writer as a stream must, but never taking more than maxBytes + 1 bytes: past
/// maxBytes it stops at once with TooLarge, whatever the writer still has to give.
std::variant<QByteArray, Problem> readStream(int fd, qint64 maxBytes);

/// The identity of the file a path names now, following links; nullopt when nothing is there or
/// it is not a regular file.
std::optional<Identity> identity(const QString &path);

/// lstat: whether anything at all (also a dangling symbolic link) is at the path.
bool anythingAt(const QString &path);

} // namespace regularfile
