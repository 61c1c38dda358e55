#include "drive/trackshelf.h"

#include "core/files/nativename.h"
#include "core/track/trackfileopen.h"

#include <QFileInfo>
#include <algorithm>

namespace {

/// The track files of `folder` by name, whatever the case of the name and of its suffix.
QStringList trackFilesIn(const QString &folder)
{
    const std::optional<QStringList> entries = nativename::entries(folder);
    if (!entries)
        return {};
    QStringList names;
    for (const QString &name : *entries) {
        if (name.endsWith(u'.' + trackfile::suffix, Qt::CaseInsensitive))
            names << name;
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    QStringList paths;
    for (const QString &name : names) {
        if (!nativename::isFolder(prefix + name))
            paths << prefix + name;
    }
    return paths;
}

} // namespace

TrackShelf::TrackShelf(QString folder) : folder_(std::move(folder)) {}

std::optional<TrackData> TrackShelf::find(const QString &programPath, const QString &identity)
{
    const QString folder = !folder_.isEmpty() ? folder_ : QFileInfo(programPath).path();
    std::shared_ptr<Folder> shelf;
    {
        QMutexLocker lock(&mutex_);
        auto &slot = folders_[folder];
        if (!slot)
            slot = std::make_shared<Folder>();
        shelf = slot;
    }
    QMutexLocker lock(&shelf->mutex);
    if (!shelf->read) {
        for (const QString &path : trackFilesIn(folder)) {
            auto read = trackfileopen::read(path);
            auto *track = std::get_if<TrackData>(&read);
            if (!track)
                continue;
            const QString id = trackfile::identity(*track);
            if (shelf->tracks.contains(id))
                continue;
            // The picture is for the eye; a drive reads the mask only.
            track->picture = QImage();
            track->pictureJpeg.clear();
            shelf->tracks.insert(id, std::move(*track));
        }
        shelf->read = true;
    }
    const auto it = shelf->tracks.constFind(identity);
    if (it == shelf->tracks.constEnd())
        return std::nullopt;
    return *it;
}
