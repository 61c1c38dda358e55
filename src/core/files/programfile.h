#pragma once

// src/core/files: the program file format (programfile.h), the owner check value of its line 2
// (ownercheck.h) and the reading of a regular file (regularfile.h). Uses nothing else of the
// project.

#include "core/files/regularfile.h"
#include "core/state/unitstate.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <variant>

/// The program file (".kvl"): owner, a few counters, the window title and the stored lists and
/// results of the ten tracks, one value a line. Every value but lines 2 and 3 is base64 text;
/// every line ends with CR LF.
///
/// Work on tracks of track files follows the ten blocks, each as the track's id, the version the
/// work was kept on, its name and a block like theirs, and line 4 then begins with "3:" before
/// its number. Files whose line 4 begins "2:" (written before tracks had an id) are read too:
/// each work there names only the version. A file without such work is written exactly as before
/// it existed; a reader that does not know the mark finds no number in line 4 and refuses it.
///
/// Work that has its own parts (programparts.h) makes line 4 begin with "4:" instead: the parts
/// then follow the ten blocks (their number, then each as a name, a number of values and the
/// values), and the work on track files follows them as under "3:". A reader of the "3:" form
/// refuses such a file the same way.
namespace programfile {

struct Content
{
    QString owner; ///< line 1
    /// Line 2 as taken on reading: a check value unchanged (begins with "$"), a password of the
    /// older form unscrambled. On writing it must be a check value, written as it is.
    QString password;
    qint32 panelTop = 0; ///< lines 4 to 9
    qint32 panelLeft = 0;
    qint32 reached = 0;
    qint32 tries = 0;
    qint32 crashes = 0;
    qint32 allStars = 0;
    QString title; ///< line 10
    /// The ten track blocks: each track's stored results and instruction lines; then the work on
    /// track files (written only where it holds something).
    Workspace work;

    friend bool operator==(const Content &, const Content &) = default;
};

/// Lines 1 and 2 as taken, for the owner check before the rest is read.
struct Header
{
    QString owner;
    QString password;
};

/// Why a file could not be read: the line (counted from 1; 0 for the file as a whole) and a
/// Swedish text for the user that names it.
struct ReadError
{
    int line = 0;
    QString text;
};

/// Larger files are refused unread: a real file of ten tracks is a few kilobytes.
constexpr qint64 maxFileSize = 4 * 1024 * 1024;
/// Files of more lines are refused before they are parsed: every line of a track's list would
/// become a line of the window's list. A pupil's ten tracks hold a few hundred.
constexpr int maxLines = 200000;

enum class FileProblem
{
    Unreadable,  ///< missing, or could not be opened or read
    NotRegular,  ///< a folder, named pipe, device or socket
    TooLarge,    ///< more than maxFileSize bytes
    TooManyLines ///< more than maxLines lines
};
/// The bytes of a regular file of at most maxFileSize bytes and maxLines lines, read in one
/// opening that never waits (regularfile::read).
std::variant<QByteArray, FileProblem> readFile(const QString &path);
/// The same bounds for a program text on a stream (standard input): at most maxFileSize + 1
/// bytes are read before it is refused.
std::variant<QByteArray, FileProblem> readStream(int fd);
/// What a problem of the regular-file reader means for a program file.
FileProblem fileProblem(regularfile::Problem problem);
/// TooLarge or TooManyLines when readFile would refuse these bytes, else nothing. A line is
/// counted at every LF, and a last line without one counts too.
std::optional<FileProblem> boundsProblem(QByteArrayView file);
/// One short Swedish sentence for the user, shown under "Kunde inte öppna filen" or "Kunde inte
/// spara filen".
QString problemText(FileProblem problem);
/// The same for the file at `path`, where a file that is not there at all is said to be missing.
QString problemText(const QString &path, FileProblem problem);

/// Scrambling of a value: base64 (RFC 4648, standard alphabet, "=" padding, no line breaks).
QByteArray crypton(QByteArrayView value);
/// Unscrambling, lenient: characters outside the alphabet are skipped, "=" ends the data, a short
/// last group gives the bytes it holds whole. Never fails.
QByteArray cryptoff(QByteArrayView line);

/// Lines 1 and 2 of a file. Lines end at LF; a CR before it is dropped; a missing line is empty.
Header readHeader(QByteArrayView file);
/// The whole content, or the first line that cannot be read; never a part of the content. A file
/// over maxFileSize bytes or maxLines lines is refused as a whole (line 0) before it is parsed.
std::variant<Content, ReadError> read(QByteArrayView file);
/// The file's bytes: CR LF after every line, "DUMMY" as line 3, "wqQ=" after each track's lines.
QByteArray write(const Content &content);

} // namespace programfile
