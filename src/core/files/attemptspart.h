#pragma once

#include "core/state/unitstate.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

/// The "attempts" part of a program file: every track's kept attempts. A track is one value
/// "KEY DROPPED COUNT" (KEY as the part's other values name a track: "1" to "10", or a track
/// file's id), then COUNT values, one an attempt, oldest first:
///
///     AT SPEED OUTCOME LINE HIT FRONT BACK
///     LINE…
///
/// AT is the local time "yyyy-MM-ddTHH:mm:ss" ("-" when unknown), HIT "-" for none. The list is
/// kept as a change against the attempt before it on the same track: its first FRONT and last
/// BACK lines are that list's, the lines in between follow, one after each line break, with "\"
/// as "\\" and a line break as "\n". An attempt that changed a few lines costs those lines.
namespace attemptspart {

QList<QByteArray> write(const Workspace &work);
/// Nothing when every value was read; else what is wrong, as a Swedish sentence.
std::optional<QString> read(const QList<QByteArray> &values, Workspace &work);

} // namespace attemptspart
