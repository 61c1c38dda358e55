#pragma once

#include "core/state/unitstate.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

/// The program file's part "course": the course the pupil plays, by its id and its name. The
/// work on the course's tracks is kept where all work is: the ten's in their blocks, an own
/// track's under its identity.
namespace coursepart {

/// Nothing without a course; else two values, the id and the name.
QList<QByteArray> write(const Workspace &work);
/// Nothing when both values were read into `work`; else why not.
std::optional<QString> read(const QList<QByteArray> &values, Workspace &work);

} // namespace coursepart
