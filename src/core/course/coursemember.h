#pragma once

#include "core/course/course.h"
#include "core/track/trackfile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <variant>

/// A course's own track: a track file carried in the course file under a member name.
namespace coursemember {

/// The own track from its track file's bytes, read by the track file's reader with its bounds,
/// with its name and identity; its unlock rule and day are the caller's. A file the track reader
/// refuses, or a draft, is one sentence beginning "Kursfilen kunde inte läsas:" naming `member`.
std::variant<CourseTrack, QString> fromFile(const QString &member, const QByteArray &file);

/// A member name a course file may hold: a plain file name ending in ".kvbana", with no folder,
/// no control character and at most 255 bytes, as a file name may have.
bool isMemberName(const QString &name);

/// A member name for a track of this name that is none of `taken` (compared without case):
/// "Skolgården.kvbana", then "Skolgården (2).kvbana", …
QString memberNameFor(const QString &trackName, const QStringList &taken);

} // namespace coursemember
