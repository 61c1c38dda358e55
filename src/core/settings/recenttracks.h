#pragma once

#include <QHash>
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

/// The tracks' names by their files' absolute paths, as last saved with the list.
QHash<QString, QString> loadNames();
/// Keeps the names of the files in `recent` beside the list.
void saveNames(const QStringList &recent, const QHash<QString, QString> &names);

/// The menu item for the `index`th file (from 0) of the list: its number as the mnemonic, then
/// the track's name, and the file's name where it is not the track's ("&1 Skolgården",
/// "&2 Runt huset (bana2.kvbana)", "1&0 …"); only the file's name while no name is known.
QString menuText(int index, const QString &path, const QString &name);

} // namespace recenttracks
