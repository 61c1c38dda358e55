#pragma once

#include <QString>
#include <QStringList>

/// Where the pictures are read from. "data/" under the working folder comes first; when it holds
/// no track picture, the folder where the program is installed, found from the executable's
/// own folder (<bin>/../share/kurvlek/data/), so that a moved installation still finds it.
namespace datafolder {

/// The folders looked at, in order, each ending in "/".
QStringList candidates(const QString &workingFolder, const QString &executableFolder);

/// True when the folder holds at least one of the ten track pictures.
bool hasTrackPictures(const QString &folder);

struct Lookup
{
    QString folder;       ///< the folder to read from, ending in "/"; empty when none will do
    QStringList lookedIn; ///< every folder looked at
};

Lookup find(const QString &workingFolder, const QString &executableFolder);

/// The one message when no folder holds the pictures, naming where they were looked for.
QString notFound(const QStringList &lookedIn);

} // namespace datafolder
