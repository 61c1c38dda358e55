#pragma once

#include <QString>
#include <QStringList>

/// "Egna banor": the last track files opened, newest first. They are kept in the pupil's own
/// file ~/.config/Kurvlek/Senaste.conf (XDG_CONFIG_HOME), apart from the start settings, which
/// the program never writes.
namespace recenttracks {

constexpr int maxCount = 10;

/// `recent` with `path` first, each file once (by its absolute path), at most maxCount.
QStringList withOpened(const QStringList &recent, const QString &path);

/// The list as last saved; nothing when there is none or it cannot be read.
QStringList load();
/// Keeps the list for the next start; a file that cannot be written is left as it is.
void save(const QStringList &recent);

} // namespace recenttracks
