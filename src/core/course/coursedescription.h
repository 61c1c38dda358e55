#pragma once

#include "core/course/course.h"

#include <QByteArray>
#include <QString>
#include <variant>

/// kurs.json: the course's keys, each checked for its type and its bounds.
namespace coursedescription {

/// The course kurs.json describes; its own tracks have their member names but not yet their
/// files, names or identities. Exactly the known keys are taken: a missing key, an unknown key,
/// a wrong type or a value out of bounds is one sentence beginning "Kursfilen kunde inte läsas:".
std::variant<Course, QString> read(const QByteArray &json);

/// kurs.json for the course.
QByteArray write(const Course &course);

} // namespace coursedescription
