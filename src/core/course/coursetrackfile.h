#pragma once

#include "core/course/course.h"

#include <QString>
#include <variant>

/// A teacher's track file taken into a course: read once from disk as the track file's reader
/// reads it, and carried as it is.
namespace coursetrackfile {

/// The own track of the track file at `path`, with its file, name and identity; its member name,
/// unlock rule and day are the course's. A file the track reader refuses is its sentence
/// ("Banfilen kunde inte läsas: …"); a draft is refused: a course hands out only finished tracks.
std::variant<CourseTrack, QString> read(const QString &path);

} // namespace coursetrackfile
