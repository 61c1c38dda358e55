#pragma once

#include <QString>
#include <QStringList>

/// Where the pictures are read from. "data/" under the working folder comes first; when it holds
/// no track picture, "kurvlek/data/" in the desktop's data folders (XDG_DATA_HOME, then
/// XDG_DATA_DIRS, so that a prefix such as /usr/local works), and last the folder where the
/// program is installed, found from the executable's own folder (<bin>/../share/kurvlek/data/),
/// so that a moved installation still finds it.
namespace datafolder {

/// The desktop's data folders in their order of preference (QStandardPaths'
/// GenericDataLocation).
QStringList standardDataFolders();

/// The folders looked at, in order, each ending in "/" and each named once.
QStringList candidates(const QString &workingFolder, const QString &executableFolder,
                       const QStringList &dataFolders = standardDataFolders());

/// True when the folder holds at least one of the ten track pictures.
bool hasTrackPictures(const QString &folder);

struct Lookup
{
    QString folder;       ///< the folder to read from, ending in "/"; empty when none will do
    QStringList lookedIn; ///< every folder looked at
};

Lookup find(const QString &workingFolder, const QString &executableFolder,
            const QStringList &dataFolders = standardDataFolders());

/// The one message when no folder holds the pictures, naming where they were looked for.
QString notFound(const QStringList &lookedIn);

} // namespace datafolder
