/*
 * Builds an ordered list of possible data folders and picks the first that holds a track picture.
 * candidates() only puts paths together; the disk is consulted in hasTrackPictures(), which find()
 * calls folder by folder until one fits.
 */
#include "core/track/datafolder.h"

#include "core/track/catalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace datafolder {

namespace {

// Resolves ".." in the text of the path, so "/usr/bin/../share/kurvlek/data" becomes
// "/usr/share/kurvlek/data/". Without this one spelling, removeDuplicates() in candidates() would
// miss folders reached by two routes.
QString asFolder(const QString &path)
{
    QString clean = QDir::cleanPath(path);
    if (!clean.endsWith(QLatin1Char('/')))
        clean += QLatin1Char('/');
    return clean;
}

} // namespace

QStringList standardDataFolders()
{
    return QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
}

QStringList candidates(const QString &workingFolder, const QString &executableFolder,
                       const QStringList &dataFolders)
{
    QStringList out{asFolder(workingFolder + QStringLiteral("/data"))};
    for (const QString &folder : dataFolders)
        out << asFolder(folder + QStringLiteral("/kurvlek/data"));
    out << asFolder(executableFolder + QStringLiteral("/../share/kurvlek/data"));
    // An installation under /usr is found both ways; it is looked at (and named) once.
    out.removeDuplicates();
    return out;
}

// One picture is enough: a folder with only Bana7.jpg passes, and masks are not looked for.
bool hasTrackPictures(const QString &folder)
{
    for (int n = 1; n <= catalogue::trackCount; ++n) {
        if (QFileInfo(QDir(folder).filePath(catalogue::track(n).picture)).isFile())
            return true;
    }
    return false;
}

Lookup find(const QString &workingFolder, const QString &executableFolder,
            const QStringList &dataFolders)
{
    Lookup l;
    l.lookedIn = candidates(workingFolder, executableFolder, dataFolders);
    // The first hit ends the search, but lookedIn still lists every candidate, including those
    // after it.
    for (const QString &folder : l.lookedIn) {
        if (hasTrackPictures(folder)) {
            l.folder = folder;
            break;
        }
    }
    return l;
}

QString notFound(const QStringList &lookedIn)
{
    QStringList quoted;
    for (const QString &folder : lookedIn)
        quoted << QStringLiteral("\"%1\"").arg(folder);
    return QStringLiteral("Kurvlek hittar inte sina bilder: det finns inga banbilder "
                          "(Bana1.jpg … Bana10.jpg) i %1.")
        .arg(quoted.join(QStringLiteral(" eller i ")));
}

} // namespace datafolder
