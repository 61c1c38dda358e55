#pragma once

#include "core/track/trackfile.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <memory>
#include <optional>

/// The track files a teacher keeps beside the pupils' program files, found by the identity of
/// their track (trackfile::identity): the work on a track file is stored under that identity, not
/// under a file name. Each folder's ".kvbana" files (the suffix in any case) are read once, by
/// the first drive that needs one, and then shared by every drive from any thread; a file that
/// cannot be read is passed over. Where two files hold the same track, the first by name counts.
class TrackShelf
{
public:
    /// `folder`: where every track is looked for; empty: in the folder of each program file.
    explicit TrackShelf(QString folder = {});

    /// The track `identity` for the work of the program file at `programPath`; nothing when no
    /// track file of the folder holds it. Only the mask of its pictures is kept: a drive needs no
    /// more.
    std::optional<TrackData> find(const QString &programPath, const QString &identity);

    const QString &folder() const { return folder_; }

private:
    struct Folder
    {
        QMutex mutex;
        bool read = false;
        QHash<QString, TrackData> tracks; ///< by identity
    };

    QString folder_;
    QMutex mutex_; ///< guards the table, not the reading of a folder
    QHash<QString, std::shared_ptr<Folder>> folders_;
};
