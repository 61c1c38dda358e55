#pragma once

#include "core/course/course.h"

#include <QString>
#include <optional>
#include <variant>

/// A course file on disk: opened as an ordinary file of at most the course file's bound, saved
/// through QSaveFile so a failed save never leaves half a file.
namespace coursefileopen {

/// The course, or one Swedish sentence beginning "Kursfilen kunde inte läsas:".
std::variant<Course, QString> read(const QString &path);

/// Writes the course with its own tracks copied in; on failure, the sentence to show.
std::optional<QString> save(const QString &path, const Course &course);

} // namespace coursefileopen
