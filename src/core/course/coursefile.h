#pragma once

#include "core/course/course.h"
#include "core/track/trackfile.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <variant>

/// The course file (".kvkurs"): a zip archive of "kurs.json" and the course's own tracks as
/// track file members. Read in memory only; member names are looked up, never used as paths.
/// Each own track is read by the track file's reader, with its bounds.
namespace coursefile {

inline const QString suffix = QStringLiteral("kvkurs");
inline const QString jsonName = QStringLiteral("kurs.json");
inline const QString formatName = QStringLiteral("kurvlek-kurs");
constexpr int version = 1;

/// A larger file is refused unread; the own tracks may not unpack to more together either.
constexpr qint64 maxFileBytes = 128 * 1024 * 1024;
constexpr qint64 maxJsonBytes = 1024 * 1024;
/// Each own track is a track file, with its bound.
constexpr qint64 maxMemberBytes = trackfile::maxFileBytes;
constexpr int maxTextLength = trackfile::maxTextLength; ///< name and author, in characters

/// The course, or one Swedish sentence beginning "Kursfilen kunde inte läsas:" that says why the
/// file cannot be used.
std::variant<Course, QString> read(const QByteArray &fileBytes);

/// The sentence read() gives for a file over maxFileBytes, for a reader that stops before.
QString fileTooLargeText();

/// The file's bytes for a course that read() would accept: kurs.json and each own track's file
/// as it is carried, under its member name. The same course gives the same bytes.
QByteArray write(const Course &course);

} // namespace coursefile
