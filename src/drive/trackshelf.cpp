#include "drive/trackshelf.h"

#include "core/files/nativename.h"
#include "core/files/regularfile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <variant>

namespace {

/// The track files of `folder` by name, whatever the case of the name and of its suffix.
QStringList trackFilesIn(const QString &folder)
{
    return nativename::filesIn(folder, u'.' + trackfile::suffix).value_or(QStringList());
}

/// The bytes of a track file, within the bound of the reader; nothing when it cannot be read.
std::optional<QByteArray> bytesOf(const QString &path)
{
    auto file = regularfile::read(path, trackfile::maxFileBytes);
    if (auto *contents = std::get_if<regularfile::Contents>(&file))
        return std::move(contents->bytes);
    return std::nullopt;
}

QByteArray digestOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Blake2b_256);
}

} // namespace

TrackShelf::TrackShelf(QString folder) : folder_(std::move(folder)) {}

std::shared_ptr<TrackShelf::Folder> TrackShelf::readFolder(const QString &programPath)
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
    if (shelf->read)
        return shelf;
    // One track file decoded at a time, and dropped once its id and version are taken.
    QHash<QString, QDateTime> changed; // by id, of the file that counts
    for (const QString &path : trackFilesIn(folder)) {
        const std::optional<QByteArray> bytes = bytesOf(path);
        if (!bytes)
            continue;
        const auto read = trackfile::read(*bytes);
        const auto *track = std::get_if<TrackData>(&read);
        if (!track)
            continue;
        const QString id = trackfile::idOf(*track);
        const QDateTime at = QFileInfo(path).lastModified();
        if (const auto before = shelf->tracks.constFind(id); before != shelf->tracks.constEnd()) {
            // The files come by name: an earlier one changed as late or later counts.
            if (changed.value(id) >= at) {
                shelf->leftOut.append({path, before->entry.path});
                continue;
            }
            shelf->leftOut.append({before->entry.path, path});
        }
        changed.insert(id, at);
        shelf->tracks.insert(
            id, {{id, trackfile::versionOf(*track), track->name, path}, digestOf(*bytes), {}});
    }
    shelf->read = true;
    return shelf;
}

void TrackShelf::carry(const Course &course)
{
    for (const CourseTrack &t : course.tracks) {
        if (t.isBuiltin())
            continue;
        // The course file's reader has read each one already: it is whole.
        const auto read = trackfile::read(t.file);
        const auto *track = std::get_if<TrackData>(&read);
        if (!track)
            continue;
        carried_.insert(
            t.identity,
            {{t.identity, trackfile::versionOf(*track), t.name, {}}, digestOf(t.file), t.file});
    }
}

std::optional<TrackShelf::Known> TrackShelf::known(const QString &programPath,
                                                   const QString &id)
{
    if (const auto it = carried_.constFind(id); it != carried_.constEnd())
        return *it;
    const std::shared_ptr<Folder> shelf = readFolder(programPath);
    QMutexLocker lock(&shelf->mutex);
    const auto it = shelf->tracks.constFind(id);
    if (it == shelf->tracks.constEnd())
        return std::nullopt;
    return *it;
}

QList<TrackShelf::LeftOut> TrackShelf::leftOut(const QString &programPath)
{
    const std::shared_ptr<Folder> shelf = readFolder(programPath);
    QMutexLocker lock(&shelf->mutex);
    return shelf->leftOut;
}

std::optional<TrackShelf::Entry> TrackShelf::entry(const QString &programPath,
                                                   const QString &id)
{
    if (auto k = known(programPath, id))
        return std::move(k->entry);
    return std::nullopt;
}

std::optional<TrackData> TrackShelf::find(const QString &programPath, const QString &id,
                                          trackfile::Decode decode)
{
    const std::optional<Known> k = known(programPath, id);
    if (!k)
        return std::nullopt;
    const bool forDrive = decode == trackfile::Decode::MaskOnly;
    if (forDrive) {
        QMutexLocker lock(&mutex_);
        for (qsizetype i = 0; i < decoded_.size(); ++i) {
            if (decoded_[i].first == k->digest) {
                decoded_.move(i, 0);
                return decoded_.first().second; // shares the mask's pixels
            }
        }
    }
    // The file as it was when its id and version were taken, or not at all: a track file
    // changed since would be driven as another version than the one reported.
    const std::optional<QByteArray> bytes =
        k->bytes.isEmpty() ? bytesOf(k->entry.path) : std::optional(k->bytes);
    if (!bytes || digestOf(*bytes) != k->digest)
        return std::nullopt;
    auto read = trackfile::read(*bytes, decode);
    auto *track = std::get_if<TrackData>(&read);
    if (!track)
        return std::nullopt;
    track->pictureJpeg.clear(); // the pixels are what is drawn; the file keeps the JPEG
    if (forDrive) {
        QMutexLocker lock(&mutex_);
        const bool twice = std::any_of(decoded_.cbegin(), decoded_.cend(),
                                       [&](const auto &d) { return d.first == k->digest; });
        if (!twice) // decoded by another drive meanwhile
            decoded_.prepend({k->digest, *track});
        while (decoded_.size() > keptDecoded)
            decoded_.removeLast();
    }
    return std::move(*track);
}
