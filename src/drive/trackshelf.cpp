#include "drive/trackshelf.h"

#include "core/files/nativename.h"
#include "core/track/trackfileopen.h"

#include <QFileInfo>

namespace {

/// The track files of `folder` by name, whatever the case of the name and of its suffix.
QStringList trackFilesIn(const QString &folder)
{
    return nativename::filesIn(folder, u'.' + trackfile::suffix).value_or(QStringList());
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
